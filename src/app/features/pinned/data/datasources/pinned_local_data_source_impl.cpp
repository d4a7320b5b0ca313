#include "features/pinned/data/datasources/pinned_local_data_source_impl.h"

namespace {

const StoredRecordList<PinnedModel>::Rules kRules{
    .id = [](const PinnedModel& m) { return m.document.id; },
    .path = [](const PinnedModel& m) { return m.document.path; },
    .time = [](const PinnedModel& m) { return m.pinnedAt; },
    // Pinned web documents are kept without a check; there is no file to look for.
    .keptUnchecked =
        [](const PinnedModel& m) {
            const QString& path = m.document.path;
            return path.startsWith(u"http://") || path.startsWith(u"https://");
        },
};

}  // namespace

PinnedLocalDataSourceImpl::PinnedLocalDataSourceImpl(std::shared_ptr<boxstore::Box> box,
                                                     FileExistsTest exists)
    : m_records(std::move(box), kRules, std::move(exists)) {}

QCoro::Task<QList<PinnedModel>> PinnedLocalDataSourceImpl::getPinnedDocuments() {
    return m_records.existingNewestFirst();
}

QList<PinnedModel> PinnedLocalDataSourceImpl::storedPinnedDocuments() const {
    return m_records.newestFirst();
}

bool PinnedLocalDataSourceImpl::isPinned(const QString& key) const {
    return m_records.contains(key);
}

void PinnedLocalDataSourceImpl::addPinnedDocument(const PinnedModel& model) {
    m_records.put(model);
}

void PinnedLocalDataSourceImpl::removePinnedDocument(const QString& key) {
    m_records.remove(key);
}

void PinnedLocalDataSourceImpl::clearPinnedDocuments() {
    m_records.clear();
}
