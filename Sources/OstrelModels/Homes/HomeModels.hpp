// HomeModels: the homes of the valley, the cottage in three looks and the longhouse, each at the three
// levels of a home (a level below 0 builds level 0, one above 2 builds level 2).
#pragma once

#include "OstrelModels/Library/ModelDef.hpp"

#include <cstdint>

namespace om::HomeModels {

// The cottage of look `variant` (0, 1 or 2: colours, the side of the garden bed and the laundry) at a
// level. Points "smoke" and "light". Throws std::invalid_argument for a negative variant.
ModelDef cottage(std::int64_t variant, std::int64_t level);
// The longhouse at a level. Points "smoke" and "light".
ModelDef longhouse(std::int64_t level);

} // namespace om::HomeModels
