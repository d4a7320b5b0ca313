#pragma once

#include <string>

#include "box.h"

namespace boxstore {

// Why the compaction that the last successful write to `box` started did not finish; empty when
// it finished or none was due. The write itself stands either way: the store only logs such a
// failure, and callers that must report it (boxtool) ask here.
std::string lastCompactionFailure(const Box& box);

}  // namespace boxstore
