// HexGrid: the fixed geometry of the map: spacing, the six directions, corner offsets and
// the cached Euclidean distance discs that area queries walk.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace om {

// One entry of a disc: an offset from the centre (added with the axial Tile +) and the squared
// Euclidean distance between the two centres in neighbour spacings.
struct DiscEntry {
    Tile off;
    std::int64_t d2 = 0;
    friend bool operator==(const DiscEntry&, const DiscEntry&) = default;
};

// The entries of one disc: a view of a cached list for radii up to 48, its own list beyond.
class DiscView {
  public:
    explicit DiscView(const std::vector<DiscEntry>& cached) : list_(&cached) {}
    explicit DiscView(std::vector<DiscEntry>&& owned) : owned_(std::move(owned)), list_(&owned_) {}
    DiscView(const DiscView&) = delete;
    DiscView& operator=(const DiscView&) = delete;

    auto begin() const { return list_->begin(); }
    auto end() const { return list_->end(); }
    std::size_t size() const { return list_->size(); }
    const DiscEntry& operator[](std::size_t i) const { return (*list_)[i]; }

  private:
    std::vector<DiscEntry> owned_;
    const std::vector<DiscEntry>* list_;
};

namespace HexGrid {

inline constexpr double colPitch = 0.8660254037844386;
inline constexpr double radius = 0.5773502691896258;
inline constexpr int cachedDiscRadius = 48;

// The six axial steps (q, r), in direction order: south, south-east, north-east, north, north-west,
// south-west.
inline constexpr std::array<std::array<std::int64_t, 2>, 6> axialDirs{
    {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}}};

// Offsets from a tile's centre to its six corners; corner k lies at k × 60° from +x.
const std::array<Vec2, 6>& corners();

// The unit world vector of direction k (taken modulo 6).
Vec2 direction(std::int64_t k);

// Every tile offset whose centre lies within `radius` neighbour spacings of the centre, in scan order
// (rows, then columns). A negative radius counts as 0; radii up to 48 come from a cache built once.
DiscView disc(std::int64_t radius);

} // namespace HexGrid
} // namespace om
