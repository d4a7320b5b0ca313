#include "features/reader/pdf/viewer/pdf_page_size_reader.h"

#include <QElapsedTimer>
#include <QPointer>

#include <atomic>

#include "core/documents/paged_document.h"

namespace {

// Pages read in one job: short enough (about 2 ms) that a visible render asked for meanwhile
// hardly waits.
constexpr int kPagesPerRead = 16;
// How often the UI thread gets what was read: each batch costs it a relayout.
constexpr qint64 kBatchIntervalMs = 20;

}  // namespace

// One pass, shared with its jobs.
struct PdfPageSizeReader::Pass {
    PagedDocument* document = nullptr;  // alive while its queue runs jobs
    DocumentJobQueue::Group group = 0;
    PdfPageSizeReader* reader = nullptr;  // used on the UI thread only, through `guard`
    QPointer<PdfPageSizeReader> guard;
    quint64 generation = 0;
    std::atomic<bool> stopped{false};
    int nextPage = 0;
    int batchFirst = 0;
    QList<QSizeF> batch;
    QElapsedTimer sincePost;

    void flush() {
        if (!batch.isEmpty()) {
            DocumentJobQueue::deliver(guard, [reader = reader, generation = generation,
                                              first = batchFirst, sizes = batch] {
                if (generation == reader->m_generation) {
                    Q_EMIT reader->pageSizesRead(first, sizes);
                }
            });
            batchFirst += int(batch.size());
            batch.clear();
        }
        sincePost.restart();
    }
};

PdfPageSizeReader::PdfPageSizeReader(QObject* parent) : QObject(parent) {}

PdfPageSizeReader::~PdfPageSizeReader() {
    stop();
}

void PdfPageSizeReader::start(std::shared_ptr<PagedDocument> document, int firstPage) {
    stop();
    if (!document) {
        return;
    }
    if (document != m_document) {
        m_document = std::move(document);
        m_group = m_document->jobs().newGroup();
    }
    m_running = true;
    m_pass = std::make_shared<Pass>();
    m_pass->document = m_document.get();
    m_pass->group = m_group;
    m_pass->reader = this;
    m_pass->guard = this;
    m_pass->generation = m_generation;
    m_pass->nextPage = firstPage;
    m_pass->batchFirst = firstPage;
    m_pass->sincePost.start();
    m_document->jobs().post(DocumentJobPriority::background, m_group,
                            [pass = m_pass] { step(pass); });
}

void PdfPageSizeReader::stop() {
    ++m_generation;
    m_running = false;
    if (m_pass) {
        m_pass->stopped = true;
        m_pass.reset();
    }
    if (m_document) {
        m_document->jobs().cancel(m_group);
        m_document.reset();
    }
}

void PdfPageSizeReader::step(const std::shared_ptr<Pass>& pass) {
    if (pass->stopped) {
        return;
    }
    const int pageCount = pass->document->pageCount();
    if (pass->nextPage < pageCount) {
        pass->batch.append(pass->document->pageSizes(pass->nextPage, kPagesPerRead));
        pass->nextPage += kPagesPerRead;
    }
    if (pass->nextPage < pageCount) {
        // What is read is of use at once when renders are about to overtake the pass.
        if (pass->sincePost.elapsed() >= kBatchIntervalMs ||
            pass->document->jobs().hasQueuedAbove(DocumentJobPriority::background)) {
            pass->flush();
        }
        pass->document->jobs().post(DocumentJobPriority::background, pass->group,
                                    [pass] { step(pass); });
        return;
    }
    pass->flush();
    DocumentJobQueue::deliver(pass->guard,
                              [reader = pass->reader, generation = pass->generation] {
                                  if (generation == reader->m_generation) {
                                      reader->m_running = false;
                                      Q_EMIT reader->finished();
                                  }
                              });
}
