#include "sheets/xml_scanner.h"

#include <QBuffer>
#include <QIODevice>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sheets/prefetch_device.h"

using sheets::PrefetchDevice;
using sheets::XmlScanner;

namespace {

// Gives its bytes a few at a time, so every construct of the text is cut somewhere; fails with
// an error text after failAfter bytes when that is set.
class TrickleDevice : public QIODevice {
public:
    explicit TrickleDevice(QByteArray bytes, qint64 failAfter = -1)
        : m_bytes(std::move(bytes)), m_failAfter(failAfter) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (m_failAfter >= 0 && m_pos >= m_failAfter) {
            setErrorString(QStringLiteral("bound crossed"));
            return -1;
        }
        const qint64 n = std::min<qint64>({maxSize, 1 + m_pos % 5, m_bytes.size() - m_pos});
        std::memcpy(data, m_bytes.constData() + m_pos, std::size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_failAfter;
    qint64 m_pos = 0;
};

// What a scan sees: +name(attributes) for a start, -name for an end, and for elements named
// "v" (own text only) or "t" (with children) their text as =text.
std::string dump(XmlScanner& xml) {
    std::string out;
    for (;;) {
        const XmlScanner::Token token = xml.next();
        if (token == XmlScanner::Token::done) break;
        const std::string name = xml.name().toByteArray().toStdString();
        if (token == XmlScanner::Token::end) {
            out += "-" + name + " ";
            continue;
        }
        out += "+" + name;
        QByteArrayView raw;
        std::string decoded;
        if (xml.attribute("r", &raw) && XmlScanner::decodeAttribute(raw, decoded)) out += "(r=" + decoded + ")";
        decoded.clear();
        if (xml.attribute("t", &raw) && XmlScanner::decodeAttribute(raw, decoded)) out += "(t=" + decoded + ")";
        out += " ";
        if (name == "v" || name == "t") {
            std::string text;
            xml.readText(text, name == "t");
            out += "=" + text + " ";
        }
    }
    if (xml.failed()) out += "FAILED";
    return out;
}

}  // namespace

TEST(XmlScanner, ReadsTagsAttributesAndTextInMemoryAndCutIntoPieces) {
    struct Case {
        const char* name;
        QByteArray xml;
        std::string expected;
    };
    const Case cases[] = {
        {"declaration, comment, empty elements", "<?xml version=\"1.0\"?>\n<!-- a <c> -->\r\n<a><b/><c r='1'/></a>",
         "+a +b -b +c(r=1) -c -a "},
        {"prefixes and spaces in tags", "<x:a  r = \"A1\"\tt='s' ><x:v>1</x:v ></x:a>", "+a(r=A1)(t=s) +v =1 -a "},
        {"references", "<v>&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#233;&#x1F600;</v>",
         "+v =<>&\"'AB\xC3\xA9\xF0\x9F\x98\x80 "},
        {"attribute white space and references", "<c r=\"a&#10;b\tc\r\nd&amp;\"/>", "+c(r=a\nb c d&) -c "},
        {"line ends in text", "<v>a\r\nb\rc\nd&#13;</v>", "+v =a\nb\nc\nd\r "},
        {"CDATA and comments in text", "<v>1<![CDATA[<2>\r\n]]><!--x-->3<?pi x?></v>", "+v =1<2>\n3 "},
        {"children left out of own text", "<v>a<b>skipped<c/></b>c</v><d/>", "+v =ac +d -d "},
        {"children kept in text with children", "<t>a<b>b<c/>c</b>d</t>", "+t =abcd "},
        {"document type with a subset", "<!DOCTYPE a [<!ENTITY x \"y\">]><a/>", "+a -a "},
        {"unknown entity", "<v>a&nbsp;b</v><c/>", "+v =a FAILED"},
        {"broken tag", "<a>< b/></a>", "+a FAILED"},
        {"input ending in a tag", "<a><b r=\"1", "+a FAILED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlScanner inMemory{QByteArrayView(c.xml)};
        EXPECT_EQ(dump(inMemory), c.expected);
        TrickleDevice device(c.xml);
        XmlScanner streamed(&device);
        EXPECT_EQ(dump(streamed), c.expected);
        EXPECT_FALSE(streamed.deviceFailed());
    }
}

TEST(XmlScanner, ReadsLongTextAcrossItsBlocks) {
    const std::string longText(700 * 1024, 'x');
    const QByteArray xml = "<a><v>" + QByteArray::fromStdString(longText) + "&amp;</v><b/></a>";
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    XmlScanner scanner(&buffer);
    EXPECT_EQ(scanner.next(), XmlScanner::Token::start);
    EXPECT_EQ(scanner.next(), XmlScanner::Token::start);
    std::string text;
    EXPECT_TRUE(scanner.readText(text, false));
    EXPECT_EQ(text, longText + "&");
    EXPECT_EQ(scanner.next(), XmlScanner::Token::start);
    EXPECT_TRUE(scanner.nameIs("b"));
}

TEST(PrefetchDevice, HandsOnTheBytesThenTheSourcesFailure) {
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i) bytes += char('a' + i % 26);
    {
        TrickleDevice source(bytes);
        PrefetchDevice ahead(&source, 64, 3);
        EXPECT_EQ(ahead.readAll(), bytes);
    }
    TrickleDevice failing(bytes, 1000);
    PrefetchDevice ahead(&failing, 64, 3);
    XmlScanner scanner(&ahead);
    while (scanner.next() != XmlScanner::Token::done) {
    }
    EXPECT_TRUE(scanner.deviceFailed());
    EXPECT_EQ(ahead.errorString(), "bound crossed");
}

TEST(PrefetchDevice, CanBeLeftBeforeTheEnd) {
    QByteArray bytes(4 << 20, 'x');
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    PrefetchDevice ahead(&source, 4096, 2);
    char block[100];
    EXPECT_EQ(ahead.read(block, sizeof block), qint64(sizeof block));
    // Destroying it now stops the reading thread.
}
