#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace platform {

// The platform facilities the host registers at start and the library looks up: a type-keyed
// table of shared instances plus the order in which the plug-ins were registered.
// Used from the UI thread only.
class PlatformRegistry {
public:
    static PlatformRegistry& instance();

    // Records a plug-in that only takes part in the registration order (no facility object).
    void registerPlugin(const QString& pluginName);

    template <typename T>
    void registerFacility(const QString& pluginName, std::shared_ptr<T> facility) {
        provide<T>(std::move(facility));
        registerPlugin(pluginName);
    }

    // Makes an object available to the library without counting it as a plug-in.
    template <typename T>
    void provide(std::shared_ptr<T> facility) {
        m_facilities[std::type_index(typeid(T))] = std::move(facility);
    }

    // The facility registered for T, or nullptr when the host did not register one.
    template <typename T>
    std::shared_ptr<T> get() const {
        const auto it = m_facilities.find(std::type_index(typeid(T)));
        return it == m_facilities.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    const QStringList& pluginOrder() const { return m_order; }

    // Tests start from an empty registry.
    void reset();

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_facilities;
    QStringList m_order;
};

}  // namespace platform
