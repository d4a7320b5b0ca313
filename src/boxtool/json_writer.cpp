#include "json_writer.h"

#include <QByteArray>
#include <QDateTime>

#include <charconv>
#include <cmath>
#include <type_traits>

namespace boxtool {

using namespace boxstore;

std::string JsonWriter::key(const Key& key) {
    std::string out;
    if (key.isInteger()) {
        out = std::to_string(key.integer());
    } else {
        writeString(key.text(), out);
    }
    return out;
}

std::string JsonWriter::value(const Value& value) {
    std::string out;
    write(value, out);
    return out;
}

void JsonWriter::writeString(const std::string& text, std::string& out) {
    out.push_back('"');
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    static const char* kHex = "0123456789abcdef";
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(ch);  // UTF-8 passes through
                }
        }
    }
    out.push_back('"');
}

void JsonWriter::writeDouble(double d, std::string& out) {
    if (std::isnan(d)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(d)) {
        out += d > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    const std::string text(buffer, result.ptr);
    out += text;
    if (text.find_first_of(".eE") == std::string::npos) {
        out += ".0";
    }
}

namespace {

std::string isoDateTime(const DateTime& dateTime) {
    // An offset of 0 prints as "Z"; a time zone, even UTC's, as "+00:00".
    const QDateTime utc =
        QDateTime::fromMSecsSinceEpoch(dateTime.millisecondsSinceEpoch).toOffsetFromUtc(0);
    if (dateTime.isUtc) {
        return utc.toString(Qt::ISODateWithMs).toStdString();
    }
    const QDateTime local = utc.toLocalTime();
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs).toStdString();
}

}  // namespace

void JsonWriter::write(const Value& value, std::string& out) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                out += std::to_string(v);
            } else if constexpr (std::is_same_v<T, double>) {
                writeDouble(v, out);
            } else if constexpr (std::is_same_v<T, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                writeString(v, out);
            } else if constexpr (std::is_same_v<T, Bytes>) {
                const QByteArray bytes(reinterpret_cast<const char*>(v.data()),
                                       static_cast<qsizetype>(v.size()));
                out.push_back('"');
                out += bytes.toBase64().toStdString();
                out.push_back('"');
            } else if constexpr (std::is_same_v<T, DateTime>) {
                writeString(isoDateTime(v), out);
            } else if constexpr (std::is_same_v<T, BigInt>) {
                writeString(v.decimal, out);
            } else if constexpr (std::is_same_v<T, BoxReferences>) {
                out += "{\"box\": ";
                writeString(v.boxName, out);
                out += ", \"keys\": [";
                for (std::size_t i = 0; i < v.keys.size(); ++i) {
                    out += i > 0 ? ", " : "";
                    out += key(v.keys[i]);
                }
                out += "]}";
            } else if constexpr (std::is_same_v<T, Map>) {
                bool textKeys = true;
                for (const MapEntry& entry : v) {
                    textKeys = textKeys && entry.first.template is<std::string>();
                }
                out += textKeys ? "{" : "[";
                for (std::size_t i = 0; i < v.size(); ++i) {
                    out += i > 0 ? ", " : "";
                    if (textKeys) {
                        writeString(v[i].first.template as<std::string>(), out);
                        out += ": ";
                        write(v[i].second, out);
                    } else {
                        out += "[";
                        write(v[i].first, out);
                        out += ", ";
                        write(v[i].second, out);
                        out += "]";
                    }
                }
                out += textKeys ? "}" : "]";
            } else {
                // IntList, DoubleList, BoolList, TextList, List
                out += "[";
                bool first = true;
                for (const auto& element : v) {
                    out += first ? "" : ", ";
                    first = false;
                    write(Value(element), out);
                }
                out += "]";
            }
        },
        value.storage());
}

}  // namespace boxtool
