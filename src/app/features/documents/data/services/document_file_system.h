#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The file operations behind rename, delete and save as copy, on the operating system's calls
// so that nothing is overwritten by accident. Failures throw DocumentException (FileSystem).
// Any thread.
class DocumentFileSystem {
public:
    struct Status {
        qint64 size = 0;
        QDateTime modified;  // UTC date-time of the file's modification instant
    };

    // Size and modification time, links followed; none when the file cannot be read.
    static std::optional<Status> status(const QString& path);
    // Renames `from` to `to` in one step that never replaces an existing entry: "DUPLICATE_NAME"
    // when `to` is taken, otherwise the system's error text.
    static void renameWithoutReplacing(const QString& from, const QString& to);
    // "DELETE_FAILED: " followed by the system's error text when the file stays.
    static void removeFile(const QString& path);
    // Copies the bytes of `from` into a new file `to` with the same permission bits.
    // "DUPLICATE_NAME" when `to` exists; on any other failure the partial copy is removed.
    static void copyFile(const QString& from, const QString& to);
};
