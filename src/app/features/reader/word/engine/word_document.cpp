#include "features/reader/word/engine/word_document.h"

#include "docx/docx_layout.h"
#include "docx/docx_reader.h"

void WordDocument::open(const QString& path, QObject* receiver, Opened done) {
    std::shared_ptr<WordDocument> document(new WordDocument());
    QPointer<QObject> guard(receiver);
    DocumentJobQueue& queue = document->jobs();
    queue.post(DocumentJobPriority::visibleRender, queue.newGroup(), [document, path, guard, done]() mutable {
        docx::ReadResult read = docx::Reader::read(path);
        QString error = read.error;
        if (read.document) {
            std::unique_ptr<docx::Layout> layout = docx::Layout::create(std::move(*read.document));
            std::lock_guard lock(document->m_mutex);
            for (int i = 0; i < layout->pageCount(); ++i) document->m_sizes.append(layout->pageSize(i));
            document->m_empty = layout->isEmpty();
            document->m_pageCount = layout->pageCount();
            document->m_layout = std::move(layout);
        } else if (error.isEmpty()) {
            error = QStringLiteral("The document could not be read.");
        }
        std::shared_ptr<WordDocument> result = error.isEmpty() ? document : nullptr;
        DocumentJobQueue::deliver(guard, [done = std::move(done), result = std::move(result), error] {
            done(result, error);
        });
        // Let go here, inside the job: should this be the last owner, the document may stop its
        // own queue from its job, not from the worker after it.
        document.reset();
    });
}

WordDocument::~WordDocument() { stopJobs(); }

QList<QSizeF> WordDocument::knownPageSizes() const {
    std::lock_guard lock(m_mutex);
    return m_sizes;
}

QSizeF WordDocument::pageSize(int pageIndex) const {
    std::lock_guard lock(m_mutex);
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

QStringList WordDocument::blockTexts() const {
    std::lock_guard lock(m_mutex);
    return m_layout ? m_layout->blockTexts() : QStringList();
}

QList<WordDocument::BlockMatch> WordDocument::blockRange(int block, int start, int length) const {
    std::lock_guard lock(m_mutex);
    QList<BlockMatch> out;
    if (!m_layout) return out;
    for (const auto& match : m_layout->blockRange(block, start, length)) out.append({match.page, match.rect});
    return out;
}
