// Developer spawns: goods put straight into a realm's Ostrel Hall, for tests and a developer's own
// build. No order, command line option or co-op peer reaches these; nothing in the game calls them.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace om {

class Simulation;

namespace DebugCheats {

// The eight tool goods in their order, then weapons.
const std::vector<Good>& toolGoods();
// Five of every tool good, then food, metal, planks and stone for an economy that has stalled.
const std::vector<std::pair<Good, std::int64_t>>& softLockKit();

// Makes `count` new items of the good in the hall's storage, each marked as a developer spawn; false
// (and nothing made) without a hall or when count is below 1.
bool debugSpawnIntoHall(Simulation& sim, Good good, std::int64_t count);
// `countPerKind` of every good of toolGoods; false without a hall.
bool debugSpawnToolsKit(Simulation& sim, std::int64_t countPerKind);
// The whole soft-lock kit; false without a hall.
bool debugSpawnSoftLockKit(Simulation& sim);

} // namespace DebugCheats
} // namespace om
