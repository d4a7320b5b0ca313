#pragma once

#include <memory>

#include "features/pinned/domain/repositories/pinned_repository.h"

// The pinned documents (web links always, files if they exist), newest first.
class GetPinnedDocumentsUseCase {
public:
    explicit GetPinnedDocumentsUseCase(std::shared_ptr<PinnedRepository> repository);

    QCoro::Task<QList<PinnedEntity>> call();

private:
    std::shared_ptr<PinnedRepository> m_repository;
};
