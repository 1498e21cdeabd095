// Small synthetic valleys for the ground and road tests: a realm on a hand-made terrain without buildings,
// flags or roads, terrain shapes (a lake, a checkerboard of land and water, a steep ridge) and road records
// put straight into the realm's stores.
#pragma once

#include "Support/FlatMeadow.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace om::test {

// A realm on a flat all-meadow map of w × h tiles that owns and has seen every tile and has no buildings,
// flags or roads.
inline std::unique_ptr<Simulation> bareRealm(std::int64_t w, std::int64_t h, std::uint64_t seed = 7) {
    auto sim = flatMeadowRealm(w, h, Tile(w / 2, h / 2), seed);
    sim->state.buildings = {};
    sim->state.nodes = {};
    sim->state.segments = {};
    sim->state.topologyVersion = 0;
    sim->state.counters.buildingsCompleted = 0;
    return sim;
}

inline void setCorner(Terrain& t, std::int64_t i, std::int64_t j, float e) {
    t.cornerElevation[static_cast<std::size_t>(j * (t.width + 1) + i)] = e;
}

inline void setBiome(Terrain& t, std::int64_t x, std::int64_t y, Biome b) {
    t.biome[static_cast<std::size_t>(y * t.width + x)] = b;
}

// Water tiles within `radius` of the centre tile, their corners sunk to −0.6.
inline void digLake(Terrain& t, Tile centre, std::int64_t radius) {
    for (std::int64_t y = 0; y < t.height; ++y)
        for (std::int64_t x = 0; x < t.width; ++x)
            if (Tile(x, y).hexDistance(centre) <= radius) {
                setBiome(t, x, y, Biome::water);
                for (const LatticePoint& p : t.corners(Tile(x, y)))
                    setCorner(t, p.i, p.j, -0.6f);
            }
}

// Land and water in a checkerboard of 2 × 2 tile squares, water corners low.
inline void checkerboard(Terrain& t) {
    for (std::int64_t y = 0; y < t.height; ++y)
        for (std::int64_t x = 0; x < t.width; ++x)
            if (((x / 2) + (y / 2)) % 2 == 1) setBiome(t, x, y, Biome::water);
    for (std::int64_t j = 0; j <= t.height; ++j)
        for (std::int64_t i = 0; i <= t.width; ++i)
            setCorner(t, i, j, ((i / 2) + (j / 2)) % 2 == 1 ? -0.5f : 0.2f);
}

// A ridge along the middle column rising steeply to elevation `top`.
inline void ridge(Terrain& t, float top) {
    const std::int64_t mid = t.width / 2;
    for (std::int64_t j = 0; j <= t.height; ++j)
        for (std::int64_t i = 0; i <= t.width; ++i) {
            const auto d = static_cast<float>(i > mid ? i - mid : mid - i);
            setCorner(t, i, j, std::max(0.0f, top - 0.9f * d));
        }
}

// A flag record at the tile.
inline std::int64_t addFlag(Simulation& sim, Tile at, std::optional<std::int64_t> building = std::nullopt) {
    return sim.state.nodes.insert([&](std::int64_t id) {
        RoadNode n;
        n.id = id;
        n.tile = at;
        n.building = building;
        return n;
    });
}

// A segment record over the tiles (neighbours on the grid), with flag records at both ends when asked.
inline std::int64_t addSegment(Simulation& sim, std::vector<Tile> tiles, RoadLevel level,
                               bool waterway = false, bool flags = true) {
    if (flags) {
        addFlag(sim, tiles.front());
        addFlag(sim, tiles.back());
    }
    return sim.state.segments.insert([&](std::int64_t id) {
        RoadSegment s;
        s.id = id;
        s.tiles = std::move(tiles);
        s.level = level;
        if (waterway) s.waterway = true;
        return s;
    });
}

// The tiles of the straight run from a to b (the grid line between their centres).
inline std::vector<Tile> run(Tile a, Tile b) { return a.line(b); }

// A random walk of neighbouring tiles that stays inside the map and never steps back onto itself.
inline std::vector<Tile> randomPath(SplitMix64& rng, const Terrain& t, std::size_t length) {
    for (;;) {
        std::vector<Tile> path{Tile(2 + rng.nextInt(t.width - 4), 2 + rng.nextInt(t.height - 4))};
        for (int tries = 0; tries < 100 && path.size() < length; ++tries) {
            const Tile next = path.back().neighbor(rng.nextInt(6));
            if (t.contains(next) && std::find(path.begin(), path.end(), next) == path.end())
                path.push_back(next);
        }
        if (path.size() == length) return path;
    }
}

} // namespace om::test
