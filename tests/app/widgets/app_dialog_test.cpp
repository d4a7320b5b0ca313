#include <gtest/gtest.h>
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

}  // namespace
