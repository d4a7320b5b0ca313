#pragma once

#include <QDateTime>
#include <QStringList>

#include <memory>
#include <vector>

#include "app/documents/document_test_support.h"
#include "app/storage/temp_box_store.h"
#include "app/registrations/register_notes.h"
#include "core/dependency_injection/service_registry.h"
#include "features/notes/data/datasources/notes_local_data_source_impl.h"
#include "features/notes/presentation/cubit/notes_cubit.h"

namespace notes_tests {

// The registry as the app fills it for notes, over real boxes in a temporary folder, with an
// analytics service that records. Empties the registry when done.
class RegisteredNotes {
public:
    RegisteredNotes() {
        sl.reset();
        sl.registerLazySingleton<AnalyticsService>([a = analytics] { return a; });
        registerNotesFeatures();
        sl.registerLazySingleton<NotesLocalDataSource>([this] {
            return std::make_shared<NotesLocalDataSourceImpl>(notesBox, categoriesBox, settings);
        });
    }
    ~RegisteredNotes() { sl.reset(); }

    RegisteredNotes(const RegisteredNotes&) = delete;
    RegisteredNotes& operator=(const RegisteredNotes&) = delete;

    // A cubit over the registered use cases whose clock the test sets.
    std::unique_ptr<NotesCubit> cubitAt(std::shared_ptr<QDateTime> clock) {
        return std::make_unique<NotesCubit>(useCases(), [clock] { return *clock; });
    }

    static NotesCubit::UseCases useCases() {
        return {sl.get<GetNoteCategoriesUseCase>(),
                sl.get<CreateNoteCategoryUseCase>(),
                sl.get<GetNotesByCategoryUseCase>(),
                sl.get<GetAllNotesUseCase>(),
                sl.get<AddNoteUseCase>(),
                sl.get<DeleteNoteUseCase>(),
                sl.get<DeleteNotesByCategoryUseCase>(),
                sl.get<DeleteCategoryUseCase>(),
                sl.get<DeleteAllCategoriesUseCase>()};
    }

    QStringList eventNames() const {
        QStringList names;
        for (const auto& event : analytics->events) {
            names.append(event.name);
        }
        return names;
    }

    TempBoxStore store;
    std::shared_ptr<document_tests::RecordingAnalytics> analytics =
        std::make_shared<document_tests::RecordingAnalytics>();
    std::shared_ptr<boxstore::Box> settings = store.box(BoxNames::kSettings);
    std::shared_ptr<boxstore::Box> notesBox = store.box(BoxNames::kNotes);
    std::shared_ptr<boxstore::Box> categoriesBox = store.box(BoxNames::kNoteCategories);
};

inline QStringList namesOf(const QList<NoteCategoryEntity>& categories) {
    QStringList names;
    for (const NoteCategoryEntity& category : categories) {
        names.append(category.name);
    }
    return names;
}

inline QStringList contentsOf(const QList<NoteEntity>& notes) {
    QStringList contents;
    for (const NoteEntity& note : notes) {
        contents.append(note.content);
    }
    return contents;
}

inline const QStringList kBuiltInNames = {QStringLiteral("General"), QStringLiteral("Work"),
                                          QStringLiteral("Personal"), QStringLiteral("Study")};

}  // namespace notes_tests
