#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// File names on Linux are bytes. Qt decodes them as UTF-8 and replaces what is not UTF-8, so a
// name such as "caf\xe9.pdf" from an old disk could never be opened again. Here a byte that is not
// part of valid UTF-8 becomes the lone surrogate U+DC80 + byte and goes back to the same byte, so
// every listed path round-trips. Valid UTF-8 is decoded and encoded as Qt does it.
//
// Such a path cannot be written as UTF-8 (to the box store, or over a channel); the stored form
// writes each escaped byte as NUL and two hex digits instead. No path or link contains NUL, so
// every other text keeps its bytes.
//
// All functions are pure and may be called from any thread.
class FilePathCodec {
public:
    static QString fromNative(const QByteArray& bytes);
    static QByteArray toNative(const QString& path);
    // Whether the path holds escaped bytes (and so needs toNative for every file operation).
    static bool hasEscapedBytes(const QString& path);
    // The text to show: each escaped byte as U+FFFD.
    static QString displayText(const QString& path);

    // UTF-8 that keeps escaped bytes, and back. Identity for text without escaped bytes.
    static QByteArray toStoredText(const QString& text);
    static QString fromStoredText(const QByteArray& utf8);

    // File tests and opening through the native bytes.
    static bool exists(const QString& path);
    static bool isFile(const QString& path);
    static bool isDirectory(const QString& path);
    // Opens `file` read-only on the path's native bytes; `file` keeps the descriptor and closes it.
    static bool openForReading(QFile& file, const QString& path);
};
