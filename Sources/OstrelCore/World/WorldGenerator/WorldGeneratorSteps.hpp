// The steps of valley generation after the noise fields: levels, the river, the choice of starts,
// the guaranteed wood and stone, the start clearings and top-ups, and the mineral deposits.
// Used by WorldGenerator::generate; open here so each step can be checked on its own.
#pragma once

#include "OstrelCore/Core/Basics/SplitMix64.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/World/Terrain/Deposit.hpp"
#include "OstrelCore/World/Terrain/Flora.hpp"
#include "OstrelCore/World/Terrain/Terrain.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace om::WorldGeneratorSteps {

// The position in an ascending list of `count` values that the fraction p picks: the integer
// part of count × p, clamped to the list.
std::size_t percentileIndex(std::size_t count, double p);
// The value at percentileIndex in the values sorted ascending; values must not be empty.
double percentile(std::vector<double> values, double p);

// Carves a river from a mountain far from every anchor down to water, turning its course into
// water; draws one number from `random` only when there is a source. `e` is the elevation field.
void carveRiver(Terrain& terrain, const std::vector<double>& e, std::span<const Tile> anchors,
                SplitMix64& random);

// The meadow tile near the anchor with the best mix of open ground, wood and stone around it;
// the anchor itself when its box holds no meadow.
Tile chooseStart(const Terrain& terrain, const std::vector<Flora>& flora, const Tile& anchor);

// Plants a grove when the start is short of trees and an outcrop when it is short of rocks,
// at spots drawn from `random`.
void guaranteeResources(Terrain& terrain, std::vector<Flora>& flora, const Tile& start, SplitMix64& random);

// Clears the ground round every start: bare within 3 tiles, thinned trees out to 6.
void clearStarts(Terrain& terrain, std::vector<Flora>& flora, std::span<const Tile> starts);

// Adds trees and rocks round every start, 7 or more tiles from every start, until each start
// has 30 trees within 12 tiles and 5 rocks within 13, or no free tile is left.
void topUpStarts(const Terrain& terrain, std::vector<Flora>& flora, std::span<const Tile> starts);

// Scatters deposits over rocky ground and mountains, then makes sure every start has coal and
// iron within 19 tiles; the cluster amounts are drawn from `random`. Sites chosen off rocky
// ground or mountains become rocky.
std::vector<Deposit> makeDeposits(Terrain& terrain, std::span<const Tile> starts, SplitMix64& random);

} // namespace om::WorldGeneratorSteps
