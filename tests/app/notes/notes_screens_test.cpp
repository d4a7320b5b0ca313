#include <gtest/gtest.h>

#include "app/notes/notes_screens_fixture.h"
#include "core/storage/box_keys.h"
#include "core/storage/box_names.h"
#include "core/documents/document_entity.h"
#include "features/notes/domain/usecases/get_all_notes_use_case.h"
#include "core/widgets/floating_action_button.h"
#include "l10n/app_localizations.h"

using namespace notes_tests;

namespace {

const QStringList kBuiltIns = {"General", "Work", "Personal", "Study"};

std::shared_ptr<boxstore::Box> notesBox() {
    return sl.get<boxstore::Box>(QString::fromLatin1(BoxNames::kNotesBox));
}

// A key press where the keyboard focus is, as a user's key goes.
void press(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key);
}

QStringList allNoteTexts() {
    QStringList texts;
    for (const NoteEntity& note : sl.get<GetAllNotesUseCase>()->call()) {
        texts.append(note.content);
    }
    return texts;
}

TEST_F(NotesScreensFixture, ACategoryCreatedInTheDialogIsListedLast) {
    startAtNotes();
    auto* page = shown<NotesCategoriesPage>();
    EXPECT_EQ(page->frame()->bar()->title(), QStringLiteral("Notes Categories"));
    EXPECT_EQ(categoryNames(page), kBuiltIns);

    click(page->createButton());
    auto* dialog = openDialog<CreateCategoryDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->field()->hasFocus());

    // Blanks only: the dialog stays, with the message, until the user types again.
    QTest::keyClicks(dialog->field(), QStringLiteral("   "));
    click(dialog->createButton());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Category name cannot be empty"));
    QTest::keyClicks(dialog->field(), QStringLiteral(" Recipes  "));
    EXPECT_TRUE(dialog->errorText().isEmpty());

    QTest::keyClick(dialog->field(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return openDialog<CreateCategoryDialog>() == nullptr; }));
    EXPECT_EQ(categoryNames(page), kBuiltIns + QStringList{"Recipes"});
    const NoteCategoryEntity created = page->cubit().state().categories.last();
    EXPECT_TRUE(sl.get<boxstore::Box>(QString::fromLatin1(BoxNames::kNoteCategoriesBox))
                    ->containsKey(BoxKeys::forId(created.id)));
    EXPECT_EQ(snackbarText(), QString()) << "a new category comes without a message";
}

TEST_F(NotesScreensFixture, CancellingTheCreateDialogCreatesNothing) {
    startAtNotes();
    auto* page = shown<NotesCategoriesPage>();
    click(page->createButton());
    auto* dialog = openDialog<CreateCategoryDialog>();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->field(), QStringLiteral("Unwanted"));
    click(dialog->cancelButton());
    EXPECT_TRUE(QTest::qWaitFor([&] { return openDialog<CreateCategoryDialog>() == nullptr; }));
    EXPECT_EQ(categoryNames(page), kBuiltIns);
}

TEST_F(NotesScreensFixture, DeletingAllCategoriesAsksFirstAndLeavesTheEmptyState) {
    storeNote("cat_default_1", "General", "some text", 1);
    startAtNotes();
    auto* page = shown<NotesCategoriesPage>();
    ASSERT_TRUE(page->deleteAllAction()->isVisible());

    // A click outside the dialog dismisses it: nothing is deleted.
    click(page->deleteAllAction());
    auto* dialog = openDialog<DeleteNoteDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Delete All Categories?"));
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("Delete All Categories"));
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(QTest::qWaitFor([&] { return openDialog<DeleteNoteDialog>() == nullptr; }));
    EXPECT_EQ(categoryNames(page), kBuiltIns);

    click(page->deleteAllAction());
    click(openDialog<DeleteNoteDialog>()->confirmButton());
    EXPECT_EQ(page->frame()->shown(), NotesListFrame::Shown::empty);
    EXPECT_EQ(page->frame()->emptyView()->textLabel()->text(),
              QStringLiteral("No categories found"));
    EXPECT_FALSE(page->deleteAllAction()->isVisible());
    EXPECT_EQ(snackbarText(), QStringLiteral("All categories deleted successfully"));
    EXPECT_TRUE(allNoteTexts().isEmpty());

    // The empty state has its own way to create one.
    click(page->frame()->emptyView()->actionButton());
    EXPECT_NE(openDialog<CreateCategoryDialog>(), nullptr);
}

TEST_F(NotesScreensFixture, DeletingACategoryFromItsCardTakesItsNotes) {
    storeNote("cat_default_2", "Work", "work note", 2);
    storeNote("cat_default_1", "General", "general note", 1);
    startAtNotes();
    auto* page = shown<NotesCategoriesPage>();
    NoteCategoryCard* work = cardsOf<NoteCategoryCard>(page->frame()).value(1);
    ASSERT_NE(work, nullptr);
    click(work->deleteButton());
    auto* dialog = openDialog<DeleteNoteDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Delete Category?"));
    EXPECT_TRUE(
        dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"))
            ->text()
            .startsWith(QStringLiteral("Are you sure you want to delete \"Work\" and all")));

    click(dialog->cancelButton());
    EXPECT_EQ(categoryNames(page), kBuiltIns);

    click(cardsOf<NoteCategoryCard>(page->frame()).value(1)->deleteButton());
    click(openDialog<DeleteNoteDialog>()->confirmButton());
    EXPECT_EQ(categoryNames(page), (QStringList{"General", "Personal", "Study"}));
    EXPECT_EQ(allNoteTexts(), QStringList{"general note"});
    EXPECT_EQ(snackbarText(), QStringLiteral("Category deleted successfully"));
}

TEST_F(NotesScreensFixture, EnterRightAwayInTheDeleteCategoryQuestionCancels) {
    storeNote("cat_default_2", "Work", "work note", 2);
    startAtNotes();
    auto* page = shown<NotesCategoriesPage>();
    click(cardsOf<NoteCategoryCard>(page->frame()).value(1)->deleteButton());
    auto* dialog = openDialog<DeleteNoteDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), dialog->cancelButton());
    press(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return openDialog<DeleteNoteDialog>() == nullptr; }));
    EXPECT_EQ(categoryNames(page), kBuiltIns);
    EXPECT_EQ(allNoteTexts(), QStringList{"work note"});
}

TEST_F(NotesScreensFixture, ACategoryListsItsNotesNewestFirstAndDeletesOneOnConfirmation) {
    storeNote("cat_default_1", "General", "older note", 30);
    storeNote("cat_default_2", "Work", "not in General", 20);
    storeNote("cat_default_1", "General", "newer note", 10);
    startAtNotes();
    click(cardsOf<NoteCategoryCard>(shown<NotesCategoriesPage>()->frame()).value(0));
    ASSERT_TRUE(waitForLocation("/notes/list"));
    auto* listing = shown<NotesListingPage>();
    EXPECT_EQ(listing->frame()->bar()->title(), QStringLiteral("General"));
    EXPECT_EQ(noteTexts(listing), (QStringList{"newer note", "older note"}));
    NoteCard* newer = cardsOf<NoteCard>(listing->frame()).value(0);
    EXPECT_EQ(newer->pageBadge()->text(), QStringLiteral("Page 3"));
    EXPECT_EQ(newer->dateLabel()->text(), QStringLiteral("Jan 5, 2026 2:57 PM"));

    // Cancel keeps the note.
    click(newer->deleteButton());
    auto* dialog = openDialog<DeleteNoteDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Delete Note?"));
    click(dialog->cancelButton());
    EXPECT_EQ(noteTexts(listing), (QStringList{"newer note", "older note"}));

    click(cardsOf<NoteCard>(listing->frame()).value(0)->deleteButton());
    click(openDialog<DeleteNoteDialog>()->confirmButton());
    EXPECT_EQ(noteTexts(listing), QStringList{"older note"});
    EXPECT_EQ(allNoteTexts(), (QStringList{"not in General", "older note"}));
    EXPECT_EQ(snackbarText(), QString()) << "deleting one note shows no message";
}

TEST_F(NotesScreensFixture, TheKeyboardSelectsOpensAndDeletesCards) {
    storeNote("cat_default_1", "General", "first", 2);
    storeNote("cat_default_1", "General", "second", 1);
    startAtNotes();
    auto* page = shown<NotesCategoriesPage>();
    // Down selects the first card, again the next one; Enter opens it.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), cardsOf<NoteCategoryCard>(page->frame()).value(1));
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitForLocation("/notes/list"));
    auto* listing = shown<NotesListingPage>();
    EXPECT_EQ(listing->category().id, QStringLiteral("cat_default_1"));

    press(Qt::Key_Down);
    press(Qt::Key_Delete);
    auto* dialog = openDialog<DeleteNoteDialog>();
    ASSERT_NE(dialog, nullptr);
    // Escape dismisses: nothing is deleted. Then Enter confirms.
    press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return openDialog<DeleteNoteDialog>() == nullptr; }));
    EXPECT_EQ(noteTexts(listing), (QStringList{"second", "first"}));
    // The question starts on Cancel: Enter right away keeps the note; Tab, then Enter deletes.
    cardsOf<NoteCard>(listing->frame()).value(0)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Delete);
    ASSERT_NE(openDialog<DeleteNoteDialog>(), nullptr);
    press(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return openDialog<DeleteNoteDialog>() == nullptr; }));
    EXPECT_EQ(noteTexts(listing), (QStringList{"second", "first"}));
    cardsOf<NoteCard>(listing->frame()).value(0)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Delete);
    ASSERT_NE(openDialog<DeleteNoteDialog>(), nullptr);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), openDialog<DeleteNoteDialog>()->confirmButton());
    press(Qt::Key_Return);
    EXPECT_EQ(noteTexts(listing), QStringList{"first"});
}

TEST_F(NotesScreensFixture, TheNoteScreenOpensTheAttachedPdfAtTheNotesPage) {
    const NoteEntity note = storeNote("cat_default_3", "Personal", "Marked passage.", 5, 7);
    startAtNotes();
    click(cardsOf<NoteCategoryCard>(shown<NotesCategoriesPage>()->frame()).value(2));
    ASSERT_TRUE(waitForLocation("/notes/list"));
    click(cardsOf<NoteCard>(shown<NotesListingPage>()->frame()).value(0));
    ASSERT_TRUE(waitForLocation("/notes/detail"));
    auto* details = shown<NoteDetailsPage>();
    EXPECT_EQ(details->contentLabel()->text(), QStringLiteral("Marked passage."));
    EXPECT_TRUE(details->contentLabel()->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(details->findChild<QLabel*>(QStringLiteral("noteCategoryChipText"))->text(),
              QStringLiteral("Personal"));
    EXPECT_EQ(details->findChild<QLabel*>(QStringLiteral("noteDetailsDate"))->text(),
              QStringLiteral("January 5, 2026 3:02 PM"));
    EXPECT_EQ(details->findChild<QLabel*>(QStringLiteral("attachedDocumentPage"))->text(),
              QStringLiteral("Page 7"));

    click(details->documentCard());
    ASSERT_TRUE(waitForLocation("/reader"));
    const QVariantMap extra = readerExtra.toMap();
    const DocumentEntity document = extra.value(QStringLiteral("document")).value<DocumentEntity>();
    EXPECT_EQ(document.id, note.documentId);
    EXPECT_EQ(document.name, QStringLiteral("Paper.pdf"));
    EXPECT_EQ(document.path, note.documentPath);
    EXPECT_EQ(document.type, DocumentType::pdf);
    EXPECT_EQ(document.extension, QStringLiteral("pdf"));
    EXPECT_EQ(document.size, 0);
    EXPECT_FALSE(document.isPinned);
    EXPECT_EQ(extra.value(QStringLiteral("initialPage")).toInt(), 7);
    EXPECT_EQ(extra.value(QStringLiteral("initialNote")).value<NoteEntity>(), note);
}

TEST_F(NotesScreensFixture, DeletingTheLastNoteFromItsScreenReturnsToAnEmptyListing) {
    storeNote("cat_default_4", "Study", "the only one", 1);
    startAtNotes();
    click(cardsOf<NoteCategoryCard>(shown<NotesCategoriesPage>()->frame()).value(3));
    ASSERT_TRUE(waitForLocation("/notes/list"));
    click(cardsOf<NoteCard>(shown<NotesListingPage>()->frame()).value(0));
    ASSERT_TRUE(waitForLocation("/notes/detail"));

    click(shown<NoteDetailsPage>()->deleteButton());
    click(openDialog<DeleteNoteDialog>()->confirmButton());
    ASSERT_TRUE(waitForLocation("/notes/list"));
    auto* listing = shown<NotesListingPage>();
    EXPECT_EQ(listing->frame()->shown(), NotesListFrame::Shown::empty);
    EXPECT_EQ(listing->frame()->emptyView()->textLabel()->text(),
              QStringLiteral("No notes found in this category"));
    EXPECT_FALSE(listing->deleteAllAction()->isVisible());
    EXPECT_EQ(snackbarText(), QStringLiteral("Note deleted successfully"));
    EXPECT_TRUE(notesBox()->isEmpty());
}

TEST_F(NotesScreensFixture, DeletingAllNotesOfACategoryKeepsTheOthers) {
    storeNote("cat_default_1", "General", "g1", 3);
    storeNote("cat_default_1", "General", "g2", 2);
    storeNote("cat_default_2", "Work", "w1", 1);
    startAtNotes();
    click(cardsOf<NoteCategoryCard>(shown<NotesCategoriesPage>()->frame()).value(0));
    ASSERT_TRUE(waitForLocation("/notes/list"));
    auto* listing = shown<NotesListingPage>();
    click(listing->deleteAllAction());
    auto* dialog = openDialog<DeleteNoteDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Delete Category Notes?"));
    click(dialog->confirmButton());
    EXPECT_EQ(listing->frame()->shown(), NotesListFrame::Shown::empty);
    EXPECT_EQ(allNoteTexts(), QStringList{"w1"});
    EXPECT_EQ(snackbarText(), QStringLiteral("All notes in this category deleted successfully"));
}

TEST_F(NotesScreensFixture, TheRegistryHandsEachScreenItsOwnCubitAndSharesTheNoteLookup) {
    EXPECT_TRUE(sl.isRegistered<GetAllNotesUseCase>());
    EXPECT_NE(sl.get<NotesCubit>(), sl.get<NotesCubit>());
    EXPECT_EQ(sl.get<GetAllNotesUseCase>(), sl.get<GetAllNotesUseCase>());
}

}  // namespace
