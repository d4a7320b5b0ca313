#include "core/dependency_injection/register_notes.h"

#include <memory>

#include "core/dependency_injection/service_registry.h"
#include "features/notes/data/repositories/notes_repository_impl.h"
#include "features/notes/presentation/cubit/notes_cubit.h"

namespace {

template <typename UseCase>
void registerUseCase() {
    sl.registerLazySingleton<UseCase>(
        [] { return std::make_shared<UseCase>(sl.get<NotesRepository>()); });
}

}  // namespace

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
    registerUseCase<GetNoteCategoriesUseCase>();
    registerUseCase<CreateNoteCategoryUseCase>();
    registerUseCase<GetNotesByCategoryUseCase>();
    registerUseCase<GetAllNotesUseCase>();
    registerUseCase<AddNoteUseCase>();
    registerUseCase<DeleteNoteUseCase>();
    registerUseCase<DeleteNotesByCategoryUseCase>();
    registerUseCase<DeleteCategoryUseCase>();
    registerUseCase<DeleteAllCategoriesUseCase>();
    sl.registerLazySingleton<NotesRepository>(
        [] { return std::make_shared<NotesRepositoryImpl>(sl.get<NotesLocalDataSource>()); });
}
