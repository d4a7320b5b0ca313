#include "features/pinned/domain/usecases/get_pinned_documents_use_case.h"

GetPinnedDocumentsUseCase::GetPinnedDocumentsUseCase(std::shared_ptr<PinnedRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<QList<PinnedEntity>> GetPinnedDocumentsUseCase::call() {
    return m_repository->getPinnedDocuments();
}
