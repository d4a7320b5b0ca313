#pragma once

#include <functional>

#include "core/documents/document_entity.h"

// Adds an opened document to the recent list. The shell registers it over the recent documents'
// state holder, so parts that open documents from elsewhere need not know that feature.
struct RecentDocumentsRecorder {
    std::function<void(const DocumentEntity& document)> addRecent;
};
