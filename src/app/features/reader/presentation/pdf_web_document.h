#pragma once

#include <QDateTime>
#include <QString>

#include "core/documents/document_entity.h"

// The document the PDF reader makes for a bare web address.
class PdfWebDocument {
public:
    // id and path the address, type pdf, extension "pdf", size 0, modified `now`; the name is
    // the last path segment ("document.pdf" for none, "view", "edit" or "preview"), with ".pdf"
    // added unless it already ends so in any letter case.
    static DocumentEntity fromUrl(const QString& address, const QDateTime& now = QDateTime::currentDateTime());
    static QString nameFromUrl(const QString& address);
};
