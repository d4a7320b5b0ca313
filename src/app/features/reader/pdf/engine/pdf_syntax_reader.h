#pragma once

#include <QByteArrayView>

#include <optional>

// Reads PDF tokens and dictionary entries from raw file bytes, without building objects. Enough
// to find one entry in a trailer or an object's dictionary; tolerant of garbage (never reads out
// of bounds, no recursion). Not a PDF parser.
class PdfSyntaxReader {
public:
    enum class Kind {
        end,
        name,  // text without the leading '/'
        number,
        string,      // (...) or <hex>, text without delimiters
        dictOpen,    // <<
        dictClose,   // >>
        arrayOpen,   // [
        arrayClose,  // ]
        keyword,     // obj, R, xref, trailer, true, null ...
        other,
    };
    struct Token {
        Kind kind = Kind::end;
        QByteArrayView text;
        qsizetype offset = 0;
    };
    // A dictionary value, as far as the callers need it.
    struct Value {
        enum class Kind { integer, reference, dictionary, other } kind = Kind::other;
        qint64 number = 0;      // integer, or the object number of a reference
        qint64 generation = 0;  // of a reference
        qsizetype offset = 0;   // where a dictionary value starts ("<<")
    };

    explicit PdfSyntaxReader(QByteArrayView data, qsizetype offset = 0)
        : m_data(data), m_pos(offset) {}

    qsizetype position() const { return m_pos; }
    void seek(qsizetype offset) { m_pos = offset; }
    Token next();
    Token peek();

    // Reads the dictionary that starts at the current position ("<<") up to the entry `key` and
    // returns its value; none when the key is absent or the syntax breaks first.
    std::optional<Value> findEntry(QByteArrayView key);
    // Reads the value that starts at the current position.
    Value nextValue() { return readValue(next()); }

    static std::optional<qint64> toInteger(QByteArrayView text);

private:
    // After a value's first token: reads the rest of it.
    Value readValue(const Token& first);
    // Skips a nested dictionary or array whose opening token was just read.
    bool skipNested();
    QByteArrayView readString(char open);
    void skipSpace();

    QByteArrayView m_data;
    qsizetype m_pos = 0;
};
