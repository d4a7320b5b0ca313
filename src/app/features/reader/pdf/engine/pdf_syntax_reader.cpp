#include "features/reader/pdf/engine/pdf_syntax_reader.h"

#include <QByteArray>

namespace {

bool isWhite(char c) {
    return c == 0 || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool isDelimiter(char c) {
    switch (c) {
        case '(':
        case ')':
        case '<':
        case '>':
        case '[':
        case ']':
        case '{':
        case '}':
        case '/':
        case '%':
            return true;
        default:
            return false;
    }
}

bool isRegular(char c) {
    return !isWhite(c) && !isDelimiter(c);
}

bool isNumeric(QByteArrayView text) {
    if (text.isEmpty()) {
        return false;
    }
    bool digit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (!((c == '+' || c == '-') && i == 0) && c != '.') {
            return false;
        }
    }
    return digit;
}

}  // namespace

void PdfSyntaxReader::skipSpace() {
    while (m_pos < m_data.size()) {
        const char c = m_data[m_pos];
        if (isWhite(c)) {
            ++m_pos;
        } else if (c == '%') {
            while (m_pos < m_data.size() && m_data[m_pos] != '\n' && m_data[m_pos] != '\r') {
                ++m_pos;
            }
        } else {
            break;
        }
    }
}

QByteArrayView PdfSyntaxReader::readString(char open) {
    const qsizetype start = m_pos;
    if (open == '<') {
        while (m_pos < m_data.size() && m_data[m_pos] != '>') {
            ++m_pos;
        }
        const QByteArrayView text = m_data.sliced(start, m_pos - start);
        if (m_pos < m_data.size()) {
            ++m_pos;
        }
        return text;
    }
    int depth = 1;
    while (m_pos < m_data.size()) {
        const char c = m_data[m_pos];
        if (c == '\\') {
            m_pos += 2;
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            break;
        }
        ++m_pos;
    }
    m_pos = std::min(m_pos, m_data.size());
    const QByteArrayView text = m_data.sliced(start, m_pos - start);
    if (m_pos < m_data.size()) {
        ++m_pos;
    }
    return text;
}

PdfSyntaxReader::Token PdfSyntaxReader::next() {
    skipSpace();
    Token token;
    token.offset = m_pos;
    if (m_pos >= m_data.size()) {
        return token;
    }
    const char c = m_data[m_pos];
    const char after = m_pos + 1 < m_data.size() ? m_data[m_pos + 1] : '\0';
    if (c == '<' && after == '<') {
        m_pos += 2;
        token.kind = Kind::dictOpen;
    } else if (c == '>' && after == '>') {
        m_pos += 2;
        token.kind = Kind::dictClose;
    } else if (c == '(' || c == '<') {
        ++m_pos;
        token.kind = Kind::string;
        token.text = readString(c);
    } else if (c == '[') {
        ++m_pos;
        token.kind = Kind::arrayOpen;
    } else if (c == ']') {
        ++m_pos;
        token.kind = Kind::arrayClose;
    } else if (c == '/') {
        const qsizetype start = ++m_pos;
        while (m_pos < m_data.size() && isRegular(m_data[m_pos])) {
            ++m_pos;
        }
        token.kind = Kind::name;
        token.text = m_data.sliced(start, m_pos - start);
    } else if (isRegular(c)) {
        const qsizetype start = m_pos;
        while (m_pos < m_data.size() && isRegular(m_data[m_pos])) {
            ++m_pos;
        }
        token.text = m_data.sliced(start, m_pos - start);
        token.kind = isNumeric(token.text) ? Kind::number : Kind::keyword;
    } else {
        ++m_pos;
        token.kind = Kind::other;
        token.text = m_data.sliced(token.offset, 1);
    }
    return token;
}

PdfSyntaxReader::Token PdfSyntaxReader::peek() {
    const qsizetype saved = m_pos;
    const Token token = next();
    m_pos = saved;
    return token;
}

std::optional<qint64> PdfSyntaxReader::toInteger(QByteArrayView text) {
    bool ok = false;
    const qint64 value = text.toByteArray().toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

bool PdfSyntaxReader::skipNested() {
    int depth = 1;
    while (depth > 0) {
        const Token token = next();
        switch (token.kind) {
            case Kind::end:
                return false;
            case Kind::dictOpen:
            case Kind::arrayOpen:
                ++depth;
                break;
            case Kind::dictClose:
            case Kind::arrayClose:
                --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

PdfSyntaxReader::Value PdfSyntaxReader::readValue(const Token& first) {
    Value value;
    if (first.kind == Kind::dictOpen || first.kind == Kind::arrayOpen) {
        if (first.kind == Kind::dictOpen) {
            value.kind = Value::Kind::dictionary;
            value.offset = first.offset;
        }
        skipNested();
        return value;
    }
    if (first.kind != Kind::number) {
        return value;
    }
    const std::optional<qint64> number = toInteger(first.text);
    if (!number) {
        return value;  // a real number
    }
    value.kind = Value::Kind::integer;
    value.number = *number;
    // "N G R" is a reference.
    const qsizetype saved = m_pos;
    const Token generation = next();
    const Token r = next();
    const std::optional<qint64> generationNumber =
        generation.kind == Kind::number ? toInteger(generation.text) : std::nullopt;
    if (generationNumber && r.kind == Kind::keyword && r.text == "R") {
        value.kind = Value::Kind::reference;
        value.generation = *generationNumber;
    } else {
        m_pos = saved;
    }
    return value;
}

std::optional<PdfSyntaxReader::Value> PdfSyntaxReader::findEntry(QByteArrayView key) {
    if (next().kind != Kind::dictOpen) {
        return std::nullopt;
    }
    for (;;) {
        const Token name = next();
        if (name.kind != Kind::name) {
            return std::nullopt;  // ">>", the end, or broken syntax
        }
        const Token first = next();
        if (first.kind == Kind::end || first.kind == Kind::dictClose) {
            return std::nullopt;
        }
        const Value value = readValue(first);
        if (name.text == key) {
            return value;
        }
    }
}
