// PdfDocument over the committed fixtures: opening, rendering, text, bounds and permissions.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

#include <qcoro/qcorotask.h>

#include "app/pdf_engine/pdf_test_support.h"
#include "features/reader/pdf/engine/pdf_document.h"

using pdf_tests::fixture;
using pdf_tests::openFixture;
using Status = PdfDocument::OpenStatus;

namespace {

struct OpenCase {
    const char* file;
    const char* password;
    Status status;
};

class PdfDocumentOpenTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(PdfDocumentOpenTest, GivesTheStatusAndADocumentOnlyWhenOpened) {
    const OpenCase& c = GetParam();
    const PdfDocument::OpenResult result =
        PdfDocument::open(fixture(QString::fromUtf8(c.file)), QString::fromUtf8(c.password));
    EXPECT_EQ(result.status, c.status);
    if (c.status == Status::ok) {
        ASSERT_TRUE(result.document);
        EXPECT_EQ(result.document->pageCount(), 5);
        EXPECT_TRUE(result.errorText.isEmpty());
    } else {
        EXPECT_FALSE(result.document);
        EXPECT_FALSE(result.errorText.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PdfDocumentOpenTest,
    ::testing::Values(OpenCase{"text.pdf", "", Status::ok},
                      // A password given to a document without one is not asked for.
                      OpenCase{"text.pdf", "unused", Status::ok},
                      OpenCase{"password.pdf", "", Status::passwordRequired},
                      OpenCase{"password.pdf", "wrong", Status::incorrectPassword},
                      OpenCase{"password.pdf", "Secret", Status::incorrectPassword},
                      OpenCase{"password.pdf", "secret", Status::ok},
                      // Opens without a password: only the owner password is set.
                      OpenCase{"no_copy.pdf", "", Status::ok},
                      OpenCase{"damaged.pdf", "", Status::invalid},
                      OpenCase{"not_a_pdf.pdf", "", Status::invalid},
                      OpenCase{"missing.pdf", "", Status::notFound},
                      OpenCase{"", "", Status::notFound}));

TEST(PdfDocumentTest, OpenedOnAWorkerTheDocumentServesTheUiThread) {
    const PdfDocument::OpenResult wrong =
        QCoro::waitFor(PdfDocument::openAsync(fixture("password.pdf"), "wrong"));
    EXPECT_EQ(wrong.status, Status::incorrectPassword);
    PdfDocument::OpenResult opened =
        QCoro::waitFor(PdfDocument::openAsync(fixture("password.pdf"), "secret"));
    ASSERT_EQ(opened.status, Status::ok);
    EXPECT_TRUE(opened.document->capabilities().passwordProtected);
    const QImage page = opened.document->render(0, {200, 260});
    EXPECT_EQ(page.size(), QSize(200, 260));
    EXPECT_FALSE(opened.document->pageText(0).isEmpty());
    opened.document.reset();  // closes on the UI thread that now owns the engine
}

TEST(PdfDocumentTest, PasswordErrorsNameTheirCause) {
    const auto missing = PdfDocument::open(fixture("password.pdf"));
    EXPECT_EQ(missing.errorText, "Password is required to open this document.");
    const auto wrong = PdfDocument::open(fixture("password.pdf"), "wrong");
    EXPECT_NE(wrong.errorText, missing.errorText);
}

// The engine answers "password" for a file whose encryption dictionary is broken; no password
// can open it, so it is reported as damaged instead of asking the user for one.
TEST(PdfDocumentTest, BrokenEncryptionIsDamageNotAPasswordQuestion) {
    QByteArray pdf = pdf_tests::readFile(fixture("text.pdf"));
    const qsizetype trailer = pdf.indexOf("<<", pdf.lastIndexOf("trailer"));
    ASSERT_GT(trailer, 0);
    pdf.insert(trailer + 2, " /Encrypt << /Filter /Standard /V 1 >>");
    QTemporaryDir folder;
    const QString path = folder.filePath("reduced.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    const PdfDocument::OpenResult result = PdfDocument::open(path);
    EXPECT_EQ(result.status, Status::invalid);
    EXPECT_EQ(result.errorText, "The file is not a PDF document or is damaged.");
}

TEST(PdfDocumentTest, PageSizesAreInPoints) {
    const auto document = openFixture("text.pdf");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageSize(0), QSizeF(612, 792));
    EXPECT_EQ(document->pageSize(4), QSizeF(612, 792));
    EXPECT_FALSE(document->pageSize(5).isValid());
    EXPECT_FALSE(document->pageSize(-1).isValid());
}

TEST(PdfDocumentTest, RendersAnOpaqueWhitePageWithDarkText) {
    const auto document = openFixture("text.pdf");
    ASSERT_TRUE(document);
    const QImage image = document->render(0, QSize(306, 396));
    ASSERT_EQ(image.size(), QSize(306, 396));
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(305, 395), qRgb(255, 255, 255));
    // The first line sits about an inch from the top left: dark pixels there, none in the
    // bottom half.
    int darkTop = 0;
    int darkBottom = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                (y < 60 ? darkTop : darkBottom) += 1;
            }
        }
    }
    EXPECT_GT(darkTop, 50);
    EXPECT_EQ(darkBottom, 0);
}

TEST(PdfDocumentTest, RenderRejectsBadPagesAndSizes) {
    const auto document = openFixture("text.pdf");
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->render(5, QSize(100, 100)).isNull());
    EXPECT_TRUE(document->render(-1, QSize(100, 100)).isNull());
    EXPECT_TRUE(document->render(0, QSize(0, 100)).isNull());
}

TEST(PdfDocumentTest, RendersAnnotations) {
    const auto document = openFixture("annotation.pdf");
    ASSERT_TRUE(document);
    // A red square annotation covers (72, 620)-(172, 720) in top-left page points.
    const QImage image = document->render(0, QSize(612, 792));
    EXPECT_EQ(image.pixel(122, 670), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(300, 670), qRgb(255, 255, 255));
}

TEST(PdfDocumentTest, PageTextIsTheKnownText) {
    const auto document = openFixture("text.pdf");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageText(2), "Page three\r\nVELMORA twice: Velmora.\r\nA third line.");
    EXPECT_EQ(document->pageText(4), "Page five\r\nLast page of velmora fixture.");
    EXPECT_TRUE(document->pageText(5).isEmpty());
}

TEST(PdfDocumentTest, PasswordDocumentReadsOnceOpened) {
    const auto document = openFixture("password.pdf", "secret");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageText(3), "Page four\r\nSearch for velMora here.");
}

TEST(PdfDocumentTest, TextBoundsFollowTheLines) {
    const auto document = openFixture("text.pdf");
    ASSERT_TRUE(document);
    const QString text = document->pageText(0);
    const int word = static_cast<int>(text.indexOf("velmora"));
    const QList<QRectF> wordBounds = document->textBounds(0, word, 7);
    ASSERT_EQ(wordBounds.size(), 1);
    const QRectF rect = wordBounds.first();
    // Second line: baseline 50 points below the first line's (top-left origin, 18 pt leading).
    EXPECT_GT(rect.top(), 35.0);
    EXPECT_LT(rect.bottom(), 60.0);
    EXPECT_GT(rect.left(), 72.0);
    EXPECT_GT(rect.width(), 20.0);

    const QRectF title = document->textBounds(0, 0, 4).value(0);
    EXPECT_LT(title.bottom(), rect.top());
    EXPECT_NEAR(title.left(), 72.0, 2.0);

    // A range over a line break covers both lines.
    const QList<QRectF> twoLines = document->textBounds(0, 5, 12);
    ASSERT_GE(twoLines.size(), 2);
    EXPECT_LT(twoLines.first().top(), twoLines.last().top());

    EXPECT_TRUE(document->textBounds(0, 0, 0).isEmpty());
    EXPECT_TRUE(document->textBounds(7, 0, 3).isEmpty());
}

TEST(PdfDocumentTest, CopyPermissionFollowsTheEncryptionFlags) {
    EXPECT_TRUE(openFixture("text.pdf")->copyAllowed());
    EXPECT_TRUE(openFixture("password.pdf", "secret")->copyAllowed());
    EXPECT_FALSE(openFixture("no_copy.pdf")->copyAllowed());
}

TEST(PdfDocumentTest, LastOwnerOnAWorkerThreadReleasesTheDocument) {
    auto document = openFixture("text.pdf");
    ASSERT_TRUE(document);
    std::thread worker([document = std::move(document)]() mutable {
        EXPECT_FALSE(document->pageText(0).isEmpty());
        document.reset();
    });
    worker.join();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PdfDocumentTest, RemovesADownloadedFileWhenClosed) {
    QTemporaryDir folder;
    const QString copy = folder.filePath("copy.pdf");
    ASSERT_TRUE(QFile::copy(fixture("text.pdf"), copy));
    auto document = PdfDocument::open(copy).document;
    ASSERT_TRUE(document);
    document->removeFileOnClose();
    EXPECT_TRUE(QFile::exists(copy));
    document.reset();
    EXPECT_FALSE(QFile::exists(copy));

    // Without the request the file stays.
    ASSERT_TRUE(QFile::copy(fixture("text.pdf"), copy));
    PdfDocument::open(copy).document.reset();
    EXPECT_TRUE(QFile::exists(copy));
}

}  // namespace
