#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "core/documents/document_entity.h"

// What the file-information page shows about one document.
struct FileInfoEntity {
    QString id;
    QString name;
    QString path;  // a file path or a web link
    DocumentType type = DocumentType::unknown;
    QString extension;
    qint64 size = 0;
    QDateTime modified;
    std::optional<QDateTime> created;   // the file's status-change time
    std::optional<QDateTime> accessed;  // the file's last-access time
    bool isWebDocument = false;

    // From the record alone: no creation or access time, a web document.
    static FileInfoEntity fromDocument(const DocumentEntity& document);

    // "PDF Document (.pdf)", "Word Document (.DOCX)", "CSV Spreadsheet (.csv)",
    // "Excel Spreadsheet (.XLSX)", "PowerPoint Presentation (.PPT)", "MD File" or "Document":
    // the same in every language.
    QString typeDescription() const;

    friend bool operator==(const FileInfoEntity&, const FileInfoEntity&) = default;
};
