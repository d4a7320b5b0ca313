#include "platform/platform_registry.h"

namespace platform {

PlatformRegistry& PlatformRegistry::instance() {
    static PlatformRegistry registry;
    return registry;
}

void PlatformRegistry::registerPlugin(const QString& pluginName) {
    if (!m_order.contains(pluginName)) {
        m_order.append(pluginName);
    }
}

void PlatformRegistry::reset() {
    m_facilities.clear();
    m_order.clear();
}

}  // namespace platform
