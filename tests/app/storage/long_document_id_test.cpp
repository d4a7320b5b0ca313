#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include <QCryptographicHash>

#include "core/storage/box_keys.h"
#include "features/bookmarks/data/datasources/bookmark_local_data_source_impl.h"
#include "features/reader/data/datasources/reader_local_data_source_impl.h"
#include "features/recent/data/datasources/recent_local_data_source_impl.h"
#include "temp_box_store.h"
#include "test_documents.h"

namespace {

TEST(BoxKeysTest, IdsUpTo255BytesAreTheirOwnKey) {
    const QString ascii(255, u'a');
    EXPECT_EQ(BoxKeys::forId(ascii), boxstore::Key(ascii.toStdString()));
    // 127 two-byte characters and one byte: 255 bytes though only 128 characters.
    const QString accented = QString(127, QChar(0x00E9)) + u'x';
    EXPECT_EQ(BoxKeys::forDocumentId(accented), boxstore::Key(accented.toUtf8().toStdString()));
    EXPECT_EQ(BoxKeys::forId(QString()), boxstore::Key(std::string()));
}

TEST(BoxKeysTest, LongerIdsBecomeDistinctStorableDigestKeys) {
    const QString longAscii(256, u'a');
    const QString longAccented = QString(128, QChar(0x00E9));  // 256 bytes
    const boxstore::Key a = BoxKeys::forId(longAscii);
    const boxstore::Key b = BoxKeys::forId(longAccented);
    for (const boxstore::Key& key : {a, b}) {
        ASSERT_TRUE(key.isText());
        EXPECT_EQ(key.text().size(), 72u);
        EXPECT_EQ(key.text().rfind("~sha256:", 0), 0u);
        EXPECT_TRUE(key.isStorable());
    }
    EXPECT_NE(a, b);
    const QByteArray hex =
        QCryptographicHash::hash(longAscii.toUtf8(), QCryptographicHash::Sha256).toHex();
    EXPECT_EQ(a.text(), "~sha256:" + hex.toStdString());
    EXPECT_EQ(BoxKeys::forId(longAscii), a);  // stable
}

// A path of about 600 UTF-8 bytes in nested folders, each name within the file system's limit.
QString longPath(const QString& root) {
    QString path = root;
    for (int i = 0; i < 4; ++i) {
        path += u'/' + QString(65, QChar(0x00E9)) + QString(20, QChar(char16_t(u'0' + i)));
    }
    return path + QStringLiteral("/report.pdf");
}

TEST(LongDocumentIdTest, RecordsOfLongIdsAreFoundAgainAfterAReopen) {
    TempBoxStore store;
    ASSERT_TRUE(store.isValid());
    const DocumentModel document = test_documents::existingDocument(longPath(store.path()));
    ASSERT_GT(document.id.toUtf8().size(), 600);
    ASSERT_TRUE(QFileInfo::exists(document.path));

    {
        BookmarkLocalDataSourceImpl bookmarks(store.box(BoxNames::kBookmarks));
        ReaderLocalDataSourceImpl reader(store.box(BoxNames::kReaderState));
        RecentLocalDataSourceImpl recent(store.box(BoxNames::kRecentDocuments));
        bookmarks.addBookmark(BookmarkModel(document, test_documents::at(1)));
        reader.saveLastReadPage(document.id, 37);
        recent.addRecentDocument(RecentDocumentModel(document, test_documents::at(2)));
    }
    store.reopen();

    BookmarkLocalDataSourceImpl bookmarks(store.box(BoxNames::kBookmarks));
    ReaderLocalDataSourceImpl reader(store.box(BoxNames::kReaderState));
    RecentLocalDataSourceImpl recent(store.box(BoxNames::kRecentDocuments));

    EXPECT_TRUE(bookmarks.isBookmarked(document.id));
    const QList<BookmarkModel> found = QCoro::waitFor(bookmarks.getBookmarks());
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].document, document);  // the record keeps the full id
    EXPECT_EQ(reader.getLastReadPage(document.id), 37);
    const QList<RecentDocumentModel> recents = recent.getRecentDocuments();
    ASSERT_EQ(recents.size(), 1);
    EXPECT_EQ(recents[0].document.id, document.id);

    // The stored key is the digest, not a truncation of the path.
    EXPECT_EQ(store.box(BoxNames::kBookmarks)->keys(),
              std::vector<boxstore::Key>{BoxKeys::forDocumentId(document.id)});

    // Removal by id reaches the same key.
    bookmarks.removeBookmark(document.id);
    recent.removeRecentDocument(document.id);
    EXPECT_FALSE(bookmarks.isBookmarked(document.id));
    EXPECT_TRUE(recent.getRecentDocuments().isEmpty());
}

}  // namespace
