#pragma once

#include <memory>

#include "features/recent/domain/repositories/recent_repository.h"

// The recent documents whose file exists, newest first.
class GetRecentsUseCase {
public:
    explicit GetRecentsUseCase(std::shared_ptr<RecentRepository> repository);

    QCoro::Task<QList<RecentDocumentEntity>> call();

private:
    std::shared_ptr<RecentRepository> m_repository;
};
