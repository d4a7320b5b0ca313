#include "sheets/spreadsheet_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sheets;

namespace {

// The sheet as rows of fields, shorter rows padded to the widest.
QList<QStringList> rows(const ReadResult& result) {
    QList<QStringList> out;
    const Sheet& sheet = result.workbook->sheets.at(0);
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < sheet.columnCount(); ++c) row << sheet.text(r, c);
        out << row;
    }
    return out;
}

struct CsvCase {
    const char* name;
    QByteArray bytes;
    QList<QStringList> expected;
};

}  // namespace

TEST(CsvReader, SplitsAsASpreadsheetDoes) {
    const CsvCase cases[] = {
        {"empty field rows dropped", "a,b\n,\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"semicolons", "a;b;c\n1;2;3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"tabs", "a\tb\n", {{"a", "b"}}},
        {"bars", "a|b|c\n", {{"a", "b", "c"}}},
        {"comma wins over fewer semicolons", "a;b,c,d\n", {{"a;b", "c", "d"}}},
        {"quotes, doubled quotes, line breaks", "\"x,1\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\nz,,\n",
         {{"x,1", "say \"hi\"", "two\r\nlines"}, {"z", "", ""}}},
        {"byte-order mark", "\xEF\xBB\xBFh1,h2\n", {{"h1", "h2"}}},
        {"sep line", "sep=;\na,b;c\n", {{"a,b", "c"}}},
        {"shorter rows padded", "a,b,c\nd\n", {{"a", "b", "c"}, {"d", "", ""}}},
        {"lone quote is a character", "a,\"b\nc,d\n", {{"a", "\"b"}, {"c", "d"}}},
        {"no final line break", "a,b", {{"a", "b"}}},
        {"malformed UTF-8 replaced", "a\xff,b\n", {{QString("a") + QChar(0xFFFD), "b"}}},
        {"CR line ends", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
        {"quote inside a field, text after a closing quote", "a\"b,\"c\"d,e\n", {{"a\"b", "cd", "e"}}},
        {"long fields", "abcdefghijklmnopqrstuvwxyz0123456789;x\r\n;0123456789abcdefghij\n",
         {{"abcdefghijklmnopqrstuvwxyz0123456789", "x"}, {"", "0123456789abcdefghij"}}},
        {"UTF-8 kept, a byte-order mark opening a field dropped", "caf\xC3\xA9,\xEF\xBB\xBFna\xC3\xAFve\n",
         {{QString::fromUtf8("caf\xC3\xA9"), QString::fromUtf8("na\xC3\xAFve")}}},
        {"empty", "", {}},
        {"only separators", ",,,\n,\n", {}},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = readCsvBytes(c.bytes);
        ASSERT_TRUE(result.ok());
        ASSERT_EQ(result.workbook->sheetNames(), QStringList({"Sheet1"}));
        EXPECT_EQ(rows(result), c.expected);
    }
}

TEST(CsvReader, BoundsTheFileSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    ReadLimits limits;
    limits.maxCsvBytes = 1024;
    const ReadResult result = readCsv(path, limits);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(QStringLiteral("too large")));
    EXPECT_TRUE(readCsv(path).ok());
    EXPECT_FALSE(readCsv(dir.filePath(QStringLiteral("missing.csv"))).ok());
}

TEST(CsvReader, KeepsTheRowsASheetHolds) {
    QByteArray bytes;
    bytes.reserve(kMaxRows * 2 + 16);
    for (int i = 0; i < kMaxRows + 5; ++i) bytes += "x\n";
    const ReadResult result = readCsvBytes(bytes);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.workbook->sheets[0].rowCount(), kMaxRows);
}

TEST(CsvReader, DetectsTheSeparator) {
    EXPECT_EQ(detectCsvSeparator("a;b;c\n"), ';');
    EXPECT_EQ(detectCsvSeparator("\"a;b\",c\n"), ',');
    EXPECT_EQ(detectCsvSeparator("sep=|\na,b"), '|');
    EXPECT_EQ(detectCsvSeparator("plain\n"), ',');
}
