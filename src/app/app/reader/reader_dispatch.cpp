#include "app/reader/reader_dispatch.h"

#include <QVariantMap>

#include "core/web/document_url_detector.h"

namespace {

bool isWebLink(const QString& path) {
    return path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"));
}

// From the last dot of the last path component, with the dot, in lower case.
QString extensionOf(const QString& path) {
    const QString component = path.section(QLatin1Char('/'), -1);
    const int dot = component.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : component.mid(dot).toLower();
}

template <typename T>
std::optional<T> valueOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<T>()) {
        return value.value<T>();
    }
    return std::nullopt;
}

std::optional<int> integerOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return value.toInt();
    default:
        return std::nullopt;
    }
}

ReaderTarget unsupported(const char* message) {
    ReaderTarget target;
    target.unsupportedMessage = QString::fromLatin1(message);
    return target;
}

ReaderKind kindOf(DocumentType type) {
    switch (type) {
    case DocumentType::pdf: return ReaderKind::pdf;
    case DocumentType::word: return ReaderKind::word;
    case DocumentType::excel: return ReaderKind::excel;
    default: return ReaderKind::unsupported;
    }
}

ReaderKind kindOfLink(const QString& link) {
    const auto detected = DocumentUrlDetector::detectType(link);
    return detected ? kindOf(*detected) : ReaderKind::unsupported;
}

}  // namespace

ReaderTarget ReaderDispatch::resolve(const QVariant& argument, const std::function<QDateTime()>& now) {
    std::optional<DocumentEntity> document;
    std::optional<QString> url;
    std::optional<int> initialPage;
    std::optional<NoteEntity> initialNote;
    bool isExternal = false;

    if (argument.typeId() == QMetaType::QString) {
        url = argument.toString();
    } else if (auto entity = valueOf<DocumentEntity>(argument)) {
        document = entity;
    } else if (argument.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = argument.toMap();
        document = valueOf<DocumentEntity>(map.value(QStringLiteral("document")));
        const QVariant link = map.value(QStringLiteral("url"));
        if (link.typeId() == QMetaType::QString) {
            url = link.toString();
        }
        initialPage = integerOf(map.value(QStringLiteral("initialPage")));
        initialNote = valueOf<NoteEntity>(map.value(QStringLiteral("initialNote")));
        const QVariant external = map.value(QStringLiteral("isExternal"));
        isExternal = external.typeId() == QMetaType::Bool && external.toBool();
    }

    ReaderTarget target;
    target.isExternal = isExternal;
    if (document) {
        target.document = document;
        if (!isWebLink(document->path)) {
            const QString e = extensionOf(document->path);
            if (e == QLatin1String(".pdf") || document->type == DocumentType::pdf) {
                target.kind = ReaderKind::pdf;
            } else if (e == QLatin1String(".doc") || e == QLatin1String(".docx") ||
                       document->type == DocumentType::word) {
                target.kind = ReaderKind::word;
            } else if (e == QLatin1String(".xls") || e == QLatin1String(".xlsx") ||
                       e == QLatin1String(".csv") || document->type == DocumentType::excel) {
                target.kind = ReaderKind::excel;
            } else {
                return unsupported(kFormatNotSupported);
            }
        } else {
            target.url = document->path;
            target.kind = kindOf(document->type);
            if (target.kind == ReaderKind::unsupported) {
                target.kind = kindOfLink(document->path);
            }
            if (target.kind == ReaderKind::unsupported) {
                return unsupported(kUnsupportedFormat);
            }
        }
        if (target.kind == ReaderKind::pdf) {
            target.initialPage = initialPage;
            target.initialNote = initialNote;
        }
        return target;
    }

    if (url) {
        target.url = url;
        target.kind = kindOfLink(*url);
        switch (target.kind) {
        case ReaderKind::pdf:
            target.initialPage = initialPage;
            target.initialNote = initialNote;
            break;
        case ReaderKind::excel: {
            DocumentEntity made;
            made.id = *url;
            made.path = *url;
            made.name = DocumentUrlDetector::extractFilename(*url).value_or(QStringLiteral("Spreadsheet"));
            made.type = DocumentType::excel;
            made.extension = QStringLiteral("xlsx");
            made.size = 0;
            made.modified = now();
            made.isPinned = false;
            target.document = made;
            break;
        }
        case ReaderKind::word:
            break;
        case ReaderKind::unsupported:
            return unsupported(kUnsupportedFormat);
        }
        return target;
    }
    return unsupported(kFormatNotSupported);
}
