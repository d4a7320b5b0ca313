#pragma once

#include <QCache>
#include <QObject>
#include <QSet>

#include <memory>

#include "core/documents/paged_document.h"

// The text layouts (text and runs of text) of one document's pages, loaded once and kept within
// a byte budget. Selection asks for them on hover, on a press and while painting a select-all.
// UI thread API; background loads are jobs of the document's queue (selection priority).
class PdfTextLayoutCache : public QObject {
    Q_OBJECT
public:
    using Layout = std::shared_ptr<const PagedDocument::TextLayout>;
    static constexpr qint64 kBudgetBytes = 32LL * 1024 * 1024;

    explicit PdfTextLayoutCache(std::shared_ptr<PagedDocument> document, QObject* parent = nullptr);
    ~PdfTextLayoutCache() override;

    // The kept layout, or nullptr.
    Layout cached(int pageIndex) const;
    // The layout, loaded now on this thread when it is not kept (one page load, waiting for the
    // document's running job).
    Layout load(int pageIndex);
    // Loads the layout in the background unless it is kept or on its way; loaded() follows.
    void request(int pageIndex);
    // Keeps a layout loaded elsewhere (by other background work).
    void insert(int pageIndex, Layout layout);

Q_SIGNALS:
    void loaded(int pageIndex);

private:
    struct Entry {
        Layout layout;
    };

    std::shared_ptr<PagedDocument> m_document;
    mutable QCache<int, Entry> m_layouts;  // cost in KiB
    QSet<int> m_requested;
    DocumentJobQueue::Group m_group = 0;
};
