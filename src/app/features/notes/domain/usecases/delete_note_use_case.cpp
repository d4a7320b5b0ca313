#include "features/notes/domain/usecases/delete_note_use_case.h"

DeleteNoteUseCase::DeleteNoteUseCase(std::shared_ptr<NotesRepository> repository)
    : m_repository(std::move(repository)) {}

void DeleteNoteUseCase::call(const QString& noteId) {
    m_repository->deleteNote(noteId);
}
