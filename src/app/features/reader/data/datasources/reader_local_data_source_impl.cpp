#include "features/reader/data/datasources/reader_local_data_source_impl.h"

#include <limits>

#include "core/storage/box_keys.h"
#include "core/storage/stored_value_type_error.h"
#include "core/storage/typed_box_reads.h"

ReaderLocalDataSourceImpl::ReaderLocalDataSourceImpl(std::shared_ptr<boxstore::Box> box)
    : m_box(std::move(box)) {}

int ReaderLocalDataSourceImpl::getLastReadPage(const QString& documentId) const {
    const std::optional<qint64> page = TypedBoxReads::integer(*m_box, documentId);
    if (!page) {
        return 1;
    }
    if (*page < std::numeric_limits<int>::min() || *page > std::numeric_limits<int>::max()) {
        throw StoredValueTypeError(documentId, QStringLiteral("a page number"));
    }
    return static_cast<int>(*page);
}

void ReaderLocalDataSourceImpl::saveLastReadPage(const QString& documentId, int page) {
    m_box->put(BoxKeys::forDocumentId(documentId), std::int64_t{page});
}
