#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "core/bloc/subscription.h"

// Finds a query in a document's paragraphs, paragraph by paragraph in document order, comparing
// lower-cased texts; an occurrence may start inside the one before. The current match is the
// first after a search (index -1 without matches); next and previous wrap around. Paragraphs
// may come in parts while the document is laid out: a search covers those there and goes on
// into the ones added. Every change is told to the listeners. UI thread.
class DocxSearchController {
public:
    struct Match {
        int block = 0;
        int start = 0;
        int length = 0;
    };

    // The paragraphs to search (none until the document is read).
    void setBlocks(QStringList blocks) { m_blocks = std::move(blocks); }
    // More paragraphs after those there; the query is looked for in them too (the current
    // match stays, or becomes the first when there was none).
    void appendBlocks(const QStringList& blocks);
    int blockCount() const { return int(m_blocks.size()); }

    void search(const QString& query);
    void nextMatch();
    void previousMatch();
    // Makes `index` the current match; ignored out of range.
    void goToMatch(int index);
    void clear();

    int currentIndex() const { return m_current; }
    const QList<Match>& matches() const { return m_matches; }
    const QString& query() const { return m_query; }
    // Changes whenever the current match is chosen anew (a search, next, previous, a jump, the
    // first match found in added paragraphs); not when only later matches are added.
    int choice() const { return m_choice; }

    [[nodiscard]] Subscription addListener(std::function<void()> listener);

private:
    void notify();
    void findIn(int firstBlock);

    QStringList m_blocks;
    QString m_query;
    QList<Match> m_matches;
    int m_current = -1;
    int m_choice = 0;
    std::shared_ptr<QList<std::pair<int, std::function<void()>>>> m_listeners =
        std::make_shared<QList<std::pair<int, std::function<void()>>>>();
    int m_nextListener = 0;
};
