#include "features/notes/domain/usecases/delete_notes_by_category_use_case.h"

DeleteNotesByCategoryUseCase::DeleteNotesByCategoryUseCase(
    std::shared_ptr<NotesRepository> repository)
    : m_repository(std::move(repository)) {}

void DeleteNotesByCategoryUseCase::call(const QString& categoryId) {
    m_repository->deleteAllNotesByCategory(categoryId);
}
