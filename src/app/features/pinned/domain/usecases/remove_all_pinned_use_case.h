#pragma once

#include <memory>

#include "features/pinned/domain/repositories/pinned_repository.h"

// Unpins every document.
class RemoveAllPinnedUseCase {
public:
    explicit RemoveAllPinnedUseCase(std::shared_ptr<PinnedRepository> repository);

    void call();

private:
    std::shared_ptr<PinnedRepository> m_repository;
};
