// GeologistSystem: sending a geologist out on a survey, and the geologist on its way: walking from the
// hall to its spots, tapping the rock at each, revealing the deposits around it, and walking home when
// no spot is left.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/World/Terrain/Deposit.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace om {

class Simulation;
struct WorldState;
struct Worker;

namespace GeologistSystem {

// Ticks spent tapping the rock at one spot.
inline constexpr std::int64_t surveyTicks = 48;
// Spots surveyed on one order: the centre and up to eight of the offsets.
inline constexpr std::size_t maxSpots = 9;
// The spots around a survey centre, added to its offset coordinates as they are, in the order tried.
inline constexpr std::array<Tile, 14> spotOffsets{{{2, 0},
                                                   {0, 2},
                                                   {-2, 0},
                                                   {0, -2},
                                                   {2, 2},
                                                   {-2, 2},
                                                   {2, -2},
                                                   {-2, -2},
                                                   {4, 0},
                                                   {0, 4},
                                                   {-4, 0},
                                                   {0, -4},
                                                   {4, 2},
                                                   {-4, -2}}};

// Sends a geologist from the hall to survey around the tile: none when it set off, else the reason it
// was refused (nothing changes then).
std::optional<std::string> sendGeologist(Simulation& sim, Tile to);
// The deposit under the tile once it has been surveyed; none off the map or before a survey.
std::optional<Deposit> deposit(const Simulation& sim, Tile at);
// The same by tile index: none off the map or before a survey.
const Deposit* surveyedDeposit(const WorldState& state, std::size_t tile);
// One tick of the geologist with this worker id; any other worker is left alone.
void update(Simulation& sim, std::int64_t worker);
// Sends the geologist to the next spot it can reach, or home when none is left.
void nextSpot(Simulation& sim, Worker& worker, Tile center);

} // namespace GeologistSystem
} // namespace om
