#include <gtest/gtest.h>

#include "core/storage/box_keys.h"
#include "core/storage/settings_keys.h"
#include "core/storage/stored_value_type_error.h"
#include "features/notes/data/datasources/notes_local_data_source_impl.h"
#include "temp_box_store.h"
#include "test_documents.h"

namespace {

class NotesLocalDataSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_store.isValid()); }

    static NoteModel note(const QString& id, const QString& categoryId, qint64 createdOffsetMs) {
        NoteEntity note;
        note.id = id;
        note.categoryId = categoryId;
        note.categoryName = QStringLiteral("Name of ") + categoryId;
        note.content = QStringLiteral("text of ") + id;
        note.documentId = QStringLiteral("/docs/a.pdf");
        note.documentName = QStringLiteral("a.pdf");
        note.documentPath = QStringLiteral("/docs/a.pdf");
        note.pageNumber = 3;
        note.createdAt = test_documents::at(createdOffsetMs);
        return note;
    }

    static QStringList idsOf(const QList<NoteModel>& notes) {
        QStringList ids;
        for (const NoteModel& n : notes) {
            ids << n.id;
        }
        return ids;
    }

    static QStringList namesOf(const QList<NoteCategoryModel>& categories) {
        QStringList names;
        for (const NoteCategoryModel& c : categories) {
            names << c.name;
        }
        return names;
    }

    TempBoxStore m_store;
    std::shared_ptr<boxstore::Box> m_notesBox = m_store.box(BoxNames::kNotes);
    std::shared_ptr<boxstore::Box> m_categoriesBox = m_store.box(BoxNames::kNoteCategories);
    std::shared_ptr<boxstore::Box> m_settingsBox = m_store.box(BoxNames::kSettings);
    NotesLocalDataSourceImpl m_source{m_notesBox, m_categoriesBox, m_settingsBox};
};

TEST_F(NotesLocalDataSourceTest, FirstReadCreatesTheBuiltInCategoriesOnce) {
    const QList<NoteCategoryModel> categories = m_source.getCategories();
    EXPECT_EQ(namesOf(categories),
              (QStringList{QStringLiteral("General"), QStringLiteral("Work"),
                           QStringLiteral("Personal"), QStringLiteral("Study")}));
    ASSERT_EQ(categories.size(), 4);
    EXPECT_EQ(categories[0].id, QStringLiteral("cat_default_1"));
    EXPECT_EQ(categories[3].id, QStringLiteral("cat_default_4"));
    EXPECT_EQ(categories[0].createdAt.msecsTo(categories[3].createdAt), 3);
    EXPECT_EQ(m_settingsBox->get(SettingsKeys::kHasInitializedNoteCategories),
              boxstore::Value(true));

    EXPECT_EQ(m_source.getCategories(), categories);
    EXPECT_EQ(m_categoriesBox->length(), 4u);
}

TEST_F(NotesLocalDataSourceTest, AfterDeletingAllCategoriesTheBuiltInsAreNotRecreated) {
    m_source.getCategories();
    m_source.addNote(note(QStringLiteral("note_1"), QStringLiteral("cat_default_1"), 1));
    m_source.deleteAllCategories();
    EXPECT_TRUE(m_source.getCategories().isEmpty());
    EXPECT_TRUE(m_notesBox->isEmpty());

    // Also across a restart.
    m_store.reopen();
    NotesLocalDataSourceImpl reopened(m_store.box(BoxNames::kNotes),
                                      m_store.box(BoxNames::kNoteCategories),
                                      m_store.box(BoxNames::kSettings));
    EXPECT_TRUE(reopened.getCategories().isEmpty());
}

TEST_F(NotesLocalDataSourceTest, ExistingCategoriesWithoutTheFlagGetNoBuiltIns) {
    m_source.addCategory(
        NoteCategoryModel(QStringLiteral("cat_5"), QStringLiteral("Mine"), test_documents::at(0)));
    EXPECT_EQ(namesOf(m_source.getCategories()), QStringList{QStringLiteral("Mine")});
    EXPECT_EQ(m_settingsBox->get(SettingsKeys::kHasInitializedNoteCategories),
              boxstore::Value(true));
}

TEST_F(NotesLocalDataSourceTest, CategoriesAreOrderedByCreationAndBrokenOnesSkipped) {
    m_settingsBox->put(SettingsKeys::kHasInitializedNoteCategories, true);
    const NoteCategoryModel later(QStringLiteral("cat_a"), QStringLiteral("Later"),
                                  test_documents::at(50));
    const NoteCategoryModel earlier(QStringLiteral("cat_b"), QStringLiteral("Earlier"),
                                    test_documents::at(-50));
    EXPECT_EQ(m_source.addCategory(later), later);
    m_source.addCategory(earlier);
    m_categoriesBox->put("cat_broken", boxstore::Map{{"id", "cat_broken"}, {"name", "No date"}});
    EXPECT_EQ(namesOf(m_source.getCategories()),
              (QStringList{QStringLiteral("Earlier"), QStringLiteral("Later")}));
    EXPECT_TRUE(m_categoriesBox->containsKey("cat_broken"));
}

TEST_F(NotesLocalDataSourceTest, AFlagOfAnotherKindMakesTheReadFail) {
    m_settingsBox->put(SettingsKeys::kHasInitializedNoteCategories, "yes");
    EXPECT_THROW(m_source.getCategories(), StoredValueTypeError);
    EXPECT_TRUE(m_categoriesBox->isEmpty());
}

TEST_F(NotesLocalDataSourceTest, NotesAreListedNewestFirstAndFilteredByCategory) {
    m_source.addNote(note(QStringLiteral("note_1"), QStringLiteral("cat_a"), 10));
    m_source.addNote(note(QStringLiteral("note_2"), QStringLiteral("cat_b"), 30));
    m_source.addNote(note(QStringLiteral("note_3"), QStringLiteral("cat_a"), 20));
    EXPECT_EQ(idsOf(m_source.getAllNotes()),
              (QStringList{QStringLiteral("note_2"), QStringLiteral("note_3"),
                           QStringLiteral("note_1")}));
    EXPECT_EQ(idsOf(m_source.getNotesByCategory(QStringLiteral("cat_a"))),
              (QStringList{QStringLiteral("note_3"), QStringLiteral("note_1")}));
    EXPECT_TRUE(m_source.getNotesByCategory(QStringLiteral("cat_A")).isEmpty());

    m_source.deleteNote(QStringLiteral("note_3"));
    EXPECT_EQ(idsOf(m_source.getNotesByCategory(QStringLiteral("cat_a"))),
              QStringList{QStringLiteral("note_1")});
}

TEST_F(NotesLocalDataSourceTest, DeletingACategoryDeletesItsNotesOnly) {
    m_source.getCategories();
    m_source.addNote(note(QStringLiteral("note_1"), QStringLiteral("cat_default_2"), 1));
    m_source.addNote(note(QStringLiteral("note_2"), QStringLiteral("cat_default_2"), 2));
    m_source.addNote(note(QStringLiteral("note_3"), QStringLiteral("cat_default_3"), 3));
    const std::size_t deletedBefore = m_notesBox->deletedEntries();

    m_source.deleteCategory(QStringLiteral("cat_default_2"));

    EXPECT_EQ(namesOf(m_source.getCategories()),
              (QStringList{QStringLiteral("General"), QStringLiteral("Personal"),
                           QStringLiteral("Study")}));
    EXPECT_EQ(idsOf(m_source.getAllNotes()), QStringList{QStringLiteral("note_3")});
    EXPECT_EQ(m_notesBox->deletedEntries(), deletedBefore + 2);
}

TEST_F(NotesLocalDataSourceTest, ANoteWithoutPageNumberIsNeverReturnedNorDeleted) {
    boxstore::Map broken =
        note(QStringLiteral("note_9"), QStringLiteral("cat_a"), 5).toJson().as<boxstore::Map>();
    std::erase_if(broken, [](const boxstore::MapEntry& e) {
        return e.first == boxstore::Value("pageNumber");
    });
    m_notesBox->put("note_9", broken);
    m_source.addNote(note(QStringLiteral("note_1"), QStringLiteral("cat_a"), 1));

    EXPECT_EQ(idsOf(m_source.getAllNotes()), QStringList{QStringLiteral("note_1")});
    EXPECT_EQ(idsOf(m_source.getNotesByCategory(QStringLiteral("cat_a"))),
              QStringList{QStringLiteral("note_1")});
    m_source.deleteAllNotesByCategory(QStringLiteral("cat_a"));
    m_source.deleteCategory(QStringLiteral("cat_a"));
    EXPECT_TRUE(m_source.getAllNotes().isEmpty());
    EXPECT_TRUE(m_notesBox->containsKey("note_9"));
    EXPECT_EQ(m_notesBox->length(), 1u);
}

TEST_F(NotesLocalDataSourceTest, NotesSurviveAReopenUnchanged) {
    const NoteModel kept = note(QStringLiteral("note_1700000000000"), QStringLiteral("cat_a"), 7);
    m_source.addNote(kept);
    m_store.reopen();
    NotesLocalDataSourceImpl reopened(m_store.box(BoxNames::kNotes),
                                      m_store.box(BoxNames::kNoteCategories),
                                      m_store.box(BoxNames::kSettings));
    const QList<NoteModel> notes = reopened.getAllNotes();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(static_cast<const NoteEntity&>(notes[0]), static_cast<const NoteEntity&>(kept));
}

}  // namespace
