// Corner-lattice queries of the terrain and its checked save form.
#include "OstrelCore/World/Terrain/Terrain.hpp"

#include "OstrelCore/Core/Json/Codec.hpp"

#include <string>

namespace om {

InlineList<LatticePoint, 6> Terrain::corners(const Tile& t) const {
    InlineList<LatticePoint, 6> points;
    const std::int64_t rows = (t.x & 1) == 1 ? 3 : 2;
    for (std::int64_t j = t.y; j < t.y + rows; ++j)
        for (std::int64_t i = t.x; i <= t.x + 1; ++i)
            if (i >= 0 && i <= width && j >= 0 && j <= height) points.push_back({i, j});
    return points;
}

double Terrain::elevation(const Vec2& p) const {
    // Written so that a point that is not a number lands on the first lattice point.
    double lx = p.x / HexGrid::colPitch;
    if (!(lx > 0)) lx = 0;
    if (lx > static_cast<double>(width)) lx = static_cast<double>(width);
    double ly = p.y;
    if (!(ly > 0)) ly = 0;
    if (ly > static_cast<double>(height)) ly = static_cast<double>(height);
    const auto i = static_cast<std::int64_t>(lx);
    const auto j = static_cast<std::int64_t>(ly);
    const double c00 = corner(i, j);
    const double c10 = corner(i + 1, j);
    const double c01 = corner(i, j + 1);
    const double c11 = corner(i + 1, j + 1);
    const double fx = lx - static_cast<double>(i);
    const double fy = ly - static_cast<double>(j);
    return (1 - fy) * ((1 - fx) * c00 + fx * c10) + fy * ((1 - fx) * c01 + fx * c11);
}

std::array<Tile, 3> Terrain::tilesAround(std::int64_t i, std::int64_t j) {
    std::array<Tile, 3> tiles;
    std::size_t n = 0;
    for (std::int64_t x = i - 1; x <= i; ++x) {
        tiles[n++] = Tile(x, j - 1);
        if ((x & 1) == 0) tiles[n++] = Tile(x, j);
    }
    return tiles;
}

namespace {

std::string mapText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " by " + std::to_string(height) + " tiles";
}

void checkListSize(std::size_t count, std::int64_t needed, std::string_view what, const std::string& map) {
    if (count != static_cast<std::size_t>(needed))
        throw json::DecodeError("The " + std::string(what) + " list holds " + std::to_string(count) +
                                " entries where a map of " + map + " needs " + std::to_string(needed) + ".");
}

} // namespace

void checkTileListSize(const Terrain& terrain, std::size_t count, std::string_view what) {
    checkListSize(count, terrain.width * terrain.height, what, mapText(terrain.width, terrain.height));
}

namespace json {

Value Codec<Terrain>::write(const Terrain& terrain) { return RecordCodec<Terrain>::write(terrain); }

namespace {

void checkSide(std::string_view key, std::int64_t n) {
    if (n < Terrain::minSide || n > Terrain::maxSide)
        throw DecodeError("The terrain's " + std::string(key) + " " + std::to_string(n) + " lies outside " +
                          std::to_string(Terrain::minSide) + " to " + std::to_string(Terrain::maxSide) +
                          " tiles.");
}

void checkCorners(const Terrain& terrain, const std::string& map) {
    checkListSize(terrain.cornerElevation.size(), (terrain.width + 1) * (terrain.height + 1),
                  "cornerElevation", map);
}

} // namespace

// Each check as soon as what it needs is read, so that the first fault of a save is the one reported.
Terrain Codec<Terrain>::read(const Value& v) {
    const ObjectReader reader(v);
    Terrain terrain;
    terrain.width = reader.required<std::int64_t>("width");
    checkSide("width", terrain.width);
    terrain.height = reader.required<std::int64_t>("height");
    checkSide("height", terrain.height);
    terrain.seed = reader.required<std::uint64_t>("seed");
    const std::string map = mapText(terrain.width, terrain.height);
    const std::int64_t tiles = terrain.width * terrain.height;
    terrain.biome = reader.required<std::vector<Biome>>("biome");
    checkListSize(terrain.biome.size(), tiles, "biome", map);
    terrain.cornerElevation = reader.required<std::vector<float>>("cornerElevation");
    checkCorners(terrain, map);
    terrain.fertility = reader.required<std::vector<float>>("fertility");
    checkListSize(terrain.fertility.size(), tiles, "fertility", map);
    return terrain;
}

void Codec<Terrain>::checkRead(const Terrain& terrain) {
    checkSide("width", terrain.width);
    checkSide("height", terrain.height);
    const std::string map = mapText(terrain.width, terrain.height);
    checkTileListSize(terrain, terrain.biome.size(), "biome");
    checkCorners(terrain, map);
    checkTileListSize(terrain, terrain.fertility.size(), "fertility");
}

} // namespace json
} // namespace om
