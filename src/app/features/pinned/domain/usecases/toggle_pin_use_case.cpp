#include "features/pinned/domain/usecases/toggle_pin_use_case.h"

TogglePinUseCase::TogglePinUseCase(std::shared_ptr<PinnedRepository> repository)
    : m_repository(std::move(repository)) {}

void TogglePinUseCase::call(const PinnedEntity& entity) {
    m_repository->togglePin(entity);
}
