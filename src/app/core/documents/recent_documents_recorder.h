#pragma once

#include <functional>

#include "core/documents/document_entity.h"

// Adds an opened document to the recent list. The shell registers it over the recent documents'
// state holder, so parts that open documents from elsewhere need not know that feature.
struct RecentDocumentsRecorder {
    std::function<void(const DocumentEntity& document)> addRecent;

    // Through the registered recorder, if there is one. The recent list is a convenience: a
    // failure is logged and the document opens either way.
    static void record(const DocumentEntity& document);
};
