#pragma once

#include <memory>

#include "features/recent/domain/repositories/recent_repository.h"

// Records the document as opened now.
class AddRecentUseCase {
public:
    explicit AddRecentUseCase(std::shared_ptr<RecentRepository> repository);

    void call(const DocumentEntity& document);

private:
    std::shared_ptr<RecentRepository> m_repository;
};
