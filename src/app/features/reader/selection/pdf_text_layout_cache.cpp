#include "features/reader/selection/pdf_text_layout_cache.h"

namespace {

int costInKiB(const PdfDocument::TextLayout& layout) {
    const qint64 bytes = layout.text.size() * qint64(sizeof(QChar)) +
                         layout.runs.size() * qint64(sizeof(QRectF)) + 64;
    return static_cast<int>((bytes + 1023) / 1024);
}

}  // namespace

PdfTextLayoutCache::PdfTextLayoutCache(std::shared_ptr<PdfDocument> document, QObject* parent)
    : QObject(parent),
      m_document(std::move(document)),
      m_layouts(static_cast<int>(kBudgetBytes / 1024)) {
    m_pool.setMaxThreadCount(1);
}

PdfTextLayoutCache::~PdfTextLayoutCache() {
    m_pool.clear();
    m_pool.waitForDone();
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
        std::make_shared<const PdfDocument::TextLayout>(m_document->textLayout(pageIndex));
    insert(pageIndex, layout);
    return layout;
}

void PdfTextLayoutCache::request(int pageIndex) {
    if (pageIndex < 0 || pageIndex >= m_document->pageCount() || m_requested.contains(pageIndex) ||
        m_layouts.contains(pageIndex)) {
        return;
    }
    m_requested.insert(pageIndex);
    m_pool.start([this, pageIndex, document = m_document] {
        auto layout =
            std::make_shared<const PdfDocument::TextLayout>(document->textLayout(pageIndex));
        QMetaObject::invokeMethod(
            this,
            [this, pageIndex, layout] {
                m_requested.remove(pageIndex);
                insert(pageIndex, layout);
                Q_EMIT loaded(pageIndex);
            },
            Qt::QueuedConnection);
    });
}

void PdfTextLayoutCache::insert(int pageIndex, Layout layout) {
    if (!layout || m_layouts.contains(pageIndex)) {
        return;
    }
    const int cost = costInKiB(*layout);
    m_layouts.insert(pageIndex, new Entry{std::move(layout)}, cost);
}
