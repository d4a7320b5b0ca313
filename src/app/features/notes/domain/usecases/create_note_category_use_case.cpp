#include "features/notes/domain/usecases/create_note_category_use_case.h"

CreateNoteCategoryUseCase::CreateNoteCategoryUseCase(std::shared_ptr<NotesRepository> repository)
    : m_repository(std::move(repository)) {}

NoteCategoryEntity CreateNoteCategoryUseCase::call(const QString& name) {
    return m_repository->createCategory(name);
}
