#pragma once

#include <QList>
#include <QObject>
#include <QSizeF>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class PdfDocument;

// Reads the page sizes of a document on a worker thread, so the viewer can lay pages out from
// estimates and paint the first page without waiting for every page to be loaded. The pass runs
// behind visible renders (it waits while the document has visible render work) and hands the
// sizes to the UI thread in batches. UI thread API; signals come on the UI thread, and none
// from a pass that was stopped.
class PdfPageSizeReader : public QObject {
    Q_OBJECT
public:
    explicit PdfPageSizeReader(QObject* parent = nullptr);
    // Stops the pass; waits for at most the few pages being read.
    ~PdfPageSizeReader() override;

    // Reads the sizes of pages [firstPage, pageCount) in order, after stopping any earlier pass.
    void start(std::shared_ptr<PdfDocument> document, int firstPage);
    void stop();
    // From start() until `finished` is delivered.
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    // Sizes of pages [firstPage, firstPage + sizes.size()); invalid where a page gave none.
    void pageSizesRead(int firstPage, const QList<QSizeF>& sizes);
    void finished();

private:
    void run(std::shared_ptr<PdfDocument> document, int firstPage, quint64 generation);
    // Waits while visible renders are queued or running; false once stopped.
    bool waitForTurn(const PdfDocument& document);
    void post(int firstPage, const QList<QSizeF>& sizes, quint64 generation);

    std::thread m_worker;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<bool> m_stopping{false};
    // UI thread: drops what a stopped pass had already posted.
    quint64 m_generation = 0;
    bool m_running = false;
};
