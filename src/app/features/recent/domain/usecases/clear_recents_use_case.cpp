#include "features/recent/domain/usecases/clear_recents_use_case.h"

ClearRecentsUseCase::ClearRecentsUseCase(std::shared_ptr<RecentRepository> repository)
    : m_repository(std::move(repository)) {}

void ClearRecentsUseCase::call() {
    m_repository->clearRecents();
}
