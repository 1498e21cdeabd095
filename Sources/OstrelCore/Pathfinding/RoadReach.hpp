// RoadReach: the ground a new road from one tile can cross within a length, flooded once and then read
// by every road plan and join search from that tile instead of the world, so that a search for an end
// the flood never touched is refused before it starts.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

class Simulation;
class TerrainPathfinder;

class RoadReach {
  public:
    // Arms the pathfinder's reach for roads from `from` of at most `maxLength` steps until the scope
    // ends. The world must not change while it is armed, except right before a call of `forget`.
    class Scope {
      public:
        Scope(TerrainPathfinder& pathfinder, Tile from, std::int64_t maxLength);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        // The world has changed: the ground is flooded afresh at the next question.
        void forget();

      private:
        RoadReach& reach;
        struct {
            bool armed;
            Tile start;
            std::int64_t length;
        } outer;
    };

    // Whether a search from `from` of at most `maxLength` steps may read this reach.
    bool serves(Tile from, std::int64_t maxLength) const {
        return armed && from == start && maxLength == length;
    }
    // Floods the ground from the start unless that is done already.
    void flood(const Simulation& sim);
    // Whether a road may be laid on the tile (Simulation::isRoadFree); asks the world about a tile the
    // flood did not look at.
    bool isRoadFree(const Simulation& sim, Tile t) const;
    // The ground height at the tile's centre (Terrain::elevation).
    double elevation(const Simulation& sim, Tile t) const;
    // False only when no search within the length can step onto `goal`: none of its neighbours is the
    // start or a free tile fewer than `length` steps from it over free tiles.
    bool mayReach(const Simulation& sim, Tile goal) const;

  private:
    static constexpr std::int32_t blocked = -1;

    bool armed = false;
    bool flooded = false;
    bool startFree = false;
    Tile start;
    std::int64_t length = 0;
    // The window of the map the flood may touch, and per tile of it (row by row), valid where stamp
    // equals gen: the steps from the start over free tiles (blocked where no road may be laid) and the
    // ground height.
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    std::vector<std::uint32_t> stamp;
    std::vector<std::int32_t> steps;
    std::vector<double> height;
    std::uint32_t gen = 0;
    std::vector<Tile> queue;

    // The tile's place in the window; none outside it.
    std::optional<std::size_t> slot(Tile t) const;
};

} // namespace om
