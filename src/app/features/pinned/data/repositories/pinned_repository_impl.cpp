#include "features/pinned/data/repositories/pinned_repository_impl.h"

PinnedRepositoryImpl::PinnedRepositoryImpl(std::shared_ptr<PinnedLocalDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

QList<PinnedEntity> PinnedRepositoryImpl::getPinnedDocuments() {
    const QList<PinnedModel> models = m_dataSource->getPinnedDocuments();
    return QList<PinnedEntity>(models.begin(), models.end());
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
