// The document handed over at start-up, prepared while the splash waits: the reader takes the
// same document and a render service that already holds page 1 at the size its viewer asks for.
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/pdf_engine/pdf_test_support.h"
#include "features/reader/pdf/engine/pdf_document.h"
#include "features/reader/pdf/engine/pdf_render_service.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"
#include "features/reader/presentation/pdf_warm_start.h"

namespace {

using pdf_tests::fixture;

class PdfWarmStartTest : public ::testing::Test {
protected:
    void TearDown() override { PdfWarmStart::clear(); }
    // The file is opened on a worker; the splash's pause is where that happens.
    static void waitWhileOpening() {
        EXPECT_TRUE(QTest::qWaitFor([] { return !PdfWarmStart::isOpening(); }, 20000));
    }
};

TEST_F(PdfWarmStartTest, TheReaderViewerFindsPageOneRenderedAtItsOwnSize) {
    struct Case {
        const char* name;
        QSize viewSize;
    };
    const Case cases[] = {{"narrow window", {420, 700}}, {"wide window", {1100, 800}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfWarmStart::begin(fixture(QStringLiteral("text.pdf")), c.viewSize);
        waitWhileOpening();
        std::optional<PdfWarmStart::Prepared> prepared =
            PdfWarmStart::take(fixture(QStringLiteral("text.pdf")));
        ASSERT_TRUE(prepared.has_value());
        ASSERT_TRUE(prepared->document && prepared->renderService);
        EXPECT_EQ(prepared->document->pageCount(), 5);

        // What was rendered before any viewer of the reader existed...
        QSignalSpy rendered(prepared->renderService.get(), &PdfRenderService::pageRendered);
        ASSERT_TRUE(rendered.wait(20000));
        ASSERT_EQ(rendered.first().at(0).toInt(), 0);
        const QSize warm = rendered.first().at(1).toSize();

        // ...is what the reader's viewer, laid out in the same space, asks for.
        PdfViewer viewer;
        viewer.resize(c.viewSize);
        viewer.setDocument(prepared->document, prepared->renderService);
        EXPECT_EQ(viewer.renderPixelSize(0), warm);
        EXPECT_TRUE(prepared->renderService->cached(0, warm).has_value());
        EXPECT_GT(warm.width(), c.viewSize.width() / 2);
    }
}

TEST_F(PdfWarmStartTest, GivesTheDocumentOnceAndOnlyForItsOwnFile) {
    PdfWarmStart::begin(fixture(QStringLiteral("text.pdf")), {600, 800});
    waitWhileOpening();
    EXPECT_FALSE(PdfWarmStart::take(fixture(QStringLiteral("annotation.pdf"))).has_value());
    EXPECT_TRUE(PdfWarmStart::take(fixture(QStringLiteral("text.pdf"))).has_value());
    EXPECT_FALSE(PdfWarmStart::take(fixture(QStringLiteral("text.pdf"))).has_value());
}

TEST_F(PdfWarmStartTest, PreparesNothingForFilesTheReaderMustHandleItself) {
    // A password is asked for by the reader; a broken or missing file is reported there.
    const char* const files[] = {"password.pdf", "not_a_pdf.pdf", "missing.pdf"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        PdfWarmStart::begin(fixture(QString::fromLatin1(file)), {600, 800});
        waitWhileOpening();
        EXPECT_FALSE(PdfWarmStart::take(fixture(QString::fromLatin1(file))).has_value());
    }
}

TEST_F(PdfWarmStartTest, AReaderThatComesFirstOpensTheFileItselfAndNothingArrivesLater) {
    PdfWarmStart::begin(fixture(QStringLiteral("text.pdf")), {600, 800});
    ASSERT_TRUE(PdfWarmStart::isOpening());
    EXPECT_FALSE(PdfWarmStart::take(fixture(QStringLiteral("text.pdf"))).has_value());
    EXPECT_FALSE(PdfWarmStart::isOpening());
    QTest::qWait(300);  // the worker's open finishes and is dropped
    EXPECT_FALSE(PdfWarmStart::take(fixture(QStringLiteral("text.pdf"))).has_value());
}

}  // namespace
