#include "features/documents/domain/usecases/save_as_copy_use_case.h"

SaveAsCopyUseCase::SaveAsCopyUseCase(std::shared_ptr<DocumentRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<DocumentEntity> SaveAsCopyUseCase::call(DocumentEntity document, QString newName) {
    return m_repository->saveAsCopy(std::move(document), std::move(newName));
}
