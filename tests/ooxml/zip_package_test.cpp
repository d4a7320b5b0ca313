#include "ooxml/zip_package.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/zip_writer.h"

using ooxml::ZipLimits;
using ooxml::ZipPackage;
using test_support::writeZip;

TEST(ZipPackage, ReadsEntriesWhateverTheirCaseOrLeadingSlash)
{
    QTemporaryDir dir;
    const QString path = writeZip(dir, QStringLiteral("p.zip"), {{"word/document.xml", "<w:document/>"},
                                                                {"[Content_Types].xml", "<Types/>"}});
    QString error;
    auto package = ZipPackage::open(path, &error);
    ASSERT_TRUE(package) << error.toStdString();
    EXPECT_TRUE(package->contains("/Word/Document.xml"));
    EXPECT_FALSE(package->contains("word/styles.xml"));
    EXPECT_EQ(package->read("word/document.xml", &error).value_or("?"), "<w:document/>");
    EXPECT_FALSE(package->read("word/styles.xml", &error));
    EXPECT_TRUE(error.contains("word/styles.xml"));
}

TEST(ZipPackage, DamagedOrForeignFilesAreErrorsNotCrashes)
{
    QTemporaryDir dir;
    const QString good = writeZip(dir, QStringLiteral("p.zip"), {{"a.xml", QByteArray(4000, 'x')}});
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();

    struct Case {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"text", "just some text, not a zip"},
        {"empty", ""},
        {"cut in half", bytes.left(bytes.size() / 2)},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.content);
        out.close();
        QString error;
        EXPECT_FALSE(ZipPackage::open(path, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }

    // Damage inside the stored data: the directory is intact, inflating fails.
    QByteArray corrupt = bytes;
    const int data = corrupt.indexOf("a.xml") + 5;
    for (int i = data; i < data + 20 && i < corrupt.size(); ++i)
        corrupt[i] = char(corrupt[i] ^ 0x5a);
    const QString path = dir.filePath("corrupt.zip");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(corrupt);
    out.close();
    QString error;
    auto package = ZipPackage::open(path, &error);
    ASSERT_TRUE(package) << error.toStdString();
    EXPECT_FALSE(package->read("a.xml", &error));
    EXPECT_TRUE(error.contains("Damaged")) << error.toStdString();
}

TEST(ZipPackage, BoundsStopZipBombs)
{
    QTemporaryDir dir;
    const QString path = writeZip(dir, QStringLiteral("p.zip"), {{"bomb.xml", QByteArray(8 << 20, '\0')},
                                                                {"small.xml", QByteArray(1000, 'a')}});
    ZipLimits limits;
    limits.maxRatio = 100;
    QString error;
    auto package = ZipPackage::open(path, &error, limits);
    ASSERT_TRUE(package);
    EXPECT_FALSE(package->read("bomb.xml", &error));
    EXPECT_TRUE(error.contains("ratio")) << error.toStdString();
    // Small entries stay readable however well they compress.
    EXPECT_EQ(package->read("small.xml", &error).value_or("").size(), 1000);

    ZipLimits small;
    small.maxEntryBytes = 1 << 20;
    package = ZipPackage::open(path, &error, small);
    ASSERT_TRUE(package);
    auto device = package->openEntry("bomb.xml", &error);
    ASSERT_TRUE(device);
    QByteArray sink;
    qint64 n = 0;
    char block[4096];
    while ((n = device->read(block, sizeof block)) > 0)
        sink.append(block, n);
    EXPECT_EQ(n, -1);
    EXPECT_LE(sink.size(), 1 << 20);
    EXPECT_TRUE(device->errorString().contains("too large"));

    ZipLimits few;
    few.maxEntries = 1;
    EXPECT_FALSE(ZipPackage::open(path, &error, few));
    EXPECT_TRUE(error.contains("too many entries"));
}

TEST(ZipPackage, ResolvesRelationshipTargets)
{
    struct Case {
        const char* source;
        const char* target;
        const char* expected;
    } cases[] = {
        {"word/document.xml", "media/image1.png", "word/media/image1.png"},
        {"word/document.xml", "../customXml/item1.xml", "customXml/item1.xml"},
        {"xl/workbook.xml", "/xl/worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "./worksheets/./sheet2.xml", "xl/worksheets/sheet2.xml"},
        {"", "word/document.xml", "word/document.xml"},
        {"word/document.xml", "../../../etc/passwd", ""},
        {"word/document.xml", "styles.xml#part", "word/styles.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZipPackage::resolveTarget(c.source, c.target), QString(c.expected))
            << c.source << " + " << c.target;
}

TEST(ZipPackage, ReadsRelationshipsOfAPart)
{
    QTemporaryDir dir;
    const QByteArray rels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://x/styles\" Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://x/hyperlink\" Target=\"https://example.org/a b\" TargetMode=\"External\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://x/image\" Target=\"../media/i.png\"/>"
        "</Relationships>";
    const QString path = writeZip(dir, QStringLiteral("p.zip"), {{"word/_rels/document.xml.rels", rels},
                                                                {"word/document.xml", "<d/>"}});
    QString error;
    auto package = ZipPackage::open(path, &error);
    ASSERT_TRUE(package);
    const auto found = package->relationships("word/document.xml", &error);
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found["rId1"].target, "word/styles.xml");
    EXPECT_EQ(found["rId1"].type, "http://x/styles");
    EXPECT_TRUE(found["rId2"].external);
    EXPECT_EQ(found["rId2"].target, "https://example.org/a b");
    EXPECT_EQ(found["rId3"].target, "media/i.png");
    EXPECT_TRUE(package->relationships("word/styles.xml", &error).isEmpty());
}
