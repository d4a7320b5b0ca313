#include "features/recent/data/repositories/recent_repository_impl.h"

RecentRepositoryImpl::RecentRepositoryImpl(std::shared_ptr<RecentLocalDataSource> dataSource,
                                           Clock now, FileExistsTest exists)
    : m_dataSource(std::move(dataSource)), m_now(std::move(now)), m_exists(std::move(exists)) {}

QCoro::Task<QList<RecentDocumentEntity>> RecentRepositoryImpl::getRecents() {
    // Holds the data source across the wait: this repository may go meanwhile.
    const auto dataSource = m_dataSource;
    const QList<RecentDocumentModel> models = dataSource->getRecentDocuments();
    QStringList paths;
    paths.reserve(models.size());
    for (const RecentDocumentModel& model : models) {
        paths.append(model.document.path);
    }
    const QList<bool> found = co_await existOnWorker(std::move(paths), m_exists);
    QList<RecentDocumentEntity> existing;
    for (qsizetype i = 0; i < models.size(); ++i) {
        // Web addresses are no files either: they leave the list at the first load.
        if (found[i]) {
            existing.append(models[i]);
        } else {
            dataSource->removeRecentDocument(models[i].document.id);
        }
    }
    co_return existing;
}

void RecentRepositoryImpl::addRecent(const DocumentEntity& document) {
    m_dataSource->addRecentDocument(RecentDocumentModel(document, m_now()));
}

void RecentRepositoryImpl::clearRecents() {
    m_dataSource->clearRecentDocuments();
}
