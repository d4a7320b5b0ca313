#include <gtest/gtest.h>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "core/widgets/app_dialog.h"
#include "widget_test_support.h"

namespace {

// Answers the next dialog shown in `window` with `answer` once it is up.
void answerDialog(QWidget* window, std::function<void(AppDialog*)> answer) {
    QTimer::singleShot(0, window, [window, answer] {
        auto* dialog = window->findChild<AppDialog*>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
        answer(dialog);
    });
}

QPushButton* buttonLabelled(AppDialog* dialog, const QString& text) {
    for (QPushButton* button : dialog->buttons()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

TEST(AppDialogTest, ConfirmReturnsTheChoice) {
    struct Case {
        const char* press;
        bool danger;
        bool expected;
    };
    const Case cases[] = {
        {"Delete", true, true},
        {"Cancel", true, false},
        {"Delete", false, true},
        {"Cancel", false, false},
    };
    auto window = makeShownWindow();
    for (const Case& c : cases) {
        answerDialog(window.get(), [&c](AppDialog* dialog) {
            QPushButton* button = buttonLabelled(dialog, QString::fromLatin1(c.press));
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        });
        const bool result = AppDialog::confirm(
            window.get(), QStringLiteral("Delete file?"), QStringLiteral("It cannot be undone."),
            QStringLiteral("Delete"), QStringLiteral("Cancel"), c.danger);
        EXPECT_EQ(result, c.expected) << c.press << " danger=" << c.danger;
    }
}

TEST(AppDialogTest, EnterConfirmsAndEscapeCancels) {
    auto window = makeShownWindow();
    for (auto [key, expected] :
         {std::pair{Qt::Key_Return, true}, std::pair{Qt::Key_Escape, false}}) {
        answerDialog(window.get(), [key = key](AppDialog* dialog) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && dialog->isAncestorOf(focus));
            QTest::keyClick(focus, key);
        });
        EXPECT_EQ(
            AppDialog::confirm(window.get(), QStringLiteral("Reset?"), QStringLiteral("Sure?"),
                               QStringLiteral("Reset"), QStringLiteral("Cancel")),
            expected);
    }
}

TEST(AppDialogTest, EnterFollowsTheFocusAndDestructiveQuestionsStartOnCancel) {
    struct Case {
        bool danger;
        int tabs;  // Tab presses before Enter
        bool expected;
    };
    const Case cases[] = {
        {true, 0, false},  // starts on Cancel
        {true, 1, true},   // Tab reaches Delete
        {false, 0, true},  // a plain question starts on its answer
        {false, 1, false},
    };
    auto window = makeShownWindow();
    for (const Case& c : cases) {
        answerDialog(window.get(), [&c](AppDialog* dialog) {
            EXPECT_EQ(QApplication::focusWidget(),
                      buttonLabelled(dialog, c.danger ? QStringLiteral("Cancel")
                                                      : QStringLiteral("Delete")));
            for (int i = 0; i < c.tabs; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(AppDialog::confirm(window.get(), QStringLiteral("Delete file?"),
                                     QStringLiteral("It cannot be undone."),
                                     QStringLiteral("Delete"), QStringLiteral("Cancel"), c.danger),
                  c.expected)
            << "danger=" << c.danger << " tabs=" << c.tabs;
    }
}

TEST(AppDialogTest, EnterInTheFieldStillSubmitsAfterAButtonWasClicked) {
    auto window = makeShownWindow();
    for (const bool overlay : {true, false}) {
        SCOPED_TRACE(overlay ? "drawn over the window" : "a window of its own");
        AppDialog dialog(overlay ? window.get() : nullptr);
        auto* field = new QLineEdit(&dialog);
        dialog.bodyLayout()->addWidget(field);
        QPushButton* cancel = dialog.addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole,
                                               false);
        QPushButton* submit =
            dialog.addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole, false);
        int submits = 0;
        QObject::connect(submit, &QPushButton::clicked, [&] { ++submits; });
        dialog.show();
        ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));

        for (QPushButton* clicked : {submit, cancel, submit}) {
            QTest::mouseClick(clicked, Qt::LeftButton);
            const int before = submits;
            QTest::mouseClick(field, Qt::LeftButton);
            ASSERT_TRUE(field->hasFocus());
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_EQ(submits, before + 1) << "after a click on " << clicked->text().toStdString();
        }
        EXPECT_EQ(dialog.defaultButton(), submit);
        dialog.hide();
    }
}

}  // namespace
