#pragma once

#include <QColor>
#include <QString>
#include <QXmlStreamReader>

#include <functional>
#include <optional>

#include "docx/docx_model.h"

// Reading WordprocessingML elements: attributes by local name (producers use different
// prefixes), on/off values, lengths and the run and paragraph property elements.
namespace docx::xml {

QString attr(const QXmlStreamReader& reader, QLatin1StringView localName);
// w:val of an on/off element: absent, "1", "true" and "on" are on.
bool toggle(const QXmlStreamReader& reader);
// Twentieths of a point -> points; nullopt when absent or not a number.
std::optional<double> twips(const QXmlStreamReader& reader, QLatin1StringView localName);
// "FF0000" -> a colour; nullopt for "auto" and anything unreadable.
std::optional<QColor> hexColor(const QString& value);
std::optional<QColor> highlightColor(const QString& name);

// Reads the children of the current w:rPr / w:pPr element up to its end.
RunFormat readRunFormat(QXmlStreamReader& reader, QString* styleId = nullptr);
// numPr, sectPr and rPr children are left to `child`, called at their start elements (it must
// read to their end); `child` may be null.
ParagraphFormat readParagraphFormat(QXmlStreamReader& reader, QString* styleId,
                                    const std::function<void(QXmlStreamReader&)>& child);

}  // namespace docx::xml
