#include "core/documents/paged_document.h"

#include <algorithm>

PagedDocument::PagedDocument() : m_jobs(std::make_unique<DocumentJobQueue>()) {}

PagedDocument::~PagedDocument() {
    m_jobs->stop();
}

QList<QSizeF> PagedDocument::pageSizes(int first, int count) const {
    first = std::max(first, 0);
    const int end = int(std::min<qint64>(qint64(first) + std::max(count, 0), pageCount()));
    QList<QSizeF> sizes;
    for (int page = first; page < end; ++page) {
        sizes.append(pageSize(page));
    }
    return sizes;
}
