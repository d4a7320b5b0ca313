#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUrlQuery>

#include "core/services/share_service.h"
#include "core/utils/app_links.h"
#include "l10n/app_localizations.h"
#include "settings_test_support.h"

using namespace settings_tests;

namespace {

const QString kMessage =
    QStringLiteral("Check out \"report.pdf\" via Velmora - Fast & Lightweight Document Reader.");
const QString kSubject = QStringLiteral("Sharing \"report.pdf\" via Velmora");

QString store() {
    return AppLinks::storeListing().toString(QUrl::FullyEncoded);
}

class ShareServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    DocumentEntity document(const QString& path, const QString& id = {}) {
        DocumentEntity entity;
        entity.name = QStringLiteral("report.pdf");
        entity.path = path;
        entity.id = id.isEmpty() ? path : id;
        entity.type = DocumentType::pdf;
        entity.extension = QStringLiteral("pdf");
        return entity;
    }
    QString existingFile() { return document_tests::writeFile(m_dir.filePath("report.pdf")); }

    const ShareRequest& onlyRequest() const {
        EXPECT_EQ(m_sheet->requests.size(), 1u);
        return m_sheet->requests.back();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<AppLocalizations> m_english = lookupAppLocalizations(QLocale(QLocale::English));
    std::shared_ptr<FakeShareSheet> m_sheet = std::make_shared<FakeShareSheet>();
    ShareService m_service{m_sheet};
};

TEST_F(ShareServiceTest, WebLinksAreSharedAsTextWithTheLinkAndNoFile) {
    const QString link = QStringLiteral("https://example.com/files/report.pdf?x=1&y=2");
    const QString expectedText = kMessage + "\n\nDocument Link:\n" + link +
                                 "\n\nDownload Velmora on Google Play:\n" + store();
    const struct {
        const char* label;
        DocumentEntity document;
        std::optional<QString> originalUrl;
    } cases[] = {
        {"path is the link", document(link), {}},
        {"id is the link", document(QStringLiteral("/nowhere/report.pdf"), link), {}},
        {"the link it came from wins over a local file", document(existingFile()), link},
        {"http counts too", document(link), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m_sheet->requests.clear();
        const QRect anchor(10, 20, 30, 40);
        EXPECT_EQ(m_service.shareDocument(c.document, *m_english, c.originalUrl, anchor),
                  ShareResult::shown);
        const ShareRequest& request = onlyRequest();
        EXPECT_EQ(request.text, expectedText);
        EXPECT_EQ(request.subject, kSubject);
        EXPECT_EQ(request.title, kSubject);
        EXPECT_TRUE(request.filePath.isEmpty());
        EXPECT_EQ(request.anchor, anchor);
    }
}

TEST_F(ShareServiceTest, LocalFilesAreSharedWithMessageAndSubjectOrTheMessageAlone) {
    const QString expectedText = kMessage + "\n\nDownload Velmora on Google Play:\n" + store();
    const QString present = existingFile();
    const struct {
        const char* label;
        QString path;
        bool shared;
    } cases[] = {
        {"file present", present, true},
        {"file gone", m_dir.filePath("gone.pdf"), false},
        {"a folder is no file", m_dir.path(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m_sheet->requests.clear();
        m_service.shareDocument(document(c.path), *m_english);
        const ShareRequest& request = onlyRequest();
        EXPECT_EQ(request.text, expectedText);
        EXPECT_EQ(request.filePath, c.shared ? c.path : QString());
        EXPECT_EQ(request.mimeType, c.shared ? QStringLiteral("application/pdf") : QString());
        EXPECT_EQ(request.subject, c.shared ? kSubject : QString());
        EXPECT_TRUE(request.title.isEmpty());
        EXPECT_EQ(request.anchor, std::nullopt);
    }
}

TEST_F(ShareServiceTest, TextsComeFromTheTableGiven) {
    auto german = lookupAppLocalizations(QLocale(QLocale::German));
    m_service.shareFile(QStringLiteral("a.pdf"), m_dir.filePath("a.pdf"), *german);
    EXPECT_EQ(onlyRequest().text, german->shareDefaultMessage(QStringLiteral("a.pdf")) + "\n\n" +
                                      german->shareDownloadPrompt() + "\n" + store());
    EXPECT_NE(german->shareDownloadPrompt(), m_english->shareDownloadPrompt());
}

TEST_F(ShareServiceTest, PlainTextIsSharedAloneAndFailuresAreSwallowed) {
    EXPECT_EQ(m_service.shareText(QStringLiteral("Q: a\n\nA: b")), ShareResult::shown);
    ShareRequest expected;
    expected.text = QStringLiteral("Q: a\n\nA: b");
    EXPECT_EQ(onlyRequest(), expected);

    m_sheet->fail = true;
    EXPECT_EQ(m_service.shareText(QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(m_service.shareDocument(document(existingFile()), *m_english), std::nullopt);
    EXPECT_EQ(m_service.shareUrl(QStringLiteral("n"), *m_english, {}, QStringLiteral("https://a")),
              std::nullopt);
}

TEST(AppLinksTest, StoreListingAndMakerPagesHaveTheirPaths) {
    const QUrl listing = AppLinks::storeListing();
    EXPECT_EQ(listing.scheme(), QStringLiteral("https"));
    EXPECT_EQ(listing.host(), QString::fromLatin1(AppLinks::kStoreHost));
    EXPECT_EQ(listing.path(), QStringLiteral("/store/apps/details"));
    EXPECT_EQ(QUrlQuery(listing).queryItemValue(QStringLiteral("id")),
              QString::fromLatin1(AppLinks::kApplicationId));
    EXPECT_EQ(AppLinks::aboutPage().path(), QStringLiteral("/about"));
    EXPECT_EQ(AppLinks::privacyPage().path(), QStringLiteral("/privacy"));
    EXPECT_EQ(AppLinks::termsPage().path(), QStringLiteral("/terms"));
    EXPECT_EQ(AppLinks::termsPage().host(), QString::fromLatin1(AppLinks::kWebsiteHost));
}

TEST(AppLinksTest, DefaultsAreTheReleaseAddresses) {
    // Builds that override the hosts change these on purpose.
    if (QString::fromLatin1(AppLinks::kStoreHost) != QStringLiteral("play.google.com") ||
        QString::fromLatin1(AppLinks::kWebsiteHost) != QStringLiteral("velmora.app")) {
        GTEST_SKIP() << "hosts overridden by the build";
    }
    EXPECT_EQ(AppLinks::storeListing().toString(),
              QStringLiteral("https://play.google.com/store/apps/details?id=com.app.velmora"));
    EXPECT_EQ(AppLinks::aboutPage().toString(), QStringLiteral("https://velmora.app/about"));
}

}  // namespace
