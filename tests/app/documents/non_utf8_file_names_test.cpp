// Files whose names are not UTF-8 (a Latin-1 "é" is the single byte 0xE9) must be listed, opened,
// renamed, copied, deleted, described and remembered like any other.
#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/documents/document_test_support.h"
#include "app/storage/temp_box_store.h"
#include "core/storage/box_keys.h"
#include "core/utils/file_path_codec.h"
#include "features/bookmarks/data/bookmark_document_collection.h"
#include "features/bookmarks/data/datasources/bookmark_local_data_source_impl.h"
#include "features/documents/data/datasources/document_local_data_source_impl.h"
#include "features/documents/data/repositories/document_repository_impl.h"
#include "features/documents/presentation/list_documents_command.h"
#include "features/file_info/data/repositories/file_info_repository_impl.h"
#include "features/pinned/data/datasources/pinned_local_data_source_impl.h"
#include "features/pinned/data/pinned_document_collection.h"
#include "features/reader/pdf/engine/pdf_document.h"
#include "features/recent/data/datasources/recent_local_data_source_impl.h"
#include "features/recent/data/recent_document_collection.h"
#include "features/recent/data/repositories/recent_repository_impl.h"

using namespace document_tests;

namespace {

bool nativeExists(const QByteArray& path) {
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0;
}

QByteArray readNative(const QByteArray& path) {
    QFile file;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        return {};
    }
    return file.readAll();
}

class NonUtf8FileNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_store.isValid());
        // The folder's name is not UTF-8 either, so every part of the path is tested.
        m_folder = QFile::encodeName(m_dir.path()) + "/Docs \xfc";
        ASSERT_EQ(::mkdir(m_folder.constData(), 0755), 0);
        m_native = m_folder + "/caf\xe9.pdf";
        QFile fixture(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/pdf/text.pdf"));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        m_bytes = fixture.readAll();
        const int fd = ::open(m_native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, m_bytes.constData(), static_cast<size_t>(m_bytes.size())),
                  m_bytes.size());
        ::close(fd);
    }

    QString folder() const { return FilePathCodec::fromNative(m_folder); }

    DocumentEntity scannedDocument() {
        const QList<DocumentModel> found =
            DocumentScannerService::scanDirectoriesBlocking({folder()});
        EXPECT_EQ(found.size(), 1);
        return found.value(0);
    }

    QTemporaryDir m_dir;
    TempBoxStore m_store;
    QByteArray m_folder;
    QByteArray m_native;
    QByteArray m_bytes;
};

TEST_F(NonUtf8FileNamesTest, AListedFileKeepsItsBytesOpensAndIsDescribed) {
    const DocumentEntity document = scannedDocument();
    EXPECT_EQ(FilePathCodec::toNative(document.path), m_native);
    EXPECT_EQ(document.id, document.path);
    EXPECT_EQ(document.name, QStringLiteral("caf\ufffd.pdf")) << "shown with a replacement mark";
    EXPECT_EQ(document.size, m_bytes.size());

    const PdfDocument::OpenResult opened = PdfDocument::open(document.path);
    EXPECT_EQ(opened.status, PdfDocument::OpenStatus::ok) << opened.errorText.toStdString();
    ASSERT_NE(opened.document, nullptr);
    EXPECT_GT(opened.document->pageCount(), 0);

    const FileInfoEntity info = FileInfoRepositoryImpl().getFileInfo(document);
    EXPECT_FALSE(info.isWebDocument);
    EXPECT_EQ(info.size, m_bytes.size());
    EXPECT_TRUE(info.created.has_value()) << "the file's own dates were read";
}

TEST_F(NonUtf8FileNamesTest, RenameCopyAndDeleteWorkOnTheRealFile) {
    const auto recentBox = m_store.box(BoxNames::kRecentDocuments);
    auto recents = std::make_shared<RecentLocalDataSourceImpl>(recentBox);
    DocumentRepositoryImpl repository(
        std::make_shared<DocumentLocalDataSourceImpl>(std::make_shared<DocumentScannerService>(),
                                                      [] { return AppFolders(); }),
        {std::make_shared<RecentDocumentCollection>(recents),
         std::make_shared<BookmarkDocumentCollection>(
             std::make_shared<BookmarkLocalDataSourceImpl>(m_store.box(BoxNames::kBookmarks))),
         std::make_shared<PinnedDocumentCollection>(
             std::make_shared<PinnedLocalDataSourceImpl>(m_store.box(BoxNames::kPinnedDocuments)))});
    const DocumentEntity document = scannedDocument();
    recents->addRecentDocument(RecentDocumentModel(document, QDateTime::currentDateTime()));

    const DocumentEntity copy = awaitTask(repository.saveAsCopy(document, QStringLiteral("copy")));
    EXPECT_EQ(FilePathCodec::toNative(copy.path), m_folder + "/copy.pdf");
    EXPECT_EQ(readNative(m_folder + "/copy.pdf"), m_bytes);

    const DocumentEntity renamed =
        awaitTask(repository.renameDocument(document, QStringLiteral("renamed")));
    EXPECT_EQ(FilePathCodec::toNative(renamed.path), m_folder + "/renamed.pdf");
    EXPECT_FALSE(nativeExists(m_native));
    EXPECT_EQ(readNative(m_folder + "/renamed.pdf"), m_bytes);
    EXPECT_FALSE(recentBox->containsKey(BoxKeys::forDocumentId(document.id)));
    EXPECT_TRUE(recentBox->containsKey(BoxKeys::forDocumentId(renamed.id)));

    awaitTask(repository.deleteDocument(renamed));
    EXPECT_FALSE(nativeExists(m_folder + "/renamed.pdf"));
    EXPECT_TRUE(nativeExists(m_folder + "/copy.pdf"));
}

TEST_F(NonUtf8FileNamesTest, ARecentEntrySurvivesAReopenOfTheStore) {
    const DocumentEntity document = scannedDocument();
    RecentLocalDataSourceImpl(m_store.box(BoxNames::kRecentDocuments))
        .addRecentDocument(RecentDocumentModel(document, QDateTime::currentDateTime()));
    m_store.reopen();

    auto recents =
        std::make_shared<RecentLocalDataSourceImpl>(m_store.box(BoxNames::kRecentDocuments));
    const QList<RecentDocumentEntity> kept = QCoro::waitFor(RecentRepositoryImpl(recents).getRecents());
    ASSERT_EQ(kept.size(), 1) << "the file is found again, so the record stays";
    EXPECT_EQ(kept[0].document.path, document.path);
    EXPECT_EQ(kept[0].document.id, document.id);
    EXPECT_EQ(FilePathCodec::toNative(kept[0].document.path), m_native);
}

TEST_F(NonUtf8FileNamesTest, ListDocumentsPrintsThePathsRawBytes) {
    AppFolders folders;
    folders.documents = folder();
    const auto [status, text] = listDocumentsOutput(folders);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(text.startsWith(m_native + '\t')) << text.toStdString();
}

}  // namespace
