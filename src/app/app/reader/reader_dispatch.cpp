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

// The route's argument, read into its parts; parts of the wrong kind are left out.
struct RouteArgument {
    std::optional<DocumentEntity> document;
    std::optional<QString> url;
    std::optional<int> initialPage;
    std::optional<NoteEntity> initialNote;
    std::optional<ReaderSearchRequest> initialSearch;
    bool isExternal = false;
};

RouteArgument readArgument(const QVariant& argument) {
    RouteArgument read;
    if (argument.typeId() == QMetaType::QString) {
        read.url = argument.toString();
    } else if (auto entity = valueOf<DocumentEntity>(argument)) {
        read.document = entity;
    } else if (argument.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = argument.toMap();
        read.document = valueOf<DocumentEntity>(map.value(QStringLiteral("document")));
        const QVariant link = map.value(QStringLiteral("url"));
        if (link.typeId() == QMetaType::QString) {
            read.url = link.toString();
        }
        read.initialPage = integerOf(map.value(QStringLiteral("initialPage")));
        read.initialNote = valueOf<NoteEntity>(map.value(QStringLiteral("initialNote")));
        read.initialSearch = valueOf<ReaderSearchRequest>(map.value(QStringLiteral("initialSearch")));
        if (read.initialSearch && read.initialSearch->query.trimmed().isEmpty()) {
            read.initialSearch.reset();
        }
        const QVariant external = map.value(QStringLiteral("isExternal"));
        read.isExternal = external.typeId() == QMetaType::Bool && external.toBool();
    }
    return read;
}

// A file on disk: its extension first, then its type.
ReaderKind kindOfFile(const DocumentEntity& document) {
    const QString e = extensionOf(document.path);
    if (e == QLatin1String(".pdf") || document.type == DocumentType::pdf) {
        return ReaderKind::pdf;
    }
    if (e == QLatin1String(".doc") || e == QLatin1String(".docx") ||
        document.type == DocumentType::word) {
        return ReaderKind::word;
    }
    if (e == QLatin1String(".xls") || e == QLatin1String(".xlsx") || e == QLatin1String(".csv") ||
        document.type == DocumentType::excel) {
        return ReaderKind::excel;
    }
    return ReaderKind::unsupported;
}

// Only the PDF reader opens at a page or a note; every reader runs a search given to it.
void keepStartingPoint(ReaderTarget& target, const RouteArgument& read) {
    if (target.kind == ReaderKind::pdf) {
        target.initialPage = read.initialPage;
        target.initialNote = read.initialNote;
    }
    if (target.kind != ReaderKind::unsupported) {
        target.initialSearch = read.initialSearch;
    }
}

ReaderTarget targetForDocument(const DocumentEntity& document, const RouteArgument& read) {
    ReaderTarget target;
    target.isExternal = read.isExternal;
    target.document = document;
    if (!isWebLink(document.path)) {
        target.kind = kindOfFile(document);
        if (target.kind == ReaderKind::unsupported) {
            return unsupported(ReaderDispatch::kFormatNotSupported);
        }
    } else {
        target.url = document.path;
        target.kind = kindOf(document.type);
        if (target.kind == ReaderKind::unsupported) {
            target.kind = kindOfLink(document.path);
        }
        if (target.kind == ReaderKind::unsupported) {
            return unsupported(ReaderDispatch::kUnsupportedFormat);
        }
    }
    keepStartingPoint(target, read);
    return target;
}

// The spreadsheet reader needs a document record even for a bare link.
DocumentEntity spreadsheetForLink(const QString& url, const std::function<QDateTime()>& now) {
    DocumentEntity made;
    made.id = url;
    made.path = url;
    made.name = DocumentUrlDetector::extractFilename(url).value_or(QStringLiteral("Spreadsheet"));
    made.type = DocumentType::excel;
    made.extension = QStringLiteral("xlsx");
    made.size = 0;
    made.modified = now();
    made.isPinned = false;
    return made;
}

ReaderTarget targetForLink(const QString& url, const RouteArgument& read,
                           const std::function<QDateTime()>& now) {
    ReaderTarget target;
    target.isExternal = read.isExternal;
    target.url = url;
    target.kind = kindOfLink(url);
    switch (target.kind) {
    case ReaderKind::pdf:
        keepStartingPoint(target, read);
        break;
    case ReaderKind::excel:
        target.document = spreadsheetForLink(url, now);
        break;
    case ReaderKind::word:
        break;
    case ReaderKind::unsupported:
        return unsupported(ReaderDispatch::kUnsupportedFormat);
    }
    return target;
}

}  // namespace

ReaderTarget ReaderDispatch::resolve(const QVariant& argument, const std::function<QDateTime()>& now) {
    const RouteArgument read = readArgument(argument);
    if (read.document) {
        return targetForDocument(*read.document, read);
    }
    if (read.url) {
        return targetForLink(*read.url, read, now);
    }
    return unsupported(kFormatNotSupported);
}
