#include "sheets/spreadsheet_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/zip_writer.h"

using namespace sheets;
using test_support::writeZip;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/sheets/") + QLatin1String(name);
}
// A minimal package around one sheet's XML (whole, when it does not start with "<row") and an
// optional shared-string table.
QString writeBook(const QTemporaryDir& dir, const QByteArray& sheetData, const QByteArray& sharedStrings = {}) {
    const QByteArray sheet =
        sheetData.startsWith("<row") || sheetData.isEmpty()
            ? R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:ZZ99999"/><sheetData>)" +
                  sheetData + "</sheetData></worksheet>"
            : sheetData;
    std::vector<std::pair<QString, QByteArray>> entries = {
        {"_rels/.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    if (!sharedStrings.isEmpty()) {
        entries.push_back({"xl/sharedStrings.xml",
                           R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
                               sharedStrings + "</sst>"});
    }
    return writeZip(dir, QStringLiteral("book.xlsx"), entries);
}

const Sheet& only(const ReadResult& result) { return result.workbook->sheets.at(0); }

}  // namespace

// The same workbook written with shared strings and, in constant-memory mode, with inline strings.
class StyledWorkbook : public ::testing::TestWithParam<const char*> {};

TEST_P(StyledWorkbook, ReadsValuesFormatsAndFonts) {
    const ReadResult result = readXlsx(fixture(GetParam()));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.workbook->sheetNames(), QStringList({"Data", "Hidden", "Third"}));
    const Sheet& data = result.workbook->sheets[0];
    EXPECT_EQ(data.text(0, 0), "Name");
    EXPECT_EQ(data.flags(0, 0), CellFlag::bold);
    EXPECT_EQ(data.text(1, 0), "Alpha");
    EXPECT_EQ(data.flags(1, 0), CellFlag::italic);
    EXPECT_EQ(data.text(1, 1), "2024-03-15");
    EXPECT_EQ(data.text(1, 2), "12.5%");
    EXPECT_EQ(data.text(1, 3), "1,234,567.89");
    EXPECT_EQ(data.text(2, 3), "42");
    EXPECT_EQ(data.text(3, 3), "1,234,609.89");  // the formula's cached value
    EXPECT_EQ(data.text(4, 0), "TRUE");
    EXPECT_EQ(data.text(5, 0), "Line one\r\nLine two");
    EXPECT_EQ(data.text(2, 1), "");
    EXPECT_EQ(data.rowCount(), 6);
    EXPECT_EQ(data.columnCount(), 4);
    EXPECT_EQ(result.workbook->sheets[1].text(0, 0), "secret 12");
    const Sheet& third = result.workbook->sheets[2];
    EXPECT_EQ(third.text(2, 1), "Alpha again");
    EXPECT_EQ(third.text(3, 1), "xy");
    EXPECT_EQ(third.rowCount(), 4);
    EXPECT_EQ(third.columnCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Producers, StyledWorkbook, ::testing::Values("styled.xlsx", "inline.xlsx"));

TEST(XlsxReader, ReadsTheOtherGeneratorAndTheOfficeSuitesExport) {
    for (const char* name : {"openpyxl.xlsx", "office_openpyxl.xlsx"}) {
        SCOPED_TRACE(name);
        const ReadResult result = readXlsx(fixture(name));
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(result.workbook->sheetNames(), QStringList({"First", "Second"}));
        const Sheet& first = result.workbook->sheets[0];
        EXPECT_EQ(first.text(0, 0), "Bold");
        EXPECT_EQ(first.flags(0, 0), CellFlag::bold);
        EXPECT_EQ(first.flags(0, 1), CellFlag::italic);
        EXPECT_EQ(first.text(1, 0), "1/2/2020 13:45");
        EXPECT_EQ(first.text(1, 1), "50%");
        EXPECT_EQ(first.text(1, 2), "(1,234.50)");
        EXPECT_EQ(result.workbook->sheets[1].text(2, 2), "Gamma");
    }
}

TEST(XlsxReader, ReadsDatesOfThe1904System) {
    const ReadResult result = readXlsx(fixture("date1904.xlsx"));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(only(result).text(0, 0), "15-Mar-24");
}

TEST(XlsxReader, AFarAwayCellDoesNotFillTheRectangle) {
    const ReadResult result = readXlsx(fixture("far.xlsx"));
    ASSERT_TRUE(result.ok());
    const Sheet& sheet = only(result);
    EXPECT_EQ(sheet.rowCount(), kMaxRows);
    EXPECT_EQ(sheet.columnCount(), kMaxColumns);
    EXPECT_EQ(sheet.cellCount(), 1u);
    EXPECT_EQ(sheet.text(kMaxRows - 1, kMaxColumns - 1), "far away");
}

TEST(XlsxReader, UsedRangeComesFromTheCellsAndBadIndexesReadAsEmpty) {
    QTemporaryDir dir;
    const QString path = writeBook(dir,
                                   R"(<row r="2"><c r="B2" t="s"><v>0</v></c><c r="C2" t="s"><v>7</v></c>)"
                                   R"(<c r="D2" s="99"><v>3</v></c><c t="s"><v>-1</v></c></row>)"
                                   R"(<row r="3"><c r="XFE3"><v>1</v></c><c r="A1048577"><v>1</v></c></row>)"
                                   R"(<row><c t="inlineStr"><is><r><t>in</t></r><r><t>line</t></r></is></c></row>)",
                                   R"(<si><r><t>rich </t></r><r><t>text</t></r><rPh><t>x</t></rPh></si>)");
    const ReadResult result = readXlsx(path);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const Sheet& sheet = only(result);
    EXPECT_EQ(sheet.text(1, 1), "rich text");
    EXPECT_EQ(sheet.text(1, 2), "");
    EXPECT_EQ(sheet.text(1, 3), "3");
    EXPECT_EQ(sheet.text(3, 0), "inline");
    EXPECT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.columnCount(), 4);
    EXPECT_EQ(sheet.cellCount(), 3u);
}

TEST(XlsxReader, ReadsCellTextsAsTheXmlHoldsThem) {
    QTemporaryDir dir;
    const QString path = writeBook(dir,
                                   R"(<row r="1">)"
                                   R"(<c r="A1" t="str"><f>A2</f><v>&lt;a&gt; &amp; &#233;_x000D_</v></c>)"
                                   R"(<c r="B1" t="str"><v><![CDATA[x<y]]><!-- note -->z</v></c>)"
                                   R"(<c r="C1" t="inlineStr"><is><t>one&#13;)" "\r\n" R"(two</t></is></c>)"
                                   R"(<c r="D1" t="inlineStr"><is><t>bad )" "\xff" R"( byte</t></is></c>)"
                                   R"(</row><row r="2">)"
                                   R"(<c r="A2"><v>1.50</v></c><c r="B2"><v>-0</v></c><c r="C2"><v> 12 </v></c>)"
                                   R"(<c r="D2"><v>1e5</v></c><c r="E2"><v>0.30000000000000004</v></c>)"
                                   R"(<c r="F2"><v>123456789012</v></c><c r="G2"><v>abc</v></c>)"
                                   R"(<c r="H2"><v>0.1428571429</v></c><c r="I2"><v>-45.25</v></c>)"
                                   R"(</row>)");
    const ReadResult result = readXlsx(path);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const Sheet& sheet = only(result);
    EXPECT_EQ(sheet.text(0, 0), QString::fromUtf8("<a> & \xC3\xA9\r"));
    EXPECT_EQ(sheet.text(0, 1), "x<yz");
    EXPECT_EQ(sheet.text(0, 2), "one\r\ntwo");
    EXPECT_EQ(sheet.text(0, 3), QString("bad ") + QChar(0xFFFD) + " byte");  // malformed UTF-8 replaced
    const char* const numbers[] = {"1.5", "0", "12", "100000", "0.3", "1.23457E+11", "abc", "0.142857143", "-45.25"};
    for (int column = 0; column < 9; ++column) {
        EXPECT_EQ(sheet.text(1, column), numbers[column]) << column;
    }
}

TEST(XlsxReader, ReadsPrefixedAndUtf16Sheets) {
    const QByteArray prefixed =
        R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>)"
        R"(<x:row r="2"><x:c r="B2" t="inlineStr"><x:is><x:t>caf&#233;</x:t></x:is></x:c></x:row>)"
        R"(</x:sheetData></x:worksheet>)";
    QByteArray utf16 = "\xFF\xFE";
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + QString::fromUtf8(prefixed);
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    for (const QByteArray& sheetXml : {prefixed, utf16}) {
        QTemporaryDir dir;
        const ReadResult result = readXlsx(writeBook(dir, sheetXml));
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(only(result).text(1, 1), QString::fromUtf8("caf\xC3\xA9"));
        EXPECT_EQ(only(result).cellCount(), 1u);
    }
}

TEST(XlsxReader, FailuresAreTexts) {
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("garbage.xlsx"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>not a workbook</body></html>");
    file.close();
    EXPECT_FALSE(readXlsx(garbage).error.isEmpty());
    EXPECT_FALSE(readXlsx(dir.filePath(QStringLiteral("missing.xlsx"))).error.isEmpty());
    const QString noWorkbook = writeZip(dir, QStringLiteral("book.xlsx"), {{"word/document.xml", "<w/>"}});
    EXPECT_FALSE(readXlsx(noWorkbook).ok());
}

TEST(XlsxReader, AZipBombIsAFailure) {
    QTemporaryDir dir;
    QByteArray rows;
    const QByteArray row = R"(<row><c><v>1</v></c></row>)";
    while (rows.size() < (8 << 20)) rows += row;
    const QString path = writeBook(dir, rows);
    ReadLimits limits;
    limits.zip.maxEntryBytes = 4 << 20;
    const ReadResult result = readXlsx(path, limits);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.isEmpty());
    // The usual bounds catch it by its compression ratio.
    EXPECT_FALSE(readXlsx(path).ok());
}

TEST(XlsxReader, TooManyCellsIsAFailure) {
    QTemporaryDir dir;
    const QString path = writeBook(dir, R"(<row><c><v>1</v></c><c><v>2</v></c><c><v>3</v></c></row>)");
    ReadLimits limits;
    limits.maxCells = 2;
    EXPECT_FALSE(readXlsx(path, limits).ok());
}

TEST(XlsReader, ReadsTheOfficeSuitesXlsWithoutFonts) {
    const ReadResult result = readXls(fixture("office_styled.xls"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.workbook->sheetNames(), QStringList({"Data", "Hidden", "Third"}));
    const Sheet& data = result.workbook->sheets[0];
    EXPECT_EQ(data.text(0, 0), "Name");
    EXPECT_EQ(data.flags(0, 0), 0);  // FreeXL gives no fonts
    EXPECT_EQ(data.text(1, 1), "3/15/2024");
    EXPECT_EQ(data.text(2, 3), "42");
    EXPECT_EQ(result.workbook->sheets[2].text(2, 1), "Alpha again");
}

TEST(XlsReader, TextOrHtmlNamedXlsIsAFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.xls"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><table><tr><td>1</td></tr></table></html>");
    file.close();
    const ReadResult result = readWorkbook(path);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(Workbook, IsReadByItsFirstBytesWhateverItsName) {
    QTemporaryDir dir;
    const QString xlsxNamedXls = dir.filePath(QStringLiteral("book.xls"));
    ASSERT_TRUE(QFile::copy(fixture("styled.xlsx"), xlsxNamedXls));
    const QString xlsNamedXlsx = dir.filePath(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(QFile::copy(fixture("office_styled.xls"), xlsNamedXlsx));
    for (const QString& path : {xlsxNamedXls, xlsNamedXlsx}) {
        const ReadResult result = readWorkbook(path);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(result.workbook->sheets.at(0).text(0, 0), "Name");
    }
}

TEST(CellReference, ParsesInsideTheSheetOnly) {
    int row = -1;
    int column = -1;
    EXPECT_TRUE(parseCellReference(u"A1", &row, &column));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 0);
    EXPECT_TRUE(parseCellReference(u"$AB$12", &row, &column));
    EXPECT_EQ(row, 11);
    EXPECT_EQ(column, 27);
    EXPECT_TRUE(parseCellReference(u"XFD1048576", &row, &column));
    for (const char16_t* bad : {u"XFE1", u"A1048577", u"A0", u"1A", u"", u"A", u"AAAAAAAAAAAAAAA1", u"A99999999999999999"}) {
        EXPECT_FALSE(parseCellReference(bad, &row, &column));
    }
}
