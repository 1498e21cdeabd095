// The hall siege, the rule that decides a match (siege meters, tower warnings, the fall of a hall),
// the release of captured lookout towers, and the counts of a realm's towers that both read.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Systems/Conflict/Fighter.hpp"

#include <cstdint>
#include <vector>

namespace om {

struct Building;
struct FrontierState;

namespace Frontier {

// Whether the building is a finished lookout tower that no enemy holds: while one stands, its realm's
// hall cannot be taken.
bool holdsHall(const Building& b);
// The realm's towers that hold its hall.
std::int64_t standingTowerCount(const Simulation& sim);
// The centres of the realm's finished, unheld lookout towers with someone on their crew, by id.
std::vector<Vec2> staffedTowers(const Simulation& sim);
// One contact's turn of both siege meters (A's hall, then B's), with the warnings and the outcome.
void siege(Simulation& a, Simulation& b, const std::vector<Fighter>& all, FrontierState& fs,
           std::int64_t tick);
// Gives back the owner's towers held by the holder's seat once the holder has nobody left on them.
void release(Simulation& owner, std::int64_t seat, const Simulation& holder, std::int64_t holderSeat,
             FrontierState& fs, std::int64_t tick, bool ownerIsA);

} // namespace Frontier
} // namespace om
