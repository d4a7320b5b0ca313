#include "features/notes/data/datasources/notes_local_data_source_impl.h"

#include <array>

#include "core/storage/box_keys.h"
#include "core/storage/box_records.h"
#include "core/storage/settings_keys.h"
#include "core/storage/typed_box_reads.h"

namespace {

using NoteRecords = BoxRecords<NoteModel>;
using CategoryRecords = BoxRecords<NoteCategoryModel>;

constexpr std::array<const char*, NotesLocalDataSource::kDefaultCategoryCount>
    kDefaultCategoryNames = {"General", "Work", "Personal", "Study"};

const auto kNoteCreatedAt = [](const NoteModel& note) { return note.createdAt; };

}  // namespace

NotesLocalDataSourceImpl::NotesLocalDataSourceImpl(std::shared_ptr<boxstore::Box> notesBox,
                                                   std::shared_ptr<boxstore::Box> categoriesBox,
                                                   std::shared_ptr<boxstore::Box> settingsBox)
    : m_notes(std::move(notesBox)),
      m_categories(std::move(categoriesBox)),
      m_settings(std::move(settingsBox)) {}

void NotesLocalDataSourceImpl::ensureDefaultCategories() {
    const QString flagKey = QString::fromLatin1(SettingsKeys::kHasInitializedNoteCategories);
    if (TypedBoxReads::boolean(*m_settings, flagKey).value_or(false)) {
        return;
    }
    if (m_categories->isEmpty()) {
        // One millisecond apart so the built-ins sort in this order.
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < kDefaultCategoryCount; ++i) {
            const NoteCategoryModel category(
                QStringLiteral("cat_default_%1").arg(i + 1),
                QString::fromLatin1(kDefaultCategoryNames[static_cast<std::size_t>(i)]),
                now.addMSecs(i));
            m_categories->put(BoxKeys::forId(category.id), category.toJson());
        }
    }
    m_settings->put(SettingsKeys::kHasInitializedNoteCategories, true);
}

QList<NoteCategoryModel> NotesLocalDataSourceImpl::getCategories() {
    ensureDefaultCategories();
    auto records = CategoryRecords::decodeAll(*m_categories);
    CategoryRecords::sortOldestFirst(records,
                                     [](const NoteCategoryModel& c) { return c.createdAt; });
    return CategoryRecords::modelsOf(records);
}

NoteCategoryModel NotesLocalDataSourceImpl::addCategory(const NoteCategoryModel& category) {
    m_categories->put(BoxKeys::forId(category.id), category.toJson());
    return category;
}

void NotesLocalDataSourceImpl::deleteCategory(const QString& categoryId) {
    m_categories->remove(BoxKeys::forId(categoryId));
    deleteAllNotesByCategory(categoryId);
}

void NotesLocalDataSourceImpl::deleteAllCategories() {
    m_categories->clear();
    m_notes->clear();
}

QList<NoteModel> NotesLocalDataSourceImpl::getAllNotes() const {
    auto records = NoteRecords::decodeAll(*m_notes);
    NoteRecords::sortNewestFirst(records, kNoteCreatedAt);
    return NoteRecords::modelsOf(records);
}

QList<NoteModel> NotesLocalDataSourceImpl::getNotesByCategory(const QString& categoryId) const {
    auto records = NoteRecords::decodeAll(*m_notes);
    std::erase_if(records, [&](const auto& r) { return r.model.categoryId != categoryId; });
    NoteRecords::sortNewestFirst(records, kNoteCreatedAt);
    return NoteRecords::modelsOf(records);
}

void NotesLocalDataSourceImpl::addNote(const NoteModel& note) {
    m_notes->put(BoxKeys::forId(note.id), note.toJson());
}

void NotesLocalDataSourceImpl::deleteNote(const QString& noteId) {
    m_notes->remove(BoxKeys::forId(noteId));
}

void NotesLocalDataSourceImpl::deleteAllNotesByCategory(const QString& categoryId) {
    std::vector<boxstore::Key> keys;
    for (const auto& record : NoteRecords::decodeAll(*m_notes)) {
        if (record.model.categoryId == categoryId) {
            keys.push_back(record.key);
        }
    }
    // The store writes nothing for an empty batch.
    m_notes->deleteAll(keys);
}
