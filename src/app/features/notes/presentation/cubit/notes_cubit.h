#pragma once

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

#include "core/bloc/cubit.h"
#include "features/notes/domain/usecases/add_note_use_case.h"
#include "features/notes/domain/usecases/create_note_category_use_case.h"
#include "features/notes/domain/usecases/delete_all_categories_use_case.h"
#include "features/notes/domain/usecases/delete_category_use_case.h"
#include "features/notes/domain/usecases/delete_note_use_case.h"
#include "features/notes/domain/usecases/delete_notes_by_category_use_case.h"
#include "features/notes/domain/usecases/get_all_notes_use_case.h"
#include "features/notes/domain/usecases/get_note_categories_use_case.h"
#include "features/notes/domain/usecases/get_notes_by_category_use_case.h"
#include "features/notes/presentation/cubit/notes_state.h"

class AnalyticsService;

// The notes and categories of one notes screen or one note-capture sheet; each owns its own
// instance. Every operation passes through a loading state and ends with `isLoading` false;
// failures land in `error` and are never thrown. The store work is synchronous, so each
// operation has finished when it returns. UI thread.
class NotesCubit : public Cubit<NotesState> {
public:
    using Clock = std::function<QDateTime()>;

    struct UseCases {
        std::shared_ptr<GetNoteCategoriesUseCase> getCategories;
        std::shared_ptr<CreateNoteCategoryUseCase> createCategory;
        std::shared_ptr<GetNotesByCategoryUseCase> getNotesByCategory;
        std::shared_ptr<GetAllNotesUseCase> getAllNotes;
        std::shared_ptr<AddNoteUseCase> addNote;
        std::shared_ptr<DeleteNoteUseCase> deleteNote;
        std::shared_ptr<DeleteNotesByCategoryUseCase> deleteNotesByCategory;
        std::shared_ptr<DeleteCategoryUseCase> deleteCategory;
        std::shared_ptr<DeleteAllCategoriesUseCase> deleteAllCategories;
    };

    // The success texts put into `actionMessage`.
    static constexpr const char* kNoteSaved = "Note saved successfully";
    static constexpr const char* kCategoryDeleted = "Category deleted successfully";
    static constexpr const char* kAllCategoriesDeleted = "All categories deleted successfully";
    static constexpr const char* kNoteDeleted = "Note deleted successfully";
    static constexpr const char* kCategoryNotesDeleted = "All category notes deleted successfully";

    // Logs usage events when the registry holds an AnalyticsService. `now` stamps new notes.
    explicit NotesCubit(UseCases useCases, Clock now = &QDateTime::currentDateTime);

    // Categories (oldest first) and whether any note exists.
    void loadCategories();
    // The category's notes (newest first); `hasNotes` then tells whether it has any.
    void loadNotesByCategory(const QString& categoryId);
    // Files `content` (trimmed) in the category as a new note stamped now, reloads the
    // categories and sets the success message. False, with no state change, for blank content
    // or an empty category id; false after a failure.
    bool addNote(const QString& categoryId, const QString& categoryName, const QString& content,
                 const QString& documentId, const QString& documentName,
                 const QString& documentPath, int pageNumber);
    // Creates a category named `name` trimmed and selects it. None, with no state change, for a
    // blank name; none after a failure. Names need not be unique.
    std::optional<NoteCategoryEntity> createCategory(const QString& name);
    // The category and its notes.
    void deleteCategory(const QString& categoryId);
    void deleteAllCategories();
    // Deletes the note and reloads the notes of `categoryId`.
    void deleteNote(const QString& noteId, const QString& categoryId);
    void deleteAllNotesByCategory(const QString& categoryId);

private:
    void emitLoading();
    // Runs `step`; on failure emits the error and returns false.
    bool attempt(const std::function<void()>& step);

    UseCases m_useCases;
    Clock m_now;
    std::shared_ptr<AnalyticsService> m_analytics;
};
