// The terrain height field and its value noise.
#include "OstrelModels/Ground/TerrainNoise.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/World/WorldGenerator/ValueNoise.hpp"
#include "OstrelModels/MeshKit/ModelMath.hpp"

#include <algorithm>
#include <cmath>

namespace om::TerrainNoise {

namespace {

// The lattice cell under a point of lattice coordinates, clamped onto the map's border cells.
struct Cell {
    std::int64_t x0, z0;
};

Cell clampedCell(const Terrain& t, std::int64_t x, std::int64_t z) {
    return {std::clamp<std::int64_t>(x, 0, t.width - 1), std::clamp<std::int64_t>(z, 0, t.height - 1)};
}

// v limited to [0, hi]; a value at or below 0, or not a number, becomes 0.
float clampLattice(float v, float hi) {
    if (!(v > 0)) return 0;
    return v > hi ? hi : v;
}

} // namespace

Float2 center(const Tile& t) {
    const double x = (static_cast<double>(t.x) + 0.5) * HexGrid::colPitch;
    const double z = static_cast<double>(t.y) + 0.5 + ((t.x & 1) == 1 ? 0.5 : 0.0);
    return {static_cast<float>(x), static_cast<float>(z)};
}

float height(const Terrain& t, float x, float z) {
    const double e = std::max(t.elevation(Vec2{x, z}), -0.05);
    return static_cast<float>(e) * heightScale;
}

float meshHeight(const Terrain& t, float wx, float z) {
    const float x = clampLattice(wx / colPitch, static_cast<float>(t.width));
    const float zc = clampLattice(z, static_cast<float>(t.height));
    const std::int64_t x0 = std::min(t.width - 1, static_cast<std::int64_t>(x));
    const std::int64_t z0 = std::min(t.height - 1, static_cast<std::int64_t>(zc));
    const float u = x - static_cast<float>(x0);
    const float v = zc - static_cast<float>(z0);
    const auto c = [&](std::int64_t cx, std::int64_t cy) { return std::max(t.corner(cx, cy), cornerFloor); };
    const float a = c(x0, z0), b = c(x0 + 1, z0), cc = c(x0, z0 + 1), d = c(x0 + 1, z0 + 1);
    const float h = v >= u ? a + u * (d - cc) + v * (cc - a) : a + u * (b - a) + v * (d - b);
    return h * heightScale;
}

float relief(const Terrain& t, float x, float z) {
    const Cell cell = clampedCell(t, ModelMath::truncate(x / colPitch), ModelMath::truncate(z));
    const float e[4] = {t.corner(cell.x0, cell.z0), t.corner(cell.x0 + 1, cell.z0),
                        t.corner(cell.x0, cell.z0 + 1), t.corner(cell.x0 + 1, cell.z0 + 1)};
    const auto [lo, hi] = std::minmax_element(std::begin(e), std::end(e));
    return (*hi - *lo) * heightScale;
}

// The generator's value noise is this very blend of four lattice hashes by the cubic smoothstep.
double smooth(double x, double y, std::uint64_t seed) { return ValueNoise::value(x, y, seed); }

} // namespace om::TerrainNoise
