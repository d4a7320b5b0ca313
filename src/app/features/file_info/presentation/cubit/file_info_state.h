#pragma once

#include <QString>

#include <variant>

#include "features/file_info/domain/entities/file_info_entity.h"

struct FileInfoInitial {
    friend bool operator==(const FileInfoInitial&, const FileInfoInitial&) = default;
};

struct FileInfoLoading {
    friend bool operator==(const FileInfoLoading&, const FileInfoLoading&) = default;
};

struct FileInfoLoaded {
    FileInfoEntity info;
    friend bool operator==(const FileInfoLoaded&, const FileInfoLoaded&) = default;
};

struct FileInfoError {
    QString message;
    friend bool operator==(const FileInfoError&, const FileInfoError&) = default;
};

// The file-information page's state; it starts as FileInfoInitial.
using FileInfoState = std::variant<FileInfoInitial, FileInfoLoading, FileInfoLoaded, FileInfoError>;
