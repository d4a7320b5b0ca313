#pragma once

#include <QString>

#include <optional>

// Which file a document's path stands for. Records may hold a "file://" address or a path with
// percent escapes where a plain path is expected.
class DocumentFileResolver {
public:
    // `path` if a file exists there; else `path` read as a file address and with its percent
    // escapes decoded, if a file exists there; else `path` unchanged (which names no file).
    static QString resolve(const QString& path);
    // A regular file, symbolic links followed.
    static bool fileExists(const QString& path);
    // Anything at all: a file, a folder or a link, even a dangling one.
    static bool entryExists(const QString& path);
    // `text` with its percent escapes decoded; none when an escape is malformed or the bytes are
    // not UTF-8.
    static std::optional<QString> decodePercentEscapes(const QString& text);
};
