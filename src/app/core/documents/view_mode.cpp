#include "core/documents/view_mode.h"

QString viewModeName(ViewMode mode) {
    return mode == ViewMode::grid ? QStringLiteral("grid") : QStringLiteral("list");
}

ViewMode toggledViewMode(ViewMode mode) {
    return mode == ViewMode::grid ? ViewMode::list : ViewMode::grid;
}

qint64 viewModeStoredValue(ViewMode mode) {
    return mode == ViewMode::grid ? 1 : 0;
}

ViewMode viewModeFromStoredValue(const boxstore::Value& value) {
    const auto* integer = value.getIf<std::int64_t>();
    return integer && *integer == 1 ? ViewMode::grid : ViewMode::list;
}
