#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class PagedDocument;
class PdfTextStore;

// One match: 0-based page, character range in that page's text (PagedDocument::pageText).
struct PdfTextMatch {
    int pageIndex = 0;
    int start = 0;
    int length = 0;
    friend bool operator==(const PdfTextMatch&, const PdfTextMatch&) = default;
};

// Searches every page's text for a query, case-insensitively, in jobs of the document's queue
// (search priority: behind renders of what is on screen and selection, ahead of prefetches),
// taking the texts from the store (pages already extracted cost nothing). Waits 500 ms after the last
// startSearch() before searching and ignores a repeat of the current query; a different query
// cancels the running search at once. Matches are reported in page order as they are found:
// `changed` at the first match, then at most every 50 ms, and at the end. The first match
// becomes the current one (`currentMatchChanged` once). UI thread API.
class PdfTextSearcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 500;
    static constexpr int kReportIntervalMs = 50;

    // Without a text store the searcher makes its own.
    PdfTextSearcher(std::shared_ptr<PagedDocument> document, std::shared_ptr<PdfTextStore> texts,
                    QObject* parent = nullptr);
    ~PdfTextSearcher() override;

    // An empty query resets.
    void startSearch(const QString& query);
    // Cancels the search and forgets query, matches and current match.
    void reset();
    // The wait before a search starts (tests and benchmarks shorten it).
    void setDebounceInterval(int milliseconds);

    QString query() const;
    // Waiting for the debounce or searching.
    bool isRunning() const;
    const QList<PdfTextMatch>& matches() const;
    // Index of the current match; none when there are no matches yet.
    std::optional<int> currentIndex() const;
    // Index in matches() of the first match on `pageIndex`; none when the page has none or has
    // not been searched yet.
    std::optional<int> firstMatchIndexOnPage(int pageIndex) const;
    // Matches of one page, as indices into matches() (consecutive, in text order).
    QList<int> matchIndicesOnPage(int pageIndex) const;
    // Makes `index` current and emits currentMatchChanged; ignored out of range.
    void goToMatch(int index);
    // Bounds (page points) of a match, one rectangle per run of text; computed now on this
    // thread when not cached (a page load, about 10 ms for a dense page), then cached.
    QList<QRectF> matchBounds(int index) const;
    // The same without blocking, for scrolling to a match: matchBoundsFound follows, at once when
    // cached, else from a job ahead of searches and prefetches. Ignored out of range.
    void requestMatchBounds(int index);
    // The cached bounds of a match, for painting; on a miss the bounds of every match of that
    // page are computed on a worker thread and `matchBoundsReady` follows.
    std::optional<QList<QRectF>> cachedMatchBounds(int index) const;

Q_SIGNALS:
    // Matches, the current index or the running state changed.
    void changed();
    // The viewer should bring this match into view.
    void currentMatchChanged(int index);
    // cachedMatchBounds() now has the bounds of this page's matches.
    void matchBoundsReady(int pageIndex);
    // The bounds asked for with requestMatchBounds(); none for a request of an earlier query.
    void matchBoundsFound(int index, const QList<QRectF>& bounds);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
