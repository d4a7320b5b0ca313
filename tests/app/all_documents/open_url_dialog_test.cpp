#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "all_documents_fixture.h"
#include "features/external/presentation/open_url_dialog.h"

using namespace all_documents_tests;

namespace {

const QString kEmpty = "Please enter a URL";
const QString kInvalid = "Please enter a valid web URL (http:// or https://)";
const QString kUnsupported = "Unsupported document format. Please enter a PDF, Word, or Excel URL.";

}  // namespace

class OpenUrlDialogTest : public AllDocumentsFixture {
protected:
    OpenUrlDialog* openDialog() {
        click(widget<QToolButton>("openUrlAction"));
        auto* dialog = window->findChild<OpenUrlDialog*>();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
};

TEST_F(OpenUrlDialogTest, SubmittedTextLeadsToAMessageOrTheReader) {
    struct Case {
        QString typed;
        QString message;  // empty: the reader opens `address`
        QString address;
    };
    const Case cases[] = {
        {"", kEmpty, {}},
        {"   ", kEmpty, {}},
        {"ftp://x", kInvalid, {}},
        {"/tmp/a.pdf", kInvalid, {}},
        {"http://", kInvalid, {}},
        {"https://example.com/about", kUnsupported, {}},
        {"example.com/a.pdf", {}, "https://example.com/a.pdf"},
        {"  https://example.com/files/report.pdf ", {}, "https://example.com/files/report.pdf"},
        {"HTTP://Example.com/budget.xlsx", {}, "HTTP://Example.com/budget.xlsx"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        opened->clear();
        QPointer<OpenUrlDialog> dialog = openDialog();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->field()->hasFocus());
        QTest::keyClicks(dialog->field(), c.typed);
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        QCoreApplication::processEvents();
        if (!c.message.isEmpty()) {
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->errorText(), c.message);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_TRUE(opened->isEmpty());
            dialog->reject();
        } else {
            ASSERT_EQ(opened->size(), 1);
            EXPECT_EQ(opened->at(0).route, "/reader");
            EXPECT_EQ(opened->at(0).extra.toString(), c.address);
            EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
            AppRouter::router().back();
            ASSERT_TRUE(waitForLocation("/home"));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(OpenUrlDialogTest, TypingClearsTheMessageAndPasteAndClearFillTheField) {
    start();
    OpenUrlDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    auto* open = dialog->findChild<QPushButton*>("openUrlButton");
    auto* paste = dialog->findChild<QAction*>("pasteUrlAction");
    auto* clear = dialog->findChild<QAction*>("clearUrlAction");
    EXPECT_EQ(paste->toolTip(), "Paste");
    EXPECT_FALSE(clear->isVisible());

    click(open);
    EXPECT_EQ(dialog->errorText(), kEmpty);
    QTest::keyClicks(dialog->field(), "x");
    EXPECT_EQ(dialog->errorText(), QString());
    EXPECT_TRUE(clear->isVisible());

    QGuiApplication::clipboard()->setText("  \n ");
    paste->trigger();
    EXPECT_EQ(dialog->field()->text(), "x") << "blank clipboard text changes nothing";
    click(open);
    ASSERT_EQ(dialog->errorText(), kInvalid);
    QGuiApplication::clipboard()->setText("  https://example.com/slides.docx \n");
    paste->trigger();
    EXPECT_EQ(dialog->field()->text(), "https://example.com/slides.docx");
    EXPECT_EQ(dialog->errorText(), QString());

    clear->trigger();
    EXPECT_EQ(dialog->field()->text(), QString());
    EXPECT_FALSE(clear->isVisible());
    dialog->reject();
    EXPECT_TRUE(opened->isEmpty());
}
