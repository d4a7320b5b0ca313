#include "features/file_info/domain/entities/file_info_entity.h"

FileInfoEntity FileInfoEntity::fromDocument(const DocumentEntity& document) {
    FileInfoEntity info;
    info.id = document.id;
    info.name = document.name;
    info.path = document.path;
    info.type = document.type;
    info.extension = document.extension;
    info.size = document.size;
    info.modified = document.modified;
    info.isWebDocument = true;
    return info;
}

QString FileInfoEntity::typeDescription() const {
    const QString ext = QString(extension).remove(u'.').toUpper();
    switch (type) {
        case DocumentType::pdf:
            return QStringLiteral("PDF Document (.pdf)");
        case DocumentType::word:
            return QStringLiteral("Word Document (.%1)").arg(ext);
        case DocumentType::excel:
            return ext == u"CSV" ? QStringLiteral("CSV Spreadsheet (.csv)")
                                 : QStringLiteral("Excel Spreadsheet (.%1)").arg(ext);
        case DocumentType::ppt:
            return QStringLiteral("PowerPoint Presentation (.%1)").arg(ext);
        case DocumentType::unknown:
            break;
    }
    return ext.isEmpty() ? QStringLiteral("Document") : ext + QStringLiteral(" File");
}
