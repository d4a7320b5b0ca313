#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

#include <stdexcept>

#include "core/navigation/navigator.h"
#include "core/utils/formatters.h"
#include "core/widgets/icon_button.h"
#include "document_actions_support.h"
#include "features/file_info/domain/usecases/get_file_info_use_case.h"
#include "features/file_info/presentation/widgets/file_info_detail_row.h"

namespace document_actions_tests {
namespace {

class FileInfoPageTest : public DocumentActionsFixture {
protected:
    FileInfoPage* openPage(const DocumentEntity& document) {
        AppRouter::router().push(QStringLiteral("/file-info"), QVariant::fromValue(document));
        return waitForShown<FileInfoPage>();
    }

    static QString value(FileInfoPage* page, const char* key) {
        auto* row = page->findChild<FileInfoDetailRow*>(QStringLiteral("fileInfoRow_") + key);
        return row ? row->value() : QStringLiteral("<no row>");
    }
    static QString chip(FileInfoPage* page, const char* name) {
        auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<no chip>");
    }
};

TEST_F(FileInfoPageTest, ShowsWhatIsKnownAboutTheDocument) {
    struct Case {
        const char* name;  // written to the Documents folder unless the path is a link
        qint64 bytes;
        QString path;  // empty: the written file
        DocumentType type;
        const char* extensionChip;
        const char* sizeChip;
        const char* extension;
        const char* fileType;
        const char* size;
        bool created;
        bool accessed;
        MaterialIcon locationIcon;
    };
    const Case cases[] = {
        {"report.pdf",
         1536,
         {},
         DocumentType::pdf,
         "PDF",
         "1.5 KB",
         ".PDF",
         "PDF Document (.pdf)",
         "1.5 KB (1,536 bytes)",
         true,
         true,
         MaterialIcon::folder},
        {"notes",
         10,
         {},
         DocumentType::unknown,
         "FILE",
         "10.0 B",
         "Not available",
         "Document",
         "10.0 B (10 bytes)",
         true,
         true,
         MaterialIcon::folder},
        {"sheet.CSV", 1'234'567, "https://example.com/files/sheet.CSV", DocumentType::excel, "CSV",
         "1.2 MB", ".CSV", "CSV Spreadsheet (.csv)", "1.2 MB (1,234,567 bytes)", false, false,
         MaterialIcon::link},
    };
    startAtHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentEntity document = document_tests::record(c.name, c.bytes, 0, c.type);
        if (c.path.isEmpty()) {
            document.path = document.id =
                writeFile(documentsPath(c.name), QByteArray(c.bytes, 'x'));
        } else {
            document.path = document.id = c.path;
        }
        FileInfoPage* page = openPage(document);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(chip(page, "fileInfoExtensionChip"), c.extensionChip);
        EXPECT_EQ(chip(page, "fileInfoSizeChip"), c.sizeChip);
        EXPECT_EQ(chip(page, "fileInfoName"), c.name);
        EXPECT_EQ(value(page, "fileName"), c.name);
        EXPECT_EQ(value(page, "fileType"), c.fileType);
        EXPECT_EQ(value(page, "fileExtension"), c.extension);
        EXPECT_EQ(value(page, "fileSize"), c.size);
        EXPECT_EQ(value(page, "filePath"), document.path);
        EXPECT_EQ(value(page, "createdDate") == "Not available", !c.created);
        EXPECT_EQ(page->findChild<FileInfoDetailRow*>("fileInfoRow_lastAccessed") != nullptr,
                  c.accessed);
        auto* location = page->findChild<FileInfoDetailRow*>("fileInfoRow_filePath");
        ASSERT_NE(location, nullptr);
        auto* copy = location->findChild<IconButton*>("fileInfoCopyButton");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->toolTip(), "Location");
        // Selecting the shown location by hand gives the path exactly, nothing invisible added.
        auto* shown = location->findChild<QLabel*>("fileInfoValue");
        ASSERT_NE(shown, nullptr);
        shown->setSelection(0, static_cast<int>(shown->text().size()));
        EXPECT_EQ(shown->selectedText(), document.path);

        // Copying the location puts the path (or the link) on the clipboard.
        QGuiApplication::clipboard()->clear();
        click(copy);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), document.path);
        EXPECT_EQ(snackbarText(), "Path copied to clipboard");
        AppRouter::router().back();
        ASSERT_TRUE(waitForLocation("/home"));
    }
}

TEST_F(FileInfoPageTest, TimesAreShownInUsEnglishFromTheFile) {
    // 2025-03-07 15:04 local time.
    const QDateTime modified(QDate(2025, 3, 7), QTime(15, 4));
    startAtHome();
    DocumentEntity document = document_tests::record("report.pdf", 0);
    document.path = document.id =
        writeFile(documentsPath("report.pdf"), QByteArray(2048, 'x'), modified.toSecsSinceEpoch());
    document.modified = QDateTime::fromSecsSinceEpoch(1);
    FileInfoPage* page = openPage(document);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(value(page, "modifiedDate"), "Mar 7, 2025 3:04 PM");
    EXPECT_EQ(value(page, "fileSize"), "2.0 KB (2,048 bytes)")
        << "a record without a size takes the file's";
}

// Fails its first read with an error from outside the file-status guard.
class FailingOnceRepository : public FileInfoRepository {
public:
    FileInfoEntity getFileInfo(const DocumentEntity& document) const override {
        if (m_failures++ == 0) {
            throw std::runtime_error("Status service unavailable");
        }
        return FileInfoEntity::fromDocument(document);
    }

private:
    mutable int m_failures = 0;
};

TEST_F(FileInfoPageTest, AFailureShowsItsTextAndRetryLoadsAgain) {
    startAtHome();
    sl.registerLazySingleton<GetFileInfoUseCase>([] {
        return std::make_shared<GetFileInfoUseCase>(std::make_shared<FailingOnceRepository>());
    });
    FileInfoPage* page = openPage(document_tests::record("report.pdf"));
    ASSERT_NE(page, nullptr);
    auto* error = page->findChild<QLabel*>("fileInfoErrorText");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), "Status service unavailable");
    EXPECT_EQ(page->findChild<FileInfoDetailRow*>("fileInfoRow_fileName"), nullptr);

    auto* retry = page->findChild<QPushButton*>("fileInfoRetryButton");
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), "Retry");
    click(retry);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return page->findChild<FileInfoDetailRow*>("fileInfoRow_fileName"); }));
    EXPECT_EQ(value(page, "fileName"), "report.pdf");
}

TEST(FormattersDateTime, UsEnglishDateThenHourMinuteWithAmPm) {
    const std::pair<QDateTime, const char*> cases[] = {
        {QDateTime(QDate(2025, 3, 7), QTime(15, 4)), "Mar 7, 2025 3:04 PM"},
        {QDateTime(QDate(2024, 12, 25), QTime(0, 0)), "Dec 25, 2024 12:00 AM"},
        {QDateTime(QDate(2024, 1, 1), QTime(12, 30)), "Jan 1, 2024 12:30 PM"},
        {QDateTime(), ""},
    };
    for (const auto& [time, expected] : cases) {
        EXPECT_EQ(Formatters::formatDateTime(time), expected);
    }
}

TEST_F(FileInfoPageTest, OpenFileAddsARecentAndOpensTheReader) {
    writeFile(documentsPath("report.pdf"));
    startAtHome();
    const DocumentEntity report = listed("report.pdf");
    FileInfoPage* page = openPage(report);
    ASSERT_NE(page, nullptr);
    click(page->findChild<QWidget*>("fileInfoOpenButton"));
    EXPECT_TRUE(waitForLocation("/reader"));
    // The recent list records it once its file check on a worker is back.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return !AppStateHolders::of<RecentDocumentsCubit>().state().recentDocuments.isEmpty(); },
        3000));
    const auto recents = AppStateHolders::of<RecentDocumentsCubit>().state().recentDocuments;
    ASSERT_EQ(recents.size(), 1);
    EXPECT_EQ(recents.first().document.id, report.id);
}

}  // namespace
}  // namespace document_actions_tests
