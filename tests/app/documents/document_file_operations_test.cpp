#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTemporaryDir>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <sys/stat.h>

#include "app/documents/document_test_support.h"
#include "app/storage/temp_box_store.h"
#include "core/storage/box_keys.h"
#include "features/bookmarks/data/bookmark_document_collection.h"
#include "features/bookmarks/data/datasources/bookmark_local_data_source_impl.h"
#include "features/documents/data/datasources/document_local_data_source_impl.h"
#include "features/documents/data/repositories/document_repository_impl.h"
#include "features/documents/domain/errors/document_exception.h"
#include "features/pinned/data/datasources/pinned_local_data_source_impl.h"
#include "features/pinned/data/pinned_document_collection.h"
#include "features/recent/data/datasources/recent_local_data_source_impl.h"
#include "features/recent/data/recent_document_collection.h"

using namespace document_tests;

namespace {

QDateTime at(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(1'650'000'000'000LL + ms);
}

template <typename T>
QString failureOf(QCoro::Task<T> task) {
    try {
        awaitTask(std::move(task));
    } catch (const DocumentException& error) {
        return error.message();
    }
    return QStringLiteral("(no failure)");
}

class DocumentFileOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_store.isValid());
    }

    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }
    // A document on disk, as a scan lists it.
    DocumentEntity document(const QString& name, const QByteArray& bytes = "%PDF-1.4\n") {
        const QString file = writeFile(path(name), bytes, 1'600'000'000);
        return DocumentModel::fromFile(file, name, bytes.size(),
                                       QDateTime::fromSecsSinceEpoch(1'600'000'000));
    }
    void remember(const DocumentEntity& doc) {
        m_recents->addRecentDocument(RecentDocumentModel(doc, at(1)));
        m_bookmarks->addBookmark(BookmarkModel(doc, at(2)));
        m_pinned->addPinnedDocument(PinnedModel(doc, at(3)));
    }

    // Everything an operation could change: the folder's files and sizes, and the three boxes.
    struct Snapshot {
        QStringList files;
        std::vector<std::pair<boxstore::Key, boxstore::Value>> recent, bookmarks, pinned;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        Snapshot s;
        QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            s.files.append(it.filePath() + u' ' + QString::number(it.fileInfo().size()));
        }
        s.files.sort();
        s.recent = m_recentBox->toMap();
        s.bookmarks = m_bookmarkBox->toMap();
        s.pinned = m_pinnedBox->toMap();
        return s;
    }

    QTemporaryDir m_dir;
    TempBoxStore m_store;
    std::shared_ptr<boxstore::Box> m_recentBox = m_store.box(BoxNames::kRecentDocuments);
    std::shared_ptr<boxstore::Box> m_bookmarkBox = m_store.box(BoxNames::kBookmarks);
    std::shared_ptr<boxstore::Box> m_pinnedBox = m_store.box(BoxNames::kPinnedDocuments);
    std::shared_ptr<RecentLocalDataSource> m_recents =
        std::make_shared<RecentLocalDataSourceImpl>(m_recentBox);
    std::shared_ptr<BookmarkLocalDataSource> m_bookmarks =
        std::make_shared<BookmarkLocalDataSourceImpl>(m_bookmarkBox);
    std::shared_ptr<PinnedLocalDataSource> m_pinned =
        std::make_shared<PinnedLocalDataSourceImpl>(m_pinnedBox);
    DocumentRepositoryImpl m_repository{
        std::make_shared<DocumentLocalDataSourceImpl>(std::make_shared<DocumentScannerService>(),
                                                      [] { return AppFolders(); }),
        {std::make_shared<RecentDocumentCollection>(m_recents),
         std::make_shared<BookmarkDocumentCollection>(m_bookmarks),
         std::make_shared<PinnedDocumentCollection>(m_pinned)}};
};

struct NameCase {
    QString name;
    const char* code;
};

TEST_F(DocumentFileOperationsTest, BadNamesAreRefusedWithTheirCodeAndChangeNothing) {
    const DocumentEntity report = document(QStringLiteral("report.pdf"));
    remember(report);
    const NameCase cases[] = {
        {QString(), "EMPTY_NAME"},
        {QStringLiteral("   \t "), "EMPTY_NAME"},
        {QStringLiteral("ends/"), "INVALID_CHARS"},
        {QStringLiteral("a\\b"), "INVALID_CHARS"},
        {QStringLiteral("a:b"), "INVALID_CHARS"},
        {QStringLiteral("a*b"), "INVALID_CHARS"},
        {QStringLiteral("a?b"), "INVALID_CHARS"},
        {QStringLiteral("a\"b"), "INVALID_CHARS"},
        {QStringLiteral("a<b"), "INVALID_CHARS"},
        {QStringLiteral("a>b"), "INVALID_CHARS"},
        {QStringLiteral("a|b"), "INVALID_CHARS"},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), "INVALID_CHARS"},
    };
    const Snapshot before = snapshot();
    for (const NameCase& c : cases) {
        EXPECT_EQ(failureOf(m_repository.renameDocument(report, c.name)), c.code);
        EXPECT_EQ(failureOf(m_repository.saveAsCopy(report, c.name)), c.code);
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DocumentFileOperationsTest, MissingFilesAndTakenNamesAreRefusedAfterTheNameChecks) {
    const DocumentEntity report = document(QStringLiteral("report.pdf"));
    document(QStringLiteral("taken.pdf"));
    DocumentEntity gone = report;
    gone.id = gone.path = path(QStringLiteral("gone.pdf"));
    remember(report);
    remember(gone);
    const Snapshot before = snapshot();

    EXPECT_EQ(failureOf(m_repository.renameDocument(gone, QStringLiteral("x"))), "FILE_NOT_FOUND");
    EXPECT_EQ(failureOf(m_repository.saveAsCopy(gone, QStringLiteral("x"))), "FILE_NOT_FOUND");
    EXPECT_EQ(failureOf(m_repository.renameDocument(gone, QStringLiteral(" "))), "EMPTY_NAME");
    EXPECT_EQ(failureOf(m_repository.renameDocument(report, QStringLiteral("taken"))),
              "DUPLICATE_NAME");
    EXPECT_EQ(failureOf(m_repository.saveAsCopy(report, QStringLiteral("taken.pdf"))),
              "DUPLICATE_NAME");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DocumentFileOperationsTest, SaveAsCopyUnderItsOwnNameIsADuplicate) {
    const DocumentEntity report = document(QStringLiteral("report.pdf"));
    const Snapshot before = snapshot();
    EXPECT_EQ(failureOf(m_repository.saveAsCopy(report, QStringLiteral("report"))),
              "DUPLICATE_NAME");
    EXPECT_EQ(snapshot(), before);
}

struct FinalNameCase {
    const char* typed;
    const char* finalName;
};

TEST_F(DocumentFileOperationsTest, TheExtensionIsAddedUnlessTypedInAnyCase) {
    const FinalNameCase cases[] = {
        {"Summary", "Summary.pdf"},         {"Summary.PDF", "Summary.PDF"},
        {"report.docx", "report.docx.pdf"}, {"  padded  ", "padded.pdf"},
        {"two.dots.pdf", "two.dots.pdf"},
    };
    for (const FinalNameCase& c : cases) {
        const DocumentEntity source = document(QStringLiteral("source.pdf"));
        const DocumentEntity renamed =
            awaitTask(m_repository.renameDocument(source, QString::fromUtf8(c.typed)));
        EXPECT_EQ(renamed.name, QString::fromUtf8(c.finalName));
        EXPECT_EQ(renamed.path, path(QString::fromUtf8(c.finalName)));
        EXPECT_TRUE(QFileInfo::exists(renamed.path));
        EXPECT_FALSE(QFileInfo::exists(source.path));
        QFile::remove(renamed.path);
    }
    // A document without an extension gets none.
    const DocumentEntity plain = document(QStringLiteral("README"));
    EXPECT_EQ(awaitTask(m_repository.renameDocument(plain, QStringLiteral("NOTES"))).name,
              QStringLiteral("NOTES"));
}

TEST_F(DocumentFileOperationsTest, RenamingToTheSameNameChangesNothing) {
    const DocumentEntity report = document(QStringLiteral("report.pdf"));
    remember(report);
    const Snapshot before = snapshot();
    EXPECT_EQ(awaitTask(m_repository.renameDocument(report, QStringLiteral("report"))), report);
    EXPECT_EQ(awaitTask(m_repository.renameDocument(report, QStringLiteral("report.pdf"))), report);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DocumentFileOperationsTest, RenameMovesEveryCollectionRecordKeepingItsTime) {
    DocumentEntity report = document(QStringLiteral("report.pdf"), "0123456789");
    report.size = 0;  // the new record takes the file's size
    remember(report);
    DocumentEntity other = document(QStringLiteral("other.pdf"));
    m_bookmarks->addBookmark(BookmarkModel(other, at(50)));

    const DocumentEntity renamed =
        awaitTask(m_repository.renameDocument(report, QStringLiteral("Summary")));
    EXPECT_EQ(renamed.id, path(QStringLiteral("Summary.pdf")));
    EXPECT_EQ(renamed.path, renamed.id);
    EXPECT_EQ(renamed.type, DocumentType::pdf);
    EXPECT_EQ(renamed.size, 10);
    EXPECT_EQ(renamed.modified.toSecsSinceEpoch(), 1'600'000'000);
    EXPECT_FALSE(renamed.isPinned);

    const QList<RecentDocumentModel> recents = m_recents->getRecentDocuments();
    ASSERT_EQ(recents.size(), 1);
    EXPECT_EQ(recents[0].document.id, renamed.id);
    EXPECT_EQ(recents[0].lastOpenedAt, at(1));
    const QList<BookmarkModel> bookmarks = QCoro::waitFor(m_bookmarks->getBookmarks());
    ASSERT_EQ(bookmarks.size(), 2);
    EXPECT_EQ(bookmarks[1].document.id, renamed.id);
    EXPECT_EQ(bookmarks[1].bookmarkedAt, at(2));
    const QList<PinnedModel> pinned = QCoro::waitFor(m_pinned->getPinnedDocuments());
    ASSERT_EQ(pinned.size(), 1);
    EXPECT_EQ(pinned[0].document.id, renamed.id);
    EXPECT_EQ(pinned[0].pinnedAt, at(3));
    EXPECT_FALSE(m_recentBox->containsKey(BoxKeys::forDocumentId(report.id)));
    EXPECT_FALSE(m_bookmarkBox->containsKey(BoxKeys::forDocumentId(report.id)));
    EXPECT_FALSE(m_pinnedBox->containsKey(BoxKeys::forDocumentId(report.id)));
}

// A collection whose every step fails at the point given.
class BrokenCollection : public DocumentCollection {
public:
    enum class Fails { beforeRename, afterRename, forget };
    explicit BrokenCollection(Fails fails) : m_fails(fails) {}

    QString name() const override { return QStringLiteral("broken"); }
    RenameStep prepareRename(const OldKeys&) override {
        if (m_fails == Fails::beforeRename) {
            throw std::runtime_error("store closed");
        }
        return [fails = m_fails](const DocumentEntity&) {
            if (fails == Fails::afterRename) {
                throw std::runtime_error("store closed");
            }
        };
    }
    void forget(const QStringList&) override {
        if (m_fails == Fails::forget) {
            throw 42;  // not even an exception type
        }
    }

private:
    Fails m_fails;
};

TEST_F(DocumentFileOperationsTest, ACollectionThatFailsLeavesTheOthersInStep) {
    for (const auto fails : {BrokenCollection::Fails::beforeRename,
                             BrokenCollection::Fails::afterRename,
                             BrokenCollection::Fails::forget}) {
        // The broken one first, so the others run after its failure.
        DocumentRepositoryImpl repository(
            std::make_shared<DocumentLocalDataSourceImpl>(
                std::make_shared<DocumentScannerService>(), [] { return AppFolders(); }),
            {std::make_shared<BrokenCollection>(fails),
             std::make_shared<RecentDocumentCollection>(m_recents),
             std::make_shared<BookmarkDocumentCollection>(m_bookmarks),
             std::make_shared<PinnedDocumentCollection>(m_pinned)});
        const DocumentEntity report = document(QStringLiteral("report.pdf"));
        remember(report);

        const DocumentEntity renamed =
            awaitTask(repository.renameDocument(report, QStringLiteral("Summary")));
        EXPECT_TRUE(QFileInfo::exists(renamed.path));
        ASSERT_EQ(m_recents->getRecentDocuments().size(), 1);
        EXPECT_EQ(m_recents->getRecentDocuments()[0].document.id, renamed.id);
        EXPECT_TRUE(m_bookmarks->isBookmarked(renamed.id));
        EXPECT_TRUE(m_pinned->isPinned(renamed.id));
        EXPECT_FALSE(m_pinned->isPinned(report.id));

        awaitTask(repository.deleteDocument(renamed));
        EXPECT_FALSE(QFileInfo::exists(renamed.path));
        EXPECT_EQ(m_recentBox->length(), 0u);
        EXPECT_EQ(m_bookmarkBox->length(), 0u);
        EXPECT_EQ(m_pinnedBox->length(), 0u);
    }
}

TEST_F(DocumentFileOperationsTest, ADocumentKnownByItsFileAddressIsResolved) {
    const QString file = writeFile(path(QStringLiteral("My Doc.pdf")));
    DocumentEntity addressed =
        DocumentModel::fromFile(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded),
                                QStringLiteral("My Doc.pdf"), 9, at(0));
    ASSERT_TRUE(addressed.path.contains(QStringLiteral("%20")));
    m_pinned->addPinnedDocument(PinnedModel(addressed, at(7)));
    m_recents->addRecentDocument(RecentDocumentModel(addressed, at(8)));

    const DocumentEntity renamed =
        awaitTask(m_repository.renameDocument(addressed, QStringLiteral("Renamed")));
    EXPECT_EQ(renamed.path, path(QStringLiteral("Renamed.pdf")));
    EXPECT_FALSE(QFileInfo::exists(file));
    const QList<RecentDocumentModel> recents = m_recents->getRecentDocuments();
    ASSERT_EQ(recents.size(), 1);
    EXPECT_EQ(recents[0].document.path, renamed.path);
    EXPECT_EQ(recents[0].lastOpenedAt, at(8));
    ASSERT_EQ(m_pinnedBox->length(), 1u);
    EXPECT_TRUE(m_pinned->isPinned(renamed.id));
}

TEST_F(DocumentFileOperationsTest, DeleteRemovesTheFileAndEveryRecordEvenWhenTheFileIsGone) {
    const DocumentEntity report = document(QStringLiteral("report.pdf"));
    const DocumentEntity kept = document(QStringLiteral("kept.pdf"));
    remember(report);
    remember(kept);
    awaitTask(m_repository.deleteDocument(report));
    EXPECT_FALSE(QFileInfo::exists(report.path));
    EXPECT_EQ(m_recentBox->length(), 1u);
    EXPECT_EQ(m_bookmarkBox->length(), 1u);
    EXPECT_EQ(m_pinnedBox->length(), 1u);

    ASSERT_TRUE(QFile::remove(kept.path));  // deleted outside the application
    awaitTask(m_repository.deleteDocument(kept));
    EXPECT_TRUE(m_recentBox->isEmpty());
    EXPECT_TRUE(m_bookmarkBox->isEmpty());
    EXPECT_TRUE(m_pinnedBox->isEmpty());
}

TEST_F(DocumentFileOperationsTest, AFailedDeleteReportsItAndChangesNothing) {
    // No user, root included, may unlink a file of the process file system.
    const DocumentEntity system = DocumentModel::fromFile(QStringLiteral("/proc/self/status"),
                                                          QStringLiteral("status"), 1, at(0));
    remember(system);
    const DocumentEntity report = document(QStringLiteral("locked/report.pdf"));
    remember(report);
    const Snapshot before = snapshot();

    EXPECT_TRUE(failureOf(m_repository.deleteDocument(system)).startsWith("DELETE_FAILED: "));
    EXPECT_EQ(snapshot(), before);

    ASSERT_EQ(::chmod(QFile::encodeName(path("locked")).constData(), 0555), 0);
    const QString failure = failureOf(m_repository.deleteDocument(report));
    ::chmod(QFile::encodeName(path("locked")).constData(), 0755);
    if (runningAsRoot()) {
        GTEST_SKIP() << "root deletes in a read-only folder";
    }
    EXPECT_TRUE(failure.startsWith("DELETE_FAILED: ")) << failure.toStdString();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DocumentFileOperationsTest, SaveAsCopyMakesANewRecordAndLeavesTheCollections) {
    const DocumentEntity report = document(QStringLiteral("report.pdf"), "copied bytes");
    remember(report);
    const auto boxesBefore =
        std::tuple(m_recentBox->toMap(), m_bookmarkBox->toMap(), m_pinnedBox->toMap());

    const DocumentEntity copy =
        awaitTask(m_repository.saveAsCopy(report, QStringLiteral("report_copy")));
    EXPECT_EQ(copy.path, path(QStringLiteral("report_copy.pdf")));
    EXPECT_EQ(copy.id, copy.path);
    EXPECT_EQ(copy.name, QStringLiteral("report_copy.pdf"));
    EXPECT_EQ(copy.type, DocumentType::pdf);
    EXPECT_EQ(copy.size, 12);
    QFile copied(copy.path);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("copied bytes"));
    EXPECT_TRUE(QFileInfo::exists(report.path));
    EXPECT_EQ(std::tuple(m_recentBox->toMap(), m_bookmarkBox->toMap(), m_pinnedBox->toMap()),
              boxesBefore);

    EXPECT_EQ(failureOf(m_repository.saveAsCopy(report, QStringLiteral("report_copy"))),
              "DUPLICATE_NAME");
}

class FailingSource : public DocumentLocalDataSource {
public:
    QCoro::Task<QList<DocumentModel>> scanDocuments() override {
        throw std::runtime_error("worker lost");
        co_return {};
    }
};

TEST(DocumentRepositoryScanTest, AFailedScanCarriesTheScanCode) {
    DocumentRepositoryImpl repository(std::make_shared<FailingSource>(), {});
    EXPECT_EQ(failureOf(repository.scanDocuments()),
              QStringLiteral("Failed to scan documents: worker lost"));
}

}  // namespace
