#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

// Resolving a key that was never registered: a programming error, reported with the type's name.
class ServiceRegistryError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The process-wide registry of services, repositories, use cases and state holders.
// A key is a type plus an optional instance name. Lazy singletons are built on first resolution
// and kept for the life of the process; factories build a new instance on every resolution and
// keep no reference to it (the caller owns it). Construction functions take no arguments and
// resolve their own dependencies. Used from the UI thread only.
class ServiceRegistry {
public:
    template <typename T>
    using Builder = std::function<std::shared_ptr<T>()>;

    template <typename T>
    void registerLazySingleton(Builder<T> build, const QString& instanceName = {}) {
        add<T>(instanceName, Kind::LazySingleton,
               [build = std::move(build)] { return std::shared_ptr<void>(build()); });
    }

    template <typename T>
    void registerFactory(Builder<T> build, const QString& instanceName = {}) {
        add<T>(instanceName, Kind::Factory,
               [build = std::move(build)] { return std::shared_ptr<void>(build()); });
    }

    // The lazy singleton's instance, or a new instance of a factory.
    template <typename T>
    std::shared_ptr<T> get(const QString& instanceName = {}) {
        return std::static_pointer_cast<T>(resolve(std::type_index(typeid(T)), instanceName));
    }

    // The lazy singleton of T, registered first as a default-built T when it is missing. For the
    // registry's own small state tables (routes, reader screens, start hooks).
    template <typename T>
    T& ensure() {
        if (!isRegistered<T>()) {
            registerLazySingleton<T>([] { return std::make_shared<T>(); });
        }
        return *get<T>();
    }

    template <typename T>
    bool isRegistered(const QString& instanceName = {}) const {
        return m_entries.count(Key{std::type_index(typeid(T)), instanceName}) > 0;
    }

    // Drops every registration and instance. The app never does this; tests start clean with it.
    void reset();

private:
    enum class Kind { LazySingleton, Factory };
    struct Key {
        std::type_index type;
        QString name;
        bool operator<(const Key& other) const {
            return type != other.type ? type < other.type : name < other.name;
        }
    };
    struct Entry {
        Kind kind;
        std::function<std::shared_ptr<void>()> build;
        std::shared_ptr<void> instance;
        bool building = false;
    };

    template <typename T>
    void add(const QString& name, Kind kind, std::function<std::shared_ptr<void>()> build) {
        m_entries[Key{std::type_index(typeid(T)), name}] = Entry{kind, std::move(build), {}, false};
    }
    std::shared_ptr<void> resolve(std::type_index type, const QString& name);

    std::map<Key, Entry> m_entries;
};

// The registry, as every part of the app reaches it.
extern ServiceRegistry sl;

// Readable name of a C++ type, for error texts and logs.
std::string readableTypeName(std::type_index type);
