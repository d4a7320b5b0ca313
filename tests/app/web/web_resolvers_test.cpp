// The web resolvers against a local server: redirects, statuses, sign-in pages, signatures,
// names from the server, empty and cut bodies, and that no temporary file is left on failure.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/documents/document_test_support.h"
#include "app/web/web_test_server.h"
#include "core/services/download_service.h"
#include "core/web/web_excel_resolver_service.h"
#include "core/web/web_pdf_resolver_service.h"
#include "core/web/web_word_resolver_service.h"
#include "l10n/app_localizations.h"

using document_tests::awaitTask;
using web_tests::Answer;
using web_tests::WebServer;

namespace {

const QByteArray kPdf = QByteArray("%PDF-1.7\n") + QByteArray(3000, 'p');
const QByteArray kZip = QByteArray("PK\x03\x04", 4) + QByteArray(2000, 'z');
const QByteArray kCompound = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(2000, 'c');
const QByteArray kHtml = "<html><body>Sign in</body></html>";
constexpr char kDocx[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
constexpr char kXlsx[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

class WebResolversTest : public ::testing::Test {
protected:
    WebResolversTest() : m_downloads(std::make_shared<DownloadService>(m_server.manager())) {
        GoogleHosts::override(WebServer::hosts());
    }
    ~WebResolversTest() override { GoogleHosts::override(std::nullopt); }

    QStringList leftFiles() const {
        QStringList files;
        for (const char* folder : {"online_word_documents", "online_excel_documents"}) {
            for (const QString& name : QDir(m_temp.filePath(folder)).entryList(QDir::Files)) {
                files << name;
            }
        }
        return files;
    }
    WebWordResolutionResult word(const QString& address) {
        return awaitTask(m_word.resolve(address, nullptr, [this](qint64 received, qint64 expected) {
            m_progress.append({received, expected});
        }));
    }
    WebExcelResolutionResult excel(const QString& address) {
        return awaitTask(m_excel.resolve(address, nullptr));
    }
    WebPdfResolutionResult pdf(const QString& address) { return awaitTask(m_pdf.resolve(address, nullptr)); }

    WebServer m_server;
    QTemporaryDir m_temp;
    std::shared_ptr<DownloadService> m_downloads;
    WebPdfResolverService m_pdf{m_downloads};
    WebWordResolverService m_word{m_downloads, [this] { return m_temp.path(); }};
    WebExcelResolverService m_excel{m_downloads, [this] { return m_temp.path(); }};
    QList<std::pair<qint64, qint64>> m_progress;
};

TEST_F(WebResolversTest, DriveLinksOfBothShapesResolveToOneDownloadAddress) {
    const QString id = QStringLiteral("1AbC_dEf-GhIjKlMnOpQrStUv");
    EXPECT_EQ(WebPdfResolverService::extractGoogleDriveFileId("http://drive.velmora.test/open?id=" + id), id);
    EXPECT_EQ(WebPdfResolverService::extractGoogleDriveFileId("http://drive.velmora.test/file/d/" + id + "/view"), id);
    EXPECT_EQ(WebPdfResolverService::buildDownloadUri(id).toString(),
              "http://drive.velmora.test/uc?export=download&id=" + id);
    EXPECT_FALSE(WebPdfResolverService::extractGoogleDriveFileId("http://example.test/file/d/" + id));
}

TEST_F(WebResolversTest, PlainPdfAddressPassesThroughUnfetched) {
    const WebPdfResolutionResult result = pdf("  https://files.example.test/a.pdf ");
    ASSERT_TRUE(result.isSuccess);
    EXPECT_EQ(result.resolvedUri->toString(), "https://files.example.test/a.pdf");
    EXPECT_TRUE(m_server.asked().isEmpty());
}

TEST_F(WebResolversTest, DrivePdfAnswers) {
    const QByteArray hidden = QByteArray(200, 'x') + "%PDF-1.4" + QByteArray(100, 'y');
    const QByteArray late = QByteArray(1100, 'x') + "%PDF-1.4";
    m_server.route("drive.velmora.test/uc?export=download&id=typed", {200, "application/pdf", kPdf});
    m_server.route("drive.velmora.test/uc?export=download&id=named",
                   {200, "", "abc", {}, "attachment; filename=\"Report:1.PDF\""});
    m_server.route("drive.velmora.test/uc?export=download&id=octet", {200, "application/octet-stream", hidden});
    m_server.route("drive.velmora.test/uc?export=download&id=late", {200, "application/octet-stream", late});
    m_server.route("drive.velmora.test/uc?export=download&id=html", {200, "text/html; charset=utf-8", kHtml});
    m_server.route("drive.velmora.test/uc?export=download&id=image", {200, "image/png", "png"});
    m_server.route("drive.velmora.test/uc?export=download&id=moved", {302, "", "", "http://accounts.velmora.test/login"});
    m_server.route("accounts.velmora.test/login", {200, "", "please"});
    m_server.route("drive.velmora.test/uc?export=download&id=gone", {404});
    m_server.route("drive.velmora.test/uc?export=download&id=locked", {403});
    m_server.route("drive.velmora.test/uc?export=download&id=broken", {500});

    struct Case {
        const char* id;
        bool success;
        const char* message;
        std::optional<QString> filename;
    } const cases[] = {
        {"typed", true, "", std::nullopt},
        {"named", true, "", "Report_1.PDF"},
        {"octet", true, "", std::nullopt},
        {"late", false, "The Google Drive file is not a supported PDF document.", std::nullopt},
        {"html", false, "This Google Drive file is private or requires permission to access.", std::nullopt},
        {"image", false, "The Google Drive file is not a supported PDF document.", std::nullopt},
        {"moved", false, "This Google Drive file is private or requires permission to access.", std::nullopt},
        {"gone", false, "The requested Google Drive file was not found.", std::nullopt},
        {"locked", false, "This Google Drive file is private or requires permission to access.", std::nullopt},
        {"broken", false, "Failed to load PDF document: HTTP 500", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const WebPdfResolutionResult result = pdf(QStringLiteral("http://drive.velmora.test/file/d/%1/view").arg(c.id));
        EXPECT_EQ(result.isSuccess, c.success);
        EXPECT_EQ(result.errorMessage.value_or(""), c.message);
        EXPECT_EQ(result.filename, c.filename);
        if (c.success) {
            EXPECT_EQ(result.resolvedUri->host(), "drive.velmora.test");
        }
    }
    EXPECT_TRUE(m_server.lastRequest().contains("application/pdf,text/html,application/xhtml+xml"));
    EXPECT_TRUE(m_server.lastRequest().toLower().contains("user-agent: mozilla/5.0 (windows nt 10.0; win64; x64)"));
}

TEST_F(WebResolversTest, SixRedirectsAreFollowedAndASeventhIsTheAnswer) {
    for (int i = 0; i < 7; ++i) {
        m_server.route("files.example.test/r" + QByteArray::number(i),
                       {302, "", "", "/r" + QByteArray::number(i + 1)});
    }
    m_server.route("files.example.test/r6", {200, kDocx, kZip});
    const WebWordResolutionResult six = word("http://files.example.test/r0");
    EXPECT_TRUE(six.isSuccess) << six.errorMessage.value_or("").toStdString();
    if (six.file) QFile::remove(*six.file);

    m_server.route("files.example.test/r6", {302, "", "", "/r7"});
    m_server.route("files.example.test/r7", {200, kDocx, kZip});
    const WebWordResolutionResult seven = word("http://files.example.test/r0");
    EXPECT_FALSE(seven.isSuccess);
    EXPECT_EQ(seven.errorMessage, "Failed to load document: HTTP 302");
    EXPECT_TRUE(leftFiles().isEmpty());
}

TEST_F(WebResolversTest, WordAnswers) {
    m_server.route("docs.velmora.test/document/d/DOCID_abcdefghijklmnopqrst/export?format=docx",
                   {200, "application/octet-stream", kZip});
    m_server.route("files.example.test/old", {200, "application/msword", kCompound});
    m_server.route("files.example.test/served-pdf.docx", {200, "application/octet-stream", kPdf});
    m_server.route("files.example.test/typed-pdf", {200, "application/pdf", kPdf});
    m_server.route("files.example.test/empty.docx", {200, kDocx, ""});
    m_server.route("files.example.test/cut.docx", {200, kDocx, kZip, {}, {}, true});
    m_server.route("files.example.test/text.docx", {200, "text/plain", "hello"});
    m_server.route("files.example.test/page.docx", {200, "text/html", kHtml});
    m_server.route("files.example.test/evil", {200, kDocx, kZip, {}, "attachment; filename=\"../../../tmp/evil.docx\""});
    m_server.route("files.example.test/locked.docx", {401});
    m_server.route("files.example.test/teapot.docx", {418});

    struct Case {
        const char* address;
        const char* message;  // "" for success
        const char* filename;
        bool legacy;
    } const cases[] = {
        {"http://docs.velmora.test/document/d/DOCID_abcdefghijklmnopqrst/edit", "", "document.docx", false},
        {"http://files.example.test/old", "", "old.doc", true},
        {"http://files.example.test/evil", "", "evil.docx", false},
        {"http://files.example.test/text.docx", "", "text.docx", false},
        {"http://files.example.test/served-pdf.docx", "The document is not a supported Word document.",
         "served-pdf.docx", false},
        {"http://files.example.test/typed-pdf", "The document is not a supported Word document.", "typed-pdf", false},
        {"http://files.example.test/empty.docx", "Downloaded Word document is empty.", nullptr, false},
        {"http://files.example.test/page.docx", "This document is private or requires permission to access.",
         nullptr, false},
        {"http://files.example.test/locked.docx", "This document is private or requires permission to access.",
         nullptr, false},
        {"http://files.example.test/missing.docx", "The requested document was not found.", nullptr, false},
        {"http://files.example.test/teapot.docx", "Failed to load document: HTTP 418", nullptr, false},
        {"ftp://files.example.test/a.docx", "Invalid URL provided.", nullptr, false},
        {"http://docs.velmora.test/document/", "Invalid Google Docs link: Could not extract file ID.", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const WebWordResolutionResult result = word(c.address);
        EXPECT_EQ(result.isSuccess, *c.message == 0);
        EXPECT_EQ(result.errorMessage.value_or(""), c.message);
        EXPECT_EQ(result.filename, c.filename ? std::optional<QString>(c.filename) : std::nullopt);
        EXPECT_EQ(result.isLegacyDoc, c.legacy);
        if (result.isSuccess) {
            const QFileInfo file(*result.file);
            EXPECT_EQ(file.absolutePath(), QDir(m_temp.filePath("online_word_documents")).absolutePath());
            EXPECT_TRUE(file.fileName().endsWith(c.legacy ? ".doc" : ".docx"));
            QFile::remove(*result.file);
        }
        EXPECT_TRUE(leftFiles().isEmpty()) << leftFiles().join(", ").toStdString();
    }
    // A cut body: an error of its own, no file left.
    const WebWordResolutionResult cut = word("http://files.example.test/cut.docx");
    EXPECT_FALSE(cut.isSuccess);
    EXPECT_TRUE(cut.errorMessage->startsWith("Failed to load Word document: ")) << cut.errorMessage->toStdString();
    EXPECT_TRUE(leftFiles().isEmpty());
    // Nothing escaped the download folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(m_temp.path()).filePath("evil.docx")));
}

TEST_F(WebResolversTest, WordProgressCountsToTheAnnouncedLength) {
    const QByteArray body = QByteArray("PK\x03\x04", 4) + QByteArray(300000, 'z');
    m_server.route("files.example.test/big.docx", {200, kDocx, body});
    const WebWordResolutionResult result = word("http://files.example.test/big.docx");
    ASSERT_TRUE(result.isSuccess);
    ASSERT_FALSE(m_progress.isEmpty());
    EXPECT_EQ(m_progress.last(), std::make_pair(qint64(body.size()), qint64(body.size())));
    EXPECT_EQ(QFileInfo(*result.file).size(), body.size());
    QFile::remove(*result.file);
}

TEST_F(WebResolversTest, SpreadsheetAnswers) {
    m_server.route("docs.velmora.test/spreadsheets/d/SHEETID_abcdefghijklmnop/export?format=xlsx",
                   {200, "application/octet-stream", kZip, {}, "attachment; filename*=UTF-8''Budget%202024"});
    m_server.route("files.example.test/data.csv", {200, "text/plain", "a,b\n1,2\n"});
    m_server.route("files.example.test/old.xls", {200, "application/octet-stream", kCompound});
    m_server.route("files.example.test/typed", {200, kXlsx, "no signature"});
    m_server.route("files.example.test/notes.txt", {200, "text/plain", "just text"});
    m_server.route("files.example.test/sheet.pdf", {200, "application/octet-stream", kPdf});
    m_server.route("files.example.test/empty.xlsx", {200, kXlsx, ""});
    m_server.route("files.example.test/private.xlsx", {403});
    m_server.route("drive.velmora.test/uc?export=download&id=gone", {404});

    using R = WebExcelFailureReason;
    struct Case {
        const char* address;
        const char* message;
        const char* filename;
        bool csv;
        std::optional<R> reason;
    } const cases[] = {
        {"http://docs.velmora.test/spreadsheets/d/SHEETID_abcdefghijklmnop/edit#gid=0", "", "Budget 2024.xlsx", false,
         std::nullopt},
        {"http://files.example.test/data.csv", "", "data.csv", true, std::nullopt},
        {"http://files.example.test/old.xls", "", "old.xls", false, std::nullopt},
        {"http://files.example.test/typed", "", "typed.xlsx", false, std::nullopt},
        {"http://files.example.test/notes.txt", "The document is not a supported Excel spreadsheet.", "notes.txt",
         false, R::notExcel},
        {"http://files.example.test/sheet.pdf", "The document is not a supported Excel spreadsheet.", "sheet.pdf",
         false, R::notExcel},
        {"http://files.example.test/empty.xlsx", "Downloaded Excel document is empty.", nullptr, false, R::notExcel},
        {"http://files.example.test/private.xlsx", "This document is private or requires permission to access.",
         nullptr, false, R::privateOrInaccessible},
        {"http://drive.velmora.test/file/d/gone/view", "The requested document was not found.", nullptr, false,
         R::notFound},
        {"mailto:someone@example.test", "Invalid URL provided.", nullptr, false, R::invalidUrl},
        {"http://docs.velmora.test/spreadsheets", "Invalid Google Sheets link: Could not extract file ID.", nullptr,
         false, R::invalidUrl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const WebExcelResolutionResult result = excel(c.address);
        EXPECT_EQ(result.isSuccess, *c.message == 0);
        EXPECT_EQ(result.errorMessage.value_or(""), c.message);
        EXPECT_EQ(result.filename, c.filename ? std::optional<QString>(c.filename) : std::nullopt);
        EXPECT_EQ(result.isCsv, c.csv);
        EXPECT_EQ(result.reason, c.reason);
        if (result.isSuccess) {
            EXPECT_TRUE(result.file->endsWith(QFileInfo(QString::fromUtf8(c.filename)).suffix().prepend('.')));
            EXPECT_TRUE(QFileInfo(*result.file).fileName().startsWith(QFileInfo(QString::fromUtf8(c.filename)).completeBaseName() + "_"));
            QFile::remove(*result.file);
        }
        EXPECT_TRUE(leftFiles().isEmpty()) << leftFiles().join(", ").toStdString();
    }
}

TEST_F(WebResolversTest, NoServerIsANetworkFailure) {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    WebExcelResolverService service(std::make_shared<DownloadService>(), [this] { return m_temp.path(); });
    const WebExcelResolutionResult result =
        awaitTask(service.resolve(QStringLiteral("http://127.0.0.1:%1/a.xlsx").arg(port), nullptr));
    EXPECT_EQ(result.errorMessage, "Cannot connect to server. Please check your internet connection.");
    EXPECT_EQ(result.reason, WebExcelFailureReason::networkError);
}

TEST_F(WebResolversTest, WithTextsTheTableSpeaks) {
    const AppLocalizations& texts = AppLocalizations::of();
    m_server.route("files.example.test/gone.xlsx", {404});
    EXPECT_EQ(awaitTask(m_excel.resolve("http://files.example.test/gone.xlsx", &texts)).errorMessage,
              texts.googleDriveNotFoundError());
    EXPECT_EQ(awaitTask(m_word.resolve("nonsense", &texts)).errorMessage, texts.failedToLoadWord());
    EXPECT_EQ(awaitTask(m_pdf.resolve("ftp://x.test/a.pdf", &texts)).errorMessage, texts.failedToLoadPdf());
}

// Leaving the screen stops a download that the server keeps open; no file is left.
TEST_F(WebResolversTest, ContextGoneStopsAHangingBody) {
    m_server.route("files.example.test/slow.xlsx", {200, kXlsx, kZip, {}, {}, false, true});
    auto screen = std::make_unique<QObject>();
    bool finished = false;
    qint64 received = 0;
    QCoro::connect(m_excel.resolve("http://files.example.test/slow.xlsx", nullptr,
                                   [&received](qint64 bytes, qint64) { received = bytes; }, screen.get()),
                   screen.get(), [&finished](const WebExcelResolutionResult&) { finished = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return received == kZip.size() / 2; }, 5000));
    QTest::qWait(200);
    EXPECT_FALSE(finished);  // no read time-out: it waits for the rest
    screen.reset();
    QTest::qWait(50);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(leftFiles().isEmpty());
}

}  // namespace
