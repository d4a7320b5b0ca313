#include "features/reader/pdf/engine/pdf_text_store.h"

#include <QCache>
#include <QPointer>

#include <atomic>
#include <mutex>

#include "core/documents/paged_document.h"

namespace {

// What the store shares with its jobs; a job may outlive the store.
struct Texts {
    PagedDocument* document = nullptr;  // alive while its queue runs jobs
    QPointer<PdfTextStore> store;
    DocumentJobQueue::Group group = 0;

    mutable std::mutex cacheMutex;
    mutable QCache<int, QString> cache;  // cost in bytes
    std::mutex extractMutex;             // one extraction at a time: no page twice

    std::mutex stateMutex;
    bool paused = false;
    int holds = 0;
    bool stopping = false;
    bool running = false;    // a pass is under way
    bool scheduled = false;  // its next step is queued or running
    int nextPage = 0;
    std::atomic<bool> done{false};

    std::optional<QString> cached(int pageIndex) const {
        std::lock_guard lock(cacheMutex);
        if (const QString* kept = cache.object(pageIndex)) {
            return *kept;
        }
        return std::nullopt;
    }

    // Keeps `text`; false when that evicted another page (the budget is full).
    bool keep(int pageIndex, const QString& text) {
        std::lock_guard lock(cacheMutex);
        const qsizetype before = cache.count();
        const qint64 cost = std::max<qint64>(1, text.size() * qint64(sizeof(QChar)));
        cache.insert(pageIndex, new QString(text), cost);
        return cache.count() == before + 1;
    }

    // The text, extracted and kept when it is not kept; `full` tells whether keeping evicted.
    QString text(int pageIndex, bool* full = nullptr) {
        if (pageIndex < 0 || pageIndex >= document->pageCount()) {
            return {};
        }
        if (std::optional<QString> kept = cached(pageIndex)) {
            return *kept;
        }
        std::lock_guard extracting(extractMutex);
        if (std::optional<QString> kept = cached(pageIndex)) {
            return *kept;
        }
        const QString text = document->pageText(pageIndex);
        const bool kept = keep(pageIndex, text);
        if (full != nullptr) {
            *full = !kept;
        }
        return text;
    }

    // Posts the pass's next step when it may go on. Under `stateMutex`.
    bool mayStep() const { return running && !scheduled && !stopping && !paused && holds == 0; }
    static void post(const std::shared_ptr<Texts>& texts) {
        texts->document->jobs().post(DocumentJobPriority::background, texts->group,
                                     [texts] { step(texts); });
    }
    static void step(const std::shared_ptr<Texts>& texts);
};

void Texts::step(const std::shared_ptr<Texts>& texts) {
    int page = 0;
    {
        std::lock_guard lock(texts->stateMutex);
        texts->scheduled = false;
        if (texts->stopping || texts->paused || texts->holds > 0) {
            return;  // resuming or releasing posts the next step
        }
        page = texts->nextPage;
        while (page < texts->document->pageCount() && texts->cached(page)) {
            ++page;
        }
        texts->scheduled = page < texts->document->pageCount();
    }
    bool full = false;
    if (page < texts->document->pageCount()) {
        texts->text(page, &full);
    }
    std::lock_guard lock(texts->stateMutex);
    texts->nextPage = page + 1;
    if (!full && page + 1 < texts->document->pageCount()) {
        if (texts->scheduled) {
            post(texts);
        } else if (texts->mayStep()) {
            texts->scheduled = true;
            post(texts);
        }
        return;
    }
    texts->scheduled = false;
    texts->running = false;
    texts->done = true;
    QPointer<PdfTextStore> store = texts->store;
    DocumentJobQueue::deliver(store, [store] { Q_EMIT store->prefetchFinished(); });
}

}  // namespace

struct PdfTextStore::Impl {
    std::shared_ptr<PagedDocument> document;
    std::shared_ptr<Texts> texts = std::make_shared<Texts>();
    qint64 budget = 0;

    void resume() {
        bool post = false;
        {
            std::lock_guard lock(texts->stateMutex);
            post = texts->mayStep();
            texts->scheduled = texts->scheduled || post;
        }
        if (post) {
            Texts::post(texts);
        }
    }
};

PdfTextStore::PdfTextStore(std::shared_ptr<PagedDocument> document, qint64 budgetBytes,
                           QObject* parent)
    : QObject(parent), m_impl(std::make_unique<Impl>()) {
    m_impl->document = std::move(document);
    m_impl->budget = budgetBytes;
    m_impl->texts->document = m_impl->document.get();
    m_impl->texts->store = this;
    m_impl->texts->group = m_impl->document->jobs().newGroup();
    m_impl->texts->cache.setMaxCost(budgetBytes);
}

PdfTextStore::~PdfTextStore() {
    {
        std::lock_guard lock(m_impl->texts->stateMutex);
        m_impl->texts->stopping = true;
    }
    m_impl->document->jobs().cancel(m_impl->texts->group);
}

QString PdfTextStore::text(int pageIndex) {
    return m_impl->texts->text(pageIndex);
}

std::optional<QString> PdfTextStore::cachedText(int pageIndex) const {
    return m_impl->texts->cached(pageIndex);
}

PdfTextStore::TextReader PdfTextStore::reader() const {
    return [texts = m_impl->texts](int pageIndex) { return texts->text(pageIndex); };
}

void PdfTextStore::prefetchAll() {
    {
        std::lock_guard lock(m_impl->texts->stateMutex);
        if (m_impl->texts->running) {
            return;
        }
        m_impl->texts->running = true;
        m_impl->texts->nextPage = 0;
        m_impl->texts->done = false;
    }
    m_impl->resume();
}

void PdfTextStore::setPaused(bool paused) {
    {
        std::lock_guard lock(m_impl->texts->stateMutex);
        m_impl->texts->paused = paused;
    }
    m_impl->resume();
}

void PdfTextStore::holdPrefetch() {
    std::lock_guard lock(m_impl->texts->stateMutex);
    ++m_impl->texts->holds;
}

void PdfTextStore::releasePrefetch() {
    {
        std::lock_guard lock(m_impl->texts->stateMutex);
        m_impl->texts->holds = std::max(0, m_impl->texts->holds - 1);
    }
    m_impl->resume();
}

bool PdfTextStore::isPrefetchDone() const {
    return m_impl->texts->done;
}

qint64 PdfTextStore::keptBytes() const {
    std::lock_guard lock(m_impl->texts->cacheMutex);
    return m_impl->texts->cache.totalCost();
}

qint64 PdfTextStore::budgetBytes() const {
    return m_impl->budget;
}
