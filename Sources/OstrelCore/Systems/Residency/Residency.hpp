// Residency: settlers' homes: who lives where, who is inside, and the homes that are lost.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace om {

class Simulation;
struct Building;
struct Worker;

namespace Residency {

// Gives every settler that needs a home the free room nearest its post, keeping the homes it has.
void update(Simulation& sim);
// Carriers and staff at work (not walking home) want a home.
bool needsHome(const Worker& worker);
// "Cottage — room for 8 settlers".
std::string homeStatus(const Building& home);
// Every resident of the dwelling loses its home; those resting in it are woken.
void homeLost(Simulation& sim, std::int64_t dwelling);
// Home id → settlers whose home it is.
std::map<std::int64_t, std::int64_t> occupancy(const Simulation& sim);
// Home id → settlers inside now: asleep there, and idle settlers spending the night.
std::map<std::int64_t, std::int64_t> inside(const Simulation& sim);
// Home id → idle settlers of the hall spending the night there (none by day).
std::map<std::int64_t, std::int64_t>
idleSleepers(const Simulation& sim,
             const std::optional<std::map<std::int64_t, std::int64_t>>& occupancy = std::nullopt);
// The buildings with someone inside: homes with sleepers, workplaces whose staff are inside or
// crafting, and the hall while settlers wait there.
std::set<std::int64_t> occupied(const Simulation& sim);

} // namespace Residency
} // namespace om
