#include "features/recent/data/datasources/recent_local_data_source_impl.h"

namespace {

const StoredRecordList<RecentDocumentModel>::Rules kRules{
    .id = [](const RecentDocumentModel& m) { return m.document.id; },
    .path = [](const RecentDocumentModel& m) { return m.document.path; },
    .time = [](const RecentDocumentModel& m) { return m.lastOpenedAt; },
};

}  // namespace

RecentLocalDataSourceImpl::RecentLocalDataSourceImpl(std::shared_ptr<boxstore::Box> box)
    : m_records(std::move(box), kRules) {}

QList<RecentDocumentModel> RecentLocalDataSourceImpl::getRecentDocuments() const {
    return m_records.newestFirst();
}

void RecentLocalDataSourceImpl::addRecentDocument(const RecentDocumentModel& model) {
    m_records.put(model);
    m_records.keepNewest(kMaxRecentDocuments);
}

void RecentLocalDataSourceImpl::removeRecentDocument(const QString& key) {
    m_records.remove(key);
}

void RecentLocalDataSourceImpl::clearRecentDocuments() {
    m_records.clear();
}
