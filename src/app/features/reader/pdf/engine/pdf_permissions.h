#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Reads the permission flags (/P) of a PDF's encryption dictionary. QtPdf does not expose them,
// and the flags are plain text in every PDF: the encryption dictionary is never compressed into
// an object stream and its integers are never encrypted. So a small tolerant reader of the
// trailer and of one object is enough, instead of a second PDF library. Any thread.
class PdfPermissions {
public:
    // Bit 5 of /P: copy or otherwise extract text and graphics.
    static constexpr qint32 kExtractText = 1 << 4;

    // The /P flags of the newest trailer's /Encrypt dictionary; none when the document is not
    // encrypted, or when the dictionary or its /P cannot be found (a damaged file).
    static std::optional<qint32> readFlags(QByteArrayView pdf);
    // The same for a file (memory-mapped, so only the pages read are loaded).
    static std::optional<qint32> readFileFlags(const QString& filePath);

    // Whether the document has an encryption dictionary with the password hashes (/O and /U).
    // A file without one cannot need a password, whatever the engine says of it.
    static bool isEncrypted(QByteArrayView pdf);
    static bool isFileEncrypted(const QString& filePath);

    // No encryption (or unknown flags): allowed. An owner password does not lift the flag; the
    // document is shown with the rights its user password gives.
    static bool copyAllowed(std::optional<qint32> flags) {
        return !flags || (*flags & kExtractText) != 0;
    }
};
