#include "core/document_views/document_type_style.h"

namespace {

// Material 500 shades; the same in the light and the dark theme, as the type marks are.
const QColor kRed{0xF4, 0x43, 0x36};
const QColor kBlue{0x21, 0x96, 0xF3};
const QColor kGreen{0x4C, 0xAF, 0x50};
const QColor kOrange{0xFF, 0x98, 0x00};
const QColor kGrey{0x9E, 0x9E, 0x9E};

}  // namespace

MaterialIcon DocumentTypeStyle::icon(DocumentType type) {
    switch (type) {
        case DocumentType::pdf:
            return MaterialIcon::pictureAsPdf;
        case DocumentType::word:
            return MaterialIcon::description;
        case DocumentType::excel:
            return MaterialIcon::tableChart;
        case DocumentType::ppt:
            return MaterialIcon::slideshow;
        case DocumentType::unknown:
            break;
    }
    return MaterialIcon::insertDriveFile;
}

QColor DocumentTypeStyle::color(DocumentType type) {
    switch (type) {
        case DocumentType::pdf:
            return kRed;
        case DocumentType::word:
            return kBlue;
        case DocumentType::excel:
            return kGreen;
        case DocumentType::ppt:
            return kOrange;
        case DocumentType::unknown:
            break;
    }
    return kGrey;
}
