// What the inspector asks of the keep, the lookout towers and the roadwatch lodges: who is posted,
// whether they are served, and the keep's and lodge's own status lines.
// Stand-in: these queries belong to the keep, tower and lodge systems (Systems/OstrelwardKeep,
// Systems/LookoutWatch, Systems/Lodge), which are not complete yet; they are computed here from the
// saved records (SoldierState posts, KeepState, LodgeState) and should forward to those systems'
// own queries once they exist.
#pragma once

#include "OstrelCore/Buildings/Buildings/BuildingStatus.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Introspection/InspectorModel.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace om {

class Simulation;
struct Building;
struct SoldierState;

namespace DefenceQueries {

inline constexpr std::int64_t keepGarrisonCap = 4;
inline constexpr std::int64_t keepMealTarget = 8;
inline constexpr std::int64_t keepBeerTarget = 8;
inline constexpr std::int64_t keepMealInterval = 1200;
inline constexpr std::int64_t lodgeCapacity = 2;
inline constexpr std::int64_t lodgeMealInterval = 1200;

// The soldiers whose post names the keep, tower or lodge, ascending, walkers on their way included.
std::vector<std::int64_t> keepGarrison(const Simulation& sim, std::int64_t keep);
std::vector<std::int64_t> towerGarrison(const Simulation& sim, std::int64_t tower);
std::vector<std::int64_t> lodgePosted(const Simulation& sim, std::int64_t lodge);

// The archers a lookout tower holds: 2, or 4 from the Stone Watchtower on.
constexpr std::int64_t towerCapacity(std::int64_t level) { return level > 0 ? 4 : 2; }

struct KeepService {
    enum class Kind : std::uint8_t { grace, unfinished, unmanned, supplied, stopped };
    Kind kind = Kind::unfinished;
    std::int64_t until = 0; // the end of the grace
    bool inService() const { return kind == Kind::grace || kind == Kind::supplied; }
};
KeepService keepService(const Simulation& sim, std::int64_t keep);
// The keep's own status line: its garrison against the cap and the state of its meal service.
BuildingStatus keepStatus(const Simulation& sim, const Building& keep);

struct LodgeService {
    enum class Kind : std::uint8_t { grace, unbuilt, noKeeper, empty, supplied, stopped };
    Kind kind = Kind::unbuilt;
    std::int64_t left = 0; // ticks of grace left
    bool supplies() const { return kind == Kind::grace || kind == Kind::supplied; }
};
LodgeService lodgeService(const Simulation& sim, const Building& lodge);
struct LodgeLine {
    std::string en;
    std::string cz;
    InspectorRow::Tone tone = InspectorRow::Tone::normal;
};
// The lodge's status in English and Czech with the tone of its row.
LodgeLine lodgeStatusLine(const Simulation& sim, const Building& lodge);
// The soldier's lodge stands, supplies, and the tile lies within its supply ring.
bool lodgeSupplies(const Simulation& sim, const SoldierState& soldier, Tile at);

} // namespace DefenceQueries
} // namespace om
