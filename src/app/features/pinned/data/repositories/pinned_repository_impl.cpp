#include "features/pinned/data/repositories/pinned_repository_impl.h"

PinnedRepositoryImpl::PinnedRepositoryImpl(std::shared_ptr<PinnedLocalDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

QCoro::Task<QList<PinnedEntity>> PinnedRepositoryImpl::getPinnedDocuments() {
    // Holds the data source across the wait: this repository may go meanwhile.
    const auto dataSource = m_dataSource;
    const QList<PinnedModel> models = co_await dataSource->getPinnedDocuments();
    co_return QList<PinnedEntity>(models.begin(), models.end());
}

void PinnedRepositoryImpl::togglePin(const PinnedEntity& entity) {
    if (m_dataSource->isPinned(entity.document.id)) {
        m_dataSource->removePinnedDocument(entity.document.id);
    } else {
        m_dataSource->addPinnedDocument(PinnedModel::fromEntity(entity));
    }
}

void PinnedRepositoryImpl::removeAllPinned() {
    m_dataSource->clearPinnedDocuments();
}
