#include "features/reader/pdf/engine/pdf_text_searcher.h"

#include <QElapsedTimer>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QStringMatcher>
#include <QThreadPool>
#include <QTimer>

#include <atomic>

#include "features/reader/pdf/engine/pdf_document.h"
#include "features/reader/pdf/engine/pdf_text_store.h"

namespace {

// One search: the worker reads `cancelled` between pages.
struct SearchRun {
    QString query;
    std::atomic<bool> cancelled{false};
};

struct PageRange {
    int first = 0;
    int count = 0;
};

}  // namespace

struct PdfTextSearcher::Impl {
    PdfTextSearcher* q = nullptr;
    std::shared_ptr<PdfDocument> document;
    std::shared_ptr<PdfTextStore> texts;

    QTimer debounce;
    QThreadPool searchPool;  // one thread: a cancelled search ends before the next starts
    QThreadPool boundsPool;  // one thread, apart so that painting need not wait for a search
    QString query;
    std::shared_ptr<SearchRun> run;
    bool running = false;
    // Counts queries and resets; bounds work of an older one stops and is dropped.
    std::atomic<quint64> epoch{0};

    QList<PdfTextMatch> matches;
    QHash<int, PageRange> pages;
    std::optional<int> current;
    mutable QHash<int, QList<QRectF>> bounds;
    mutable QSet<int> boundsPagesQueued;

    void cancelRun() {
        if (run) {
            run->cancelled = true;
            run.reset();
        }
    }
    void clearResults() {
        ++epoch;
        matches.clear();
        pages.clear();
        current.reset();
        bounds.clear();
        boundsPagesQueued.clear();
    }
    void startRun();
    void receive(const std::shared_ptr<SearchRun>& from, const QList<PdfTextMatch>& found,
                 bool done);
    void receiveBounds(quint64 fromEpoch, int page, const QHash<int, QList<QRectF>>& computed);
};

void PdfTextSearcher::Impl::startRun() {
    auto next = std::make_shared<SearchRun>();
    next->query = query;
    run = next;
    const int pageCount = document->pageCount();
    searchPool.start([this, next, pageCount, texts = texts] {
        texts->holdPrefetch();
        const auto release = qScopeGuard([&texts] { texts->releasePrefetch(); });
        const QStringMatcher matcher(next->query, Qt::CaseInsensitive);
        const int length = static_cast<int>(next->query.size());
        QList<PdfTextMatch> batch;
        bool reported = false;
        QElapsedTimer sinceReport;
        sinceReport.start();
        for (int page = 0; page < pageCount; ++page) {
            if (next->cancelled) {
                return;
            }
            const QString text = texts->text(page);
            for (qsizetype at = matcher.indexIn(text); at >= 0;
                 at = matcher.indexIn(text, at + length)) {
                batch.append({page, static_cast<int>(at), length});
            }
            const bool done = page == pageCount - 1;
            const bool due =
                !batch.isEmpty() && (!reported || sinceReport.elapsed() >= kReportIntervalMs);
            if (done || due) {
                QMetaObject::invokeMethod(
                    q, [this, next, batch, done] { receive(next, batch, done); },
                    Qt::QueuedConnection);
                batch.clear();
                reported = true;
                sinceReport.restart();
            }
        }
    });
}

void PdfTextSearcher::Impl::receive(const std::shared_ptr<SearchRun>& from,
                                    const QList<PdfTextMatch>& found, bool done) {
    if (from != run) {
        return;  // a cancelled search
    }
    for (const PdfTextMatch& match : found) {
        PageRange& range = pages[match.pageIndex];
        if (range.count == 0) {
            range.first = static_cast<int>(matches.size());
        }
        ++range.count;
        matches.append(match);
    }
    if (done) {
        running = false;
        run.reset();
    }
    const bool first = !current && !matches.isEmpty();
    if (first) {
        current = 0;
    }
    Q_EMIT q->changed();
    if (first) {
        Q_EMIT q->currentMatchChanged(0);
    }
}

void PdfTextSearcher::Impl::receiveBounds(quint64 fromEpoch, int page,
                                          const QHash<int, QList<QRectF>>& computed) {
    if (fromEpoch != epoch) {
        return;
    }
    boundsPagesQueued.remove(page);
    for (auto it = computed.begin(); it != computed.end(); ++it) {
        bounds.insert(it.key(), it.value());
    }
    Q_EMIT q->matchBoundsReady(page);
}

PdfTextSearcher::PdfTextSearcher(std::shared_ptr<PdfDocument> document,
                                 std::shared_ptr<PdfTextStore> texts, QObject* parent)
    : QObject(parent), m_impl(std::make_unique<Impl>()) {
    m_impl->q = this;
    m_impl->document = std::move(document);
    m_impl->texts = texts ? std::move(texts) : std::make_shared<PdfTextStore>(m_impl->document);
    m_impl->searchPool.setMaxThreadCount(1);
    m_impl->boundsPool.setMaxThreadCount(1);
    m_impl->debounce.setSingleShot(true);
    m_impl->debounce.setInterval(kDebounceMs);
    connect(&m_impl->debounce, &QTimer::timeout, this, [this] { m_impl->startRun(); });
}

PdfTextSearcher::~PdfTextSearcher() {
    m_impl->cancelRun();
    m_impl->searchPool.waitForDone();
    m_impl->boundsPool.clear();
    m_impl->boundsPool.waitForDone();
}

void PdfTextSearcher::startSearch(const QString& query) {
    if (query.isEmpty()) {
        reset();
        return;
    }
    if (query == m_impl->query) {
        return;
    }
    m_impl->cancelRun();
    m_impl->clearResults();
    m_impl->query = query;
    m_impl->running = true;
    m_impl->debounce.start();
    Q_EMIT changed();
}

void PdfTextSearcher::reset() {
    m_impl->debounce.stop();
    m_impl->cancelRun();
    m_impl->clearResults();
    m_impl->query.clear();
    m_impl->running = false;
    Q_EMIT changed();
}

void PdfTextSearcher::setDebounceInterval(int milliseconds) {
    m_impl->debounce.setInterval(milliseconds);
}

QString PdfTextSearcher::query() const {
    return m_impl->query;
}

bool PdfTextSearcher::isRunning() const {
    return m_impl->running;
}

const QList<PdfTextMatch>& PdfTextSearcher::matches() const {
    return m_impl->matches;
}

std::optional<int> PdfTextSearcher::currentIndex() const {
    return m_impl->current;
}

std::optional<int> PdfTextSearcher::firstMatchIndexOnPage(int pageIndex) const {
    const auto it = m_impl->pages.constFind(pageIndex);
    if (it == m_impl->pages.cend()) {
        return std::nullopt;
    }
    return it->first;
}

QList<int> PdfTextSearcher::matchIndicesOnPage(int pageIndex) const {
    QList<int> indices;
    const auto it = m_impl->pages.constFind(pageIndex);
    if (it != m_impl->pages.cend()) {
        for (int i = 0; i < it->count; ++i) {
            indices.append(it->first + i);
        }
    }
    return indices;
}

void PdfTextSearcher::goToMatch(int index) {
    if (index < 0 || index >= m_impl->matches.size()) {
        return;
    }
    m_impl->current = index;
    Q_EMIT changed();
    Q_EMIT currentMatchChanged(index);
}

QList<QRectF> PdfTextSearcher::matchBounds(int index) const {
    if (index < 0 || index >= m_impl->matches.size()) {
        return {};
    }
    const auto it = m_impl->bounds.constFind(index);
    if (it != m_impl->bounds.cend()) {
        return *it;
    }
    const PdfTextMatch& match = m_impl->matches[index];
    const QList<QRectF> rects =
        m_impl->document->textBounds(match.pageIndex, match.start, match.length);
    m_impl->bounds.insert(index, rects);
    return rects;
}

std::optional<QList<QRectF>> PdfTextSearcher::cachedMatchBounds(int index) const {
    if (index < 0 || index >= m_impl->matches.size()) {
        return std::nullopt;
    }
    const auto it = m_impl->bounds.constFind(index);
    if (it != m_impl->bounds.cend()) {
        return *it;
    }
    const int page = m_impl->matches[index].pageIndex;
    if (m_impl->boundsPagesQueued.contains(page)) {
        return std::nullopt;
    }
    m_impl->boundsPagesQueued.insert(page);
    QHash<int, PdfTextMatch> wanted;
    for (int i : matchIndicesOnPage(page)) {
        if (!m_impl->bounds.contains(i)) {
            wanted.insert(i, m_impl->matches[i]);
        }
    }
    Impl* impl = m_impl.get();
    m_impl->boundsPool.start([impl, wanted, page, epoch = m_impl->epoch.load(),
                              document = m_impl->document] {
        QHash<int, QList<QRectF>> computed;
        for (auto it = wanted.begin(); it != wanted.end(); ++it) {
            if (impl->epoch != epoch) {
                return;
            }
            computed.insert(it.key(), document->textBounds(page, it->start, it->length));
        }
        QMetaObject::invokeMethod(
            impl->q, [impl, epoch, page, computed] { impl->receiveBounds(epoch, page, computed); },
            Qt::QueuedConnection);
    });
    return std::nullopt;
}
