#pragma once
// Names only its own feature and core: allowed.
#include "core/widgets/app_bar.h"
#include "features/beta/beta_model.h"
