#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>

#include "core/dependency_injection/service_registry.h"

// The application-wide state holders every screen shares (the document collections and the
// settings): registry singletons, each started (its first load) the first time a screen asks
// for it. The shell registers how each one starts; the shared instance is kept in the
// registry, so a fresh registry starts over. UI thread.
class AppStateHolders {
public:
    // The shared holder of type T, started on the first call: the one provided, else the
    // registry's T, kept from then on (so a T registered as a factory is built once too).
    template <typename T>
    static T& of() {
        if (!sl.isRegistered<T>(sharedName())) {
            // Registered before it starts: the start may ask for the same holder again.
            provide<T>(sl.get<T>());
            T& holder = *sl.get<T>(sharedName());
            start(std::type_index(typeid(T)), &holder);
            return holder;
        }
        return *sl.get<T>(sharedName());
    }

    // Makes `holder` the shared T (the root provides the settings holder it listens to).
    template <typename T>
    static void provide(std::shared_ptr<T> holder) {
        sl.registerLazySingleton<T>([holder = std::move(holder)] { return holder; }, sharedName());
    }

    // `start` runs once on the registry's T, the first time a screen asks for it (a holder the
    // root provides is its own to start).
    template <typename T>
    static void registerStart(std::function<void(T&)> start) {
        addStart(std::type_index(typeid(T)),
                 [start = std::move(start)](void* holder) { start(*static_cast<T*>(holder)); });
    }

private:
    static QString sharedName() { return QStringLiteral("shared"); }
    static void start(std::type_index type, void* holder);
    static void addStart(std::type_index type, std::function<void(void*)> start);
};
