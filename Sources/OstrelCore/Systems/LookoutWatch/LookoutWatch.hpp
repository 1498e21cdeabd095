// LookoutWatch: the rules of lookout towers and their archers.
// Not built yet: the towers' own rules (manning, supply, shooting); only the enlargement cost is here.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"

#include <array>

namespace om::LookoutWatch {

// The cost of enlarging a lookout tower into the Stone Watchtower.
inline constexpr std::array<GoodAmount, 2> stoneCost{{{Good::stone, 8}, {Good::plank, 3}}};

} // namespace om::LookoutWatch
