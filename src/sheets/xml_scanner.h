#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstring>
#include <string>
#include <vector>

class QIODevice;

namespace sheets {

// A pull scanner over UTF-8 XML for the large parts of a workbook (sheets, shared strings):
// start and end tags by local name, attributes as raw bytes of the tag, element text decoded
// (entities, character references, CDATA, line ends) into UTF-8. Far cheaper than a general
// reader, because it builds no strings for what it skips and checks only what it needs.
// Not checked: matching of end tags, namespaces, characters XML forbids. Anything it cannot
// read (an unknown entity, a broken tag, the end of the input inside a tag) ends the scan
// with failed() true; what was read before stays good.
class XmlScanner {
public:
    enum class Token { start, end, done };

    // Streams from a device in large blocks; the device must outlive the scanner. A read error
    // of the device ends the scan (deviceFailed()).
    explicit XmlScanner(QIODevice* device);
    // Scans bytes held in memory (kept alive by the caller).
    explicit XmlScanner(QByteArrayView bytes);

    // The next start or end tag; text between tags, comments, processing instructions and the
    // document type are passed over. An empty element <x/> gives its start and then its end.
    Token next();
    // The local name (without prefix) of the current tag.
    QByteArrayView name() const { return QByteArrayView(m_name, m_nameSize); }
    template <std::size_t N>
    bool nameIs(const char (&local)[N]) const {
        return m_nameSize == int(N - 1) && std::memcmp(m_name, local, N - 1) == 0;
    }
    // The raw value of an attribute of the current start tag, by its qualified name; views stay
    // valid until the next call that moves the scanner. False when absent.
    template <std::size_t N>
    bool attribute(const char (&qualifiedName)[N], QByteArrayView* raw) const {
        for (const Attribute& a : m_attributes) {
            if (a.nameSize == int(N - 1) && std::memcmp(a.name, qualifiedName, N - 1) == 0) {
                *raw = QByteArrayView(a.value, a.valueSize);
                return true;
            }
        }
        return false;
    }

    // After a start tag: the element's text up to its end tag, decoded, appended to `out`; the
    // end tag is consumed. With includeChildren the text of nested elements is included, else
    // nested elements are passed over. False when the input ends or breaks first.
    bool readText(std::string& out, bool includeChildren);
    // After a start tag: passes over everything up to and including its end tag.
    bool skipElement();

    bool failed() const { return m_failed; }
    bool deviceFailed() const { return m_deviceFailed; }

    // An attribute value as the XML reader gives it: references decoded, white space
    // characters as spaces. False when it holds a reference that cannot be read.
    static bool decodeAttribute(QByteArrayView raw, std::string& out);

private:
    struct Attribute {
        const char* name;
        const char* value;
        int nameSize;
        int valueSize;
    };
    enum class Parse { ok, more, bad };

    bool refill();
    bool atEnd();
    Parse parseTag(const char* p, const char* end, const char** after);
    Parse skipMarkup(const char* p, const char* end, const char** after);
    bool consume(std::string* out, bool includeChildren);
    bool appendText(const char* begin, const char* end, std::string& out, const char** stop);
    bool fail();

    QIODevice* m_device = nullptr;
    std::vector<char> m_storage;
    const char* m_buffer = nullptr;  // m_storage's data, or the caller's bytes
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    bool m_eof = false;
    bool m_failed = false;
    bool m_deviceFailed = false;
    // The current tag.
    bool m_isEnd = false;
    bool m_pendingEnd = false;  // an empty element's end comes next
    const char* m_name = nullptr;
    int m_nameSize = 0;
    std::vector<Attribute> m_attributes;
};

}  // namespace sheets
