#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "../shell/shell_fixture.h"
#include "core/widgets/bottom_sheet.h"
#include "core/widgets/primary_button.h"
#include "core/widgets/snackbar_service.h"
#include "features/notes/domain/usecases/add_note_use_case.h"
#include "features/notes/domain/usecases/get_all_notes_use_case.h"
#include "features/notes/presentation/widgets/create_category_dialog.h"
#include "core/widgets/elided_label.h"
#include "features/notes/presentation/widgets/add_to_note_bottom_sheet.h"
#include "features/reader/notes_capture/note_highlighter.h"
#include "features/reader/notes_capture/pdf_notes_controller.h"
#include "features/reader/notes_capture/saved_note_card.h"
#include "features/reader/notes_capture/saved_notes_bottom_sheet.h"
#include "features/reader/pdf/engine/pdf_document.h"
#include "features/reader/pdf/engine/pdf_render_service.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"
#include "features/reader/selection/pdf_text_selection.h"
#include "selection_test_support.h"

using pdf_selection_tests::waitFor;

namespace {

// A reader-like screen: a window with a viewer on text.pdf, the registry and store of a start.
class PdfNotesControllerTest : public shell_tests::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        document.id = document.path = pdf_selection_tests::fixture("text.pdf");
        document.name = "text.pdf";
        document.type = DocumentType::pdf;
        pdf = PdfDocument::open(document.path).document;
        ASSERT_TRUE(pdf);
        screen = std::make_unique<QWidget>();
        screen->setFixedSize(665, 850);
        auto* layout = new QVBoxLayout(screen.get());
        layout->setContentsMargins(0, 0, 0, 0);
        viewer = new PdfViewer(screen.get());
        layout->addWidget(viewer);
        viewer->setDocument(pdf, std::make_shared<PdfRenderService>(pdf), 1);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        ASSERT_TRUE(waitFor([&] { return viewer->isReady(); }));
    }
    void TearDown() override {
        controller.reset();
        screen.reset();
        ShellFixture::TearDown();
    }

    void attach(std::optional<NoteEntity> initialNote = std::nullopt) {
        controller =
            std::make_unique<PdfNotesController>(screen.get(), viewer, document, pdf, initialNote);
        QCoreApplication::processEvents();  // the first read of the notes
    }
    void goToPage(int page) {
        viewer->goToPage(page);
        ASSERT_TRUE(waitFor([&] { return viewer->currentPageNumber() == page; }));
    }
    NoteEntity storeNote(const QString& id, int page, const QString& content, const QString& path) {
        NoteEntity note;
        note.id = id;
        note.categoryId = "cat_default_1";
        note.categoryName = "Work";
        note.content = content;
        note.documentId = path;
        note.documentPath = path;
        note.documentName = QFileInfo(path).fileName();
        note.pageNumber = page;
        note.createdAt = QDateTime(QDate(2026, 1, 5), QTime(10, 0));
        sl.get<AddNoteUseCase>()->call(note);
        return note;
    }
    QString snackbarText() const {
        QWidget* bar = SnackbarService::current(screen.get());
        return bar != nullptr ? bar->findChild<QLabel*>("snackbarMessage")->text() : QString();
    }

    DocumentEntity document;
    std::shared_ptr<PdfDocument> pdf;
    std::unique_ptr<QWidget> screen;
    PdfViewer* viewer = nullptr;
    std::unique_ptr<PdfNotesController> controller;
};

}  // namespace

TEST_F(PdfNotesControllerTest, SavingANoteRecordsThePageTheViewerShows) {
    ASSERT_NO_FATAL_FAILURE(goToPage(2));
    attach();
    EXPECT_FALSE(controller->hasNotes());
    QSignalSpy notesChanged(controller.get(), &PdfNotesController::notesChanged);

    // Text of page 3, taken while page 2 is shown.
    QPointer<BottomSheet> sheet = controller->showAddToNote("A third line.");
    ASSERT_NE(sheet, nullptr);
    auto* content = qobject_cast<AddToNoteBottomSheet*>(sheet->content());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->sourceLabel()->fullText(), "text.pdf \u2022 Page 2");
    EXPECT_EQ(content->categoryBox()->count(), 4);
    EXPECT_EQ(content->categoryBox()->currentIndex(), -1);
    EXPECT_FALSE(content->addButton()->isEnabled());

    QTest::mouseClick(content->createCategoryButton(), Qt::LeftButton);
    CreateCategoryDialog* dialog = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (dialog = screen->findChild<CreateCategoryDialog*>()) != nullptr; }));
    QTest::keyClicks(dialog->field(), "Research");
    QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return content->chosenCategory().has_value(); }));
    EXPECT_EQ(content->chosenCategory()->name, "Research");
    EXPECT_EQ(content->categoryBox()->currentText(), "Research");
    ASSERT_TRUE(content->addButton()->isEnabled());

    QTest::mouseClick(content->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return sheet == nullptr; }));
    EXPECT_EQ(snackbarText(), "Note saved successfully");
    const QList<NoteEntity> stored = sl.get<GetAllNotesUseCase>()->call();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].pageNumber, 2);
    EXPECT_EQ(stored[0].content, "A third line.");
    EXPECT_EQ(stored[0].categoryName, "Research");
    EXPECT_EQ(stored[0].documentId, document.id);
    EXPECT_EQ(stored[0].documentPath, document.path);
    EXPECT_EQ(stored[0].documentName, "text.pdf");
    // The sheet closed: the document's notes are read again and the notes button can show.
    EXPECT_TRUE(controller->hasNotes());
    EXPECT_GE(notesChanged.size(), 1);
}

TEST_F(PdfNotesControllerTest, SavedNotesListTheDocumentsNotesAndShowTheChosenPage) {
    const NoteEntity onFour = storeNote("note_4", 4, "Search for velMora here.", document.path);
    const NoteEntity active =
        storeNote("note_5", 5, "Last page of velmora fixture.", document.path);
    storeNote("note_x", 1, "Elsewhere", "/other/file.pdf");
    attach(active);
    ASSERT_EQ(controller->notes().size(), 2);

    QPointer<BottomSheet> sheet = controller->showSavedNotes();
    ASSERT_NE(sheet, nullptr);
    auto* content = qobject_cast<SavedNotesBottomSheet*>(sheet->content());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->countBadge()->text(), "2");
    EXPECT_EQ(content->height(), screen->height() / 2 - 36);
    ASSERT_EQ(content->cards().size(), 2);
    SavedNoteCard* activeCard = nullptr;
    SavedNoteCard* other = nullptr;
    for (SavedNoteCard* card : content->cards()) {
        (card->note().id == active.id ? activeCard : other) = card;
    }
    ASSERT_TRUE(activeCard && other);
    EXPECT_TRUE(activeCard->isActive());
    EXPECT_FALSE(other->isActive());
    EXPECT_EQ(other->categoryChip()->text(), "Work");
    EXPECT_EQ(other->pageLabel()->text(), "Page 4");
    EXPECT_EQ(other->dateLabel()->text(), "Jan 5, 2026");

    QTest::mouseClick(other, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return sheet == nullptr; }));
    ASSERT_TRUE(controller->activeNote());
    EXPECT_EQ(controller->activeNote()->id, onFour.id);
    EXPECT_TRUE(waitFor([&] { return viewer->currentPageNumber() == 4; }));
    // Its text is looked up on its page.
    EXPECT_TRUE(waitFor([&] {
        const auto rects = controller->highlighter().rects(3);
        return rects && rects->size() == 1;
    }));
}

TEST_F(PdfNotesControllerTest, WithoutNotesTheSheetSaysSoAndBackClearsTheSelectionFirst) {
    attach();
    QPointer<BottomSheet> sheet = controller->showSavedNotes();
    auto* content = qobject_cast<SavedNotesBottomSheet*>(sheet->content());
    ASSERT_NE(content->emptyLabel(), nullptr);
    EXPECT_EQ(content->emptyLabel()->text(), "No notes found in this category");
    sheet->close();
    ASSERT_TRUE(waitFor([&] { return sheet == nullptr; }));

    EXPECT_FALSE(controller->handleBack());
    controller->selection().selectAll();
    EXPECT_TRUE(controller->handleBack());
    EXPECT_FALSE(controller->selection().hasSelection());
    EXPECT_FALSE(controller->handleBack());
}
