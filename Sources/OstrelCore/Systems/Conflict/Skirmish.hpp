// Skirmishes: one bout of fighting between the soldiers of two hostile realms (blows, wall blows,
// fire from manned towers, damage with cover, broken walls), and the crossbowman's reload.
#pragma once

#include "OstrelCore/Systems/Conflict/Fighter.hpp"

#include <cstdint>
#include <vector>

namespace om {

struct FrontierState;

namespace Combat {

// A crossbowman reloads on every other stretch of 10 ticks, staggered by his id; no other kind does.
constexpr bool reloading(Profession kind, std::int64_t wid, std::int64_t tick) {
    return kind == Profession::crossbowman && (wid + tick / 10) % 2 == 1;
}

} // namespace Combat

namespace Frontier {

// Damage one manned enemy tower deals a fighter within towerRange of it in a bout.
inline constexpr double towerFire = 4.0;
inline constexpr double towerRange = 7.0;

// The part of a blow a fighter takes: elevated or not, at home or not, thirsty or not.
double coverFactor(const Fighter& f);
// One bout between the fighters of the pair; each fighter comes back with what it was dealt.
void skirmish(const Sides& sims, std::vector<Fighter>& all, FrontierState& fs, std::int64_t tick);

} // namespace Frontier
} // namespace om
