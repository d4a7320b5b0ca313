#include "features/reader/pdf/viewer/pdf_page_size_reader.h"

#include "features/reader/pdf/engine/pdf_document.h"

#include <QElapsedTimer>

#include <chrono>

namespace {

// Pages read under one hold of the engine: short enough (about 2 ms) that a visible render
// asked for meanwhile hardly waits.
constexpr int kPagesPerRead = 16;
// How often the UI thread gets what was read: each batch costs it a relayout.
constexpr qint64 kBatchIntervalMs = 20;

}  // namespace

PdfPageSizeReader::PdfPageSizeReader(QObject* parent) : QObject(parent) {}

PdfPageSizeReader::~PdfPageSizeReader() {
    stop();
}

void PdfPageSizeReader::start(std::shared_ptr<PdfDocument> document, int firstPage) {
    stop();
    if (!document) {
        return;
    }
    m_running = true;
    m_worker = std::thread([this, document = std::move(document), firstPage,
                            generation = m_generation] { run(document, firstPage, generation); });
}

void PdfPageSizeReader::stop() {
    ++m_generation;
    m_running = false;
    if (!m_worker.joinable()) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
    m_stopping = false;
}

bool PdfPageSizeReader::waitForTurn(const PdfDocument& document) {
    std::unique_lock lock(m_mutex);
    while (!m_stopping && document.hasVisibleRenderWork()) {
        // Set by the render worker, which does not know this reader: look again soon.
        m_wake.wait_for(lock, std::chrono::milliseconds(2));
    }
    return !m_stopping;
}

void PdfPageSizeReader::post(int firstPage, const QList<QSizeF>& sizes, quint64 generation) {
    QMetaObject::invokeMethod(
        this,
        [this, firstPage, sizes, generation] {
            if (generation == m_generation) {
                Q_EMIT pageSizesRead(firstPage, sizes);
            }
        },
        Qt::QueuedConnection);
}

void PdfPageSizeReader::run(std::shared_ptr<PdfDocument> document, int firstPage,
                            quint64 generation) {
    QList<QSizeF> batch;
    int batchFirst = firstPage;
    QElapsedTimer sincePost;
    sincePost.start();
    const auto flush = [&] {
        if (!batch.isEmpty()) {
            post(batchFirst, batch, generation);
            batchFirst += int(batch.size());
            batch.clear();
        }
        sincePost.restart();
    };
    for (int page = firstPage; page < document->pageCount(); page += kPagesPerRead) {
        if (document->hasVisibleRenderWork()) {
            flush();  // what is read is of use while the renders run
        }
        if (!waitForTurn(*document)) {
            return;
        }
        batch.append(document->pageSizes(page, kPagesPerRead));
        if (sincePost.elapsed() >= kBatchIntervalMs) {
            flush();
        }
    }
    flush();
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation == m_generation) {
                m_running = false;
                Q_EMIT finished();
            }
        },
        Qt::QueuedConnection);
}
