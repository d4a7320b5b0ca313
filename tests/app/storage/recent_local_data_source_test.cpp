#include <gtest/gtest.h>

#include <stdexcept>

#include "core/storage/box_keys.h"
#include "features/recent/data/datasources/recent_local_data_source_impl.h"
#include "temp_box_store.h"
#include "test_documents.h"

namespace {

class RecentLocalDataSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_store.isValid()); }

    static QString pathOf(int i) {
        return QStringLiteral("/docs/file%1.pdf").arg(i, 2, 10, QLatin1Char('0'));
    }

    QStringList ids() const {
        QStringList result;
        for (const RecentDocumentModel& model : m_source.getRecentDocuments()) {
            result << model.document.id;
        }
        return result;
    }

    TempBoxStore m_store;
    std::shared_ptr<boxstore::Box> m_box = m_store.box(BoxNames::kRecentDocuments);
    RecentLocalDataSourceImpl m_source{m_box};
};

TEST_F(RecentLocalDataSourceTest, ListsNewestFirstWhateverTheKeyOrder) {
    m_source.addRecentDocument(
        RecentDocumentModel(test_documents::document(pathOf(1)), test_documents::at(30)));
    m_source.addRecentDocument(
        RecentDocumentModel(test_documents::document(pathOf(2)), test_documents::at(10)));
    m_source.addRecentDocument(
        RecentDocumentModel(test_documents::document(pathOf(3)), test_documents::at(20)));
    EXPECT_EQ(ids(), (QStringList{pathOf(1), pathOf(3), pathOf(2)}));
}

TEST_F(RecentLocalDataSourceTest, ReAddingReplacesTheRecordUnderTheSameKey) {
    const DocumentModel document = test_documents::document(pathOf(1));
    m_source.addRecentDocument(RecentDocumentModel(document, test_documents::at(1)));
    m_source.addRecentDocument(RecentDocumentModel(document, test_documents::at(99)));
    EXPECT_EQ(m_box->length(), 1u);
    const QList<RecentDocumentModel> recents = m_source.getRecentDocuments();
    ASSERT_EQ(recents.size(), 1);
    EXPECT_EQ(recents[0].lastOpenedAt, test_documents::at(99));
}

TEST_F(RecentLocalDataSourceTest, The51stAddDropsTheOldestOpenedWhateverItsKey) {
    // Opened times run against the key order; the oldest sits in the middle of the keys.
    for (int i = 0; i < 50; ++i) {
        const qint64 opened = i == 25 ? -1000 : 1000 - i;
        m_source.addRecentDocument(
            RecentDocumentModel(test_documents::document(pathOf(i)), test_documents::at(opened)));
    }
    ASSERT_EQ(m_box->length(), 50u);
    m_source.addRecentDocument(
        RecentDocumentModel(test_documents::document(pathOf(50)), test_documents::at(5000)));

    EXPECT_EQ(m_box->length(), 50u);
    EXPECT_FALSE(m_box->containsKey(BoxKeys::forDocumentId(pathOf(25))));
    const QStringList listed = ids();
    EXPECT_EQ(listed.size(), 50);
    EXPECT_EQ(listed.first(), pathOf(50));
    EXPECT_FALSE(listed.contains(pathOf(25)));
}

TEST_F(RecentLocalDataSourceTest, UnreadableRecordsNeitherCountNorGetTrimmed) {
    m_box->put("/docs/broken.pdf", boxstore::Map{{"id", "/docs/broken.pdf"}});
    for (int i = 0; i < 51; ++i) {
        m_source.addRecentDocument(
            RecentDocumentModel(test_documents::document(pathOf(i)), test_documents::at(i)));
    }
    EXPECT_EQ(m_box->length(), 51u);  // 50 readable + the broken one
    EXPECT_TRUE(m_box->containsKey("/docs/broken.pdf"));
    EXPECT_FALSE(m_box->containsKey(BoxKeys::forDocumentId(pathOf(0))));
    EXPECT_EQ(m_source.getRecentDocuments().size(), 50);
}

TEST_F(RecentLocalDataSourceTest, KeepsRecordsOfMissingFilesAndRemovesAndClears) {
    m_source.addRecentDocument(
        RecentDocumentModel(test_documents::document(pathOf(1)), test_documents::at(1)));
    m_source.addRecentDocument(
        RecentDocumentModel(test_documents::document(pathOf(2)), test_documents::at(2)));
    EXPECT_EQ(m_source.getRecentDocuments().size(), 2);  // no file check at this layer

    m_source.removeRecentDocument(pathOf(1));
    m_source.removeRecentDocument(QStringLiteral("/not/stored.pdf"));
    EXPECT_EQ(ids(), QStringList{pathOf(2)});

    m_source.clearRecentDocuments();
    EXPECT_TRUE(m_box->isEmpty());
}

TEST_F(RecentLocalDataSourceTest, AnInvalidOpenedTimeIsRefusedAndNothingIsStored) {
    EXPECT_THROW(m_source.addRecentDocument(
                     RecentDocumentModel(test_documents::document(pathOf(1)), QDateTime())),
                 std::invalid_argument);
    EXPECT_TRUE(m_box->isEmpty());
}

}  // namespace
