#include "app/registrations/register_notes.h"

#include <memory>

#include "app/registrations/register_use_case.h"
#include "core/dependency_injection/service_registry.h"
#include "core/notes/note_capture.h"
#include "features/notes/data/repositories/notes_repository_impl.h"
#include "features/notes/presentation/cubit/notes_cubit.h"
#include "features/notes/presentation/widgets/add_to_note_bottom_sheet.h"

void registerNotesFeatures() {
    sl.registerFactory<NotesCubit>([] {
        return std::make_shared<NotesCubit>(NotesCubit::UseCases{
            .getCategories = sl.get<GetNoteCategoriesUseCase>(),
            .createCategory = sl.get<CreateNoteCategoryUseCase>(),
            .getNotesByCategory = sl.get<GetNotesByCategoryUseCase>(),
            .getAllNotes = sl.get<GetAllNotesUseCase>(),
            .addNote = sl.get<AddNoteUseCase>(),
            .deleteNote = sl.get<DeleteNoteUseCase>(),
            .deleteNotesByCategory = sl.get<DeleteNotesByCategoryUseCase>(),
            .deleteCategory = sl.get<DeleteCategoryUseCase>(),
            .deleteAllCategories = sl.get<DeleteAllCategoriesUseCase>(),
        });
    });
    registerUseCase<GetNoteCategoriesUseCase, NotesRepository>();
    registerUseCase<CreateNoteCategoryUseCase, NotesRepository>();
    registerUseCase<GetNotesByCategoryUseCase, NotesRepository>();
    registerUseCase<GetAllNotesUseCase, NotesRepository>();
    registerUseCase<AddNoteUseCase, NotesRepository>();
    registerUseCase<DeleteNoteUseCase, NotesRepository>();
    registerUseCase<DeleteNotesByCategoryUseCase, NotesRepository>();
    registerUseCase<DeleteCategoryUseCase, NotesRepository>();
    registerUseCase<DeleteAllCategoriesUseCase, NotesRepository>();
    sl.registerLazySingleton<NoteCapture>([] {
        return std::make_shared<NoteCapture>(NoteCapture{
            .allNotes = [] { return sl.get<GetAllNotesUseCase>()->call(); },
            .showAddToNote = &AddToNoteBottomSheet::show,
        });
    });
    sl.registerLazySingleton<NotesRepository>(
        [] { return std::make_shared<NotesRepositoryImpl>(sl.get<NotesLocalDataSource>()); });
}
