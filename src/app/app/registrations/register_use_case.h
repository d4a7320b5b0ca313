#pragma once

#include <memory>

#include "core/dependency_injection/service_registry.h"

// A use case as a lazy singleton built from the registered instance of its one dependency.
template <typename UseCase, typename Dependency>
void registerUseCase() {
    sl.registerLazySingleton<UseCase>(
        [] { return std::make_shared<UseCase>(sl.get<Dependency>()); });
}
