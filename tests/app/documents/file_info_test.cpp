#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>

#include "app/documents/registered_documents.h"
#include "core/documents/document_model.h"
#include "features/file_info/data/repositories/file_info_repository_impl.h"
#include "features/file_info/presentation/cubit/file_info_cubit.h"

using namespace document_tests;

namespace {

class FileInfoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    DocumentEntity fileOf(qint64 bytes, qint64 recordSize) {
        const QString path = writeFile(m_dir.path() + QStringLiteral("/info.pdf"),
                                       QByteArray(static_cast<int>(bytes), 'x'), 1'600'000'000);
        return DocumentModel::fromFile(path, QStringLiteral("info.pdf"), recordSize,
                                       QDateTime::fromSecsSinceEpoch(1'234'567'890));
    }

    QTemporaryDir m_dir;
    FileInfoRepositoryImpl m_repository;
};

TEST_F(FileInfoTest, AFileGivesItsTimesAndItsSizeWhenTheRecordHasNone) {
    const DocumentEntity document = fileOf(2048, 0);
    const struct timespec times[2] = {{1'650'000'000, 0}, {1'600'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(document.path).constData(), times, 0), 0);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(document.path).constData(), &st), 0);

    const FileInfoEntity info = m_repository.getFileInfo(document);
    EXPECT_EQ(info.size, 2048);
    EXPECT_EQ(info.modified.toSecsSinceEpoch(), 1'600'000'000);
    ASSERT_TRUE(info.accessed);
    EXPECT_EQ(info.accessed->toSecsSinceEpoch(), 1'650'000'000);
    ASSERT_TRUE(info.created);
    EXPECT_EQ(info.created->toSecsSinceEpoch(), st.st_ctim.tv_sec) << "status-change time";
    EXPECT_FALSE(info.isWebDocument);
    EXPECT_EQ(info.id, document.id);
    EXPECT_EQ(info.type, DocumentType::pdf);
}

TEST_F(FileInfoTest, TheRecordsSizeWinsWhenItHasOne) {
    EXPECT_EQ(m_repository.getFileInfo(fileOf(6000, 5000)).size, 5000);
}

TEST_F(FileInfoTest, AMissingFileGivesTheRecordAlone) {
    DocumentEntity document = fileOf(10, 10);
    ASSERT_TRUE(QFile::remove(document.path));
    const FileInfoEntity info = m_repository.getFileInfo(document);
    EXPECT_EQ(info.modified, document.modified);
    EXPECT_EQ(info.created, std::nullopt);
    EXPECT_EQ(info.accessed, std::nullopt);
    EXPECT_FALSE(info.isWebDocument);
}

TEST_F(FileInfoTest, AWebDocumentIsDescribedFromItsRecord) {
    DocumentEntity web = record(QStringLiteral("paper.pdf"), 0);
    web.id = web.path = QStringLiteral("https://example.com/paper.pdf");
    const FileInfoEntity info = m_repository.getFileInfo(web);
    EXPECT_EQ(info, FileInfoEntity::fromDocument(web));
    EXPECT_TRUE(info.isWebDocument);
    EXPECT_EQ(info.created, std::nullopt);
    EXPECT_EQ(info.path, web.path);
}

struct DescriptionCase {
    DocumentType type;
    const char* extension;
    const char* description;
};

TEST(FileInfoEntityTest, TypeDescriptions) {
    const DescriptionCase cases[] = {
        {DocumentType::pdf, "pdf", "PDF Document (.pdf)"},
        {DocumentType::word, "docx", "Word Document (.DOCX)"},
        {DocumentType::excel, "csv", "CSV Spreadsheet (.csv)"},
        {DocumentType::excel, "CSV", "CSV Spreadsheet (.csv)"},
        {DocumentType::excel, "xls", "Excel Spreadsheet (.XLS)"},
        {DocumentType::ppt, "ppt", "PowerPoint Presentation (.PPT)"},
        {DocumentType::unknown, "md", "MD File"},
        {DocumentType::unknown, "", "Document"},
    };
    for (const DescriptionCase& c : cases) {
        FileInfoEntity info;
        info.type = c.type;
        info.extension = QString::fromUtf8(c.extension);
        EXPECT_EQ(info.typeDescription(), QString::fromUtf8(c.description)) << c.extension;
    }
}

class BrokenFileInfo : public FileInfoRepository {
public:
    FileInfoEntity getFileInfo(const DocumentEntity&) const override {
        throw std::runtime_error("no access");
    }
};

TEST(FileInfoCubitTest, LoadsLogsAndReportsFailures) {
    RegisteredDocuments app;
    const DocumentEntity document = DocumentModel::fromFile(
        writeFile(app.files.path() + QStringLiteral("/a.pdf"), QByteArray(1536, 'x')),
        QStringLiteral("a.pdf"), 1536, QDateTime::currentDateTime());
    auto cubit = sl.get<FileInfoCubit>();
    std::vector<std::size_t> seen;
    Subscription subscription =
        cubit->listen([&](const FileInfoState& state) { seen.push_back(state.index()); });
    EXPECT_TRUE(std::holds_alternative<FileInfoInitial>(cubit->state()));
    cubit->loadFileInfo(document);
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
    ASSERT_TRUE(std::holds_alternative<FileInfoLoaded>(cubit->state()));
    EXPECT_EQ(std::get<FileInfoLoaded>(cubit->state()).info.size, 1536);
    const auto& event = app.analytics->events.back();
    EXPECT_EQ(event.name, QStringLiteral("file_info_viewed"));
    EXPECT_EQ(event.value("file_extension").toString(), QStringLiteral("pdf"));
    EXPECT_EQ(event.value("size_kb").toLongLong(), 2);

    FileInfoCubit broken(std::make_shared<GetFileInfoUseCase>(std::make_shared<BrokenFileInfo>()));
    broken.loadFileInfo(document);
    ASSERT_TRUE(std::holds_alternative<FileInfoError>(broken.state()));
    EXPECT_EQ(std::get<FileInfoError>(broken.state()).message, QStringLiteral("no access"));
}

}  // namespace
