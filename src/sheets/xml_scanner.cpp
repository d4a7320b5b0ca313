#include "sheets/xml_scanner.h"

#include <QIODevice>

#include <cstring>
#include <string_view>

namespace sheets {

namespace {

constexpr qsizetype kBlock = 256 * 1024;
// "&#x0000000041;" and the like: longer references are refused.
constexpr qsizetype kMaxReference = 32;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char* find(const char* p, const char* end, std::string_view what) {
    const std::string_view hay(p, std::size_t(end - p));
    const std::size_t at = hay.find(what);
    return at == std::string_view::npos ? nullptr : p + at;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (code >> 18)));
        out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

// The reference between '&' and ';' (both left out) appended as UTF-8; false when it is none of
// the five predefined entities nor a character reference to a character XML allows.
bool appendReference(std::string_view body, std::string& out) {
    if (body == "lt") out.push_back('<');
    else if (body == "gt") out.push_back('>');
    else if (body == "amp") out.push_back('&');
    else if (body == "quot") out.push_back('"');
    else if (body == "apos") out.push_back('\'');
    else if (body.size() >= 2 && body[0] == '#') {
        const bool hex = body[1] == 'x';
        std::size_t i = hex ? 2 : 1;
        if (i >= body.size()) return false;
        char32_t code = 0;
        for (; i < body.size(); ++i) {
            const char c = body[i];
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return false;
            code = code * (hex ? 16 : 10) + char32_t(digit);
            if (code > 0x10FFFF) return false;
        }
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF) return false;
        appendUtf8(out, code);
    } else {
        return false;
    }
    return true;
}

}  // namespace

XmlScanner::XmlScanner(QIODevice* device) : m_device(device) {
    m_storage.resize(std::size_t(kBlock));
    m_buffer = m_storage.data();
    m_attributes.reserve(8);
}

XmlScanner::XmlScanner(QByteArrayView bytes)
    : m_buffer(bytes.data()), m_end(bytes.size()), m_eof(true) {
    m_attributes.reserve(8);
}

bool XmlScanner::fail() {
    m_failed = true;
    return false;
}

bool XmlScanner::refill() {
    if (m_eof || m_device == nullptr) {
        m_eof = true;
        return false;
    }
    // Keep the unread tail at the front; grow when it fills half the buffer, so a long tag or
    // text is read in a few passes.
    const qsizetype tail = m_end - m_pos;
    if (m_pos > 0) {
        std::memmove(m_storage.data(), m_storage.data() + m_pos, std::size_t(tail));
        m_pos = 0;
        m_end = tail;
    }
    if (tail > qsizetype(m_storage.size()) / 2) {
        m_storage.resize(m_storage.size() * 2);
    }
    m_buffer = m_storage.data();
    const qint64 n = m_device->read(m_storage.data() + m_end, qint64(m_storage.size()) - m_end);
    if (n < 0) {
        m_deviceFailed = true;
        m_eof = true;
        return fail();
    }
    if (n == 0) {
        m_eof = true;
        return false;
    }
    m_end += n;
    return true;
}

// Comments, CDATA outside element text, processing instructions and the document type.
XmlScanner::Parse XmlScanner::skipMarkup(const char* p, const char* end, const char** after) {
    if (end - p < 2) return Parse::more;
    if (p[1] == '?') {
        const char* close = find(p + 2, end, "?>");
        if (!close) return Parse::more;
        *after = close + 2;
        return Parse::ok;
    }
    if (end - p < 4) return Parse::more;
    if (std::memcmp(p, "<!--", 4) == 0) {
        const char* close = find(p + 4, end, "-->");
        if (!close) return Parse::more;
        *after = close + 3;
        return Parse::ok;
    }
    if (end - p < 9) return Parse::more;
    if (std::memcmp(p, "<![CDATA[", 9) == 0) {
        const char* close = find(p + 9, end, "]]>");
        if (!close) return Parse::more;
        *after = close + 3;
        return Parse::ok;
    }
    // <!DOCTYPE ...> with an optional internal subset in brackets.
    int depth = 0;
    for (const char* q = p + 2; q < end; ++q) {
        if (*q == '[') ++depth;
        else if (*q == ']') --depth;
        else if (*q == '>' && depth <= 0) {
            *after = q + 1;
            return Parse::ok;
        }
    }
    return Parse::more;
}

// A start or end tag at p ('<'); markup that is no tag leaves m_name null.
XmlScanner::Parse XmlScanner::parseTag(const char* p, const char* end, const char** after) {
    m_name = nullptr;
    m_nameSize = 0;
    if (end - p < 2) return Parse::more;
    if (p[1] == '!' || p[1] == '?') return skipMarkup(p, end, after);
    const bool isEnd = p[1] == '/';
    const char* q = p + (isEnd ? 2 : 1);
    const char* nameStart = q;
    while (q < end && !isSpace(*q) && *q != '>' && *q != '/') ++q;
    if (q == end) return Parse::more;
    if (q == nameStart || *nameStart == '<') return Parse::bad;
    const char* nameEnd = q;
    const char* local = nameStart;
    for (const char* c = nameStart; c < q; ++c) {
        if (*c == ':') local = c + 1;
    }
    m_isEnd = isEnd;
    m_attributes.clear();
    if (isEnd) {
        const char* close = q;
        while (close < end && *close != '>') ++close;
        if (close == end) return Parse::more;
        m_name = local;
        m_nameSize = int(nameEnd - local);
        *after = close + 1;
        return Parse::ok;
    }
    for (;;) {
        while (q < end && isSpace(*q)) ++q;
        if (q == end) return Parse::more;
        if (*q == '>') {
            m_pendingEnd = false;
            *after = q + 1;
            break;
        }
        if (*q == '/') {
            if (q + 1 == end) return Parse::more;
            if (q[1] != '>') return Parse::bad;
            m_pendingEnd = true;
            *after = q + 2;
            break;
        }
        const char* attrName = q;
        while (q < end && !isSpace(*q) && *q != '=' && *q != '>' && *q != '/') ++q;
        const char* attrNameEnd = q;
        while (q < end && isSpace(*q)) ++q;
        if (q == end) return Parse::more;
        if (*q != '=' || attrNameEnd == attrName) return Parse::bad;
        ++q;
        while (q < end && isSpace(*q)) ++q;
        if (q == end) return Parse::more;
        const char quote = *q;
        if (quote != '"' && quote != '\'') return Parse::bad;
        const char* value = q + 1;
        const char* close = value;
        while (close < end && *close != quote) ++close;
        if (close == end) return Parse::more;
        m_attributes.push_back({attrName, value, int(attrNameEnd - attrName), int(close - value)});
        q = close + 1;
    }
    m_name = local;
    m_nameSize = int(nameEnd - local);
    return Parse::ok;
}

XmlScanner::Token XmlScanner::next() {
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_isEnd = true;
        m_attributes.clear();
        return Token::end;
    }
    while (!m_failed) {
        const char* begin = m_buffer + m_pos;
        const char* end = m_buffer + m_end;
        const char* lt = static_cast<const char*>(std::memchr(begin, '<', std::size_t(end - begin)));
        if (!lt) {
            m_pos = m_end;
            if (!refill()) break;
            continue;
        }
        m_pos = lt - m_buffer;
        const char* after = nullptr;
        const Parse parsed = parseTag(lt, end, &after);
        if (parsed == Parse::more) {
            if (!refill()) {
                fail();
                break;
            }
            continue;
        }
        if (parsed == Parse::bad) {
            fail();
            break;
        }
        m_pos = after - m_buffer;
        if (m_name == nullptr) continue;  // a comment or the like
        return m_isEnd ? Token::end : Token::start;
    }
    m_name = nullptr;
    m_nameSize = 0;
    m_attributes.clear();
    return Token::done;
}

// Text between tags, decoded; *stop is where it ended (before `end` when a reference or a CR
// is cut by the end of the buffer and more input may follow).
bool XmlScanner::appendText(const char* begin, const char* end, std::string& out, const char** stop) {
    const bool more = !m_eof;
    const char* p = begin;
    while (p < end) {
        const char* q = p;
        while (q < end && *q != '&' && *q != '\r') ++q;
        out.append(p, std::size_t(q - p));
        if (q == end) {
            p = q;
            break;
        }
        if (*q == '\r') {
            if (q + 1 == end && more) {
                p = q;
                break;
            }
            out.push_back('\n');
            p = (q + 1 < end && q[1] == '\n') ? q + 2 : q + 1;
            continue;
        }
        const qsizetype room = std::min<qsizetype>(end - q, kMaxReference);
        const char* semi = static_cast<const char*>(std::memchr(q, ';', std::size_t(room)));
        if (!semi) {
            if (more && end - q < kMaxReference) {
                p = q;
                break;
            }
            return false;
        }
        if (!appendReference(std::string_view(q + 1, std::size_t(semi - q - 1)), out)) return false;
        p = semi + 1;
    }
    *stop = p;
    return true;
}

bool XmlScanner::readText(std::string& out, bool includeChildren) { return consume(&out, includeChildren); }

bool XmlScanner::skipElement() { return consume(nullptr, false); }

bool XmlScanner::consume(std::string* out, bool includeChildren) {
    if (m_pendingEnd) {
        m_pendingEnd = false;
        return true;
    }
    int depth = 0;
    while (!m_failed) {
        const char* begin = m_buffer + m_pos;
        const char* end = m_buffer + m_end;
        const char* lt = static_cast<const char*>(std::memchr(begin, '<', std::size_t(end - begin)));
        const char* textEnd = lt ? lt : end;
        if (out && (depth == 0 || includeChildren)) {
            const char* stop = textEnd;
            const bool cut = lt == nullptr;
            if (cut) {
                if (!appendText(begin, textEnd, *out, &stop)) return fail();
            } else {
                // Up to a '<' nothing is cut; decode as if the input ended there.
                const bool eof = m_eof;
                m_eof = true;
                const bool ok = appendText(begin, textEnd, *out, &stop);
                m_eof = eof;
                if (!ok) return fail();
            }
            m_pos = stop - m_buffer;
        } else {
            m_pos = textEnd - m_buffer;
        }
        if (!lt) {
            if (!refill()) return fail();
            continue;
        }
        if (end - lt >= 9 && std::memcmp(lt, "<![CDATA[", 9) == 0) {
            const char* close = find(lt + 9, end, "]]>");
            if (!close) {
                if (!refill()) return fail();
                continue;
            }
            if (out && (depth == 0 || includeChildren)) {
                for (const char* c = lt + 9; c < close; ++c) {
                    if (*c == '\r') {
                        out->push_back('\n');
                        if (c + 1 < close && c[1] == '\n') ++c;
                    } else {
                        out->push_back(*c);
                    }
                }
            }
            m_pos = close + 3 - m_buffer;
            continue;
        }
        if (end - lt < 9 && !m_eof && end - lt >= 2 && lt[1] == '!') {
            // Too short to tell a CDATA section from a comment yet.
            if (!refill()) return fail();
            continue;
        }
        const char* after = nullptr;
        const Parse parsed = parseTag(lt, end, &after);
        if (parsed == Parse::more) {
            if (!refill()) return fail();
            continue;
        }
        if (parsed == Parse::bad) return fail();
        m_pos = after - m_buffer;
        if (m_name == nullptr) continue;
        if (m_isEnd) {
            if (depth == 0) return true;
            --depth;
        } else if (m_pendingEnd) {
            m_pendingEnd = false;
        } else {
            ++depth;
        }
    }
    return false;
}

bool XmlScanner::decodeAttribute(QByteArrayView raw, std::string& out) {
    const char* p = raw.data();
    const char* end = p + raw.size();
    while (p < end) {
        const char c = *p;
        if (c == '&') {
            const char* semi = static_cast<const char*>(
                std::memchr(p, ';', std::size_t(std::min<qsizetype>(end - p, kMaxReference))));
            if (!semi || !appendReference(std::string_view(p + 1, std::size_t(semi - p - 1)), out)) return false;
            p = semi + 1;
        } else if (c == '\r') {
            out.push_back(' ');
            p += (p + 1 < end && p[1] == '\n') ? 2 : 1;
        } else {
            out.push_back(c == '\n' || c == '\t' ? ' ' : c);
            ++p;
        }
    }
    return true;
}

}  // namespace sheets
