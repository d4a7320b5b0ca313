#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "docx/docx_embedded_fonts.h"
#include "docx/docx_layout.h"
#include "docx/docx_reader.h"
#include "docx_test_support.h"

using docx::Layout;
using docx::Reader;
using namespace docx_test;

namespace {

const QByteArray kW = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
const QByteArray kRelsHeader =
    "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";

QByteArray nestedTables(int depth, const QByteArray& inner) {
    QByteArray xml = inner;
    for (int i = 0; i < depth; ++i) {
        xml = "<w:tbl><w:tblGrid><w:gridCol w:w=\"5000\"/></w:tblGrid><w:tr><w:tc>" + xml + "<w:p/></w:tc></w:tr></w:tbl>";
    }
    return xml;
}

}  // namespace

TEST(DocxBadInput, UnreadablePackagesAreErrors) {
    QTemporaryDir dir;
    const QString notZip = dir.filePath("not.docx");
    {
        QFile f(notZip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK\x03\x04 but nothing after");
    }
    const QString noMain = writeZip(dir, "nomain.docx", {{"[Content_Types].xml", "<Types/>"}});
    const QString badXml = writeZip(dir, "badxml.docx", {{"word/document.xml", "<w:document><w:bo"}});
    // A body of spaces inflates about a thousand times past its stored size.
    const QString bomb = writeZip(dir, "bomb.docx", {{"word/document.xml", "<w:document " + kW + "><w:body>" +
                                                                                 QByteArray(24 << 20, ' ') + "</w:body></w:document>"}});
    struct Case {
        QString path;
        const char* fragment;
    };
    for (const Case& c : {Case{notZip, ""}, Case{noMain, "main document"}, Case{badXml, "damaged"},
                          Case{bomb, ""}, Case{dir.filePath("missing.docx"), ""}}) {
        const docx::ReadResult result = Reader::read(c.path);
        EXPECT_FALSE(result.document) << c.path.toStdString();
        EXPECT_FALSE(result.error.isEmpty()) << c.path.toStdString();
        EXPECT_TRUE(result.error.contains(c.fragment)) << result.error.toStdString();
    }
}

TEST(DocxBadInput, HostileStructuresRenderWhatTheyCan) {
    QTemporaryDir dir;
    const QByteArray selfStyles = "<w:styles " + kW +
                                  "><w:style w:type=\"paragraph\" w:styleId=\"A\"><w:basedOn w:val=\"A\"/><w:rPr><w:b/></w:rPr></w:style>"
                                  "<w:style w:type=\"paragraph\" w:styleId=\"B\"><w:basedOn w:val=\"C\"/></w:style>"
                                  "<w:style w:type=\"paragraph\" w:styleId=\"C\"><w:basedOn w:val=\"B\"/><w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr></w:pPr></w:style></w:styles>";
    // Numbering 1 links to style C, whose numbering is 1 again.
    const QByteArray loopNumbering = "<w:numbering " + kW +
                                     "><w:abstractNum w:abstractNumId=\"0\"><w:numStyleLink w:val=\"C\"/></w:abstractNum>"
                                     "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
    const QByteArray rels = "<Relationship Id=\"s\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                            "<Relationship Id=\"n\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering\" Target=\"numbering.xml\"/>"
                            "<Relationship Id=\"i\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\"media/broken.png\"/>";
    QByteArray bigCell;
    for (int i = 0; i < 10000; ++i) bigCell += paragraph(QStringLiteral("line %1").arg(i));
    const QByteArray body =
        paragraph("self based", "<w:pStyle w:val=\"A\"/>") + paragraph("looping", "<w:pStyle w:val=\"B\"/>") +
        paragraph("numbered loop", "<w:numPr><w:numId w:val=\"1\"/><w:ilvl w:val=\"0\"/></w:numPr>") +
        nestedTables(50, paragraph("deep inside")) +
        "<w:tbl><w:tr><w:tc>" + bigCell + "</w:tc></w:tr></w:tbl>" +
        "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"914400\"/><a:graphic><a:graphicData>"
        "<a:blip r:embed=\"i\"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>" +
        paragraph("the end");
    const QString path = writeDocx(dir, "hostile.docx", body,
                                   {{"word/styles.xml", selfStyles}, {"word/numbering.xml", loopNumbering},
                                    {"word/media/broken.png", "\x89PNG not really"}},
                                   rels);
    docx::ReadResult result = Reader::read(path);
    ASSERT_TRUE(result.document) << result.error.toStdString();
    auto layout = Layout::create(std::move(*result.document));
    EXPECT_GT(layout->pageCount(), 100);  // the long cell runs over many pages
    const auto self = layout->locate("self based");
    ASSERT_TRUE(self);
    EXPECT_TRUE(self->font.bold());
    EXPECT_TRUE(layout->locate("looping"));
    EXPECT_TRUE(layout->blockTexts().contains("numbered loop"));
    EXPECT_TRUE(layout->locate("deep inside"));
    EXPECT_TRUE(layout->locate("line 9999"));
    EXPECT_TRUE(layout->locate("the end"));
    EXPECT_FALSE(layout->render(layout->pageCount() - 1, QSize(300, 400)).isNull());
}

TEST(DocxBadInput, EmptyBodyIsAnEmptyDocument) {
    QTemporaryDir dir;
    docx::ReadResult result = Reader::read(writeDocx(dir, "empty.docx", "<w:p/><w:sectPr/>"));
    ASSERT_TRUE(result.document);
    auto layout = Layout::create(std::move(*result.document));
    EXPECT_TRUE(layout->isEmpty());
    EXPECT_EQ(layout->pageCount(), 1);
}

TEST(DocxFonts, EmbeddedFontsAreDeobfuscatedAndRegisteredForTheDocumentOnly) {
    QFile file("/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf");
    if (!file.open(QIODevice::ReadOnly)) GTEST_SKIP() << "no Carlito font";
    const QByteArray font = file.readAll();
    const QString key = "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}";
    // Obfuscating is the same XOR.
    const QByteArray obfuscated = docx::deobfuscateFont(font, key);
    ASSERT_NE(obfuscated.left(32), font.left(32));
    EXPECT_EQ(obfuscated.mid(32), font.mid(32));
    // The key's bytes are taken from its last hex digits to its first.
    EXPECT_EQ(static_cast<unsigned char>(obfuscated[0] ^ font[0]), 0xF0);
    EXPECT_EQ(static_cast<unsigned char>(obfuscated[15] ^ font[15]), 0x0F);

    QTemporaryDir dir;
    const QByteArray fontTable = "<w:fonts " + kW +
                                 " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                                 "<w:font w:name=\"Brand Face\"><w:embedRegular r:id=\"f1\" w:fontKey=\"" + key.toUtf8() +
                                 "\"/></w:font></w:fonts>";
    const QString path = writeDocx(
        dir, "font.docx", paragraph("branded"),
        {{"word/fontTable.xml", fontTable},
         {"word/_rels/fontTable.xml.rels",
          kRelsHeader + "<Relationship Id=\"f1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/font\" Target=\"fonts/font1.odttf\"/></Relationships>"},
         {"word/fonts/font1.odttf", obfuscated}},
        "<Relationship Id=\"ft\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable\" Target=\"fontTable.xml\"/>");
    docx::ReadResult result = Reader::read(path);
    ASSERT_TRUE(result.document);
    ASSERT_EQ(result.document->fonts.size(), 1);
    EXPECT_EQ(result.document->fonts.first().name, "Brand Face");
    EXPECT_EQ(result.document->fonts.first().data, font);
    const int before = QFontDatabase::families().size();
    {
        auto layout = Layout::create(std::move(*result.document));
        EXPECT_EQ(layout->embeddedFamilies(), QStringList{"Carlito"});
    }
    // Registered and gone again: the application fonts list holds nothing of it.
    EXPECT_EQ(QFontDatabase::families().size(), before);
}
