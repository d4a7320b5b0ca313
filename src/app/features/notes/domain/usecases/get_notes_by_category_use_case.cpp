#include "features/notes/domain/usecases/get_notes_by_category_use_case.h"

GetNotesByCategoryUseCase::GetNotesByCategoryUseCase(std::shared_ptr<NotesRepository> repository)
    : m_repository(std::move(repository)) {}

QList<NoteEntity> GetNotesByCategoryUseCase::call(const QString& categoryId) {
    return m_repository->getNotesByCategory(categoryId);
}
