// Raiders in the land: settlers near an enemy soldier freeze with fright, and goods lying ready at the
// buildings beside him are carried off.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Systems/Conflict/Fighter.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace om::Frontier {

// How near a raider a settler freezes, and for how long.
inline constexpr double frightRadius = 2.5;
inline constexpr std::int64_t frightTicks = 80;

// Freezes the realm's visible settlers (not soldiers) within reach of the raider and in his sight.
void frighten(Simulation& sim, Vec2 pos, std::int64_t tick, const Sides& sims);
// Carries off the first unclaimed finished good of the first building beside the raider, scanning the
// 5 × 5 block around him; the good, or none when nothing could be taken. `who` names the raiders.
std::optional<Good> pilfer(Simulation& sim, Vec2 pos, const std::string& who, const Sides& sims);

} // namespace om::Frontier
