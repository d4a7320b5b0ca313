#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>

#include "core/widgets/bottom_sheet.h"
#include "core/widgets/floating_action_button.h"
#include "core/widgets/primary_button.h"
#include "core/widgets/settings_tile.h"
#include "core/widgets/snackbar_service.h"
#include "features/notes/presentation/pages/note_details_page.h"
#include "features/notes/presentation/pages/notes_categories_page.h"
#include "features/notes/presentation/pages/notes_listing_page.h"
#include "features/notes/presentation/widgets/create_category_dialog.h"
#include "features/notes/presentation/widgets/note_card.h"
#include "features/notes/presentation/widgets/note_category_card.h"
#include "features/notes/presentation/widgets/notes_card_frame.h"
#include "features/notes/presentation/widgets/notes_card_list.h"
#include "features/notes/presentation/widgets/notes_list_frame.h"
#include "features/notes/presentation/widgets/add_to_note_bottom_sheet.h"
#include "features/reader/notes_capture/note_highlighter.h"
#include "features/reader/notes_capture/pdf_notes_controller.h"
#include "features/reader/notes_capture/saved_notes_bottom_sheet.h"
#include "features/reader/pdf/engine/pdf_document.h"
#include "features/reader/selection/pdf_compact_selection_toolbar.h"
#include "features/reader/selection/pdf_text_selection.h"
#include "pdf_reader_fixture.h"

using pdf_reader_tests::PdfReaderPageTest;

namespace {

class PdfReaderNotesTest : public PdfReaderPageTest {
protected:
    // The viewport point on a character of page 1, `fraction` across its box.
    QPoint charPoint(PdfReaderPage* page, int index, double fraction) {
        const QRectF box = page->pdf()->textBounds(0, index, 1).value(0);
        const QPointF point(box.left() + fraction * box.width(), box.center().y());
        return page->viewer()->mapFromPage(0, QRectF(point, QSizeF())).topLeft().toPoint();
    }

    void drag(QWidget* viewport, QPoint from, QPoint to) {
        const auto send = [&](QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(pos), QPointF(viewport->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    template <typename Content>
    Content* openSheetContent() {
        Content* found = nullptr;
        (void)QTest::qWaitFor([&] {
            for (BottomSheet* sheet : window->findChildren<BottomSheet*>()) {
                if (auto* content = qobject_cast<Content*>(sheet->content()); content && sheet->isVisible()) {
                    found = content;
                }
            }
            return found != nullptr;
        }, 3000);
        return found;
    }

    template <typename Card>
    static Card* firstCard(NotesListFrame* frame) {
        (void)QTest::qWaitFor([&] { return frame->shown() == NotesListFrame::Shown::cards; }, 3000);
        return frame->shown() == NotesListFrame::Shown::cards ? qobject_cast<Card*>(frame->list()->cards().value(0))
                                                              : nullptr;
    }

    template <typename Page>
    Page* top() const {
        return qobject_cast<Page*>(AppRouter::router().rootNavigator()->top());
    }
};

}  // namespace

// The whole way of a note: selected in the reader, filed in a new category, found again
// through the settings page and opened at its page with its text marked.
TEST_F(PdfReaderNotesTest, SelectedTextBecomesANoteThatReopensThePdfWithItsTextMarked) {
    const DocumentEntity document = fixture("text.pdf");
    PdfReaderPage* page = open(QVariant::fromValue(document));
    ASSERT_TRUE(waitReady(page));
    ASSERT_NE(page->notes(), nullptr);
    EXPECT_FALSE(page->notesButton()->isVisible());

    const QString text = page->pdf()->pageText(0);
    const QString phrase = QStringLiteral("velmora reader opens");
    const int at = static_cast<int>(text.indexOf(phrase));
    ASSERT_GE(at, 0);
    drag(page->viewer()->viewport(), charPoint(page, at, 0.2),
         charPoint(page, at + static_cast<int>(phrase.size()) - 1, 0.8));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->notes()->toolbar() && page->notes()->toolbar()->isVisible(); }, 3000));
    QTest::mouseClick(page->notes()->toolbar()->addToNoteButton(), Qt::LeftButton);

    auto* sheet = openSheetContent<AddToNoteBottomSheet>();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->createCategoryButton(), Qt::LeftButton);
    CreateCategoryDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = window->findChild<CreateCategoryDialog*>()) != nullptr; }, 3000));
    QTest::keyClicks(dialog->field(), "Research");
    QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->addButton()->isEnabled(); }, 3000));
    QTest::mouseClick(sheet->addButton(), Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([&] { return page->notesButton()->isVisible(); }, 3000));
    QWidget* snackbar = SnackbarService::current(window.get());
    ASSERT_NE(snackbar, nullptr);
    EXPECT_EQ(snackbar->findChild<QLabel*>("snackbarMessage")->text(), "Note saved successfully");
    EXPECT_EQ(page->notesButton()->toolTip(), "Notes");

    // The notes button lists it; while searching it steps aside.
    QTest::mouseClick(page->notesButton(), Qt::LeftButton);
    auto* saved = openSheetContent<SavedNotesBottomSheet>();
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->cards().size(), 1);
    QTest::keyClick(app, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !saved || !saved->isVisible(); }, 3000));
    // Escape lets go of the selection before it leaves anything.
    ASSERT_TRUE(page->notes()->selection().hasSelection());
    QTest::keyClick(app, Qt::Key_Escape);
    EXPECT_FALSE(page->notes()->selection().hasSelection());
    EXPECT_EQ(AppRouter::router().location(), "/reader");
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(page->notesButton()->isVisible());
    ASSERT_TRUE(page->cubit().ready()->isSearching);
    QTest::keyClick(app, Qt::Key_Escape);
    EXPECT_FALSE(page->cubit().ready()->isSearching);
    EXPECT_TRUE(page->notesButton()->isVisible());

    // Back out, and find it again from the settings tab.
    QTest::keyClick(app, Qt::Key_Escape);
    ASSERT_TRUE(waitForLocation("/home"));
    QTest::keyClick(window.get(), Qt::Key_4, Qt::ControlModifier);
    SettingsTile* notesTile = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        notesTile = window->findChild<SettingsTile*>("notesTile");
        return notesTile != nullptr && notesTile->isVisible();
    }, 3000));
    QTest::mouseClick(notesTile, Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/notes"));
    NoteCategoryCard* research = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        NotesCategoriesPage* categories = top<NotesCategoriesPage>();
        if (categories == nullptr || categories->frame()->shown() != NotesListFrame::Shown::cards) return false;
        for (NotesCardFrame* card : categories->frame()->list()->cards()) {
            auto* category = qobject_cast<NoteCategoryCard*>(card);
            if (category && category->category().name == "Research") research = category;
        }
        return research != nullptr;
    }, 3000));
    QTest::mouseClick(research, Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/notes/list"));
    NoteCard* card = firstCard<NoteCard>(top<NotesListingPage>()->frame());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->note().content, phrase);
    QTest::mouseClick(card, Qt::LeftButton);
    ASSERT_TRUE(waitForLocation("/notes/detail"));
    QTest::mouseClick(top<NoteDetailsPage>()->documentCard(), Qt::LeftButton);

    ASSERT_TRUE(waitForLocation("/reader"));
    page = top<PdfReaderPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitReady(page));
    ASSERT_NE(page->notes(), nullptr);
    ASSERT_TRUE(page->notes()->activeNote());
    EXPECT_EQ(page->notes()->activeNote()->content, phrase);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto rects = page->notes()->highlighter().rects(0);
        return rects && rects->size() == 1;
    }, 3000));
    EXPECT_TRUE(page->notesButton()->isVisible());
}
