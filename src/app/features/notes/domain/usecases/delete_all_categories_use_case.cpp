#include "features/notes/domain/usecases/delete_all_categories_use_case.h"

DeleteAllCategoriesUseCase::DeleteAllCategoriesUseCase(std::shared_ptr<NotesRepository> repository)
    : m_repository(std::move(repository)) {}

void DeleteAllCategoriesUseCase::call() {
    m_repository->deleteAllCategories();
}
