#pragma once

#include <QString>

// Kind of a document. The order is part of the stored and shown data.
enum class DocumentType { pdf, word, excel, ppt, unknown };

// "pdf", "word", ...: the value's name.
QString documentTypeName(DocumentType type);
// Stored form: "DocumentType." + name.
QString documentTypeStoredName(DocumentType type);
// The type whose stored form equals `stored`; anything else is `unknown`.
DocumentType documentTypeFromStoredName(const QString& stored);
// Type of a lower-case extension without the dot.
DocumentType documentTypeForExtension(const QString& extension);
