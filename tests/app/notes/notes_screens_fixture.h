#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVariantMap>

#include "app/app_routes.h"
#include "core/navigation/route_page.h"
#include "app/shell/shell_fixture.h"
#include "core/storage/settings_keys.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/icon_button.h"
#include "core/widgets/primary_button.h"
#include "core/widgets/snackbar_service.h"
#include "features/notes/domain/usecases/add_note_use_case.h"
#include "features/notes/presentation/cubit/notes_cubit.h"
#include "features/notes/presentation/pages/note_details_page.h"
#include "features/notes/presentation/pages/notes_categories_page.h"
#include "features/notes/presentation/pages/notes_listing_page.h"
#include "features/notes/presentation/widgets/create_category_dialog.h"
#include "features/notes/presentation/widgets/delete_note_dialog.h"
#include "features/notes/presentation/widgets/note_card.h"
#include "features/notes/presentation/widgets/note_category_card.h"
#include "features/notes/presentation/widgets/notes_card_list.h"
#include "features/notes/presentation/widgets/notes_empty_view.h"
#include "features/notes/presentation/widgets/notes_list_frame.h"

namespace notes_tests {

// The shell past its first-run pages with the three notes routes, and a stand-in reader that
// keeps what it was opened with.
class NotesScreensFixture : public shell_tests::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        sl.get<boxstore::Box>()->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
        sl.get<boxstore::Box>()->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
        AppRouter& router = AppRouter::router();
        router.registerRoute(QStringLiteral("/notes"),
                             [](const QVariant&) { return new NotesCategoriesPage(); });
        router.registerRoute(QStringLiteral("/notes/list"), [](const QVariant& extra) -> QWidget* {
            const auto category = NotesListingPage::categoryFrom(extra);
            return category ? new NotesListingPage(*category) : nullptr;
        });
        router.registerRoute(QStringLiteral("/notes/detail"),
                             [](const QVariant& extra) -> QWidget* {
                                 const auto note = NoteDetailsPage::noteFrom(extra);
                                 return note ? new NoteDetailsPage(*note) : nullptr;
                             });
    }

    void TearDown() override {
        ShellFixture::TearDown();
        // The stand-in reader must not outlive the test.
        registerAppRoutes();
    }

    void startAtNotes() {
        startApp();
        ASSERT_TRUE(waitForLocation("/home"));
        // After the app registered its own reader.
        AppRouter::router().registerRoute(QStringLiteral("/reader"), [this](const QVariant& extra) {
            readerExtra = extra;
            return new RoutePage();
        });
        AppRouter::router().push(QStringLiteral("/notes"));
        ASSERT_TRUE(waitForLocation("/notes"));
        ASSERT_NE(shown<NotesCategoriesPage>(), nullptr);
    }

    // The page of that type on screen, or nullptr.
    template <typename Page>
    Page* shown() const {
        Page* found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (Page* page : window->findChildren<Page*>()) {
                    if (page->isVisible()) {
                        found = page;
                    }
                }
                return found != nullptr;
            },
            1000);
        return found;
    }

    // The open dialog of that type, or nullptr.
    template <typename Dialog>
    Dialog* openDialog() const {
        for (Dialog* dialog : window->findChildren<Dialog*>()) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    template <typename Card>
    static QList<Card*> cardsOf(NotesListFrame* frame) {
        QList<Card*> cards;
        if (frame->shown() != NotesListFrame::Shown::cards) {
            return cards;
        }
        for (NotesCardFrame* card : frame->list()->cards()) {
            cards.append(qobject_cast<Card*>(card));
        }
        return cards;
    }

    static QStringList categoryNames(NotesCategoriesPage* page) {
        QStringList names;
        for (NoteCategoryCard* card : cardsOf<NoteCategoryCard>(page->frame())) {
            names.append(card->category().name);
        }
        return names;
    }

    static QStringList noteTexts(NotesListingPage* page) {
        QStringList texts;
        for (NoteCard* card : cardsOf<NoteCard>(page->frame())) {
            texts.append(card->note().content);
        }
        return texts;
    }

    // A note stored as the reader's capture sheet stores it, `minutesAgo` old.
    NoteEntity storeNote(const QString& categoryId, const QString& categoryName,
                         const QString& content, int minutesAgo, int page = 3) {
        NoteEntity note;
        note.createdAt = QDateTime(QDate(2026, 1, 5), QTime(15, 7)).addSecs(-60 * minutesAgo);
        note.id = QStringLiteral("note_%1").arg(note.createdAt.toMSecsSinceEpoch());
        note.categoryId = categoryId;
        note.categoryName = categoryName;
        note.content = content;
        note.documentId = dir.path() + QStringLiteral("/Documents/Paper.pdf");
        note.documentName = QStringLiteral("Paper.pdf");
        note.documentPath = note.documentId;
        note.pageNumber = page;
        sl.get<AddNoteUseCase>()->call(note);
        return note;
    }

    QString snackbarText() const {
        QWidget* bar = SnackbarService::current(window.get());
        auto* label = bar ? bar->findChild<QLabel*>(QStringLiteral("snackbarMessage")) : nullptr;
        return label && bar->isVisible() ? label->text() : QString();
    }

    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    QVariant readerExtra;
};

}  // namespace notes_tests
