#include "features/recent/data/repositories/recent_repository_impl.h"

#include "core/utils/file_path_codec.h"

RecentRepositoryImpl::RecentRepositoryImpl(std::shared_ptr<RecentLocalDataSource> dataSource,
                                           Clock now)
    : m_dataSource(std::move(dataSource)), m_now(std::move(now)) {}

QList<RecentDocumentEntity> RecentRepositoryImpl::getRecents() {
    QList<RecentDocumentEntity> existing;
    for (const RecentDocumentModel& model : m_dataSource->getRecentDocuments()) {
        // Web addresses are no files either: they leave the list at the first load.
        if (FilePathCodec::exists(model.document.path)) {
            existing.append(model);
        } else {
            m_dataSource->removeRecentDocument(model.document.id);
        }
    }
    return existing;
}

void RecentRepositoryImpl::addRecent(const DocumentEntity& document) {
    m_dataSource->addRecentDocument(RecentDocumentModel(document, m_now()));
}

void RecentRepositoryImpl::clearRecents() {
    m_dataSource->clearRecentDocuments();
}
