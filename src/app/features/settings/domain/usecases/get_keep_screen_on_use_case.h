#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "features/settings/domain/repositories/settings_repository.h"

// Whether the screen is to be kept on, or none.
class GetKeepScreenOnUseCase {
public:
    explicit GetKeepScreenOnUseCase(std::shared_ptr<SettingsRepository> repository);

    std::optional<bool> call();

private:
    std::shared_ptr<SettingsRepository> m_repository;
};
