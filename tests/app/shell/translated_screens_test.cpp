#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <functional>

#include "app/document_actions/document_actions_support.h"
#include "core/widgets/page_view.h"
#include "core/widgets/app_dialog.h"
#include "core/widgets/bottom_sheet.h"
#include "core/widgets/quick_action_button.h"
#include "features/documents/presentation/widgets/delete_document_dialog.h"
#include "features/documents/presentation/widgets/document_name_dialog.h"
#include "features/documents/presentation/widgets/document_options_bottom_sheet.h"
#include "features/onboarding/presentation/pages/onboarding_page.h"
#include "features/settings/presentation/cubit/settings_cubit.h"

namespace document_actions_tests {
namespace {

const QChar kEllipsis(0x2026);

// Whether an ancestor (short of a scrolled viewport, whose content may lie out of view) cuts
// off part of `widget`.
bool clippedByAncestor(QWidget* widget) {
    QRect area = widget->rect();
    QWidget* child = widget;
    for (QWidget* parent = widget->parentWidget(); parent && !child->isWindow();
         parent = parent->parentWidget()) {
        area.translate(child->pos());
        if (qobject_cast<QAbstractScrollArea*>(parent->parentWidget()) &&
            parent->objectName() == QLatin1String("qt_scrollarea_viewport")) {
            return false;
        }
        if (!parent->rect().contains(area)) {
            return true;
        }
        child = parent;
    }
    return false;
}

QString shownText(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return combo->currentText();
    }
    return {};
}

// Every visible label, button or drop-down text under `root` that does not show whole: elided, wider than
// its widget, wrapped onto more lines than its widget is high, or cut off by a parent.
QStringList cutTexts(QWidget* root) {
    QStringList problems;
    const auto report = [&](QWidget* widget, const char* why) {
        problems << QStringLiteral("%1 \"%2\" (%3 wide): %4")
                        .arg(QString::fromLatin1(widget->metaObject()->className()),
                             shownText(widget), QString::number(widget->width()),
                             QString::fromLatin1(why));
    };
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const QString text = shownText(widget);
        if (!widget->isVisible() || text.trimmed().isEmpty()) {
            continue;
        }
        if (clippedByAncestor(widget)) {
            report(widget, "cut off by its parent");
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (text.contains(kEllipsis)) {
                report(widget, "elided");
            } else if (label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height() + 1) {
                    report(widget, "wrapped lines taller than the label");
                }
            } else if (label->sizeHint().width() > label->width() + 1) {
                report(widget, "wider than the label");
            }
        } else if (auto* quick = qobject_cast<QuickActionButton*>(widget)) {
            if (!quick->labelFits()) {
                report(widget, "label does not fit the tile");
            }
        } else if (widget->sizeHint().width() > widget->width() + 1) {
            report(widget, "narrower than its text");
        }
    }
    return problems;
}

class TranslatedScreensTest : public DocumentActionsFixture {
protected:
    // Checks the window as it is now, once animations have settled.
    void check(const QString& screen) {
        QTest::qWait(BottomSheet::kSlideMs + 100);
        const QStringList problems = cutTexts(window.get());
        EXPECT_TRUE(problems.isEmpty())
            << m_language.toStdString() << ", " << screen.toStdString() << ":\n  "
            << problems.join(QStringLiteral("\n  ")).toStdString();
    }

    // Opens a dialog with `open`, checks it, then cancels it with Escape.
    template <typename Dialog>
    void checkDialog(const QString& screen, const std::function<void()>& open) {
        open();
        Dialog* dialog = waitForShown<Dialog>();
        ASSERT_NE(dialog, nullptr) << screen.toStdString();
        check(screen);
        dialog->reject();
        ASSERT_TRUE(waitForGone<Dialog>());
    }

    DocumentOptionsBottomSheet* openSheet(const DocumentEntity& document) {
        DocumentOptionsBottomSheet::show(window.get(), document);
        return waitForShown<DocumentOptionsBottomSheet>();
    }

    void closeSheets() {
        for (BottomSheet* sheet : window->findChildren<BottomSheet*>()) {
            sheet->close();
        }
        ASSERT_TRUE(waitForGone<BottomSheet>());
    }

    QString m_language;
};

TEST_F(TranslatedScreensTest, EveryLanguageShowsItsTextsWholeInTheFixedWindow) {
    writeFile(documentsPath("report.pdf"));
    writeFile(documentsPath("notes.pdf"));
    startAtHome();
    const DocumentEntity report = listed("report.pdf");
    const QDateTime now = QDateTime::currentDateTime();
    QCoro::waitFor(AppStateHolders::of<RecentDocumentsCubit>().addRecent(report));
    QCoro::waitFor(AppStateHolders::of<BookmarksCubit>().toggleBookmark({report, now}));
    QCoro::waitFor(AppStateHolders::of<PinnedDocumentsCubit>().togglePin({report, now}));
    AppRouter& router = AppRouter::router();

    for (const QString& code : QStringList{"en", "hi", "es", "fr", "de"}) {
        m_language = code;
        SCOPED_TRACE(code.toStdString());
        AppStateHolders::of<SettingsCubit>().updateLanguage(code);
        QCoreApplication::processEvents();

        router.go("/home");
        ASSERT_TRUE(waitForLocation("/home"));
        check("documents");
        click(find("filtersButton"));
        ASSERT_NE(waitForShown<BottomSheet>(), nullptr);
        check("sort sheet");
        closeSheets();

        auto* sheet = openSheet(report);
        ASSERT_NE(sheet, nullptr);
        check("options sheet");
        click(sheet->findChild<QWidget*>("documentOptionsRename"));
        auto* rename = waitForShown<DocumentNameDialog>();
        ASSERT_NE(rename, nullptr);
        check("rename dialog");
        rename->field()->setText("a:b");
        click(rename->submitButton());
        check("rename dialog with its error");
        rename->reject();
        ASSERT_TRUE(waitForGone<DocumentNameDialog>());
        checkDialog<DocumentNameDialog>("save-as-copy dialog", [&] {
            click(openSheet(report)->findChild<QWidget*>("documentOptionsSaveAsCopy"));
        });
        checkDialog<DeleteDocumentDialog>("delete dialog", [&] {
            click(openSheet(report)->findChild<QWidget*>("documentOptionsDelete"));
        });

        router.go("/recent");
        ASSERT_TRUE(waitForLocation("/recent"));
        check("recent documents");
        checkDialog<AppDialog>("clear-recent dialog", [&] {
            click(window->findChild<QWidget*>("recentDocumentsPage")
                      ->findChild<QWidget*>("clearAllButton"));
        });
        router.go("/bookmarks");
        ASSERT_TRUE(waitForLocation("/bookmarks"));
        check("bookmarks");
        router.go("/settings");
        ASSERT_TRUE(waitForLocation("/settings"));
        check("settings");

        for (const char* route : {"/language", "/pinned", "/about", "/storage-reset"}) {
            router.push(route);
            ASSERT_TRUE(waitForLocation(route));
            check(route);
            router.pop();
        }
        router.push("/file-info", QVariant::fromValue(report));
        ASSERT_TRUE(waitForLocation("/file-info"));
        check("file information");
        router.pop();

        router.push("/notes");
        ASSERT_TRUE(waitForLocation("/notes"));
        check("notes");
        checkDialog<AppDialog>("create-category dialog", [&] { click(find("createCategoryFab")); });
        if (!find("noteCategoryDelete")) {
            click(find("createCategoryFab"));
            auto* dialog = waitForShown<AppDialog>();
            ASSERT_NE(dialog, nullptr);
            auto* field = dialog->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            QTest::keyClicks(field, "Work");
            QTest::keyClick(field, Qt::Key_Return);
            ASSERT_TRUE(waitForGone<AppDialog>());
            check("notes with a category");
        }
        checkDialog<AppDialog>("delete-category dialog", [&] { click(find("noteCategoryDelete")); });
        router.pop();

        router.go("/onboarding");
        ASSERT_TRUE(waitForLocation("/onboarding"));
        auto* intro = waitForShown<OnboardingPage>();
        ASSERT_NE(intro, nullptr);
        for (int page = 0; page < OnboardingPage::kPageCount; ++page) {
            intro->pages()->jumpTo(page);
            check(QStringLiteral("introduction page %1").arg(page + 1));
        }
    }
}

}  // namespace
}  // namespace document_actions_tests
