#pragma once

#include <QString>

#include <optional>

#include "docx/docx_model.h"
#include "ooxml/zip_package.h"

// Reads a .docx package into a Document: the main part, styles, numbering, settings, headers and
// footers, footnotes, images and embedded fonts. Damaged input ends as an error text (a package
// that is not a zip, crosses the package bounds, or has no readable main part); damage inside
// optional parts loses only those parts. Any thread; nothing is shared between reads.
namespace docx {

struct ReadResult {
    std::optional<Document> document;
    QString error;  // set when document is none
};

class Reader {
public:
    // Tables nested deeper than this are read as their cells' paragraphs, one after another.
    static constexpr int kMaxTableDepth = 3;
    // Per part: XML parts larger than this are refused; images larger are placeholders.
    static constexpr qint64 kMaxPartBytes = qint64(128) << 20;

    static ReadResult read(const QString& path, const ooxml::ZipLimits& limits = packageLimits());
    static ooxml::ZipLimits packageLimits();
};

}  // namespace docx
