#include "features/recent/data/datasources/recent_local_data_source_impl.h"

#include "core/storage/box_keys.h"
#include "core/storage/box_records.h"

namespace {
using Records = BoxRecords<RecentDocumentModel>;
const auto kLastOpenedAt = [](const RecentDocumentModel& model) { return model.lastOpenedAt; };
}  // namespace

RecentLocalDataSourceImpl::RecentLocalDataSourceImpl(std::shared_ptr<boxstore::Box> box)
    : m_box(std::move(box)) {}

QList<RecentDocumentModel> RecentLocalDataSourceImpl::getRecentDocuments() const {
    auto records = Records::decodeAll(*m_box);
    Records::sortNewestFirst(records, kLastOpenedAt);
    return Records::modelsOf(records);
}

void RecentLocalDataSourceImpl::addRecentDocument(const RecentDocumentModel& model) {
    m_box->put(BoxKeys::forDocumentId(model.document.id), model.toJson());
    trimToLimit();
}

void RecentLocalDataSourceImpl::trimToLimit() {
    if (m_box->length() <= static_cast<std::size_t>(kMaxRecentDocuments)) {
        return;
    }
    // Unreadable records neither count towards the limit nor get removed.
    auto records = Records::decodeAll(*m_box);
    if (records.size() <= static_cast<std::size_t>(kMaxRecentDocuments)) {
        return;
    }
    Records::sortOldestFirst(records, kLastOpenedAt);
    // Removed by the key each record was found under, so a record is always the one deleted.
    std::vector<boxstore::Key> excess;
    for (std::size_t i = 0; i < records.size() - kMaxRecentDocuments; ++i) {
        excess.push_back(records[i].key);
    }
    m_box->deleteAll(excess);
}

void RecentLocalDataSourceImpl::removeRecentDocument(const QString& key) {
    m_box->remove(BoxKeys::forDocumentId(key));
}

void RecentLocalDataSourceImpl::clearRecentDocuments() {
    m_box->clear();
}
