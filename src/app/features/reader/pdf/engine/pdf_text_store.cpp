#include "features/reader/pdf/engine/pdf_text_store.h"

#include <QCache>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "features/reader/pdf/engine/pdf_document.h"

struct PdfTextStore::Impl {
    std::shared_ptr<PdfDocument> document;
    qint64 budget = 0;

    mutable std::mutex cacheMutex;
    mutable QCache<int, QString> cache;  // cost in bytes
    std::mutex extractMutex;             // one extraction at a time: no page twice

    mutable std::mutex stateMutex;
    std::condition_variable wake;
    bool paused = false;
    int holds = 0;
    bool stopping = false;
    std::thread worker;
    std::atomic<bool> running{false};
    std::atomic<bool> done{false};

    // Keeps `text`; false when that evicted another page (the budget is full).
    bool keep(int pageIndex, const QString& text) {
        std::lock_guard lock(cacheMutex);
        const qsizetype before = cache.count();
        const qint64 cost = std::max<qint64>(1, text.size() * qint64(sizeof(QChar)));
        cache.insert(pageIndex, new QString(text), cost);
        return cache.count() == before + 1;
    }

    // Waits for the background pass's turn: not paused, no search holding it, no visible
    // render waiting for the engine. False when stopping.
    bool waitForTurn() {
        std::unique_lock lock(stateMutex);
        for (;;) {
            if (stopping) {
                return false;
            }
            if (paused || holds > 0) {
                wake.wait(lock);
            } else if (document->hasVisibleRenderWork()) {
                // Set by the render worker, which does not know this store: look again soon.
                wake.wait_for(lock, std::chrono::milliseconds(5));
            } else {
                return true;
            }
        }
    }

    void run(PdfTextStore* store);
};

void PdfTextStore::Impl::run(PdfTextStore* store) {
    bool full = false;
    for (int page = 0; page < document->pageCount() && !full; ++page) {
        if (!waitForTurn()) {
            return;
        }
        {
            std::lock_guard lock(cacheMutex);
            if (cache.contains(page)) {
                continue;
            }
        }
        std::lock_guard extracting(extractMutex);
        {
            std::lock_guard lock(cacheMutex);
            if (cache.contains(page)) {
                continue;
            }
        }
        full = !keep(page, document->pageText(page));
    }
    done = true;
    running = false;
    QMetaObject::invokeMethod(
        store, [store] { Q_EMIT store->prefetchFinished(); }, Qt::QueuedConnection);
}

PdfTextStore::PdfTextStore(std::shared_ptr<PdfDocument> document, qint64 budgetBytes,
                           QObject* parent)
    : QObject(parent), m_impl(std::make_unique<Impl>()) {
    m_impl->document = std::move(document);
    m_impl->budget = budgetBytes;
    m_impl->cache.setMaxCost(budgetBytes);
}

PdfTextStore::~PdfTextStore() {
    {
        std::lock_guard lock(m_impl->stateMutex);
        m_impl->stopping = true;
    }
    m_impl->wake.notify_all();
    if (m_impl->worker.joinable()) {
        m_impl->worker.join();
    }
}

QString PdfTextStore::text(int pageIndex) {
    if (pageIndex < 0 || pageIndex >= m_impl->document->pageCount()) {
        return {};
    }
    if (std::optional<QString> kept = cachedText(pageIndex)) {
        return *kept;
    }
    std::lock_guard extracting(m_impl->extractMutex);
    if (std::optional<QString> kept = cachedText(pageIndex)) {
        return *kept;
    }
    const QString text = m_impl->document->pageText(pageIndex);
    m_impl->keep(pageIndex, text);
    return text;
}

std::optional<QString> PdfTextStore::cachedText(int pageIndex) const {
    std::lock_guard lock(m_impl->cacheMutex);
    if (const QString* kept = m_impl->cache.object(pageIndex)) {
        return *kept;
    }
    return std::nullopt;
}

void PdfTextStore::prefetchAll() {
    if (m_impl->running) {
        return;
    }
    if (m_impl->worker.joinable()) {
        m_impl->worker.join();
    }
    m_impl->done = false;
    m_impl->running = true;
    m_impl->worker = std::thread([impl = m_impl.get(), this] { impl->run(this); });
}

void PdfTextStore::setPaused(bool paused) {
    {
        std::lock_guard lock(m_impl->stateMutex);
        m_impl->paused = paused;
    }
    m_impl->wake.notify_all();
}

void PdfTextStore::holdPrefetch() {
    std::lock_guard lock(m_impl->stateMutex);
    ++m_impl->holds;
}

void PdfTextStore::releasePrefetch() {
    {
        std::lock_guard lock(m_impl->stateMutex);
        m_impl->holds = std::max(0, m_impl->holds - 1);
    }
    m_impl->wake.notify_all();
}

bool PdfTextStore::isPrefetchDone() const {
    return m_impl->done;
}

qint64 PdfTextStore::keptBytes() const {
    std::lock_guard lock(m_impl->cacheMutex);
    return m_impl->cache.totalCost();
}

qint64 PdfTextStore::budgetBytes() const {
    return m_impl->budget;
}
