// TerrainPathfinder: the searches over a realm's tile grid: walking routes across country (A*),
// planned roads and waterways (A*), and the cheapest joins of a new flag into the road network.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Pathfinding/MinHeap.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace om {

class RoadReach;
class Simulation;

class TerrainPathfinder {
  public:
    // The most tiles one road plan or join search expands.
    static constexpr std::int64_t planBudget = 12000;

    TerrainPathfinder();
    ~TerrainPathfinder();
    TerrainPathfinder(const TerrainPathfinder&) = delete;
    TerrainPathfinder& operator=(const TerrainPathfinder&) = delete;
    TerrainPathfinder(TerrainPathfinder&&) noexcept;
    TerrainPathfinder& operator=(TerrainPathfinder&&) noexcept;

    // A walking route from start to goal, both included; none when there is none within
    // `maxExpansions` expanded tiles. Wolves keep to walkable ground and ignore slopes; soldiers
    // (`climbWalls`) pass walls.
    std::optional<std::vector<Tile>> findPath(const Simulation& sim, Tile from, Tile to,
                                              std::int64_t maxExpansions, bool wolves, bool climbWalls);
    // The tiles of a new road (or, with `water`, a waterway) from start to goal, both included, of at
    // most `maxLength` steps; none when no such road can be laid.
    std::optional<std::vector<Tile>> planRoad(const Simulation& sim, Tile from, Tile to,
                                              std::int64_t maxLength, bool water);
    // Up to `limit` road paths from `from` to tiles the join test accepts, cheapest first. The test is
    // asked about tiles next to the searched ground on which no road may be laid; it answers none to
    // refuse a tile, else a cost added to the path's.
    std::vector<std::vector<Tile>> planJoins(const Simulation& sim, Tile from, std::int64_t maxLength,
                                             std::int64_t limit,
                                             const std::function<std::optional<double>(const Tile&)>& join);

    // While armed, land road plans and join searches from the reach's start read the ground from it
    // instead of asking the world (see RoadReach); none until first armed.
    std::unique_ptr<RoadReach> reach;

    // Scratch state of the running search, indexed by tile index; valid where stamp equals gen.
    std::vector<double> g;
    std::vector<std::int32_t> from;
    std::vector<std::uint32_t> stamp;
    std::vector<std::uint32_t> closed;
    std::uint32_t gen = 0;
    MinHeap heap;

  private:
    void begin(std::int64_t tileCount, std::int64_t start, double priority);
    // Records a cheaper way to v from u; false when v already has one at most as dear.
    bool relax(std::int64_t u, std::int64_t v, double cost);
    // The tiles from the start to `end` along `from`, or none when the chain is longer than the map.
    std::optional<std::vector<Tile>> chainTo(std::int64_t end, std::int64_t width,
                                             std::int64_t tileCount) const;
};

} // namespace om
