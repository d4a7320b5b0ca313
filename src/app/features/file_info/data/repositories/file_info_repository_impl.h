#pragma once

#include "features/file_info/domain/repositories/file_info_repository.h"

class FileInfoRepositoryImpl : public FileInfoRepository {
public:
    FileInfoEntity getFileInfo(const DocumentEntity& document) const override;
};
