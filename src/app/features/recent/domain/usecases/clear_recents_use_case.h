#pragma once

#include <memory>

#include "features/recent/domain/repositories/recent_repository.h"

// Forgets every recent document.
class ClearRecentsUseCase {
public:
    explicit ClearRecentsUseCase(std::shared_ptr<RecentRepository> repository);

    void call();

private:
    std::shared_ptr<RecentRepository> m_repository;
};
