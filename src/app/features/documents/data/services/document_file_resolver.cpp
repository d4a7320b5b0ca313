#include "features/documents/data/services/document_file_resolver.h"

#include <QFile>
#include <QUrl>

#include <sys/stat.h>

#include "core/utils/file_path_codec.h"

namespace {

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

}  // namespace

QString DocumentFileResolver::resolve(const QString& path) {
    if (fileExists(path)) {
        return path;
    }
    QString candidate = path;
    if (candidate.startsWith(u"file://")) {
        const QUrl url(candidate);
        const QString local = url.isValid() ? url.toLocalFile() : QString();
        candidate = local.isEmpty() ? candidate.mid(7) : local;
    }
    candidate = decodePercentEscapes(candidate).value_or(candidate);
    return fileExists(candidate) ? candidate : path;
}

bool DocumentFileResolver::fileExists(const QString& path) {
    struct stat status {};
    return !path.isEmpty() && ::stat(FilePathCodec::toNative(path).constData(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

bool DocumentFileResolver::entryExists(const QString& path) {
    struct stat status {};
    return !path.isEmpty() && ::lstat(FilePathCodec::toNative(path).constData(), &status) == 0;
}

std::optional<QString> DocumentFileResolver::decodePercentEscapes(const QString& text) {
    if (!text.contains(u'%')) {
        return text;
    }
    QByteArray bytes;
    bytes.reserve(text.size());
    const QByteArray utf8 = FilePathCodec::toNative(text);
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '%') {
            bytes.append(utf8[i]);
            continue;
        }
        if (i + 2 >= utf8.size()) {
            return std::nullopt;
        }
        const int high = hexValue(static_cast<unsigned char>(utf8[i + 1]));
        const int low = hexValue(static_cast<unsigned char>(utf8[i + 2]));
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.append(static_cast<char>(high * 16 + low));
        i += 2;
    }
    // Escaped bytes that are not UTF-8 name a file as much as any other bytes do.
    return FilePathCodec::fromNative(bytes);
}
