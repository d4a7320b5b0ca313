#include "features/reader/pdf/engine/pdf_render_service.h"

#include <QCache>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <mutex>
#include <vector>

#include "core/documents/paged_document.h"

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

DocumentJobPriority jobPriority(PdfRenderService::Priority priority) {
    return priority == PdfRenderService::Priority::visible ? DocumentJobPriority::visibleRender
                                                           : DocumentJobPriority::prefetchRender;
}

// What the service shares with its jobs; a job may outlive the service.
struct Requests {
    PagedDocument* document = nullptr;  // alive while its queue runs jobs
    QPointer<PdfRenderService> service;
    DocumentJobQueue::Group group = 0;

    std::mutex mutex;
    std::vector<RenderJob> queue;
    QSet<RenderKey> inFlight;  // rendering, or rendered and not delivered yet
    bool paused = false;
    quint64 sequence = 0;

    // The request to render next of those at `limit` or more urgent. Visible: newest first.
    // Prefetch: in the order asked. Under `mutex`.
    std::optional<RenderJob> takeNext(PdfRenderService::Priority limit) {
        auto best = queue.end();
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if (it->priority > limit) {
                continue;
            }
            if (best == queue.end() || it->priority < best->priority ||
                (it->priority == best->priority &&
                 (it->priority == PdfRenderService::Priority::visible
                      ? it->sequence > best->sequence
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
};

}  // namespace

struct PdfRenderService::Impl {
    PdfRenderService* q = nullptr;
    std::shared_ptr<PagedDocument> document;
    std::shared_ptr<Requests> requests = std::make_shared<Requests>();

    // UI thread only.
    QCache<RenderKey, QImage> cache;  // cost in KiB
    QSet<RenderKey> wanted;           // asked for in this generation and not delivered yet
    std::optional<std::pair<RenderKey, QImage>> oversized;

    // One job per request (and one more when a request is raised): each takes the most urgent
    // request there is at its own priority or above when it runs.
    void post(Priority priority);
    static void run(const std::shared_ptr<Requests>& requests, Priority limit);
    void deliver(const RenderJob& job, const QImage& image);
};

void PdfRenderService::Impl::post(Priority priority) {
    document->jobs().post(jobPriority(priority), requests->group,
                          [requests = requests, priority] { run(requests, priority); });
}

void PdfRenderService::Impl::run(const std::shared_ptr<Requests>& requests, Priority limit) {
    std::optional<RenderJob> next;
    std::optional<Priority> handOver;
    {
        std::lock_guard lock(requests->mutex);
        if (requests->paused) {
            return;  // the request stays; resuming posts for it again
        }
        next = requests->takeNext(limit);
        if (next) {
            requests->inFlight.insert(next->key);
        } else {
            // A less urgent job that ran first took this job's request; the one it leaves
            // behind still needs a job, at its own priority.
            for (const RenderJob& left : requests->queue) {
                handOver = handOver ? std::min(*handOver, left.priority) : left.priority;
            }
        }
    }
    if (handOver) {
        requests->document->jobs().post(jobPriority(*handOver), requests->group,
                                         [requests, priority = *handOver] { run(requests, priority); });
    }
    if (!next) {
        return;
    }
    const RenderJob job = *next;
    const QImage image = requests->document->render(job.key.page, job.key.size);
    QPointer<PdfRenderService> service = requests->service;
    DocumentJobQueue::deliver(service, [service, job, image] {
        service->m_impl->deliver(job, image);
    });
}

void PdfRenderService::Impl::deliver(const RenderJob& job, const QImage& image) {
    {
        std::lock_guard lock(requests->mutex);
        requests->inFlight.remove(job.key);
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

PdfRenderService::PdfRenderService(std::shared_ptr<PagedDocument> document, qint64 budgetBytes,
                                   QObject* parent)
    : QObject(parent), m_impl(std::make_unique<Impl>()), m_budgetBytes(budgetBytes) {
    m_impl->q = this;
    m_impl->document = std::move(document);
    m_impl->requests->document = m_impl->document.get();
    m_impl->requests->service = this;
    m_impl->requests->group = m_impl->document->jobs().newGroup();
    m_impl->cache.setMaxCost(std::max<qint64>(1, budgetBytes / 1024));
}

PdfRenderService::~PdfRenderService() {
    // A render running now finishes; its result finds no service and is dropped.
    m_impl->document->jobs().cancel(m_impl->requests->group);
    std::lock_guard lock(m_impl->requests->mutex);
    m_impl->requests->queue.clear();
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
    Requests& requests = *m_impl->requests;
    bool post = false;
    {
        std::lock_guard lock(requests.mutex);
        m_impl->wanted.insert(key);
        if (requests.inFlight.contains(key)) {
            return;  // its result is taken when it arrives
        }
        auto queued = std::find_if(requests.queue.begin(), requests.queue.end(),
                                   [&key](const RenderJob& job) { return job.key == key; });
        if (queued != requests.queue.end()) {
            if (priority == Priority::visible) {
                post = queued->priority != Priority::visible;
                queued->priority = Priority::visible;
                queued->sequence = ++requests.sequence;
            }
        } else {
            requests.queue.push_back({key, priority, ++requests.sequence});
            post = true;
        }
        post = post && !requests.paused;
    }
    if (post) {
        m_impl->post(priority);
    }
}

void PdfRenderService::cancelPending() {
    m_impl->document->jobs().cancel(m_impl->requests->group);
    std::lock_guard lock(m_impl->requests->mutex);
    m_impl->requests->queue.clear();
    m_impl->wanted.clear();
}

qint64 PdfRenderService::cachedBytes() const {
    return m_impl->cache.totalCost() * 1024;
}

void PdfRenderService::setPaused(bool paused) {
    std::vector<Priority> repost;
    {
        std::lock_guard lock(m_impl->requests->mutex);
        if (m_impl->requests->paused == paused) {
            return;
        }
        m_impl->requests->paused = paused;
        if (!paused) {
            for (const RenderJob& job : m_impl->requests->queue) {
                repost.push_back(job.priority);
            }
        }
    }
    if (paused) {
        // Jobs queued now would find the service paused; resuming posts anew.
        m_impl->document->jobs().cancel(m_impl->requests->group);
    }
    for (const Priority priority : repost) {
        m_impl->post(priority);
    }
}

int PdfRenderService::pendingCount() const {
    std::lock_guard lock(m_impl->requests->mutex);
    return static_cast<int>(m_impl->requests->queue.size() + m_impl->requests->inFlight.size());
}
