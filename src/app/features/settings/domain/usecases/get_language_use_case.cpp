#include "features/settings/domain/usecases/get_language_use_case.h"

GetLanguageUseCase::GetLanguageUseCase(std::shared_ptr<SettingsRepository> repository)
    : m_repository(std::move(repository)) {}

std::optional<QString> GetLanguageUseCase::call() {
    return m_repository->getLanguage();
}
