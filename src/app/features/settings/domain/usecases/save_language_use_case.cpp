#include "features/settings/domain/usecases/save_language_use_case.h"

SaveLanguageUseCase::SaveLanguageUseCase(std::shared_ptr<SettingsRepository> repository)
    : m_repository(std::move(repository)) {}

void SaveLanguageUseCase::call(const QString& languageCode) {
    m_repository->saveLanguage(languageCode);
}
