#include "features/reader/pdf/engine/pdf_text_searcher.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringMatcher>
#include <QTimer>

#include <atomic>

#include "core/documents/paged_document.h"
#include "features/reader/pdf/engine/pdf_text_store.h"

namespace {

// A job searches pages for about this long, then queues the rest behind any more urgent work.
constexpr qint64 kStepMs = 5;

// One search, shared with its jobs; `cancelled` ends it between pages.
struct SearchRun {
    PagedDocument* document = nullptr;  // alive while its queue runs jobs
    DocumentJobQueue::Group group = 0;
    PdfTextSearcher* searcher = nullptr;  // used on the UI thread only, through `guard`
    QPointer<PdfTextSearcher> guard;
    QString query;
    QStringMatcher matcher;
    PdfTextStore::TextReader text;
    int pageCount = 0;
    int nextPage = 0;
    bool reported = false;
    QElapsedTimer sinceReport;
    QList<PdfTextMatch> batch;
    std::atomic<bool> cancelled{false};
};

struct PageRange {
    int first = 0;
    int count = 0;
};

}  // namespace

struct PdfTextSearcher::Impl {
    PdfTextSearcher* q = nullptr;
    std::shared_ptr<PagedDocument> document;
    std::shared_ptr<PdfTextStore> texts;
    DocumentJobQueue::Group searchGroup = 0;
    DocumentJobQueue::Group boundsGroup = 0;

    QTimer debounce;
    QString query;
    std::shared_ptr<SearchRun> run;
    bool running = false;
    // Counts queries and resets; bounds work of an older one stops and is dropped.
    std::shared_ptr<std::atomic<quint64>> epoch = std::make_shared<std::atomic<quint64>>(0);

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
        document->jobs().cancel(searchGroup);
    }
    void clearResults() {
        ++*epoch;
        document->jobs().cancel(boundsGroup);
        matches.clear();
        pages.clear();
        current.reset();
        bounds.clear();
        boundsPagesQueued.clear();
    }
    void startRun();
    static void postStep(const std::shared_ptr<SearchRun>& next);
    static void step(const std::shared_ptr<SearchRun>& next);
    void postBounds(int page, QHash<int, PdfTextMatch> wanted, DocumentJobPriority priority,
                    std::optional<int> found);
    void receive(const std::shared_ptr<SearchRun>& from, const QList<PdfTextMatch>& found,
                 bool done);
    void receiveBounds(quint64 fromEpoch, int page, const QHash<int, QList<QRectF>>& computed);
};

void PdfTextSearcher::Impl::startRun() {
    auto next = std::make_shared<SearchRun>();
    next->document = document.get();
    next->group = searchGroup;
    next->searcher = q;
    next->guard = q;
    next->query = query;
    next->matcher = QStringMatcher(query, Qt::CaseInsensitive);
    next->text = texts->reader();
    next->pageCount = document->pageCount();
    next->sinceReport.start();
    run = next;
    postStep(next);
}

void PdfTextSearcher::Impl::postStep(const std::shared_ptr<SearchRun>& next) {
    next->document->jobs().post(DocumentJobPriority::search, next->group,
                                [next] { step(next); });
}

// On the document's job thread: touches only the run; results go to the UI thread.
void PdfTextSearcher::Impl::step(const std::shared_ptr<SearchRun>& next) {
    const int length = static_cast<int>(next->query.size());
    QElapsedTimer stepTime;
    stepTime.start();
    while (next->nextPage < next->pageCount && !next->cancelled) {
        const int page = next->nextPage++;
        const QString text = next->text(page);
        for (qsizetype at = next->matcher.indexIn(text); at >= 0;
             at = next->matcher.indexIn(text, at + length)) {
            next->batch.append({page, static_cast<int>(at), length});
        }
        const bool done = next->nextPage == next->pageCount;
        const bool due = !next->batch.isEmpty() &&
                         (!next->reported || next->sinceReport.elapsed() >= kReportIntervalMs);
        if (done || due) {
            DocumentJobQueue::deliver(next->guard,
                                      [searcher = next->searcher, next, batch = next->batch, done] {
                                          searcher->m_impl->receive(next, batch, done);
                                      });
            next->batch.clear();
            next->reported = true;
            next->sinceReport.restart();
        }
        if (!done && stepTime.elapsed() >= kStepMs) {
            break;
        }
    }
    if (next->nextPage < next->pageCount && !next->cancelled) {
        postStep(next);  // behind what became more urgent meanwhile
    }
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
    if (fromEpoch != *epoch) {
        return;
    }
    boundsPagesQueued.remove(page);
    for (auto it = computed.begin(); it != computed.end(); ++it) {
        bounds.insert(it.key(), it.value());
    }
    Q_EMIT q->matchBoundsReady(page);
}

// The bounds of `wanted` (matches of `page` by index) in a job; `found` also gets its
// matchBoundsFound.
void PdfTextSearcher::Impl::postBounds(int page, QHash<int, PdfTextMatch> wanted,
                                       DocumentJobPriority priority, std::optional<int> found) {
    boundsPagesQueued.insert(page);
    document->jobs().post(
        priority, boundsGroup,
        [document = document.get(), guard = QPointer<PdfTextSearcher>(q), searcher = q, wanted,
         page, found, epoch = epoch, fromEpoch = epoch->load()] {
            QHash<int, QList<QRectF>> computed;
            for (auto it = wanted.begin(); it != wanted.end(); ++it) {
                if (*epoch != fromEpoch) {
                    return;
                }
                computed.insert(it.key(), document->textBounds(page, it->start, it->length));
            }
            DocumentJobQueue::deliver(guard, [searcher, fromEpoch, page, found, computed] {
                Impl& impl = *searcher->m_impl;
                if (fromEpoch != *impl.epoch) {
                    return;
                }
                impl.receiveBounds(fromEpoch, page, computed);
                if (found) {
                    Q_EMIT searcher->matchBoundsFound(*found, impl.bounds.value(*found));
                }
            });
        });
}

PdfTextSearcher::PdfTextSearcher(std::shared_ptr<PagedDocument> document,
                                 std::shared_ptr<PdfTextStore> texts, QObject* parent)
    : QObject(parent), m_impl(std::make_unique<Impl>()) {
    m_impl->q = this;
    m_impl->document = std::move(document);
    m_impl->texts = texts ? std::move(texts) : std::make_shared<PdfTextStore>(m_impl->document);
    m_impl->searchGroup = m_impl->document->jobs().newGroup();
    m_impl->boundsGroup = m_impl->document->jobs().newGroup();
    m_impl->debounce.setSingleShot(true);
    m_impl->debounce.setInterval(kDebounceMs);
    connect(&m_impl->debounce, &QTimer::timeout, this, [this] { m_impl->startRun(); });
}

PdfTextSearcher::~PdfTextSearcher() {
    // A job running now ends at its next page; what it delivers finds no searcher.
    m_impl->cancelRun();
    ++*m_impl->epoch;
    m_impl->document->jobs().cancel(m_impl->boundsGroup);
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

void PdfTextSearcher::requestMatchBounds(int index) {
    if (index < 0 || index >= m_impl->matches.size()) {
        return;
    }
    const auto it = m_impl->bounds.constFind(index);
    if (it != m_impl->bounds.cend()) {
        Q_EMIT matchBoundsFound(index, *it);
        return;
    }
    // Only this match: scrolling to it should not wait for the rest of its page.
    const PdfTextMatch& match = m_impl->matches[index];
    m_impl->postBounds(match.pageIndex, {{index, match}}, DocumentJobPriority::onScreenBounds,
                       index);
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
    QHash<int, PdfTextMatch> wanted;
    for (int i : matchIndicesOnPage(page)) {
        if (!m_impl->bounds.contains(i)) {
            wanted.insert(i, m_impl->matches[i]);
        }
    }
    m_impl->postBounds(page, wanted, DocumentJobPriority::onScreenBounds, std::nullopt);
    return std::nullopt;
}
