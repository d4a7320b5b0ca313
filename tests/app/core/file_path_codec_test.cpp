#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include "core/utils/file_path_codec.h"

namespace {

struct NativeCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

TEST(FilePathCodecTest, NamesRoundTripByteForByte) {
    const NativeCase cases[] = {
        {"ascii", "/home/a/report.pdf", QStringLiteral("/home/a/report.pdf")},
        {"utf-8", "/tmp/caf\xc3\xa9 \xf0\x9f\x98\x80.pdf",
         QStringLiteral("/tmp/caf\u00e9 ") + QString::fromUtf8("\xf0\x9f\x98\x80") +
             QStringLiteral(".pdf")},
        {"latin-1 byte", "caf\xe9.pdf",
         QStringLiteral("caf") + QChar(0xDCE9) + QStringLiteral(".pdf")},
        {"truncated sequence", "a\xc3", QStringLiteral("a") + QChar(0xDCC3)},
        {"overlong slash", "\xc0\xaf", QString(QChar(0xDCC0)) + QChar(0xDCAF)},
        {"encoded surrogate", "\xed\xa0\x80",
         QString(QChar(0xDCED)) + QChar(0xDCA0) + QChar(0xDC80)},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80",
         QString(QChar(0xDCF4)) + QChar(0xDC90) + QChar(0xDC80) + QChar(0xDC80)},
        {"stray continuation", "x\x80y", QStringLiteral("x") + QChar(0xDC80) + QStringLiteral("y")},
    };
    for (const NativeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilePathCodec::fromNative(c.bytes), c.text);
        EXPECT_EQ(FilePathCodec::toNative(c.text), c.bytes);
        // The stored form is valid UTF-8 and comes back as the same text.
        const QByteArray stored = FilePathCodec::toStoredText(c.text);
        EXPECT_TRUE(QUtf8StringView(stored).isValidUtf8());
        EXPECT_EQ(FilePathCodec::fromStoredText(stored), c.text);
    }
}

TEST(FilePathCodecTest, TextsWithoutEscapedBytesKeepTheirUsualForms) {
    const QString paired = QString::fromUtf8("\xf0\x9f\x98\x80");  // a real surrogate pair
    for (const QString& text : {QStringLiteral("/a/b.pdf"), QStringLiteral("https://x.org/?q=%E9"),
                                QStringLiteral("caf\u00e9"), paired}) {
        EXPECT_FALSE(FilePathCodec::hasEscapedBytes(text));
        EXPECT_EQ(FilePathCodec::toNative(text), QFile::encodeName(text));
        EXPECT_EQ(FilePathCodec::toStoredText(text), text.toUtf8());
        EXPECT_EQ(FilePathCodec::displayText(text), text);
    }
    // A NUL that does not start an escaped byte stays a NUL.
    const QByteArray odd("a\0zz\0007f", 7);
    EXPECT_EQ(FilePathCodec::fromStoredText(odd), QString::fromUtf8(odd));
}

TEST(FilePathCodecTest, StoredAndShownForms) {
    const QString text = QStringLiteral("/d/caf") + QChar(0xDCE9) + QStringLiteral(".pdf");
    EXPECT_EQ(FilePathCodec::toStoredText(text), QByteArray("/d/caf\0e9.pdf", 13));
    EXPECT_EQ(FilePathCodec::displayText(text), QStringLiteral("/d/caf\ufffd.pdf"));
}

TEST(FilePathCodecTest, FileTestsAndOpeningUseTheNativeBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray native = QFile::encodeName(dir.path()) + "/caf\xe9.txt";
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "hello", 5), 5);
    ::close(fd);

    const QString path = FilePathCodec::fromNative(native);
    EXPECT_TRUE(FilePathCodec::exists(path));
    EXPECT_TRUE(FilePathCodec::isFile(path));
    EXPECT_FALSE(FilePathCodec::isDirectory(path));
    EXPECT_TRUE(FilePathCodec::isDirectory(dir.path()));
    EXPECT_FALSE(FilePathCodec::exists(FilePathCodec::displayText(path)));
    QFile file;
    ASSERT_TRUE(FilePathCodec::openForReading(file, path));
    EXPECT_EQ(file.readAll(), QByteArray("hello"));
}

}  // namespace
