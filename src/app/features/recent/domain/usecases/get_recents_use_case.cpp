#include "features/recent/domain/usecases/get_recents_use_case.h"

GetRecentsUseCase::GetRecentsUseCase(std::shared_ptr<RecentRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<QList<RecentDocumentEntity>> GetRecentsUseCase::call() {
    return m_repository->getRecents();
}
