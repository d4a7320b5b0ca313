#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

#include <memory>
#include <optional>

class PagedDocument;

// Renders pages of one document in jobs of the document's queue and keeps the images in a cache
// budgeted in bytes (QCache, cost in KiB). Requests carry a priority: visible pages first (the
// queue's most urgent jobs, ahead of every other work on the document), the newest visible
// request first, then prefetches in the order asked (behind selection and search work).
// cancelPending() starts a new generation: queued requests are dropped and a render already
// running is kept only if its page and size are requested again. UI thread API; results come
// back through `pageRendered` on the UI thread.
class PdfRenderService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultBudgetBytes = 100LL * 1024 * 1024;
    enum class Priority { visible = 0, prefetch = 1 };

    explicit PdfRenderService(std::shared_ptr<PagedDocument> document,
                              qint64 budgetBytes = kDefaultBudgetBytes, QObject* parent = nullptr);
    ~PdfRenderService() override;

    // The cached image of `pageIndex` at exactly `pixelSize`, if any. An image larger than the
    // whole budget is not cached; the last such one is kept aside so it can still be shown.
    std::optional<QImage> cached(int pageIndex, QSize pixelSize) const;
    // The largest cached image of the page (any size), for a scaled placeholder while the right
    // one renders; null image when none.
    QImage anyCached(int pageIndex) const;
    // Queues a render unless the same page and size is cached, queued or rendering. A visible
    // request overtakes queued prefetches (a queued prefetch of the same page and size is
    // raised to visible).
    void request(int pageIndex, QSize pixelSize, Priority priority);
    // Drops every queued request (not the cache) and starts a new generation; a render running
    // now finishes but its result is dropped unless its page and size are requested again.
    void cancelPending();
    // Holds the renders before the next one (a hidden window renders nothing) and lets them go.
    void setPaused(bool paused);
    // What the cache holds, to the KiB (its cost unit).
    qint64 cachedBytes() const;
    qint64 budgetBytes() const { return m_budgetBytes; }
    // Requests queued or rendering now.
    int pendingCount() const;

Q_SIGNALS:
    // The image is in the cache now (cached() gives it).
    void pageRendered(int pageIndex, QSize pixelSize);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    qint64 m_budgetBytes;
};
