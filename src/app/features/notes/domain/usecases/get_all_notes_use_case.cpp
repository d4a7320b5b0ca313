#include "features/notes/domain/usecases/get_all_notes_use_case.h"

GetAllNotesUseCase::GetAllNotesUseCase(std::shared_ptr<NotesRepository> repository)
    : m_repository(std::move(repository)) {}

QList<NoteEntity> GetAllNotesUseCase::call() {
    return m_repository->getAllNotes();
}
