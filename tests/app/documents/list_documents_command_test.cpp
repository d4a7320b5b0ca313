#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/documents/document_test_support.h"
#include "features/documents/presentation/list_documents_command.h"

using namespace document_tests;

namespace {

TEST(ListDocumentsCommandTest, PrintsOneTabSeparatedLinePerDocumentNewestFirst) {
    QTemporaryDir dir;
    writeFile(dir.path() + QStringLiteral("/Documents/old.docx"), "12345", 1'600'000'000);
    writeFile(dir.path() + QStringLiteral("/Downloads/new.pdf"), "%PDF-1.4\n", 1'700'000'000);
    writeFile(dir.path() + QStringLiteral("/Downloads/tab\there.csv"), "a,b\n", 1'650'000'000);
    writeFile(dir.path() + QStringLiteral("/Downloads/skip.txt"));
    AppFolders folders;
    folders.documents = dir.path() + QStringLiteral("/Documents");
    folders.downloads = dir.path() + QStringLiteral("/Downloads");
    folders.support = dir.path() + QStringLiteral("/Missing");

    const auto [status, text] = listDocumentsOutput(folders);
    EXPECT_EQ(status, 0);

    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 4) << text.toStdString();
    EXPECT_TRUE(lines[3].isEmpty());
    const QList<QByteArray> first = lines[0].split('\t');
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[0], QFile::encodeName(dir.path() + QStringLiteral("/Downloads/new.pdf")));
    EXPECT_EQ(first[1], "pdf");
    EXPECT_EQ(first[2], "9");
    const QDateTime modified = QDateTime::fromString(QString::fromUtf8(first[3]), Qt::ISODate);
    EXPECT_EQ(modified.toSecsSinceEpoch(), 1'700'000'000);
    EXPECT_TRUE(first[3].endsWith('Z') || first[3].contains('+') || first[3].count('-') == 3)
        << "an offset is given: " << first[3].toStdString();

    EXPECT_TRUE(lines[1].startsWith(QFile::encodeName(dir.path() + "/Downloads/tab\\there.csv\t")));
    EXPECT_EQ(lines[1].split('\t')[1], "excel");
    EXPECT_EQ(lines[2].split('\t').mid(1, 2), (QList<QByteArray>{"word", "5"}));
}

}  // namespace
