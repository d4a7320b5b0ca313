#pragma once

#include <QString>

#include "boxstore/value.h"

// List or grid: one choice shared by the all-documents, recent, bookmark and pinned lists.
enum class ViewMode { list, grid };

// "list" or "grid".
QString viewModeName(ViewMode mode);
ViewMode toggledViewMode(ViewMode mode);
// Stored under "documentsViewMode": 1 for grid, 0 for list.
qint64 viewModeStoredValue(ViewMode mode);
// The integer 1 is grid; anything else (missing, null, another number or kind) is list.
ViewMode viewModeFromStoredValue(const boxstore::Value& value);
