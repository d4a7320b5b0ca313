#include "features/reader/pdf/engine/pdf_permissions.h"

#include <QFile>

#include "core/utils/file_path_codec.h"
#include "features/reader/pdf/engine/pdf_syntax_reader.h"

namespace {

using Kind = PdfSyntaxReader::Kind;
using Value = PdfSyntaxReader::Value;

bool isRegularAt(QByteArrayView pdf, qsizetype at) {
    if (at < 0 || at >= pdf.size()) {
        return false;
    }
    const char c = pdf[at];
    return !QByteArrayView("\0\t\n\f\r ()<>[]{}/%", 17).contains(c);
}

// The last occurrence of `word` that stands as a whole token, searching back from `from`.
qsizetype lastToken(QByteArrayView pdf, QByteArrayView word, qsizetype from) {
    qsizetype at = pdf.lastIndexOf(word, from);
    while (at >= 0) {
        const bool alone = !isRegularAt(pdf, at - 1) && !isRegularAt(pdf, at + word.size());
        // A name such as /Encrypt starts with a delimiter; only its end must stand alone.
        const bool name = word.startsWith('/') && !isRegularAt(pdf, at + word.size());
        if (alone || name) {
            return at;
        }
        if (at == 0) {
            break;
        }
        at = pdf.lastIndexOf(word, at - 1);
    }
    return -1;
}

// Where the newest trailer dictionary starts: after the cross-reference table that startxref
// points at, or the dictionary of a cross-reference stream there. -1 when startxref is missing
// or points nowhere useful.
qsizetype trailerDictionary(QByteArrayView pdf) {
    const qsizetype startxref = lastToken(pdf, "startxref", pdf.size());
    if (startxref < 0) {
        return -1;
    }
    PdfSyntaxReader reader(pdf, startxref + 9);
    const PdfSyntaxReader::Token offsetToken = reader.next();
    const std::optional<qint64> offset = offsetToken.kind == Kind::number
                                             ? PdfSyntaxReader::toInteger(offsetToken.text)
                                             : std::nullopt;
    if (!offset || *offset < 0 || *offset >= pdf.size()) {
        return -1;
    }
    reader.seek(*offset);
    const PdfSyntaxReader::Token first = reader.next();
    if (first.kind == Kind::keyword && first.text == "xref") {
        qsizetype trailer = pdf.indexOf("trailer", *offset);
        return trailer < 0 || trailer > startxref ? -1 : trailer + 7;
    }
    if (first.kind == Kind::number && reader.next().kind == Kind::number) {
        const PdfSyntaxReader::Token obj = reader.next();
        if (obj.kind == Kind::keyword && obj.text == "obj") {
            return reader.position();
        }
    }
    return -1;
}

// The trailer's /Encrypt value. The newest trailer decides; only when no trailer can be found
// (a damaged file that the engine still opened) does the last /Encrypt anywhere count.
std::optional<Value> encryptEntry(QByteArrayView pdf) {
    qsizetype dictionary = trailerDictionary(pdf);
    if (dictionary < 0) {
        const qsizetype trailer = lastToken(pdf, "trailer", pdf.size());
        dictionary = trailer < 0 ? -1 : trailer + 7;
    }
    if (dictionary >= 0) {
        PdfSyntaxReader reader(pdf, dictionary);
        if (reader.peek().kind == Kind::dictOpen) {
            return reader.findEntry("Encrypt");
        }
    }
    const qsizetype name = lastToken(pdf, "/Encrypt", pdf.size());
    if (name < 0) {
        return std::nullopt;
    }
    PdfSyntaxReader reader(pdf, name + 8);
    return reader.nextValue();
}

// Where the dictionary of object `number generation` starts; the newest definition wins.
qsizetype objectDictionary(QByteArrayView pdf, qint64 number, qint64 generation) {
    const QByteArray head = QByteArray::number(number) + ' ' + QByteArray::number(generation);
    qsizetype at = lastToken(pdf, head, pdf.size());
    while (at >= 0) {
        PdfSyntaxReader reader(pdf, at + head.size());
        const PdfSyntaxReader::Token obj = reader.next();
        if (obj.kind == Kind::keyword && obj.text == "obj") {
            return reader.position();
        }
        if (at == 0) {
            break;
        }
        at = lastToken(pdf, head, at - 1);
    }
    return -1;
}

// Where the encryption dictionary starts, or -1.
qsizetype encryptionDictionary(QByteArrayView pdf) {
    const std::optional<Value> encrypt = encryptEntry(pdf);
    if (encrypt && encrypt->kind == Value::Kind::dictionary) {
        return encrypt->offset;
    }
    if (encrypt && encrypt->kind == Value::Kind::reference) {
        return objectDictionary(pdf, encrypt->number, encrypt->generation);
    }
    return -1;
}

}  // namespace

std::optional<qint32> PdfPermissions::readFlags(QByteArrayView pdf) {
    const qsizetype dictionary = encryptionDictionary(pdf);
    if (dictionary < 0) {
        return std::nullopt;
    }
    PdfSyntaxReader reader(pdf, dictionary);
    const std::optional<Value> p = reader.findEntry("P");
    if (!p || p->kind != Value::Kind::integer) {
        return std::nullopt;
    }
    // Some writers store the 32 bits unsigned.
    return static_cast<qint32>(static_cast<quint32>(p->number));
}

bool PdfPermissions::isEncrypted(QByteArrayView pdf) {
    const qsizetype dictionary = encryptionDictionary(pdf);
    if (dictionary < 0) {
        return false;
    }
    // Without the two password hashes no password can open it: the dictionary is damaged.
    return PdfSyntaxReader(pdf, dictionary).findEntry("O").has_value() &&
           PdfSyntaxReader(pdf, dictionary).findEntry("U").has_value();
}

namespace {

template <typename Read>
auto readFile(const QString& filePath, Read read) -> decltype(read(QByteArrayView())) {
    QFile file;
    if (!FilePathCodec::openForReading(file, filePath) || file.size() == 0) {
        return read(QByteArrayView());
    }
    if (const uchar* mapped = file.map(0, file.size())) {
        return read(QByteArrayView(mapped, file.size()));
    }
    return read(file.readAll());
}

}  // namespace

std::optional<qint32> PdfPermissions::readFileFlags(const QString& filePath) {
    return readFile(filePath, [](QByteArrayView pdf) { return readFlags(pdf); });
}

bool PdfPermissions::isFileEncrypted(const QString& filePath) {
    return readFile(filePath, [](QByteArrayView pdf) { return isEncrypted(pdf); });
}
