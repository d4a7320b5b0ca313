#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include "core/services/mailto_link.h"
#include "core/services/share_dialog.h"
#include "core/services/share_dialog_window.h"
#include "core/theme/app_theme.h"

namespace {

QString decodedItem(const QUrl& url, const char* key) {
    return QUrlQuery(url).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

TEST(MailtoLinkTest, SubjectAndBodyReachTheMailProgramUnchanged) {
    const QString subject = QStringLiteral("Sharing \"a&b=c.pdf\" via Velmora");
    const QString body =
        QStringLiteral("Fast & Lightweight 1+1 #x 100%\n\nDocument Link:\nhttps://e.com/?a=1&b=2");
    const QUrl url = MailtoLink::build(subject, body);
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(url.path().isEmpty());
    EXPECT_EQ(decodedItem(url, "subject"), subject);
    QString crlf = body;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    EXPECT_EQ(decodedItem(url, "body"), crlf);
    const QByteArray encoded = url.toEncoded();
    // A literal "+" reads as a blank to some mail programs; spaces and breaks must be escaped.
    for (const char raw : {'+', ' ', '\n', '#'}) {
        EXPECT_FALSE(encoded.contains(raw)) << encoded.constData();
    }
    EXPECT_EQ(MailtoLink::build({}, QStringLiteral("hi")).toEncoded(),
              QByteArray("mailto:?body=hi"));
}

class ShareDialogTest : public ::testing::Test {
protected:
    ShareDialogWindow* openWindow(const ShareRequest& request) {
        EXPECT_EQ(m_dialog.share(request), ShareResult::shown);
        ShareDialogWindow* found = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<ShareDialogWindow*>(widget);
                window && window->isVisible()) {
                found = window;
            }
        }
        return found;
    }
    static QPushButton* button(QWidget* window, const char* name) {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    std::vector<QUrl> m_opened;
    ShareDialog m_dialog{ShareDialogTexts{}, [this](const QUrl& url) {
                             m_opened.push_back(url);
                             return true;
                         }};
};

TEST_F(ShareDialogTest, TextShareShowsTheTextCopiesItAndClosesItself) {
    ShareRequest request;
    request.text = QStringLiteral("line one\n\nline two");
    QPointer<ShareDialogWindow> window = openWindow(request);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QPlainTextEdit*>()->toPlainText(), request.text);
    EXPECT_EQ(button(window, "shareShowInFolder"), nullptr);
    EXPECT_EQ(button(window, "shareCopyText")->text(), ShareDialogTexts{}.copyText);

    QTest::mouseClick(button(window, "shareCopyText"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), request.text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(ShareDialogTest, EmailCarriesSubjectAndText) {
    ShareRequest request;
    request.text = QStringLiteral("Check & see");
    request.subject = QStringLiteral("Sharing \"x\"");
    ShareDialogWindow* window = openWindow(request);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(button(window, "shareSendByEmail"), Qt::LeftButton);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], MailtoLink::build(request.subject, request.text));
}

TEST_F(ShareDialogTest, FileShareOffersItsFolderAndItsPath) {
    ShareRequest request;
    request.text = QStringLiteral("message");
    request.filePath = QStringLiteral("/tmp/some folder/report.pdf");
    request.anchor = QRect(100, 100, 20, 20);
    ShareDialogWindow* window = openWindow(request);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(button(window, "shareShowInFolder"), Qt::LeftButton);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(QStringLiteral("/tmp/some folder")));

    window = openWindow(request);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(button(window, "shareCopyFilePath"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), request.filePath);
}

TEST_F(ShareDialogTest, TheWindowFitsBesideTheAppsWindowWithATitleOnThePageColour) {
    QWidget app;
    app.setFixedSize(665, 850);
    app.show();
    app.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app));
    const AppTheme::Brightness previous = AppTheme::current();
    const QString previousSheet = qApp->styleSheet();
    const QPalette previousPalette = QApplication::palette();
    AppTheme::apply(AppTheme::Brightness::dark);

    struct Case {
        const char* what;
        ShareRequest request;
        QString title;
    };
    ShareRequest application;
    application.text = QStringLiteral("Try out Velmora, a fast and lightweight document reader! "
                                      "Get it here:\nhttps://example.com/store/apps/details?id=x");
    ShareRequest file;
    file.text = QStringLiteral("Check out \"report.pdf\" via Velmora");
    file.subject = QStringLiteral("Sharing \"report.pdf\" via Velmora");
    file.title = file.subject;
    file.filePath = QStringLiteral("/tmp/report.pdf");
    const Case cases[] = {
        {"the application", application, ShareDialogTexts{}.windowTitle},
        {"a file", file, file.subject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<ShareDialogWindow> window = openWindow(c.request);
        ASSERT_NE(window, nullptr);
        EXPECT_LE(window->frameGeometry().width(), app.width());
        auto* title = window->findChild<QLabel*>(QStringLiteral("shareTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->isVisible());
        EXPECT_EQ(title->text(), c.title);
        EXPECT_EQ(window->windowTitle(), c.title);
        // Every action shows its whole label.
        for (QPushButton* action : window->findChildren<QPushButton*>()) {
            EXPECT_GE(action->width(), action->sizeHint().width()) << action->text().toStdString();
        }
        const QImage shot = window->grab().toImage();
        EXPECT_EQ(shot.pixelColor(2, shot.height() - 2).rgb(),
                  AppTheme::colors(AppTheme::Brightness::dark).page.rgb());
        window->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
    }
    AppTheme::apply(previous);
    qApp->setStyleSheet(previousSheet);
    QApplication::setPalette(previousPalette);
}

}  // namespace
