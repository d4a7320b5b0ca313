#pragma once

#include <QString>

#include <optional>

#include "core/documents/document_type.h"

// Recognises links to documents: Google Drive, Docs and Sheets links, and plain addresses of
// PDF, Word and spreadsheet files. Pure text operations.
class DocumentUrlDetector {
public:
    // pdf, word or excel; none for anything else (`unknown` is never returned).
    static std::optional<DocumentType> detectType(const QString& text);
    static bool isGoogleDriveUrl(const QString& text);
    static bool isGoogleDocsUrl(const QString& text);
    static bool isGoogleSheetsUrl(const QString& text);
    // The last path segment, percent-decoded; none for "view", "edit", "preview", "export".
    static std::optional<QString> extractFilename(const QString& text);
    static std::optional<QString> extractGoogleDriveOrWorkspaceId(const QString& text);
};
