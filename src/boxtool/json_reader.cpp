#include "json_reader.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace boxtool {

using namespace boxstore;

namespace {

constexpr int kMaxDepth = 256;

}  // namespace

Value JsonReader::parse(std::string_view json) {
    JsonReader reader(json);
    reader.skipSpace();
    Value value = reader.readValue(0);
    reader.skipSpace();
    if (reader.m_pos != json.size()) {
        reader.fail("unexpected text after the value");
    }
    return value;
}

void JsonReader::fail(const std::string& what) const {
    throw JsonError("Invalid JSON at offset " + std::to_string(m_pos) + ": " + what + ".");
}

void JsonReader::skipSpace() {
    while (m_pos < m_json.size() && (m_json[m_pos] == ' ' || m_json[m_pos] == '\t' ||
                                     m_json[m_pos] == '\n' || m_json[m_pos] == '\r')) {
        ++m_pos;
    }
}

bool JsonReader::consume(char c) {
    skipSpace();
    if (m_pos < m_json.size() && m_json[m_pos] == c) {
        ++m_pos;
        return true;
    }
    return false;
}

void JsonReader::expect(char c) {
    if (!consume(c)) {
        fail(std::string("expected '") + c + "'");
    }
}

Value JsonReader::readValue(int depth) {
    if (depth > kMaxDepth) {
        fail("nested too deeply");
    }
    skipSpace();
    if (m_pos >= m_json.size()) {
        fail("unexpected end");
    }
    const char c = m_json[m_pos];
    if (c == '{') {
        ++m_pos;
        Map map;
        if (consume('}')) {
            return Value(std::move(map));
        }
        do {
            skipSpace();
            if (m_pos >= m_json.size() || m_json[m_pos] != '"') {
                fail("expected a member name");
            }
            std::string name = readString();
            expect(':');
            Value member = readValue(depth + 1);
            map.emplace_back(Value(std::move(name)), std::move(member));
        } while (consume(','));
        expect('}');
        return Value(std::move(map));
    }
    if (c == '[') {
        ++m_pos;
        List list;
        if (consume(']')) {
            return Value(std::move(list));
        }
        do {
            list.push_back(readValue(depth + 1));
        } while (consume(','));
        expect(']');
        return Value(std::move(list));
    }
    if (c == '"') {
        return Value(readString());
    }
    for (auto [word, value] : {std::pair<std::string_view, Value>{"null", Value()},
                               {"true", Value(true)},
                               {"false", Value(false)}}) {
        if (m_json.substr(m_pos, word.size()) == word) {
            m_pos += word.size();
            return value;
        }
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
        return readNumber();
    }
    fail("unexpected character");
}

Value JsonReader::readNumber() {
    const std::size_t start = m_pos;
    auto digits = [&] {
        const std::size_t from = m_pos;
        while (m_pos < m_json.size() && m_json[m_pos] >= '0' && m_json[m_pos] <= '9') {
            ++m_pos;
        }
        return m_pos > from;
    };
    if (m_json[m_pos] == '-') {
        ++m_pos;
    }
    if (!digits()) {
        fail("expected digits");
    }
    bool integral = true;
    if (m_pos < m_json.size() && m_json[m_pos] == '.') {
        ++m_pos;
        integral = false;
        if (!digits()) {
            fail("expected digits after '.'");
        }
    }
    if (m_pos < m_json.size() && (m_json[m_pos] == 'e' || m_json[m_pos] == 'E')) {
        ++m_pos;
        integral = false;
        if (m_pos < m_json.size() && (m_json[m_pos] == '+' || m_json[m_pos] == '-')) {
            ++m_pos;
        }
        if (!digits()) {
            fail("expected exponent digits");
        }
    }
    const char* first = m_json.data() + start;
    const char* last = m_json.data() + m_pos;
    if (integral) {
        std::int64_t integer = 0;
        const auto result = std::from_chars(first, last, integer);
        if (result.ec == std::errc() && result.ptr == last) {
            return Value(integer);
        }
    }
    double real = 0;
    const auto result = std::from_chars(first, last, real);
    if (result.ec != std::errc() || result.ptr != last) {
        fail("number out of range");
    }
    return Value(real);
}

std::uint32_t JsonReader::readHex4() {
    if (m_json.size() - m_pos < 4) {
        fail("short \\u escape");
    }
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const char h = m_json[m_pos++];
        value <<= 4;
        if (h >= '0' && h <= '9') {
            value |= std::uint32_t(h - '0');
        } else if (h >= 'a' && h <= 'f') {
            value |= std::uint32_t(h - 'a' + 10);
        } else if (h >= 'A' && h <= 'F') {
            value |= std::uint32_t(h - 'A' + 10);
        } else {
            fail("bad \\u escape");
        }
    }
    return value;
}

void JsonReader::appendCodePoint(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

std::string JsonReader::readString() {
    ++m_pos;  // opening quote
    std::string out;
    while (true) {
        if (m_pos >= m_json.size()) {
            fail("unterminated string");
        }
        const char c = m_json[m_pos++];
        if (c == '"') {
            return out;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            fail("control character in string");
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (m_pos >= m_json.size()) {
            fail("unterminated escape");
        }
        const char e = m_json[m_pos++];
        switch (e) {
            case '"':
            case '\\':
            case '/':
                out.push_back(e);
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                std::uint32_t cp = readHex4();
                if (cp >= 0xD800 && cp <= 0xDBFF && m_json.substr(m_pos, 2) == "\\u") {
                    m_pos += 2;
                    const std::uint32_t low = readHex4();
                    if (low < 0xDC00 || low > 0xDFFF) {
                        fail("unpaired surrogate");
                    }
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xD800 && cp <= 0xDFFF) {
                    fail("unpaired surrogate");
                }
                appendCodePoint(cp, out);
                break;
            }
            default:
                fail("unknown escape");
        }
    }
}

}  // namespace boxtool
