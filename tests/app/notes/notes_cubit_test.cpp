#include <gtest/gtest.h>

#include <QThread>

#include "app/notes/notes_test_support.h"
#include "core/storage/box_keys.h"
#include "core/storage/settings_keys.h"
#include "features/notes/data/models/note_model.h"

using namespace notes_tests;

namespace {

const QString kPdf = QStringLiteral("/docs/Paper.pdf");

class NotesCubitTest : public ::testing::Test {
protected:
    // Files `content` in the category at the clock's time, then moves the clock on 5 ms.
    bool add(const QString& categoryId, const QString& content, int page = 3) {
        const bool saved = cubit->addNote(categoryId, QStringLiteral("Name of ") + categoryId,
                                          content, kPdf, QStringLiteral("Paper.pdf"), kPdf, page);
        *clock = clock->addMSecs(5);
        return saved;
    }

    // Every state the cubit publishes from now on.
    void record() {
        m_recorded.clear();
        m_watch = cubit->listen([this](const NotesState& s) { m_recorded.push_back(s); });
    }
    const std::vector<NotesState>& recorded() const { return m_recorded; }

    RegisteredNotes app;
    std::shared_ptr<QDateTime> clock =
        std::make_shared<QDateTime>(QDateTime(QDate(2026, 1, 5), QTime(15, 7, 0)));
    std::unique_ptr<NotesCubit> cubit = app.cubitAt(clock);

private:
    std::vector<NotesState> m_recorded;
    Subscription m_watch;
};

TEST_F(NotesCubitTest, BuiltInCategoriesComeOnceAndNotAfterTheUserDeletedThem) {
    cubit->loadCategories();
    EXPECT_EQ(namesOf(cubit->state().categories), kBuiltInNames);
    EXPECT_FALSE(cubit->state().hasNotes);
    EXPECT_EQ(app.settings->get(SettingsKeys::kHasInitializedNoteCategories),
              boxstore::Value(true));

    const QList<NoteCategoryEntity> builtIns = cubit->state().categories;
    for (const NoteCategoryEntity& category : builtIns) {
        cubit->deleteCategory(category.id);
    }
    EXPECT_TRUE(cubit->state().categories.isEmpty());

    // Another screen finds none either.
    auto another = std::make_unique<NotesCubit>(RegisteredNotes::useCases());
    another->loadCategories();
    EXPECT_TRUE(another->state().categories.isEmpty());
    EXPECT_TRUE(app.categoriesBox->isEmpty());
}

TEST_F(NotesCubitTest, EveryOperationPassesThroughLoadingAndClearsAnEarlierError) {
    // A flag of the wrong kind makes the category read fail.
    app.settings->put(SettingsKeys::kHasInitializedNoteCategories, "yes");
    cubit->loadCategories();
    ASSERT_TRUE(cubit->state().error.has_value());
    EXPECT_FALSE(cubit->state().error->isEmpty());
    EXPECT_FALSE(cubit->state().isLoading);

    app.settings->put(SettingsKeys::kHasInitializedNoteCategories, false);
    record();
    cubit->loadCategories();
    ASSERT_EQ(recorded().size(), 2u);
    EXPECT_TRUE(recorded()[0].isLoading);
    EXPECT_FALSE(recorded()[0].error.has_value());
    EXPECT_FALSE(recorded()[1].isLoading);
    EXPECT_EQ(namesOf(recorded()[1].categories), kBuiltInNames);
}

TEST_F(NotesCubitTest, AddNoteStoresTrimmedTextStampedNowAndSaysSo) {
    cubit->loadCategories();
    record();
    EXPECT_TRUE(add(QStringLiteral("cat_default_2"), QStringLiteral("  \n Key idea.\t ")));

    const QString id = QStringLiteral("note_%1").arg(clock->addMSecs(-5).toMSecsSinceEpoch());
    const auto stored = NoteModel::fromJson(app.notesBox->get(BoxKeys::forId(id)));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->id, id);
    EXPECT_EQ(stored->content, QStringLiteral("Key idea."));
    EXPECT_EQ(stored->categoryId, QStringLiteral("cat_default_2"));
    EXPECT_EQ(stored->categoryName, QStringLiteral("Name of cat_default_2"));
    EXPECT_EQ(stored->documentPath, kPdf);
    EXPECT_EQ(stored->pageNumber, 3);
    EXPECT_EQ(stored->createdAt, clock->addMSecs(-5));

    ASSERT_FALSE(recorded().empty());
    EXPECT_TRUE(recorded().front().isLoading);
    const NotesState& last = cubit->state();
    EXPECT_FALSE(last.isLoading);
    EXPECT_TRUE(last.hasNotes);
    EXPECT_EQ(namesOf(last.categories), kBuiltInNames);
    EXPECT_EQ(last.actionMessage, QStringLiteral("Note saved successfully"));
    ASSERT_EQ(app.analytics->events.size(), 1u);
    EXPECT_EQ(app.analytics->events[0].name, QStringLiteral("note_created"));
    EXPECT_EQ(app.analytics->events[0].value(QStringLiteral("page_number")).toInt(), 3);
}

TEST_F(NotesCubitTest, BlankNotesAndMissingCategoriesAreRefusedWithoutAnyStateChange) {
    struct Case {
        const char* categoryId;
        const char* content;
    };
    const Case cases[] = {{"cat_default_1", ""},
                          {"cat_default_1", "   "},
                          {"cat_default_1", " \n\t "},
                          {"", "Real text"}};
    cubit->loadCategories();
    record();
    for (const Case& c : cases) {
        EXPECT_FALSE(add(QString::fromUtf8(c.categoryId), QString::fromUtf8(c.content)))
            << c.categoryId << " / " << c.content;
    }
    EXPECT_TRUE(recorded().empty());
    EXPECT_TRUE(app.notesBox->isEmpty());
    EXPECT_TRUE(app.analytics->events.empty());
}

TEST_F(NotesCubitTest, CreateCategoryTrimsSelectsAndRefusesBlankNames) {
    cubit->loadCategories();
    // The built-ins are stamped up to 3 ms ahead; a new category comes after them.
    QThread::msleep(5);
    const auto ideas = cubit->createCategory(QStringLiteral("  Ideas \t"));
    ASSERT_TRUE(ideas.has_value());
    EXPECT_EQ(ideas->name, QStringLiteral("Ideas"));
    EXPECT_TRUE(ideas->id.startsWith(QStringLiteral("cat_")));
    EXPECT_EQ(cubit->state().selectedCategory, ideas);
    EXPECT_EQ(namesOf(cubit->state().categories), kBuiltInNames + QStringList{"Ideas"});
    EXPECT_EQ(app.eventNames(), QStringList{QStringLiteral("note_category_created")});

    record();
    for (const char* blank : {"", "   ", "\t\n"}) {
        EXPECT_FALSE(cubit->createCategory(QString::fromUtf8(blank)).has_value());
    }
    EXPECT_TRUE(recorded().empty());
    EXPECT_EQ(app.categoriesBox->length(), 5u);
}

TEST_F(NotesCubitTest, TwoCategoriesOfOneNameAreTwoCategories) {
    cubit->loadCategories();
    QThread::msleep(5);
    const auto first = cubit->createCategory(QStringLiteral("Books"));
    QThread::msleep(2);  // ids are creation milliseconds
    const auto second = cubit->createCategory(QStringLiteral("Books"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->id, second->id);
    const QStringList expected = kBuiltInNames + QStringList{"Books", "Books"};
    EXPECT_EQ(namesOf(cubit->state().categories), expected);
}

TEST_F(NotesCubitTest, NotesAreListedNewestFirstPerCategory) {
    add(QStringLiteral("cat_default_1"), QStringLiteral("first"));
    add(QStringLiteral("cat_default_2"), QStringLiteral("elsewhere"));
    add(QStringLiteral("cat_default_1"), QStringLiteral("second"));
    add(QStringLiteral("cat_default_1"), QStringLiteral("third"));

    cubit->loadNotesByCategory(QStringLiteral("cat_default_1"));
    EXPECT_EQ(contentsOf(cubit->state().notes), (QStringList{"third", "second", "first"}));
    EXPECT_TRUE(cubit->state().hasNotes);
    cubit->loadNotesByCategory(QStringLiteral("cat_default_3"));
    EXPECT_TRUE(cubit->state().notes.isEmpty());
    EXPECT_FALSE(cubit->state().hasNotes) << "after a category load it speaks of that category";
}

TEST_F(NotesCubitTest, DeletingACategoryTakesExactlyItsNotes) {
    cubit->loadCategories();
    add(QStringLiteral("cat_default_1"), QStringLiteral("general 1"));
    add(QStringLiteral("cat_default_2"), QStringLiteral("work"));
    add(QStringLiteral("cat_default_1"), QStringLiteral("general 2"));
    // A note whose category id only resembles the deleted one stays.
    add(QStringLiteral("cat_default_10"), QStringLiteral("look-alike"));

    cubit->deleteCategory(QStringLiteral("cat_default_1"));
    EXPECT_EQ(namesOf(cubit->state().categories), (QStringList{"Work", "Personal", "Study"}));
    EXPECT_TRUE(cubit->state().hasNotes);
    EXPECT_EQ(cubit->state().actionMessage, QStringLiteral("Category deleted successfully"));
    EXPECT_EQ(contentsOf(sl.get<GetAllNotesUseCase>()->call()),
              (QStringList{"look-alike", "work"}));
    EXPECT_EQ(app.eventNames().last(), QStringLiteral("note_category_deleted"));
}

TEST_F(NotesCubitTest, DeleteNoteReloadsTheCategoryAndKnowsAboutNotesElsewhere) {
    add(QStringLiteral("cat_default_1"), QStringLiteral("only general"));
    add(QStringLiteral("cat_default_2"), QStringLiteral("work"));
    cubit->loadNotesByCategory(QStringLiteral("cat_default_1"));
    const QString noteId = cubit->state().notes.value(0).id;

    cubit->deleteNote(noteId, QStringLiteral("cat_default_1"));
    EXPECT_TRUE(cubit->state().notes.isEmpty());
    EXPECT_TRUE(cubit->state().hasNotes) << "the Work note still exists";
    EXPECT_EQ(cubit->state().actionMessage, QStringLiteral("Note deleted successfully"));
    EXPECT_FALSE(app.notesBox->containsKey(BoxKeys::forId(noteId)));
}

TEST_F(NotesCubitTest, ClearingNotesOfACategoryOrEverything) {
    cubit->loadCategories();
    add(QStringLiteral("cat_default_1"), QStringLiteral("a"));
    add(QStringLiteral("cat_default_1"), QStringLiteral("b"));
    add(QStringLiteral("cat_default_3"), QStringLiteral("c"));

    cubit->deleteAllNotesByCategory(QStringLiteral("cat_default_1"));
    EXPECT_TRUE(cubit->state().notes.isEmpty());
    EXPECT_TRUE(cubit->state().hasNotes);
    EXPECT_EQ(cubit->state().categories.size(), 4) << "the category itself stays";
    EXPECT_EQ(cubit->state().actionMessage,
              QStringLiteral("All category notes deleted successfully"));
    EXPECT_EQ(app.analytics->events.back().value(QStringLiteral("scope")).toString(),
              QStringLiteral("category"));

    cubit->deleteAllCategories();
    const NotesState& state = cubit->state();
    EXPECT_TRUE(state.categories.isEmpty());
    EXPECT_FALSE(state.hasNotes);
    EXPECT_EQ(state.actionMessage, QStringLiteral("All categories deleted successfully"));
    EXPECT_TRUE(app.notesBox->isEmpty());
    EXPECT_TRUE(app.categoriesBox->isEmpty());
    EXPECT_EQ(app.analytics->events.back().value(QStringLiteral("scope")).toString(),
              QStringLiteral("all_categories"));
}

TEST_F(NotesCubitTest, TheSuccessMessageStaysOnEveryLaterState) {
    cubit->loadCategories();
    add(QStringLiteral("cat_default_1"), QStringLiteral("kept"));
    record();
    cubit->loadCategories();
    cubit->loadNotesByCategory(QStringLiteral("cat_default_1"));
    add(QStringLiteral("cat_default_1"), QStringLiteral("   "));  // refused
    app.settings->put(SettingsKeys::kHasInitializedNoteCategories, "broken");
    cubit->loadCategories();  // fails
    ASSERT_FALSE(recorded().empty());
    for (const NotesState& state : recorded()) {
        EXPECT_EQ(state.actionMessage, QStringLiteral("Note saved successfully"));
    }
    EXPECT_TRUE(cubit->state().error.has_value());
    EXPECT_EQ(contentsOf(cubit->state().notes), QStringList{"kept"}) << "the list stays";
}

TEST_F(NotesCubitTest, AFailedSaveReturnsFalseAndLeavesTheError) {
    cubit->loadCategories();
    // A note whose date cannot be written fails in the store layer.
    *clock = QDateTime();
    EXPECT_FALSE(add(QStringLiteral("cat_default_1"), QStringLiteral("text")));
    EXPECT_TRUE(cubit->state().error.has_value());
    EXPECT_FALSE(cubit->state().isLoading);
    EXPECT_FALSE(cubit->state().actionMessage.has_value());
    EXPECT_TRUE(app.notesBox->isEmpty());
}

TEST_F(NotesCubitTest, TwoNotesInOneMillisecondShareAnIdAndTheSecondWins) {
    cubit->addNote(QStringLiteral("cat_default_1"), QStringLiteral("General"),
                   QStringLiteral("one"), kPdf, QStringLiteral("Paper.pdf"), kPdf, 1);
    cubit->addNote(QStringLiteral("cat_default_1"), QStringLiteral("General"),
                   QStringLiteral("two"), kPdf, QStringLiteral("Paper.pdf"), kPdf, 1);
    EXPECT_EQ(contentsOf(sl.get<GetAllNotesUseCase>()->call()), QStringList{"two"});
}

TEST(NotesStateTest, CopyRules) {
    NotesState state;
    state.error = QStringLiteral("old");
    state.actionMessage = QStringLiteral("Saved");
    EXPECT_FALSE(state.copyWith({.error = QStringLiteral("new"), .clearError = true}).error);
    EXPECT_EQ(state.copyWith({.error = QStringLiteral("new")}).error, QStringLiteral("new"));
    EXPECT_EQ(state.copyWith({}).error, QStringLiteral("old"));
    EXPECT_EQ(state.copyWith({.clearError = true}).actionMessage, QStringLiteral("Saved"));
}

}  // namespace
