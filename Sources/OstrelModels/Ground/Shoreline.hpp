// Shoreline: the smooth bank between a terrain's land and water tiles. From a water flag per tile and
// the corner heights it derives a wetness and a jittered signed bank value at any world point, bends the
// ground down to the water line near the bank, and builds the coast strip (a grid six times finer than
// the tiles over every cell near water, which the ground mesh takes in place of its lattice there) and
// the flat water sheet.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/World/Terrain/Terrain.hpp"
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

#include <cstdint>
#include <vector>

namespace om {

class Shoreline {
  public:
    // The world height of the water surface.
    static constexpr float waterY = -0.02f;
    // Subdivisions per cell side of the coast strip.
    static constexpr std::int64_t sub = 6;

    // One vertex of the coast strip.
    struct CoastVertex {
        Float3 position;
        Float3 normal;
        float signedBank = 0; // the signed bank value: above 0 on land, below 0 under water
        float beach = 0;      // how sandy, 0 to 1
        float grain = 0;      // fine noise, 0 to 1
    };

    struct CoastGeometry {
        std::vector<CoastVertex> vertices;
        std::vector<std::uint32_t> indices; // triangles into vertices
        MeshBuilder water{2};               // the water sheet
    };

    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint64_t seed = 0;
    std::vector<float> water; // per tile: 1 on a water tile, else 0
    std::vector<float> base;  // per lattice corner: the elevation × 0.6, at least −0.18

    explicit Shoreline(const Terrain& t);

    // Whether tile (x, y), clamped into the map, is water.
    bool isWaterCell(std::int64_t x, std::int64_t y) const;
    // The tiles around lattice cell (x, y): those at its four corners and all their neighbours, each once,
    // off-map tiles included.
    static std::vector<Tile> cellHexes(std::int64_t x, std::int64_t y);
    // Whether the tiles of cellHexes(x, y), clamped into the map, are neither all land nor all water.
    bool isCoastal(std::int64_t x, std::int64_t y) const;
    // 0 on dry land, 1 on open water, blended near the bank.
    float wetness(float x, float y) const;
    // The jittered signed bank value, within ±0.503.
    float signedBank(float x, float y) const;
    // The ground height of the coast strip at a world point.
    float groundHeight(float x, float y) const;
    // How sandy the bank is at a point, 0 to 1.
    static float beachiness(float x, float y, std::uint64_t seed);
    // The coast strip over every coastal cell and the water sheet; t is the terrain this was made from.
    CoastGeometry buildGeometry(const Terrain& t) const;

  private:
    float waterAt(std::int64_t x, std::int64_t y) const;
    float baseHeight(float wx, float y) const;
    // The ground height at a point whose signed bank value is g.
    float groundHeightWith(float x, float y, float g) const;
};

} // namespace om
