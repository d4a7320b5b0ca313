#include "core/dependency_injection/service_registry.h"

#include <cxxabi.h>

#include <cstdlib>

ServiceRegistry sl;

std::string readableTypeName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::shared_ptr<void> ServiceRegistry::resolve(std::type_index type, const QString& name) {
    const auto it = m_entries.find(Key{type, name});
    if (it == m_entries.end()) {
        std::string message = "ServiceRegistry: no registration for type " + readableTypeName(type);
        if (!name.isEmpty()) {
            message += " with instance name \"" + name.toStdString() + "\"";
        }
        throw ServiceRegistryError(message);
    }
    Entry& entry = it->second;
    if (entry.kind == Kind::Factory) {
        return entry.build();
    }
    if (!entry.instance) {
        // A construction function that resolves its own key would recurse forever.
        if (entry.building) {
            throw ServiceRegistryError("ServiceRegistry: dependency cycle while building " +
                                       readableTypeName(type));
        }
        entry.building = true;
        try {
            entry.instance = entry.build();
        } catch (...) {
            entry.building = false;
            throw;
        }
        entry.building = false;
    }
    return entry.instance;
}

void ServiceRegistry::reset() {
    // Instances may resolve others while being destroyed; clear outside the map first.
    std::map<Key, Entry> old;
    old.swap(m_entries);
    old.clear();
}
