#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include "core/storage/box_keys.h"
#include "features/bookmarks/data/datasources/bookmark_local_data_source_impl.h"
#include "features/pinned/data/datasources/pinned_local_data_source_impl.h"
#include "temp_box_store.h"
#include "test_documents.h"

namespace {

class BookmarkAndPinnedTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_store.isValid()); }

    QString fileIn(const QString& name) const { return m_store.path() + u'/' + name; }

    TempBoxStore m_store;
    std::shared_ptr<boxstore::Box> m_bookmarkBox = m_store.box(BoxNames::kBookmarks);
    std::shared_ptr<boxstore::Box> m_pinnedBox = m_store.box(BoxNames::kPinnedDocuments);
    BookmarkLocalDataSourceImpl m_bookmarks{m_bookmarkBox};
    PinnedLocalDataSourceImpl m_pinned{m_pinnedBox};
};

TEST_F(BookmarkAndPinnedTest, AWebLinkSurvivesInPinnedButIsDroppedFromBookmarks) {
    DocumentModel web =
        test_documents::document(QStringLiteral("https://example.com/files/a.pdf"), 0);
    m_bookmarks.addBookmark(BookmarkModel(web, test_documents::at(1)));
    m_pinned.addPinnedDocument(PinnedModel(web, test_documents::at(1)));

    EXPECT_TRUE(QCoro::waitFor(m_bookmarks.getBookmarks()).isEmpty());
    EXPECT_FALSE(m_bookmarks.isBookmarked(web.id));

    const QList<PinnedModel> pinned = QCoro::waitFor(m_pinned.getPinnedDocuments());
    ASSERT_EQ(pinned.size(), 1);
    EXPECT_EQ(pinned[0].document.path, web.path);
    EXPECT_TRUE(pinned[0].document.isPinned);
    EXPECT_TRUE(m_pinned.isPinned(web.id));
}

TEST_F(BookmarkAndPinnedTest, OnlyTheTwoWebSchemesEscapeTheFileCheck) {
    const QString paths[] = {
        QStringLiteral("http://example.com/a.pdf"), QStringLiteral("https://example.com/b.pdf"),
        QStringLiteral("ftp://example.com/c.pdf"), QStringLiteral("HTTPS://example.com/d.pdf"),
        QStringLiteral("/nowhere/e.pdf")};
    for (const QString& path : paths) {
        m_pinned.addPinnedDocument(
            PinnedModel(test_documents::document(path), test_documents::at(1)));
    }
    QStringList kept;
    for (const PinnedModel& model : QCoro::waitFor(m_pinned.getPinnedDocuments())) {
        kept << model.document.path;
    }
    kept.sort();
    EXPECT_EQ(kept, (QStringList{paths[0], paths[1]}));
    EXPECT_EQ(m_pinnedBox->length(), 2u);
}

TEST_F(BookmarkAndPinnedTest, ExistingFilesAreListedNewestFirstAndMissingOnesDeleted) {
    const DocumentModel older =
        test_documents::existingDocument(fileIn(QStringLiteral("older.pdf")));
    const DocumentModel newer =
        test_documents::existingDocument(fileIn(QStringLiteral("newer.pdf")));
    const DocumentModel gone = test_documents::document(fileIn(QStringLiteral("gone.pdf")));
    m_bookmarks.addBookmark(BookmarkModel(older, test_documents::at(1)));
    m_bookmarks.addBookmark(BookmarkModel(gone, test_documents::at(2)));
    m_bookmarks.addBookmark(BookmarkModel(newer, test_documents::at(3)));
    m_pinned.addPinnedDocument(PinnedModel(newer, test_documents::at(1)));
    m_pinned.addPinnedDocument(PinnedModel(gone, test_documents::at(2)));
    m_pinned.addPinnedDocument(PinnedModel(older, test_documents::at(3)));

    const QList<BookmarkModel> bookmarks = QCoro::waitFor(m_bookmarks.getBookmarks());
    ASSERT_EQ(bookmarks.size(), 2);
    EXPECT_EQ(bookmarks[0].document.id, newer.id);
    EXPECT_EQ(bookmarks[1].document.id, older.id);
    EXPECT_FALSE(bookmarks[0].document.isPinned);
    EXPECT_FALSE(m_bookmarks.isBookmarked(gone.id));

    const QList<PinnedModel> pinned = QCoro::waitFor(m_pinned.getPinnedDocuments());
    ASSERT_EQ(pinned.size(), 2);
    EXPECT_EQ(pinned[0].document.id, older.id);
    EXPECT_EQ(pinned[1].document.id, newer.id);
    EXPECT_FALSE(m_pinned.isPinned(gone.id));
}

TEST_F(BookmarkAndPinnedTest, UnreadableRecordsAreSkippedAndLeftInPlace) {
    const boxstore::Map broken{{"id", "/nowhere/x.pdf"}, {"path", "/nowhere/x.pdf"}};
    m_bookmarkBox->put("/nowhere/x.pdf", broken);
    m_pinnedBox->put("/nowhere/x.pdf", broken);
    EXPECT_TRUE(QCoro::waitFor(m_bookmarks.getBookmarks()).isEmpty());
    EXPECT_TRUE(QCoro::waitFor(m_pinned.getPinnedDocuments()).isEmpty());
    EXPECT_TRUE(m_bookmarks.isBookmarked(QStringLiteral("/nowhere/x.pdf")));
    EXPECT_TRUE(m_pinned.isPinned(QStringLiteral("/nowhere/x.pdf")));
}

TEST_F(BookmarkAndPinnedTest, RemoveAndClearActOnlyOnTheirOwnBox) {
    const DocumentModel a = test_documents::existingDocument(fileIn(QStringLiteral("a.pdf")));
    const DocumentModel b = test_documents::existingDocument(fileIn(QStringLiteral("b.pdf")));
    for (const DocumentModel& d : {a, b}) {
        m_bookmarks.addBookmark(BookmarkModel(d, test_documents::at(1)));
        m_pinned.addPinnedDocument(PinnedModel(d, test_documents::at(1)));
    }
    m_bookmarks.removeBookmark(a.id);
    m_pinned.removePinnedDocument(b.id);
    EXPECT_FALSE(m_bookmarks.isBookmarked(a.id));
    EXPECT_TRUE(m_bookmarks.isBookmarked(b.id));
    EXPECT_TRUE(m_pinned.isPinned(a.id));
    EXPECT_FALSE(m_pinned.isPinned(b.id));

    m_bookmarks.clearBookmarks();
    EXPECT_TRUE(m_bookmarkBox->isEmpty());
    EXPECT_EQ(m_pinnedBox->length(), 1u);
    m_pinned.clearPinnedDocuments();
    EXPECT_TRUE(m_pinnedBox->isEmpty());
}

}  // namespace
