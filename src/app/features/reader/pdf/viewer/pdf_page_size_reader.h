#pragma once

#include <QList>
#include <QObject>
#include <QSizeF>

#include <memory>

class PagedDocument;

// Reads the page sizes of a document in jobs of its queue, so the viewer can lay pages out from
// estimates and paint the first page without waiting for every page to be loaded. The pass runs
// at the queue's lowest priority (behind renders) a few pages per job, and hands the sizes to
// the UI thread in batches. UI thread API; signals come on the UI thread, and none from a pass
// that was stopped.
class PdfPageSizeReader : public QObject {
    Q_OBJECT
public:
    explicit PdfPageSizeReader(QObject* parent = nullptr);
    // Stops the pass; a job reading a few pages now finishes on its own.
    ~PdfPageSizeReader() override;

    // Reads the sizes of pages [firstPage, pageCount) in order, after stopping any earlier pass.
    void start(std::shared_ptr<PagedDocument> document, int firstPage);
    void stop();
    // From start() until `finished` is delivered.
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    // Sizes of pages [firstPage, firstPage + sizes.size()); invalid where a page gave none.
    void pageSizesRead(int firstPage, const QList<QSizeF>& sizes);
    void finished();

private:
    struct Pass;
    static void step(const std::shared_ptr<Pass>& pass);

    std::shared_ptr<PagedDocument> m_document;
    std::shared_ptr<Pass> m_pass;
    quint64 m_group = 0;
    // UI thread: drops what a stopped pass had already posted.
    quint64 m_generation = 0;
    bool m_running = false;
};
