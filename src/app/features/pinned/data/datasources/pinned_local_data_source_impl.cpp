#include "features/pinned/data/datasources/pinned_local_data_source_impl.h"

#include "core/storage/box_keys.h"
#include "core/storage/box_records.h"
#include "core/utils/file_path_codec.h"

namespace {

using Records = BoxRecords<PinnedModel>;

// Pinned web documents are kept without a check; there is no file to look for.
bool isWebLink(const QString& path) {
    return path.startsWith(u"http://") || path.startsWith(u"https://");
}

}  // namespace

PinnedLocalDataSourceImpl::PinnedLocalDataSourceImpl(std::shared_ptr<boxstore::Box> box)
    : m_box(std::move(box)) {}

QList<PinnedModel> PinnedLocalDataSourceImpl::getPinnedDocuments() {
    std::vector<KeyedRecord<PinnedModel>> kept;
    std::vector<boxstore::Key> missing;
    for (auto& record : Records::decodeAll(*m_box)) {
        const QString& path = record.model.document.path;
        if (isWebLink(path) || FilePathCodec::exists(path)) {
            kept.push_back(std::move(record));
        } else {
            missing.push_back(record.key);
        }
    }
    if (!missing.empty()) {
        m_box->deleteAll(missing);
    }
    Records::sortNewestFirst(kept, [](const PinnedModel& m) { return m.pinnedAt; });
    return Records::modelsOf(kept);
}

bool PinnedLocalDataSourceImpl::isPinned(const QString& key) const {
    return m_box->containsKey(BoxKeys::forDocumentId(key));
}

void PinnedLocalDataSourceImpl::addPinnedDocument(const PinnedModel& model) {
    m_box->put(BoxKeys::forDocumentId(model.document.id), model.toJson());
}

void PinnedLocalDataSourceImpl::removePinnedDocument(const QString& key) {
    m_box->remove(BoxKeys::forDocumentId(key));
}

void PinnedLocalDataSourceImpl::clearPinnedDocuments() {
    m_box->clear();
}
