#include "features/reader/pdf/engine/pdf_render_service.h"

#include <QCache>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "features/reader/pdf/engine/pdf_document.h"

namespace {

struct RenderKey {
    int page = 0;
    QSize size;
    friend bool operator==(const RenderKey&, const RenderKey&) = default;
};

size_t qHash(const RenderKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.page, key.size.width(), key.size.height());
}

struct RenderJob {
    RenderKey key;
    PdfRenderService::Priority priority = PdfRenderService::Priority::prefetch;
    quint64 sequence = 0;
};

qint64 costInKiB(const QImage& image) {
    return std::max<qint64>(1, (image.sizeInBytes() + 1023) / 1024);
}

}  // namespace

struct PdfRenderService::Impl {
    PdfRenderService* q = nullptr;
    std::shared_ptr<PdfDocument> document;

    // UI thread only.
    QCache<RenderKey, QImage> cache;  // cost in KiB
    QSet<RenderKey> wanted;           // asked for in this generation and not delivered yet
    std::optional<std::pair<RenderKey, QImage>> oversized;

    // Shared with the worker.
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::vector<RenderJob> queue;
    QSet<RenderKey> inFlight;  // rendering, or rendered and not delivered yet
    std::optional<Priority> runningPriority;
    bool visibleWorkMarked = false;  // counted in the document's visible render work
    bool stopping = false;
    bool paused = false;
    quint64 sequence = 0;
    std::thread worker;

    void run();
    std::optional<RenderJob> takeNext();  // under `mutex`
    void updateVisibleWork();             // under `mutex`
    void deliver(const RenderJob& job, const QImage& image);
};

void PdfRenderService::Impl::updateVisibleWork() {
    const bool visibleWork = runningPriority == Priority::visible ||
                             std::any_of(queue.begin(), queue.end(), [](const RenderJob& job) {
                                 return job.priority == Priority::visible;
                             });
    if (visibleWork != visibleWorkMarked) {
        visibleWorkMarked = visibleWork;
        document->addVisibleRenderWork(visibleWork ? 1 : -1);
    }
}

std::optional<RenderJob> PdfRenderService::Impl::takeNext() {
    // Visible: newest first. Prefetch: in the order asked.
    auto best = queue.end();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (best == queue.end() || it->priority < best->priority ||
            (it->priority == best->priority &&
             (it->priority == Priority::visible ? it->sequence > best->sequence
                                                : it->sequence < best->sequence))) {
            best = it;
        }
    }
    if (best == queue.end()) {
        return std::nullopt;
    }
    RenderJob job = *best;
    queue.erase(best);
    return job;
}

void PdfRenderService::Impl::run() {
    for (;;) {
        RenderJob job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || (!paused && !queue.empty()); });
            if (stopping) {
                return;
            }
            job = *takeNext();
            runningPriority = job.priority;
            inFlight.insert(job.key);
            updateVisibleWork();
        }
        const QImage image = document->render(job.key.page, job.key.size);
        {
            std::lock_guard lock(mutex);
            runningPriority.reset();
            updateVisibleWork();
        }
        QMetaObject::invokeMethod(
            q, [this, job, image] { deliver(job, image); }, Qt::QueuedConnection);
    }
}

void PdfRenderService::Impl::deliver(const RenderJob& job, const QImage& image) {
    {
        std::lock_guard lock(mutex);
        inFlight.remove(job.key);
    }
    // Dropped when no longer wanted: an older generation not asked for again.
    if (!wanted.remove(job.key) || image.isNull()) {
        return;
    }
    const qint64 cost = costInKiB(image);
    if (cost > cache.maxCost()) {
        oversized.emplace(job.key, image);
    } else {
        cache.insert(job.key, new QImage(image), cost);
    }
    Q_EMIT q->pageRendered(job.key.page, job.key.size);
}

PdfRenderService::PdfRenderService(std::shared_ptr<PdfDocument> document, qint64 budgetBytes,
                                   QObject* parent)
    : QObject(parent), m_impl(std::make_unique<Impl>()), m_budgetBytes(budgetBytes) {
    m_impl->q = this;
    m_impl->document = std::move(document);
    m_impl->cache.setMaxCost(std::max<qint64>(1, budgetBytes / 1024));
    m_impl->worker = std::thread([impl = m_impl.get()] { impl->run(); });
}

PdfRenderService::~PdfRenderService() {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = true;
        m_impl->queue.clear();
        if (m_impl->visibleWorkMarked) {
            m_impl->visibleWorkMarked = false;
            m_impl->document->addVisibleRenderWork(-1);
        }
    }
    m_impl->wake.notify_all();
    m_impl->worker.join();
}

std::optional<QImage> PdfRenderService::cached(int pageIndex, QSize pixelSize) const {
    const RenderKey key{pageIndex, pixelSize};
    if (const QImage* image = m_impl->cache.object(key)) {
        return *image;
    }
    if (m_impl->oversized && m_impl->oversized->first == key) {
        return m_impl->oversized->second;
    }
    return std::nullopt;
}

QImage PdfRenderService::anyCached(int pageIndex) const {
    QImage best;
    const QList<RenderKey> keys = m_impl->cache.keys();
    for (const RenderKey& key : keys) {
        if (key.page != pageIndex) {
            continue;
        }
        const QImage* image = m_impl->cache.object(key);
        if (image && (best.isNull() || image->width() > best.width())) {
            best = *image;
        }
    }
    return best;
}

void PdfRenderService::request(int pageIndex, QSize pixelSize, Priority priority) {
    const RenderKey key{pageIndex, pixelSize};
    if (pageIndex < 0 || pageIndex >= m_impl->document->pageCount() || pixelSize.isEmpty() ||
        m_impl->cache.contains(key)) {
        return;
    }
    std::lock_guard lock(m_impl->mutex);
    m_impl->wanted.insert(key);
    if (m_impl->inFlight.contains(key)) {
        return;  // its result is taken when it arrives
    }
    auto queued = std::find_if(m_impl->queue.begin(), m_impl->queue.end(),
                               [&key](const RenderJob& job) { return job.key == key; });
    if (queued != m_impl->queue.end()) {
        if (priority == Priority::visible) {
            queued->priority = Priority::visible;
            queued->sequence = ++m_impl->sequence;
            m_impl->updateVisibleWork();
        }
        return;
    }
    m_impl->queue.push_back({key, priority, ++m_impl->sequence});
    m_impl->updateVisibleWork();
    m_impl->wake.notify_one();
}

void PdfRenderService::cancelPending() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->queue.clear();
    m_impl->wanted.clear();
    m_impl->updateVisibleWork();
}

qint64 PdfRenderService::cachedBytes() const {
    return m_impl->cache.totalCost() * 1024;
}

void PdfRenderService::setPaused(bool paused) {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->paused = paused;
    }
    m_impl->wake.notify_all();
}

int PdfRenderService::pendingCount() const {
    std::lock_guard lock(m_impl->mutex);
    return static_cast<int>(m_impl->queue.size() + m_impl->inFlight.size());
}
