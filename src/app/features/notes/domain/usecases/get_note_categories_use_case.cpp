#include "features/notes/domain/usecases/get_note_categories_use_case.h"

GetNoteCategoriesUseCase::GetNoteCategoriesUseCase(std::shared_ptr<NotesRepository> repository)
    : m_repository(std::move(repository)) {}

QList<NoteCategoryEntity> GetNoteCategoriesUseCase::call() {
    return m_repository->getCategories();
}
