#include "core/utils/file_path_codec.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kFirstEscaped = 0xDC80;
constexpr char16_t kLastEscaped = 0xDCFF;
constexpr char kHexDigits[] = "0123456789abcdef";

bool isAscii(const QByteArray& bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Length of the valid UTF-8 sequence at `i`, or 0 when the byte there starts none. Overlong
// forms, encoded surrogates and code points above U+10FFFF are not valid.
int validSequenceLength(const unsigned char* s, qsizetype i, qsizetype size, char32_t& code) {
    const unsigned char lead = s[i];
    int length = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > size) {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (s[i + k] & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool isEscapedByte(const QString& text, qsizetype i) {
    const char16_t c = text.at(i).unicode();
    if (c < kFirstEscaped || c > kLastEscaped) {
        return false;
    }
    // A low surrogate after a high one is half of a real character.
    return i == 0 || !QChar::isHighSurrogate(text.at(i - 1).unicode());
}

// Walks the text and hands each escaped byte to `escaped` and each other run to `plain`.
template <typename Escaped, typename Plain>
void forEachPart(const QString& text, Escaped escaped, Plain plain) {
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isEscapedByte(text, i)) {
            if (i > runStart) {
                plain(QStringView(text).mid(runStart, i - runStart));
            }
            escaped(static_cast<char>(text.at(i).unicode() - kEscapeBase));
            runStart = i + 1;
        }
    }
    if (runStart < text.size()) {
        plain(QStringView(text).mid(runStart));
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

QString FilePathCodec::fromNative(const QByteArray& bytes) {
    if (isAscii(bytes)) {
        return QString::fromLatin1(bytes);
    }
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < size;) {
        if (s[i] < 0x80) {
            text.append(QChar(char16_t(s[i])));
            ++i;
            continue;
        }
        char32_t code = 0;
        const int length = validSequenceLength(s, i, size, code);
        if (length == 0) {
            text.append(QChar(static_cast<char16_t>(kEscapeBase + s[i])));
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            text.append(QChar(QChar::highSurrogate(code)));
            text.append(QChar(QChar::lowSurrogate(code)));
        } else {
            text.append(QChar(static_cast<char16_t>(code)));
        }
        i += length;
    }
    return text;
}

bool FilePathCodec::hasEscapedBytes(const QString& path) {
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (isEscapedByte(path, i)) {
            return true;
        }
    }
    return false;
}

QByteArray FilePathCodec::toNative(const QString& path) {
    if (!hasEscapedBytes(path)) {
        return QFile::encodeName(path);
    }
    QByteArray bytes;
    bytes.reserve(path.size() * 2);
    forEachPart(
        path, [&bytes](char byte) { bytes.append(byte); },
        [&bytes](QStringView run) { bytes.append(run.toUtf8()); });
    return bytes;
}

QString FilePathCodec::displayText(const QString& path) {
    if (!hasEscapedBytes(path)) {
        return path;
    }
    QString shown;
    shown.reserve(path.size());
    forEachPart(
        path, [&shown](char) { shown.append(QChar(QChar::ReplacementCharacter)); },
        [&shown](QStringView run) { shown.append(run); });
    return shown;
}

QByteArray FilePathCodec::toStoredText(const QString& text) {
    if (!hasEscapedBytes(text)) {
        return text.toUtf8();
    }
    QByteArray utf8;
    utf8.reserve(text.size() * 2);
    forEachPart(
        text,
        [&utf8](char byte) {
            const auto value = static_cast<unsigned char>(byte);
            utf8.append('\0');
            utf8.append(kHexDigits[value >> 4]);
            utf8.append(kHexDigits[value & 0x0F]);
        },
        [&utf8](QStringView run) { utf8.append(run.toUtf8()); });
    return utf8;
}

QString FilePathCodec::fromStoredText(const QByteArray& utf8) {
    if (!utf8.contains('\0')) {
        return QString::fromUtf8(utf8);
    }
    QString text;
    text.reserve(utf8.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i + 2 < utf8.size(); ++i) {
        if (utf8[i] != '\0') {
            continue;
        }
        const int high = hexValue(utf8[i + 1]);
        const int low = hexValue(utf8[i + 2]);
        if (high < 8 || low < 0) {
            continue;  // not an escaped byte: the NUL stays as it is
        }
        text.append(QString::fromUtf8(utf8.mid(runStart, i - runStart)));
        text.append(QChar(static_cast<char16_t>(kEscapeBase + high * 16 + low)));
        i += 2;
        runStart = i + 1;
    }
    text.append(QString::fromUtf8(utf8.mid(runStart)));
    return text;
}

bool FilePathCodec::exists(const QString& path) {
    struct stat status {};
    return !path.isEmpty() && ::stat(toNative(path).constData(), &status) == 0;
}

bool FilePathCodec::isFile(const QString& path) {
    struct stat status {};
    return !path.isEmpty() && ::stat(toNative(path).constData(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

bool FilePathCodec::isDirectory(const QString& path) {
    struct stat status {};
    return !path.isEmpty() && ::stat(toNative(path).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode);
}

bool FilePathCodec::openForReading(QFile& file, const QString& path) {
    if (!hasEscapedBytes(path)) {
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly);
    }
    const int fd = ::open(toNative(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
