#pragma once

#include "features/file_info/domain/entities/file_info_entity.h"

// Reads a document's file status. Stateless; synchronous.
class FileInfoRepository {
public:
    virtual ~FileInfoRepository() = default;

    // A web document from its record alone; a file with what its status says. A missing or
    // unreadable file gives the record's values (not a web document); nothing is thrown for it.
    virtual FileInfoEntity getFileInfo(const DocumentEntity& document) const = 0;
};
