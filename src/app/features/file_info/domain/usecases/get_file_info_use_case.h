#pragma once

#include <memory>

#include "features/file_info/domain/repositories/file_info_repository.h"

// What is known about the document's file.
class GetFileInfoUseCase {
public:
    explicit GetFileInfoUseCase(std::shared_ptr<FileInfoRepository> repository);

    FileInfoEntity call(const DocumentEntity& document);

private:
    std::shared_ptr<FileInfoRepository> m_repository;
};
