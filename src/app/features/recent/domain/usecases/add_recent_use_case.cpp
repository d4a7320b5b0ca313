#include "features/recent/domain/usecases/add_recent_use_case.h"

AddRecentUseCase::AddRecentUseCase(std::shared_ptr<RecentRepository> repository)
    : m_repository(std::move(repository)) {}

void AddRecentUseCase::call(const DocumentEntity& document) {
    m_repository->addRecent(document);
}
