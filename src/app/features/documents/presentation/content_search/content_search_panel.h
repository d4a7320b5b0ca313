#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QWidget>

#include "core/documents/library_content_search.h"

class QLabel;
class QListView;
class QStackedLayout;

// The hits of a content search as list rows: role values for tests and accessibility.
class ContentSearchModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, TypeRole, MatchCountRole, SnippetsRole };

    using QAbstractListModel::QAbstractListModel;
    void setHits(QList<ContentSearchHit> hits);
    const QList<ContentSearchHit>& hits() const { return m_hits; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<ContentSearchHit> m_hits;
};

// What the Docs tab shows while its search field searches the documents' text: a line telling
// how far the index is, then one row per document (type icon, name, number of matches, one or
// two snippets with the matched words marked), or a short text when nothing matches. Up and Down
// move through the rows, Enter or a click opens one.
class ContentSearchPanel : public QWidget {
    Q_OBJECT
public:
    explicit ContentSearchPanel(QWidget* parent = nullptr);

    // `answered`: the query had its answer, so no hits means nothing matched.
    void setResults(const QList<ContentSearchHit>& hits, bool answered);
    void setProgress(const ContentIndexProgress& progress);
    // Moves the current row by `step` (from the field's arrow keys); the first move picks the
    // first row.
    void moveCurrent(int step);
    // Opens the current row, or the first when none is current; false when there are no rows.
    bool activateCurrent();
    void retranslate();

    QListView* listView() const { return m_list; }
    ContentSearchModel* model() const { return m_model; }
    QLabel* progressLabel() const { return m_progress; }
    QLabel* emptyLabel() const { return m_empty; }

Q_SIGNALS:
    void hitActivated(const ContentSearchHit& hit);

private:
    void applyTheme();
    void activate(const QModelIndex& index);

    QLabel* m_progress = nullptr;
    QLabel* m_empty = nullptr;
    QListView* m_list = nullptr;
    QStackedLayout* m_stack = nullptr;
    ContentSearchModel* m_model = nullptr;
    ContentIndexProgress m_shownProgress;
    bool m_answered = false;
};
