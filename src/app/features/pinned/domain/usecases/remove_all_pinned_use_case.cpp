#include "features/pinned/domain/usecases/remove_all_pinned_use_case.h"

RemoveAllPinnedUseCase::RemoveAllPinnedUseCase(std::shared_ptr<PinnedRepository> repository)
    : m_repository(std::move(repository)) {}

void RemoveAllPinnedUseCase::call() {
    m_repository->removeAllPinned();
}
