#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class PagedDocument;

// The page texts of one document, extracted once and kept within a byte budget (UTF-16 bytes).
// After prefetchAll() the pages are extracted in the background, a page per job of the
// document's queue at its lowest priority (behind renders, selection and search), lowest index
// first, so a later search finds them ready. The default budget of 64 MiB holds about 8,000 dense pages of
// 4,000 characters; the background pass stops when the budget is full rather than evict.
// Thread-safe: text() and cachedText() may be called from any thread; the rest is UI thread.
class PdfTextStore : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultBudgetBytes = 64LL * 1024 * 1024;

    explicit PdfTextStore(std::shared_ptr<PagedDocument> document,
                          qint64 budgetBytes = kDefaultBudgetBytes, QObject* parent = nullptr);
    ~PdfTextStore() override;

    // The page's text, extracting it now if it is not kept (never twice at the same time).
    // Any thread.
    QString text(int pageIndex);
    // The kept text, if any, without extracting. Any thread.
    std::optional<QString> cachedText(int pageIndex) const;
    // text() for jobs: stays valid after the store is gone (then it extracts without keeping).
    using TextReader = std::function<QString(int pageIndex)>;
    TextReader reader() const;
    // Starts extracting every page in the background, lowest index first; again after an
    // earlier pass ended (pages still kept are skipped). A pause set before still holds.
    void prefetchAll();
    // Pauses the background extraction (for example while the window is hidden) and resumes
    // it. Any thread.
    void setPaused(bool paused);
    // Holds the background pass (after the page it is on) until every hold is released. Calls
    // nest; any thread.
    void holdPrefetch();
    void releasePrefetch();
    // Whether the background pass has gone through every page.
    bool isPrefetchDone() const;
    qint64 keptBytes() const;
    qint64 budgetBytes() const;

Q_SIGNALS:
    // The background pass has gone through every page (or stopped at the budget).
    void prefetchFinished();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
