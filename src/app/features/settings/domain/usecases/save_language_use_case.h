#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "features/settings/domain/repositories/settings_repository.h"

// Stores the interface language code ("system" or a language).
class SaveLanguageUseCase {
public:
    explicit SaveLanguageUseCase(std::shared_ptr<SettingsRepository> repository);

    void call(const QString& languageCode);

private:
    std::shared_ptr<SettingsRepository> m_repository;
};
