#include "features/bookmarks/data/datasources/bookmark_local_data_source_impl.h"

#include "core/storage/box_keys.h"
#include "core/storage/box_records.h"
#include "core/utils/file_path_codec.h"

namespace {
using Records = BoxRecords<BookmarkModel>;
}

BookmarkLocalDataSourceImpl::BookmarkLocalDataSourceImpl(std::shared_ptr<boxstore::Box> box)
    : m_box(std::move(box)) {}

QList<BookmarkModel> BookmarkLocalDataSourceImpl::getBookmarks() {
    std::vector<KeyedRecord<BookmarkModel>> existing;
    std::vector<boxstore::Key> missing;
    for (auto& record : Records::decodeAll(*m_box)) {
        if (FilePathCodec::exists(record.model.document.path)) {
            existing.push_back(std::move(record));
        } else {
            missing.push_back(record.key);
        }
    }
    // One batch, by the keys the records were found under.
    if (!missing.empty()) {
        m_box->deleteAll(missing);
    }
    Records::sortNewestFirst(existing, [](const BookmarkModel& m) { return m.bookmarkedAt; });
    return Records::modelsOf(existing);
}

bool BookmarkLocalDataSourceImpl::isBookmarked(const QString& key) const {
    return m_box->containsKey(BoxKeys::forDocumentId(key));
}

void BookmarkLocalDataSourceImpl::addBookmark(const BookmarkModel& model) {
    m_box->put(BoxKeys::forDocumentId(model.document.id), model.toJson());
}

void BookmarkLocalDataSourceImpl::removeBookmark(const QString& key) {
    m_box->remove(BoxKeys::forDocumentId(key));
}

void BookmarkLocalDataSourceImpl::clearBookmarks() {
    m_box->clear();
}
