#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

#include "core/documents/library_content_search.h"

// Runs the library's content search as the user types: waits for a short pause, drops answers
// to queries that are no longer the current one, and asks again (at most once a second) when
// the index changed under an unchanged query. UI thread.
class ContentSearchController : public QObject {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 250;
    static constexpr int kRefreshIntervalMs = 1000;
    static constexpr int kResultLimit = 50;

    explicit ContentSearchController(std::shared_ptr<LibraryContentSearch> service,
                                     QObject* parent = nullptr);

    // The field's text; blank clears the results at once.
    void setQuery(const QString& query);
    QString query() const { return m_query; }
    // The hits of the current query (empty before its first answer).
    const QList<ContentSearchHit>& hits() const { return m_hits; }
    // The current query has had an answer, so an empty hit list means nothing matched.
    bool hasAnswer() const { return m_hasAnswer; }
    ContentIndexProgress progress() const;
    // Waiting for the pause or for an answer.
    bool isPending() const { return m_debounce.isActive() || m_running; }

Q_SIGNALS:
    void resultsChanged();
    void progressChanged(ContentIndexProgress progress);

private:
    void run();
    void onAnswer(int generation, const QList<ContentSearchHit>& hits);
    void onIndexChanged();

    std::shared_ptr<LibraryContentSearch> m_service;
    QString m_query;
    QList<ContentSearchHit> m_hits;
    bool m_hasAnswer = false;
    bool m_running = false;
    bool m_refreshWanted = false;
    int m_generation = 0;
    QTimer m_debounce;
    QTimer m_refresh;
};
