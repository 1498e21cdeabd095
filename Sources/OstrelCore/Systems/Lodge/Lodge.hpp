// Lodge: the roadwatch lodges: their small garrison, its meals, the supply and drink they extend to
// their soldiers around them, and the one-line status in English and Czech.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Introspection/InspectorModel.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace om {

class Simulation;
struct Building;
struct SoldierState;

namespace Lodge {

// Soldiers a lodge keeps.
inline constexpr std::int64_t capacity = 2;
// Stock targets for meals and drinks (the economy stocks a lodge by its catalog input capacity).
inline constexpr std::int64_t mealTarget = 4;
inline constexpr std::int64_t beerTarget = 4;
// Ticks between two meals of the garrison, and how long supply goes on once the meals ran out.
inline constexpr std::int64_t mealInterval = 1200;
inline constexpr std::int64_t graceTicks = 3600;
// The reach of the lodge's supply around its tile centre, in world units.
inline constexpr double supplyRadius = 5.0;

// The lodge's service; `left` is the grace's remaining ticks.
struct Service {
    enum class Kind : std::uint8_t { grace, unbuilt, noKeeper, empty, supplied, stopped };
    Kind kind = Kind::unbuilt;
    std::int64_t left = 0;

    static constexpr Service grace(std::int64_t left) { return {Kind::grace, left}; }
    static constexpr Service of(Kind kind) { return {kind, 0}; }
    // The lodge extends its soldiers' supply: supplied, or in its grace.
    constexpr bool supplies() const { return kind == Kind::grace || kind == Kind::supplied; }

    friend constexpr bool operator==(const Service&, const Service&) = default;
};

// The tone of a status line: the inspector's row tone.
using Tone = InspectorRow::Tone;

struct StatusLine {
    std::string en;
    std::string cz;
    Tone tone = Tone::normal;
    friend bool operator==(const StatusLine&, const StatusLine&) = default;
};

// The soldiers posted to the lodge, ascending.
const std::vector<std::int64_t>& posted(const Simulation& sim, std::int64_t lodge);
Service service(const Simulation& sim, const Building& lodge);
// The lodge the soldier is posted to, when it stands and its service supplies; null otherwise.
const Building* servingLodge(const Simulation& sim, const SoldierState& soldier);
// How far the tile's centre lies beyond the lodge's supply ring; 0 inside it.
double ringDistance(const Building& lodge, Tile tile);
// Whether the soldier's lodge extends his supply at the tile.
bool supplies(const Simulation& sim, const SoldierState& soldier, Tile at);
// The soldier drinks at his lodge when it serves him there; true when he got a drink.
bool drink(Simulation& sim, const SoldierState& soldier, Tile at, const std::string& name);
// Whole meals and whole drinks in the lodge's stock.
std::int64_t meals(const Simulation& sim, const Building& lodge);
std::int64_t beer(const Simulation& sim, const Building& lodge);
StatusLine statusLine(const Simulation& sim, const Building& lodge);
// Feeds every manned lodge's garrison and moves its grace and stop along.
void update(Simulation& sim);

} // namespace Lodge
} // namespace om
