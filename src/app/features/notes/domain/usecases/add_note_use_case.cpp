#include "features/notes/domain/usecases/add_note_use_case.h"

AddNoteUseCase::AddNoteUseCase(std::shared_ptr<NotesRepository> repository)
    : m_repository(std::move(repository)) {}

void AddNoteUseCase::call(const NoteEntity& note) {
    m_repository->addNote(note);
}
