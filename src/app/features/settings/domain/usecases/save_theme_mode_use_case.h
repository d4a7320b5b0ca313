#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "features/settings/domain/repositories/settings_repository.h"

// Stores the theme number (0 system, 1 light, 2 dark).
class SaveThemeModeUseCase {
public:
    explicit SaveThemeModeUseCase(std::shared_ptr<SettingsRepository> repository);

    void call(qint64 themeMode);

private:
    std::shared_ptr<SettingsRepository> m_repository;
};
