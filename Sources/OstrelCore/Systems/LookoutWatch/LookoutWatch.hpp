// LookoutWatch: the rules of lookout towers and their archers.
// Not built yet: the towers' own rules (manning, supply, shooting); only the enlargement cost is here.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"

#include <array>
#include <cstdint>

namespace om::LookoutWatch {

// The cost of enlarging a lookout tower into the Stone Watchtower.
inline constexpr std::array<GoodAmount, 2> stoneCost{{{Good::stone, 8}, {Good::plank, 3}}};

// How far an archer or crossbowman strikes from the platform: 11 tiles, 14 from a Stone Watchtower.
constexpr double archerReach(std::int64_t level) { return level < 1 ? 11.0 : 14.0; }

} // namespace om::LookoutWatch

namespace om {
class Simulation;
struct Worker;
struct SoldierState;
} // namespace om

namespace om::TowerWatch {

// Not built yet: the per-tick routine of a soldier posted on a tower (taking his slot on the
// platform, losing a lapsed post); does nothing today.
void tend(Simulation& sim, Worker& worker, SoldierState& soldier);

} // namespace om::TowerWatch

namespace om::LookoutWatch {} // namespace om::LookoutWatch
