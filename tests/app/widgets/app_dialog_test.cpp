#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include <qcoro/qcorotimer.h>

#include "core/widgets/app_dialog.h"
#include "core/widgets/snackbar_service.h"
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

namespace {

// A dialog with Cancel, a disabled Help and Save, over `window`; Save runs `operation` through
// the dialog's busy ending.
struct EndingDialog {
    EndingDialog(QWidget* window, std::function<QCoro::Task<void>()> operation) {
        dialog = new AppDialog(window);
        cancel = dialog->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
        help = dialog->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole, false);
        help->setEnabled(false);
        save = dialog->addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole, false);
        QObject::connect(save, &QPushButton::clicked, dialog, [this, operation] {
            dialog->runToEnd(save, Qt::white, operation, QStringLiteral("Saved"),
                             [this](const QString& failure) { failures << failure; });
        });
        QObject::connect(dialog, &QDialog::finished, [this](int result) { results << result; });
        dialog->show();
    }

    QPointer<AppDialog> dialog;
    QPushButton* cancel = nullptr;
    QPushButton* help = nullptr;
    QPushButton* save = nullptr;
    QStringList failures;
    QList<int> results;
};

QString shownMessage(QWidget* window) {
    QWidget* bar = SnackbarService::current(window);
    auto* label = bar ? bar->findChild<QLabel*>(QStringLiteral("snackbarMessage")) : nullptr;
    return label ? label->text() : QString();
}

TEST(AppDialogTest, RunToEndKeepsTheDialogBusyThenClosesOrComesBack) {
    struct Case {
        const char* name;
        bool fails;
    };
    SnackbarService::setDisplayDurationForTesting(60'000);
    for (const Case& c : {Case{"success", false}, Case{"failure", true}}) {
        auto window = makeShownWindow();
        const bool fails = c.fails;
        EndingDialog ending(window.get(), [fails]() -> QCoro::Task<void> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(200));
            if (fails) {
                throw std::runtime_error("disk full");
            }
        });
        const qint64 icon = ending.save->icon().cacheKey();
        QTest::mouseClick(ending.save, Qt::LeftButton);
        EXPECT_TRUE(ending.dialog->isBusy()) << c.name;
        for (QPushButton* button : ending.dialog->buttons()) {
            EXPECT_FALSE(button->isEnabled()) << c.name << " " << button->text().toStdString();
        }
        EXPECT_NE(ending.save->icon().cacheKey(), icon) << c.name << ": a spinner in place of the icon";
        QTest::keyClick(ending.dialog, Qt::Key_Escape);
        QTest::mouseClick(ending.dialog, Qt::LeftButton, {}, QPoint(2, 2));  // on the scrim
        EXPECT_TRUE(ending.dialog->isVisible()) << c.name << ": Escape and the scrim wait for the end";

        ASSERT_TRUE(waitUntil([&] { return !ending.dialog->isBusy(); })) << c.name;
        if (c.fails) {
            EXPECT_TRUE(ending.dialog->isVisible());
            EXPECT_EQ(ending.failures, QStringList({"disk full"}));
            EXPECT_TRUE(ending.cancel->isEnabled());
            EXPECT_TRUE(ending.save->isEnabled());
            EXPECT_FALSE(ending.help->isEnabled()) << "a button disabled before stays so";
            EXPECT_EQ(shownMessage(window.get()), "");
            QTest::keyClick(ending.dialog, Qt::Key_Escape);
            EXPECT_EQ(ending.results, QList<int>({QDialog::Rejected})) << "usable again";
        } else {
            EXPECT_FALSE(ending.dialog->isVisible());
            EXPECT_EQ(ending.results, QList<int>({QDialog::Accepted}));
            EXPECT_TRUE(ending.failures.isEmpty());
            EXPECT_EQ(shownMessage(window.get()), "Saved");
        }
    }
    SnackbarService::setDisplayDurationForTesting(0);
}

}  // namespace
