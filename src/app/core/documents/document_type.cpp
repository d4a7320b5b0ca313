#include "core/documents/document_type.h"

#include <array>

namespace {
constexpr std::array kAllTypes = {DocumentType::pdf, DocumentType::word, DocumentType::excel,
                                  DocumentType::ppt, DocumentType::unknown};
}

QString documentTypeName(DocumentType type) {
    switch (type) {
    case DocumentType::pdf: return QStringLiteral("pdf");
    case DocumentType::word: return QStringLiteral("word");
    case DocumentType::excel: return QStringLiteral("excel");
    case DocumentType::ppt: return QStringLiteral("ppt");
    case DocumentType::unknown: break;
    }
    return QStringLiteral("unknown");
}

QString documentTypeStoredName(DocumentType type) {
    return QStringLiteral("DocumentType.") + documentTypeName(type);
}

DocumentType documentTypeFromStoredName(const QString& stored) {
    for (DocumentType type : kAllTypes) {
        if (documentTypeStoredName(type) == stored) {
            return type;
        }
    }
    return DocumentType::unknown;
}

DocumentType documentTypeForExtension(const QString& extension) {
    if (extension == u"pdf") {
        return DocumentType::pdf;
    }
    if (extension == u"doc" || extension == u"docx") {
        return DocumentType::word;
    }
    if (extension == u"xls" || extension == u"xlsx" || extension == u"csv") {
        return DocumentType::excel;
    }
    return DocumentType::unknown;
}
