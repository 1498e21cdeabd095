// Terrain: the static ground of one realm's valley: the map size, the seed it grew from, a biome
// and a fertility value per tile, and ground heights on the lattice of tile corners.
#pragma once

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/World/Terrain/Biome.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace om {

// A point (i, j) of the corner lattice: column i = 0 … width, row j = 0 … height.
struct LatticePoint {
    std::int64_t i = 0;
    std::int64_t j = 0;
    friend constexpr bool operator==(const LatticePoint&, const LatticePoint&) = default;
};

// A short list held in place, for the few corners of one tile.
template <class T, std::size_t N>
class InlineList {
  public:
    constexpr void push_back(const T& value) { items_[size_++] = value; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const T& operator[](std::size_t i) const { return items_[i]; }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + size_; }
    friend constexpr bool operator==(const InlineList& a, const InlineList& b) {
        if (a.size_ != b.size_) return false;
        for (std::size_t i = 0; i < a.size_; ++i)
            if (!(a.items_[i] == b.items_[i])) return false;
        return true;
    }

  private:
    std::array<T, N> items_{};
    std::size_t size_ = 0;
};

struct Terrain {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint64_t seed = 0;
    std::vector<Biome> biome;           // width × height, index y × width + x
    std::vector<float> cornerElevation; // (width + 1) × (height + 1), index j × (width + 1) + i
    std::vector<float> fertility;       // width × height; above 0 only on meadow

    // The side lengths a saved terrain may have.
    static constexpr std::int64_t minSide = 8;
    static constexpr std::int64_t maxSide = 256;

    friend bool operator==(const Terrain&, const Terrain&) = default;

    constexpr bool contains(const Tile& t) const {
        return t.x >= 0 && t.x < width && t.y >= 0 && t.y < height;
    }
    // y × width + x, without a bounds test.
    constexpr std::int64_t index(const Tile& t) const { return t.y * width + t.x; }
    // The tile at a list index (never negative).
    constexpr Tile tile(std::int64_t i) const { return Tile(i % width, i / width); }
    // The tile's biome; deep water for any tile outside the map.
    Biome biomeAt(const Tile& t) const {
        return contains(t) ? biome[static_cast<std::size_t>(index(t))] : Biome::deepWater;
    }
    // The lattice height with i clamped to 0 … width and j to 0 … height.
    float corner(std::int64_t i, std::int64_t j) const {
        const std::int64_t ci = i < 0 ? 0 : (i > width ? width : i);
        const std::int64_t cj = j < 0 ? 0 : (j > height ? height : j);
        return cornerElevation[static_cast<std::size_t>(cj * (width + 1) + ci)];
    }
    // The lattice points the tile touches, row by row and in a row from left to right, limited to
    // the lattice: 4 for an even column, 6 for an odd one (which sits half a row lower).
    InlineList<LatticePoint, 6> corners(const Tile& t) const;
    // One height per point of corners(t); an odd column's top and bottom points lie half-way
    // towards its middle row.
    InlineList<float, 6> heights(const Tile& t) const {
        return heightsBy(t, [this](std::int64_t i, std::int64_t j) { return corner(i, j); });
    }
    // The same, each lattice height read through `cornerAt(i, j)` (ground as it would be).
    template <class CornerAt>
    InlineList<float, 6> heightsBy(const Tile& t, CornerAt&& cornerAt) const {
        InlineList<float, 6> result;
        const bool odd = (t.x & 1) == 1;
        for (const LatticePoint& p : corners(t)) {
            if (!odd || p.j == t.y + 1)
                result.push_back(cornerAt(p.i, p.j));
            else
                result.push_back((cornerAt(p.i, p.j) + cornerAt(p.i, t.y + 1)) * 0.5f);
        }
        return result;
    }
    // The ground height at a world point, bilinear over the lattice read as a rectangular grid;
    // points off the map take the height at the nearest edge.
    double elevation(const Vec2& p) const;
    // The three tiles meeting at lattice point (i, j), map bounds not checked.
    static std::array<Tile, 3> tilesAround(std::int64_t i, std::int64_t j);

    double worldWidth() const { return static_cast<double>(width) * HexGrid::colPitch; }
    // Odd columns reach half a row further down.
    double worldHeight() const { return static_cast<double>(height) + 0.5; }
    static double latticeX(double x) { return x / HexGrid::colPitch; }
    static double worldX(double lattice) { return lattice * HexGrid::colPitch; }

    static constexpr auto jsonFields() {
        using json::field;
        return json::Fields{field("width", &Terrain::width),
                            field("height", &Terrain::height),
                            field("seed", &Terrain::seed),
                            field("biome", &Terrain::biome),
                            field("cornerElevation", &Terrain::cornerElevation),
                            field("fertility", &Terrain::fertility)};
    }
};

// Throws a DecodeError unless a saved per-tile list of the terrain's map holds width × height
// entries; `what` names the list in the message.
void checkTileListSize(const Terrain& terrain, std::size_t count, std::string_view what);

namespace json {

// Saved with its keys in declaration order; reading checks the sides (8 … 256) and every list
// length against them.
template <>
struct Codec<Terrain> {
    using WrittenByFieldList = void;
    static Value write(const Terrain& terrain);
    static Terrain read(const Value& v);
    // The checks of a terrain read by its field list.
    static void checkRead(const Terrain& terrain);
};

} // namespace json
} // namespace om
