// PdfLoader: the password loop and downloads from a loopback server.
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/documents/document_test_support.h"
#include "app/pdf_engine/pdf_test_support.h"
#include "features/reader/pdf/engine/pdf_loader.h"

using document_tests::awaitTask;
using pdf_tests::fixture;
using pdf_tests::HttpServer;
using Status = PdfDocument::OpenStatus;

namespace {

// A password callback that gives the listed answers in turn and records the retry flags.
struct PasswordScript {
    QList<std::optional<QString>> answers;
    QList<bool> retries;

    PdfLoader::PasswordCallback callback() {
        return [this](bool retry) -> QCoro::Task<std::optional<QString>> {
            retries.append(retry);
            std::optional<QString> answer = answers.isEmpty() ? std::nullopt : answers.takeFirst();
            co_return answer;
        };
    }
};

struct PasswordCase {
    const char* file;
    QList<std::optional<QString>> answers;
    Status status;
    QList<bool> retries;
};

class PdfLoaderPasswordTest : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(PdfLoaderPasswordTest, AsksUntilOpenedOrGivenNothing) {
    const PasswordCase& c = GetParam();
    PasswordScript script{c.answers, {}};
    const PdfDocument::OpenResult result =
        awaitTask(PdfLoader::openFile(fixture(QString::fromUtf8(c.file)), script.callback()));
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(bool(result.document), c.status == Status::ok);
    EXPECT_EQ(script.retries, c.retries);
    if (c.status == Status::passwordRequired) {
        EXPECT_EQ(result.errorText, "Password is required to open this document.");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PdfLoaderPasswordTest,
    ::testing::Values(
        PasswordCase{"text.pdf", {}, Status::ok, {}},
        PasswordCase{"password.pdf", {QString("secret")}, Status::ok, {false}},
        PasswordCase{"password.pdf",
                     {QString("wrong"), QString("again"), QString("secret")},
                     Status::ok,
                     {false, true, true}},
        PasswordCase{"password.pdf", {std::nullopt}, Status::passwordRequired, {false}},
        PasswordCase{"password.pdf",
                     {QString("wrong"), std::nullopt},
                     Status::passwordRequired,
                     {false, true}},
        PasswordCase{"password.pdf", {QString("")}, Status::passwordRequired, {false}},
        PasswordCase{"not_a_pdf.pdf", {QString("secret")}, Status::invalid, {}},
        PasswordCase{"missing.pdf", {}, Status::notFound, {}}));

TEST(PdfLoaderTest, WithoutACallbackAProtectedDocumentNeedsAPassword) {
    const auto result = awaitTask(PdfLoader::openFile(fixture("password.pdf"), {}));
    EXPECT_EQ(result.status, Status::passwordRequired);
}

TEST(PdfLoaderTest, NoMoreQuestionsOnceTheContextIsGone) {
    // The screen closes while its dialog is open and the dialog gives a wrong password.
    auto screen = std::make_unique<QObject>();
    QList<bool> retries;
    PdfLoader::Options options;
    options.context = screen.get();
    options.askPassword = [&](bool retry) -> QCoro::Task<std::optional<QString>> {
        retries.append(retry);
        screen.reset();
        co_return QString("wrong");
    };
    const auto result = awaitTask(PdfLoader::load(fixture("password.pdf"), options));
    EXPECT_EQ(result.status, Status::passwordRequired);
    EXPECT_EQ(retries, (QList<bool>{false}));
}

TEST(PdfLoaderTest, RecognisesWebAddresses) {
    EXPECT_TRUE(PdfLoader::isWebAddress("http://example.test/a.pdf"));
    EXPECT_TRUE(PdfLoader::isWebAddress("https://example.test/a.pdf"));
    EXPECT_FALSE(PdfLoader::isWebAddress("HTTPS://example.test/a.pdf"));
    EXPECT_FALSE(PdfLoader::isWebAddress("/home/user/http://x.pdf"));
    EXPECT_FALSE(PdfLoader::isWebAddress("ftp://example.test/a.pdf"));
}

class PdfLoaderDownloadTest : public ::testing::Test {
protected:
    PdfLoader::Options options() {
        PdfLoader::Options options;
        options.downloadFolder = m_folder.path();
        options.progress = [this](qint64 received, std::optional<qint64> total) {
            m_progress.append({received, total});
        };
        return options;
    }
    QStringList filesInFolder() const { return QDir(m_folder.path()).entryList(QDir::Files); }

    QTemporaryDir m_folder;
    HttpServer m_server;
    QList<std::pair<qint64, std::optional<qint64>>> m_progress;
};

TEST_F(PdfLoaderDownloadTest, DownloadsOpensAndDeletesTheCopyWithTheDocument) {
    const QByteArray pdf = pdf_tests::readFile(fixture("text.pdf"));
    m_server.route("/doc.pdf", {200, pdf, {}, true});
    auto result = awaitTask(PdfLoader::load(m_server.url("/doc.pdf"), options()));
    ASSERT_EQ(result.status, Status::ok) << result.errorText.toStdString();
    EXPECT_EQ(result.document->pageCount(), 5);
    EXPECT_TRUE(result.document->filePath().startsWith(m_folder.path()));
    EXPECT_EQ(pdf_tests::readFile(result.document->filePath()), pdf);
    ASSERT_FALSE(m_progress.isEmpty());
    EXPECT_EQ(m_progress.last().first, pdf.size());
    EXPECT_EQ(m_progress.last().second, pdf.size());
    EXPECT_EQ(filesInFolder().size(), 1);
    result.document.reset();
    EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(PdfLoaderDownloadTest, FollowsRedirectsAndReportsAnUnknownTotal) {
    const QByteArray pdf = pdf_tests::readFile(fixture("text.pdf"));
    m_server.route("/share/abc", {302, {}, "/files/abc.pdf", true});
    m_server.route("/files/abc.pdf", {200, pdf, {}, false, true});
    const auto result = awaitTask(PdfLoader::load(m_server.url("/share/abc"), options()));
    ASSERT_EQ(result.status, Status::ok) << result.errorText.toStdString();
    EXPECT_EQ(m_server.paths().value(0), "/share/abc");
    EXPECT_TRUE(m_server.paths().contains("/files/abc.pdf"));
    ASSERT_GE(m_progress.size(), 2);
    EXPECT_EQ(m_progress.last().first, pdf.size());
    // Unknown while the body arrives (at the end Qt reports what arrived as the total).
    EXPECT_EQ(m_progress.first().second, std::nullopt);
    for (const auto& [received, total] : m_progress) {
        EXPECT_TRUE(!total || *total == pdf.size());
    }
}

TEST_F(PdfLoaderDownloadTest, HttpFailureGivesAnErrorAndLeavesNoFile) {
    const auto result = awaitTask(PdfLoader::load(m_server.url("/nothing.pdf"), options()));
    EXPECT_EQ(result.status, Status::error);
    EXPECT_FALSE(result.document);
    EXPECT_FALSE(result.errorText.isEmpty());
    EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(PdfLoaderDownloadTest, UnreachableServerGivesAnError) {
    quint16 port = 0;
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        port = closed.serverPort();
    }
    const auto result = awaitTask(
        PdfLoader::load(QStringLiteral("http://127.0.0.1:%1/a.pdf").arg(port), options()));
    EXPECT_EQ(result.status, Status::error);
    EXPECT_FALSE(result.errorText.isEmpty());
    EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(PdfLoaderDownloadTest, DownloadedDocumentAsksForItsPassword) {
    m_server.route("/locked.pdf", {200, pdf_tests::readFile(fixture("password.pdf")), {}, true});
    PasswordScript script{{QString("wrong"), QString("secret")}, {}};
    PdfLoader::Options withPassword = options();
    withPassword.askPassword = script.callback();
    auto result = awaitTask(PdfLoader::load(m_server.url("/locked.pdf"), withPassword));
    ASSERT_EQ(result.status, Status::ok);
    EXPECT_EQ(script.retries, (QList<bool>{false, true}));
    result.document.reset();
    EXPECT_TRUE(filesInFolder().isEmpty());

    // Given up: the copy goes at once.
    PasswordScript cancel{{std::nullopt}, {}};
    withPassword.askPassword = cancel.callback();
    result = awaitTask(PdfLoader::load(m_server.url("/locked.pdf"), withPassword));
    EXPECT_EQ(result.status, Status::passwordRequired);
    EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(PdfLoaderDownloadTest, DownloadedGarbageIsInvalid) {
    m_server.route("/page.html", {200, "<html>login</html>", {}, true});
    const auto result = awaitTask(PdfLoader::load(m_server.url("/page.html"), options()));
    EXPECT_EQ(result.status, Status::invalid);
    EXPECT_TRUE(filesInFolder().isEmpty());
}

}  // namespace
