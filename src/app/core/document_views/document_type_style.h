#pragma once

#include <QColor>

#include "core/theme/material_icon.h"
#include "core/documents/document_type.h"

// The icon and colour that stand for a document type in every list: a PDF document in red, a text
// document in blue, a table in green, a slide show in orange, a generic file in grey.
class DocumentTypeStyle {
public:
    static MaterialIcon icon(DocumentType type);
    static QColor color(DocumentType type);
};
