#include "features/reader/selection/pdf_text_layout_cache.h"

#include <QPointer>

namespace {

int costInKiB(const PagedDocument::TextLayout& layout) {
    const qint64 bytes = layout.text.size() * qint64(sizeof(QChar)) +
                         layout.runs.size() * qint64(sizeof(QRectF)) + 64;
    return static_cast<int>((bytes + 1023) / 1024);
}

}  // namespace

PdfTextLayoutCache::PdfTextLayoutCache(std::shared_ptr<PagedDocument> document, QObject* parent)
    : QObject(parent),
      m_document(std::move(document)),
      m_layouts(static_cast<int>(kBudgetBytes / 1024)),
      m_group(m_document->jobs().newGroup()) {}

PdfTextLayoutCache::~PdfTextLayoutCache() {
    // A load running now finishes; its result finds no cache.
    m_document->jobs().cancel(m_group);
}

PdfTextLayoutCache::Layout PdfTextLayoutCache::cached(int pageIndex) const {
    const Entry* entry = m_layouts.object(pageIndex);
    return entry != nullptr ? entry->layout : nullptr;
}

PdfTextLayoutCache::Layout PdfTextLayoutCache::load(int pageIndex) {
    if (Layout layout = cached(pageIndex)) {
        return layout;
    }
    auto layout =
        std::make_shared<const PagedDocument::TextLayout>(m_document->textLayout(pageIndex));
    insert(pageIndex, layout);
    return layout;
}

void PdfTextLayoutCache::request(int pageIndex) {
    if (pageIndex < 0 || pageIndex >= m_document->pageCount() || m_requested.contains(pageIndex) ||
        m_layouts.contains(pageIndex)) {
        return;
    }
    m_requested.insert(pageIndex);
    m_document->jobs().post(
        DocumentJobPriority::selection, m_group,
        [this, guard = QPointer(this), pageIndex, document = m_document.get()] {
            auto layout =
                std::make_shared<const PagedDocument::TextLayout>(document->textLayout(pageIndex));
            DocumentJobQueue::deliver(guard, [this, pageIndex, layout] {
                m_requested.remove(pageIndex);
                insert(pageIndex, layout);
                Q_EMIT loaded(pageIndex);
            });
        });
}

void PdfTextLayoutCache::insert(int pageIndex, Layout layout) {
    if (!layout || m_layouts.contains(pageIndex)) {
        return;
    }
    const int cost = costInKiB(*layout);
    m_layouts.insert(pageIndex, new Entry{std::move(layout)}, cost);
}
