#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include "core/services/library_content_index_service.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void writePdf(const QString& path, const QStringList& pages) {
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) writer.newPage();
        painter.drawText(QRect(200, 200, 8000, 4000), Qt::TextWordWrap, pages.at(i));
    }
}

DocumentEntity entity(const QString& path) {
    const QFileInfo info(path);
    DocumentEntity document;
    document.id = info.absoluteFilePath();
    document.path = info.absoluteFilePath();
    document.name = info.fileName();
    document.extension = info.suffix().toLower();
    document.type = documentTypeForExtension(document.extension);
    document.size = info.size();
    document.modified = info.lastModified();
    return document;
}

QList<DocumentEntity> entities(const QStringList& paths) {
    QList<DocumentEntity> out;
    for (const QString& path : paths) out.append(entity(path));
    return out;
}

// Waits for the pass over `total` documents to end.
bool builtAll(LibraryContentSearch& index, int total) {
    return QTest::qWaitFor(
        [&] {
            const ContentIndexProgress p = index.progress();
            return !p.building && p.total == total && p.indexed == total;
        },
        20000);
}

QList<ContentSearchHit> find(LibraryContentSearch& index, const QString& query) {
    return QCoro::waitFor(index.search(query, 20));
}

class LibraryContentIndexServiceTest : public ::testing::Test {
protected:
    QTemporaryDir library;
    QTemporaryDir data;
    QString indexPath() const { return data.filePath(QStringLiteral("content-index.sqlite")); }
    QString file(const char* name) const { return library.filePath(QLatin1String(name)); }

    void SetUp() override {
        writeFile(file("fruit.csv"), "Name,Kind\napple,Früchte\n");
        writePdf(file("notes.pdf"), {QStringLiteral("first page"), QStringLiteral("second page with kiwi")});
        QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/docx/table.docx"), file("table.docx"));
        writeFile(file("readme.txt"), "kiwi apple");  // not a format of the index
    }
};

TEST_F(LibraryContentIndexServiceTest, BuildsFollowsChangesAndFindsWithLocations) {
    LibraryContentIndexService index(indexPath());
    QSignalSpy progress(&index, &LibraryContentSearch::progressChanged);
    QSignalSpy changed(&index, &LibraryContentSearch::indexChanged);
    index.updateLibrary(entities({file("fruit.csv"), file("notes.pdf"), file("table.docx"), file("readme.txt")}));
    ASSERT_TRUE(builtAll(index, 3));
    EXPECT_GE(progress.size(), 2);
    EXPECT_GE(changed.size(), 1);
    EXPECT_GT(index.sizeOnDisk(), 0);

    const QList<ContentSearchHit> kiwi = find(index, QStringLiteral("KIWI"));
    ASSERT_EQ(kiwi.size(), 1);
    EXPECT_EQ(kiwi[0].document.path, file("notes.pdf"));
    EXPECT_EQ(kiwi[0].first, (ContentLocation{1, -1, -1, -1, -1}));
    ASSERT_FALSE(kiwi[0].snippets.isEmpty());
    const ContentSnippet& snippet = kiwi[0].snippets.first();
    ASSERT_EQ(snippet.marks.size(), 1);
    EXPECT_EQ(snippet.text.mid(snippet.marks[0].first, snippet.marks[0].second), QStringLiteral("kiwi"));

    const QList<ContentSearchHit> fruit = find(index, QStringLiteral("fruchte"));
    ASSERT_EQ(fruit.size(), 1);
    EXPECT_EQ(fruit[0].first, (ContentLocation{-1, -1, 0, 1, 1}));
    EXPECT_TRUE(find(index, QStringLiteral("apple kiwi")).isEmpty());  // no document holds both

    // A changed file is read again.
    QTest::qWait(20);
    writeFile(file("fruit.csv"), "Name,Kind\ncherry,stone fruit\n");
    {
        QFile touched(file("fruit.csv"));
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    }
    changed.clear();
    index.updateLibrary(entities({file("fruit.csv"), file("notes.pdf"), file("table.docx")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(index, QStringLiteral("cherry")).size() == 1; }, 20000));
    ASSERT_TRUE(builtAll(index, 3));
    EXPECT_TRUE(find(index, QStringLiteral("apple")).isEmpty());
    EXPECT_GE(changed.size(), 1);

    // A removed file is dropped.
    index.updateLibrary(entities({file("fruit.csv"), file("table.docx")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(index, QStringLiteral("kiwi")).isEmpty(); }, 20000));
    ASSERT_TRUE(builtAll(index, 2));
}

TEST_F(LibraryContentIndexServiceTest, ARestartGoesOnFromTheIndexOnDisk) {
    const QStringList paths{file("fruit.csv"), file("notes.pdf"), file("table.docx")};
    {
        LibraryContentIndexService index(indexPath());
        index.updateLibrary(entities(paths));
        ASSERT_TRUE(builtAll(index, 3));
    }
    LibraryContentIndexService index(indexPath());
    // Searchable before the first scan of this run.
    const QList<ContentSearchHit> kiwi = find(index, QStringLiteral("kiwi"));
    ASSERT_EQ(kiwi.size(), 1);
    EXPECT_EQ(kiwi[0].document.path, file("notes.pdf"));
    EXPECT_EQ(kiwi[0].document.type, DocumentType::pdf);

    QSignalSpy progress(&index, &LibraryContentSearch::progressChanged);
    index.updateLibrary(entities(paths));
    ASSERT_TRUE(progress.wait(10000));
    // Nothing to read again: the first report already has every document.
    const auto first = progress.first().first().value<ContentIndexProgress>();
    EXPECT_EQ(first, (ContentIndexProgress{3, 3, false}));
}

TEST_F(LibraryContentIndexServiceTest, WaitsWhileTheForegroundIsBusyAndClearStartsEmpty) {
    LibraryContentIndexService index(indexPath());
    index.setForegroundBusy(true);
    index.updateLibrary(entities({file("fruit.csv"), file("notes.pdf")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return index.progress().building; }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(index.progress().indexed, 0);
    EXPECT_TRUE(find(index, QStringLiteral("kiwi")).isEmpty());
    index.setForegroundBusy(false);
    ASSERT_TRUE(builtAll(index, 2));
    EXPECT_EQ(find(index, QStringLiteral("kiwi")).size(), 1);

    QSignalSpy changed(&index, &LibraryContentSearch::indexChanged);
    QCoro::waitFor(index.clear());
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(index.sizeOnDisk(), 0);
    EXPECT_EQ(index.progress(), ContentIndexProgress{});
    EXPECT_TRUE(find(index, QStringLiteral("kiwi")).isEmpty());
    index.updateLibrary(entities({file("notes.pdf")}));
    ASSERT_TRUE(builtAll(index, 1));
    EXPECT_EQ(find(index, QStringLiteral("kiwi")).size(), 1);
}

TEST_F(LibraryContentIndexServiceTest, ADamagedIndexFileIsRebuilt) {
    writeFile(indexPath(), QByteArray(4096, 'x'));
    LibraryContentIndexService index(indexPath());
    index.updateLibrary(entities({file("notes.pdf")}));
    ASSERT_TRUE(builtAll(index, 1));
    EXPECT_EQ(find(index, QStringLiteral("\"second page\" NEAR(kiwi)")).size(), 0);
    EXPECT_EQ(find(index, QStringLiteral("\"second page\" kiwi")).size(), 1);
}

}  // namespace
