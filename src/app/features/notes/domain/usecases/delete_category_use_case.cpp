#include "features/notes/domain/usecases/delete_category_use_case.h"

DeleteCategoryUseCase::DeleteCategoryUseCase(std::shared_ptr<NotesRepository> repository)
    : m_repository(std::move(repository)) {}

void DeleteCategoryUseCase::call(const QString& categoryId) {
    m_repository->deleteCategory(categoryId);
}
