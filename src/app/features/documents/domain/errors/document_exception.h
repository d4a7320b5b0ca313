#pragma once

#include <QString>

#include <stdexcept>

// A failed document operation. The message is a code that the dialogs map to a text
// ("EMPTY_NAME", "DUPLICATE_NAME", ...), or an underlying error passed up as it is.
class DocumentException : public std::runtime_error {
public:
    enum class Kind {
        Format,      // the new name is unusable
        FileSystem,  // the file is missing, taken, or the operating system refused
        General,     // a scan failed as a whole
    };

    static constexpr const char* kEmptyName = "EMPTY_NAME";
    static constexpr const char* kInvalidChars = "INVALID_CHARS";
    static constexpr const char* kFileNotFound = "FILE_NOT_FOUND";
    static constexpr const char* kDuplicateName = "DUPLICATE_NAME";
    static constexpr const char* kDeleteFailedPrefix = "DELETE_FAILED: ";
    static constexpr const char* kScanFailedPrefix = "Failed to scan documents: ";

    DocumentException(Kind kind, const QString& message, const QString& path = {});

    Kind kind() const { return m_kind; }
    QString message() const { return QString::fromUtf8(what()); }
    // The file concerned; empty for the coded errors of missing and duplicate files.
    const QString& path() const { return m_path; }

private:
    Kind m_kind;
    QString m_path;
};
