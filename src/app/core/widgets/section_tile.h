#pragma once

// The settings list row lives in settings_tile.h; this name is kept for the pages that include it.
#include "core/widgets/settings_tile.h"
