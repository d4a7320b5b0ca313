#pragma once

#include <memory>

#include "features/pinned/domain/repositories/pinned_repository.h"

// Unpins the document, or pins it with the entity's time.
class TogglePinUseCase {
public:
    explicit TogglePinUseCase(std::shared_ptr<PinnedRepository> repository);

    void call(const PinnedEntity& entity);

private:
    std::shared_ptr<PinnedRepository> m_repository;
};
