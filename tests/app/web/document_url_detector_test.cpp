// DocumentUrlDetector: the table of addresses, names and identifiers.
#include <gtest/gtest.h>

#include "core/web/document_url_detector.h"
#include "core/web/google_hosts.h"

namespace {

TEST(DocumentUrlDetectorTest, DetectsTheTypeOfAddresses) {
    GoogleHosts::override(std::nullopt);
    using T = DocumentType;
    const struct {
        const char* address;
        std::optional<DocumentType> type;
    } cases[] = {
        {"https://example.com/files/REPORT.PDF", T::pdf},
        {"https://example.com/get?name=budget.xlsx", T::excel},
        {"https://example.com/files/letter.docx/raw", T::word},
        {"https://example.com/old.doc", T::word},
        {"https://example.com/table.csv", T::excel},
        {"https://example.com/old.xls", T::excel},
        {"https://docs.google.com/spreadsheets/d/abc/edit", T::excel},
        {"https://docs.google.com/document/d/abc/edit", T::word},
        {"https://drive.google.com/file/d/abc/view", T::pdf},
        {"https://drive.google.com/open?id=abc", T::pdf},
        {"https://sub.google.com/file/d/abc", T::pdf},
        {"https://sheets.google.com/spreadsheets/d/abc", T::excel},
        // Word before spreadsheet before PDF: ".docx" in the query wins over ".pdf" in the path.
        {"https://example.com/a.pdf?as=b.docx", T::word},
        {"  https://example.com/a.pdf  ", T::pdf},
        {"https://example.com/page.html", std::nullopt},
        {"https://notgoogle.com/file/d/abc", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DocumentUrlDetector::detectType(QString::fromUtf8(c.address)), c.type) << c.address;
    }
}

TEST(DocumentUrlDetectorTest, GoogleLinkRules) {
    GoogleHosts::override(std::nullopt);
    EXPECT_TRUE(DocumentUrlDetector::isGoogleDriveUrl("https://DRIVE.google.com/x"));
    EXPECT_TRUE(DocumentUrlDetector::isGoogleDriveUrl("https://a.drive.google.com/x"));
    EXPECT_FALSE(DocumentUrlDetector::isGoogleDriveUrl("https://evildrive.google.com.example/x"));
    EXPECT_FALSE(DocumentUrlDetector::isGoogleDriveUrl("https://docs.google.com/document/d/x"));
    EXPECT_TRUE(DocumentUrlDetector::isGoogleDocsUrl("https://docs.google.com/document"));
    EXPECT_TRUE(DocumentUrlDetector::isGoogleDocsUrl("https://docs.google.com/documents-and-more"));
    EXPECT_FALSE(DocumentUrlDetector::isGoogleDocsUrl("https://example.com/document/d/x"));
    EXPECT_TRUE(DocumentUrlDetector::isGoogleSheetsUrl("https://docs.google.com/a/b/spreadsheets/x"));
}

TEST(DocumentUrlDetectorTest, ExtractsNamesAndIdentifiers) {
    GoogleHosts::override(std::nullopt);
    EXPECT_EQ(DocumentUrlDetector::extractFilename("https://x.com/d/abc/view"), std::nullopt);
    EXPECT_EQ(DocumentUrlDetector::extractFilename("https://x.com/d/abc/export"), std::nullopt);
    EXPECT_EQ(DocumentUrlDetector::extractFilename("https://x.com/files/"), std::nullopt);
    EXPECT_EQ(DocumentUrlDetector::extractFilename("https://x.com"), std::nullopt);
    EXPECT_EQ(DocumentUrlDetector::extractFilename("https://x.com/files/My%20Report%C3%A9.pdf"),
              QString::fromUtf8("My Reporté.pdf"));

    const QString id = QStringLiteral("1AbCdEfGhIjKlMnOpQrStUvWx");
    EXPECT_EQ(DocumentUrlDetector::extractGoogleDriveOrWorkspaceId("https://drive.google.com/open?id=" + id), id);
    EXPECT_EQ(DocumentUrlDetector::extractGoogleDriveOrWorkspaceId("https://drive.google.com/file/d/" + id + "/view"),
              id);
    EXPECT_EQ(DocumentUrlDetector::extractGoogleDriveOrWorkspaceId("https://drive.google.com/open?id=%20"),
              std::nullopt);
    EXPECT_EQ(DocumentUrlDetector::extractGoogleDriveOrWorkspaceId("https://x.com/open"), std::nullopt);
}

}  // namespace
