#include "core/services/external_document_mapper.h"

#include <QStringList>
#include <QUrl>

#include <cmath>
#include <string_view>

#include "core/utils/file_path_codec.h"
#include "core/web/document_url_detector.h"
#include "core/documents/document_model.h"

namespace {

// `valid` is false when the key holds something other than text (the map is then unusable);
// `text` is empty when the key is missing or null.
struct TextField {
    bool valid = true;
    std::optional<QString> text;
};

TextField textField(const engine::EncodableMap& map, std::string_view key) {
    const engine::EncodableValue* value = map.find(key);
    if (!value || value->isNull()) {
        return {};
    }
    if (const auto* text = value->getIf<std::string>()) {
        // Paths come in their stored-text form: bytes of names that are not UTF-8 survive.
        return {true, FilePathCodec::fromStoredText(QByteArray::fromStdString(*text))};
    }
    return {false, std::nullopt};
}

// A size in bytes: integers as they are, finite doubles truncated; missing or null is 0.
std::optional<qint64> sizeField(const engine::EncodableMap& map) {
    const engine::EncodableValue* value = map.find(std::string_view("size"));
    if (!value || value->isNull()) {
        return 0;
    }
    if (const auto integer = value->toInt64()) {
        return *integer;
    }
    if (const auto* real = value->getIf<double>()) {
        // Outside this range the truncation is undefined.
        if (std::isfinite(*real) && *real > -9.2e18 && *real < 9.2e18) {
            return static_cast<qint64>(*real);
        }
    }
    return std::nullopt;
}

bool containsAny(const QString& text, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        if (text.contains(QLatin1String(word))) {
            return true;
        }
    }
    return false;
}

// The link's last path segment, percent-decoded and trimmed; "document" when there is none or it
// only names a viewer page.
QString baseNameOf(const QString& address) {
    const QString fallback = QStringLiteral("document");
    const QUrl url(address);
    if (!url.isValid()) {
        return fallback;
    }
    // Split the encoded path so that an encoded "/" stays inside its segment.
    const QString path = url.path(QUrl::FullyEncoded);
    if (path.isEmpty() || path == QLatin1String("/")) {
        return fallback;
    }
    const QString last = path.section(u'/', -1);
    const QString name = QUrl::fromPercentEncoding(last.toUtf8()).trimmed();
    if (name.isEmpty() || name == QLatin1String("view") || name == QLatin1String("edit") ||
        name == QLatin1String("preview")) {
        return fallback;
    }
    return name;
}

DocumentType typeFor(const QString& mimeType, const QString& address) {
    if (containsAny(mimeType, {"word", "docx", "msword"})) {
        return DocumentType::word;
    }
    if (containsAny(mimeType, {"excel", "sheet", "spreadsheet", "csv"})) {
        return DocumentType::excel;
    }
    if (mimeType.contains(QLatin1String("pdf"))) {
        return DocumentType::pdf;
    }
    return DocumentUrlDetector::detectType(address).value_or(DocumentType::pdf);
}

QString extensionFor(DocumentType type, const QString& mimeType, const QString& address) {
    const QString lower = address.toLower();
    switch (type) {
        case DocumentType::word:
            return mimeType.contains(QLatin1String("msword")) ||
                           lower.endsWith(QLatin1String(".doc"))
                       ? QStringLiteral("doc")
                       : QStringLiteral("docx");
        case DocumentType::excel:
            if (lower.endsWith(QLatin1String(".csv"))) {
                return QStringLiteral("csv");
            }
            return lower.endsWith(QLatin1String(".xls")) ? QStringLiteral("xls")
                                                         : QStringLiteral("xlsx");
        default:
            return QStringLiteral("pdf");
    }
}

}  // namespace

std::optional<DocumentEntity> ExternalDocumentMapper::processDocumentData(
    const engine::EncodableMap& map, const QDateTime& now) {
    const TextField type = textField(map, "type");
    if (type.text == QLatin1String("local")) {
        return fromLocal(map, now);
    }
    if (type.text == QLatin1String("url")) {
        return fromUrl(map, now);
    }
    return std::nullopt;
}

std::optional<DocumentEntity> ExternalDocumentMapper::fromLocal(const engine::EncodableMap& map,
                                                                const QDateTime& now) {
    const TextField path = textField(map, "path");
    const TextField name = textField(map, "name");
    const std::optional<qint64> size = sizeField(map);
    if (!path.valid || !name.valid || !size || !path.text || path.text->isEmpty()) {
        return std::nullopt;
    }
    return DocumentModel::fromFile(*path.text, name.text.value_or(QStringLiteral("document.pdf")),
                                   *size, now);
}

std::optional<DocumentEntity> ExternalDocumentMapper::fromUrl(const engine::EncodableMap& map,
                                                              const QDateTime& now) {
    const TextField address = textField(map, "url");
    const TextField mime = textField(map, "mimeType");
    if (!address.valid || !mime.valid || !address.text || address.text->isEmpty()) {
        return std::nullopt;
    }
    const QString& url = *address.text;
    const QString mimeType = mime.text.value_or(QString()).toLower();
    const DocumentType type = typeFor(mimeType, url);
    const QString extension = extensionFor(type, mimeType, url);
    QString name = baseNameOf(url);
    const QString suffix = QLatin1Char('.') + extension;
    if (!name.toLower().endsWith(suffix)) {
        name += suffix;
    }

    DocumentEntity document;
    document.id = url;
    document.path = url;
    document.name = name;
    document.type = type;
    document.extension = extension;
    document.size = 0;
    document.modified = now;
    document.isPinned = false;
    return document;
}
