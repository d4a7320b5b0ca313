// The /P flags read from trailers and encryption dictionaries written by hand.
#include <QByteArray>

#include <gtest/gtest.h>

#include <optional>

#include "app/pdf_engine/pdf_test_support.h"
#include "features/reader/pdf/engine/pdf_permissions.h"

namespace {

// A file body with a classic cross-reference table pointing at `xrefOffset` (the offset is
// not checked by the reader beyond finding "xref" there, so the tests compute it).
QByteArray withTrailer(QByteArray body, const QByteArray& trailer) {
    const qsizetype xref = body.size();
    body += "xref\n0 1\n0000000000 65535 f \ntrailer\n" + trailer + "\nstartxref\n" +
            QByteArray::number(xref) + "\n%%EOF\n";
    return body;
}

const QByteArray kHeader = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";

struct FlagsCase {
    const char* name;
    QByteArray pdf;
    std::optional<qint32> flags;
};

class PdfPermissionsTest : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(PdfPermissionsTest, ReadsTheFlagsOfTheNewestTrailer) {
    EXPECT_EQ(PdfPermissions::readFlags(GetParam().pdf), GetParam().flags) << GetParam().name;
}

QList<FlagsCase> flagCases() {
    const QByteArray encrypt =
        "7 0 obj\n<< /Filter /Standard /V 2 /R 3 /O (a\\)b<<) /U <0011> /P -44 >>\nendobj\n";
    QList<FlagsCase> cases;
    cases.append({"no encryption", withTrailer(kHeader, "<< /Size 2 /Root 1 0 R >>"), {}});
    cases.append({"reference",
                  withTrailer(kHeader + encrypt, "<< /Size 8 /Root 1 0 R /Encrypt 7 0 R >>"), -44});
    cases.append({"direct dictionary",
                  withTrailer(kHeader,
                              "<< /Root 1 0 R /Encrypt << /Filter /Standard /P -3904 "
                              "/O <00> >> /ID [<01><02>] >>"),
                  -3904});
    cases.append(
        {"unsigned flags", withTrailer(kHeader, "<< /Encrypt << /P 4294967292 >> >>"), -4});
    cases.append({"EncryptMetadata is another key",
                  withTrailer(kHeader, "<< /EncryptMetadata false /Root 1 0 R >>"),
                  {}});
    cases.append(
        {"object 17 is not object 7",
         withTrailer(kHeader + encrypt + "17 0 obj\n<< /P -1 >>\nendobj\n", "<< /Encrypt 7 0 R >>"),
         -44});
    cases.append(
        {"a redefined object: the newest wins",
         withTrailer(kHeader + encrypt + "7 0 obj << /P -20 >> endobj\n", "<< /Encrypt 7 0 R >>"),
         -20});
    // An incremental update whose trailer has no /Encrypt: the older one no longer counts.
    cases.append(
        {"newest trailer decides",
         withTrailer(withTrailer(kHeader + encrypt, "<< /Encrypt 7 0 R >>"), "<< /Size 8 >>"),
         {}});
    cases.append({"cross-reference stream",
                  kHeader + encrypt +
                      "9 0 obj\n<< /Type /XRef /Size 10 /W [1 2 1] /Encrypt 7 0 R /Length 0 >>"
                      "\nstream\n\nendstream\nendobj\nstartxref\n" +
                      QByteArray::number(kHeader.size() + encrypt.size()) + "\n%%EOF\n",
                  -44});
    cases.append({"startxref points nowhere: the last trailer",
                  kHeader + encrypt + "trailer << /Encrypt 7 0 R >>\nstartxref\n999999\n%%EOF",
                  -44});
    cases.append({"no trailer at all: the last /Encrypt",
                  kHeader + encrypt + "<< /Encrypt 7 0 R /Root 1 0 R", -44});
    cases.append({"encryption dictionary without /P",
                  withTrailer(kHeader, "<< /Encrypt << /Filter /Standard >> >>"),
                  {}});
    cases.append(
        {"reference to a missing object", withTrailer(kHeader, "<< /Encrypt 12 0 R >>"), {}});
    cases.append({"comments and odd spacing",
                  withTrailer(kHeader + "7 0 obj%c\n<</P%c\n-20/Filter/Standard>>endobj\n",
                              "<</Encrypt 7 0 R%c\n>>"),
                  -20});
    cases.append({"empty", QByteArray(), {}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Trailers, PdfPermissionsTest, ::testing::ValuesIn(flagCases()));

TEST(PdfPermissionsFileTest, FixturesCarryTheirFlags) {
    const auto noCopy = PdfPermissions::readFileFlags(pdf_tests::fixture("no_copy.pdf"));
    ASSERT_TRUE(noCopy);
    EXPECT_EQ(*noCopy & PdfPermissions::kExtractText, 0);
    EXPECT_FALSE(PdfPermissions::copyAllowed(noCopy));
    EXPECT_EQ(PdfPermissions::readFileFlags(pdf_tests::fixture("password.pdf")), -4);
    EXPECT_EQ(PdfPermissions::readFileFlags(pdf_tests::fixture("text.pdf")), std::nullopt);
    EXPECT_EQ(PdfPermissions::readFileFlags(pdf_tests::fixture("missing.pdf")), std::nullopt);
    EXPECT_TRUE(PdfPermissions::copyAllowed(std::nullopt));
}

TEST(PdfEncryptionTest, EncryptedOnlyWithAFindableDictionaryAndItsPasswordHashes) {
    const QByteArray dictionary = "7 0 obj\n<< /Filter /Standard /V 2 /R 3 /O <00> /U <00> /P -4 >>\nendobj\n";
    struct Case {
        const char* name;
        QByteArray pdf;
        bool encrypted;
    };
    const QList<Case> cases{
        {"by reference", withTrailer(kHeader + dictionary, "<< /Encrypt 7 0 R >>"), true},
        {"inline", withTrailer(kHeader, "<< /Encrypt << /Filter /Standard /O (a) /U (b) /P -4 >> >>"), true},
        {"not encrypted", withTrailer(kHeader, "<< /Root 1 0 R >>"), false},
        {"reference to a missing object", withTrailer(kHeader, "<< /Encrypt 12 0 R >>"), false},
        {"no password hashes", withTrailer(kHeader, "<< /Encrypt << /Filter /Standard /V 1 >> >>"), false},
        {"empty", QByteArray(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PdfPermissions::isEncrypted(c.pdf), c.encrypted) << c.name;
    }
    EXPECT_TRUE(PdfPermissions::isFileEncrypted(pdf_tests::fixture("password.pdf")));
    EXPECT_TRUE(PdfPermissions::isFileEncrypted(pdf_tests::fixture("no_copy.pdf")));
    EXPECT_FALSE(PdfPermissions::isFileEncrypted(pdf_tests::fixture("text.pdf")));
}

TEST(PdfPermissionsFileTest, SurvivesEveryTruncationOfAnEncryptedFile) {
    const QByteArray pdf = pdf_tests::readFile(pdf_tests::fixture("no_copy.pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    for (qsizetype size = 0; size <= pdf.size(); ++size) {
        const std::optional<qint32> flags = PdfPermissions::readFlags(pdf.left(size));
        // Either nothing is found or the true flags are.
        if (flags) {
            EXPECT_EQ(*flags, -20) << size;
        }
    }
    EXPECT_EQ(PdfPermissions::readFlags(pdf), -20);
}

}  // namespace
