#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "features/settings/domain/repositories/settings_repository.h"

// The stored language code, or none.
class GetLanguageUseCase {
public:
    explicit GetLanguageUseCase(std::shared_ptr<SettingsRepository> repository);

    std::optional<QString> call();

private:
    std::shared_ptr<SettingsRepository> m_repository;
};
