#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "features/settings/domain/repositories/settings_repository.h"

// The stored theme number, or none.
class GetThemeModeUseCase {
public:
    explicit GetThemeModeUseCase(std::shared_ptr<SettingsRepository> repository);

    std::optional<qint64> call();

private:
    std::shared_ptr<SettingsRepository> m_repository;
};
