#include "features/reader/word/engine/word_document.h"

#include <QElapsedTimer>

#include <limits>

#include "docx/docx_layout.h"
#include "docx/docx_reader.h"

namespace {

// A layout job stops after this long (or at the end): a render asked for meanwhile waits no
// longer than that.
constexpr qint64 kLayoutSliceMs = 25;

}  // namespace

void WordDocument::open(const QString& path, QObject* receiver, Opened done, PagesAdded added) {
    std::shared_ptr<WordDocument> document(new WordDocument());
    QPointer<QObject> guard(receiver);
    DocumentJobQueue& queue = document->jobs();
    queue.post(DocumentJobPriority::visibleRender, queue.newGroup(),
               [document, path, guard, done, added]() mutable {
        docx::ReadResult read = docx::Reader::read(path);
        QString error = read.error;
        if (read.document) {
            std::unique_ptr<docx::Layout> layout = docx::Layout::prepare(std::move(*read.document));
            layout->layOutMore(1, std::numeric_limits<int>::max());
            std::lock_guard lock(document->m_mutex);
            document->m_empty = layout->isEmpty();
            document->m_layout = std::move(layout);
            document->takePages();
            // The owner takes the texts there now with blockTexts() as the document arrives.
            document->m_blocksTold = int(document->m_layout->blockTexts().size());
        } else if (error.isEmpty()) {
            error = QStringLiteral("The document could not be read.");
        }
        std::shared_ptr<WordDocument> result = error.isEmpty() ? document : nullptr;
        DocumentJobQueue::deliver(guard, [done = std::move(done), added = std::move(added), result = std::move(result),
                                          guard, error] {
            done(result, error);
            // The rest goes on from here, after the owner had its say (a test may hold the
            // queue).
            if (result && !result->pageCountFinal()) layOutRest(result, guard, added);
        });
        // Let go here, inside the job: should this be the last owner, the document may stop its
        // own queue from its job, not from the worker after it.
        document.reset();
    });
}

void WordDocument::layOutRest(std::weak_ptr<WordDocument> weak, QPointer<QObject> receiver, PagesAdded added) {
    std::shared_ptr<WordDocument> document = weak.lock();
    if (!document) return;
    document->jobs().post(DocumentJobPriority::background, 0, [weak, receiver, added] {
        std::shared_ptr<WordDocument> document = weak.lock();
        if (!document) return;
        bool grew = false;
        QStringList blocks;
        {
            std::lock_guard lock(document->m_mutex);
            const int before = document->m_pageCount.load();
            QElapsedTimer timer;
            timer.start();
            while (document->m_layout->layOutMore(1, 64) && timer.elapsed() < kLayoutSliceMs) {
            }
            document->takePages();
            grew = document->m_pageCount.load() > before || document->m_final.load();
            if (grew) {
                blocks = document->m_layout->blockTexts(document->m_blocksTold);
                document->m_blocksTold += int(blocks.size());
            }
        }
        if (grew && added) DocumentJobQueue::deliver(receiver, [added, blocks] { added(blocks); });
        if (!document->m_final.load()) layOutRest(weak, receiver, added);
        // As in open(): the last owner may go inside the job.
        document.reset();
    });
}

void WordDocument::takePages() {
    std::lock_guard lock(m_sizesMutex);
    for (int i = int(m_sizes.size()); i < m_layout->pageCount(); ++i) m_sizes.append(m_layout->pageSize(i));
    m_pageCount = m_layout->pageCount();
    m_final = m_layout->complete();
}

WordDocument::~WordDocument() { stopJobs(); }

QList<QSizeF> WordDocument::knownPageSizes() const {
    std::lock_guard lock(m_sizesMutex);
    return m_sizes;
}

QSizeF WordDocument::pageSize(int pageIndex) const {
    std::lock_guard lock(m_sizesMutex);
    return pageIndex >= 0 && pageIndex < m_sizes.size() ? m_sizes.at(pageIndex) : QSizeF();
}

QImage WordDocument::render(int pageIndex, QSize pixelSize) const {
    std::lock_guard lock(m_mutex);
    return m_layout ? m_layout->render(pageIndex, pixelSize) : QImage();
}

QString WordDocument::pageText(int pageIndex) const {
    std::lock_guard lock(m_mutex);
    return m_layout ? m_layout->pageText(pageIndex).text : QString();
}

QList<QRectF> WordDocument::textBounds(int pageIndex, int start, int length) const {
    std::lock_guard lock(m_mutex);
    return m_layout ? m_layout->textBounds(pageIndex, start, length) : QList<QRectF>();
}

PagedDocument::TextLayout WordDocument::textLayout(int pageIndex) const {
    std::lock_guard lock(m_mutex);
    if (!m_layout) return {};
    docx::Layout::PageText page = m_layout->pageText(pageIndex);
    return {page.text, page.lines};
}

std::optional<PagedDocument::CharacterHit> WordDocument::characterAt(int pageIndex, QPointF point) const {
    std::lock_guard lock(m_mutex);
    if (!m_layout) return std::nullopt;
    const auto hit = m_layout->characterAt(pageIndex, point);
    if (!hit) return std::nullopt;
    return CharacterHit{hit->index, hit->box};
}

QStringList WordDocument::blockTexts(int first) const {
    std::lock_guard lock(m_mutex);
    return m_layout ? m_layout->blockTexts(first) : QStringList();
}

QList<WordDocument::BlockMatch> WordDocument::blockRange(int block, int start, int length) const {
    std::lock_guard lock(m_mutex);
    QList<BlockMatch> out;
    if (!m_layout) return out;
    for (const auto& match : m_layout->blockRange(block, start, length)) out.append({match.page, match.rect});
    return out;
}
