// The breadth-first walks of the stand field. On a rectangle of the hex grid a walk that stays on the
// map is as short as the hex distance, so a walk's count is the ring of the nearest source.
#include "OstrelCore/Rival/RivalBrain/StandField.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <cstdint>

namespace om {
namespace {

// The six neighbours' offsets (x, y) in an even and in an odd column, in direction order.
constexpr std::int64_t steps[2][6][2] = {{{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}},
                                         {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}}};

struct Cell {
    std::int32_t x;
    std::int32_t y;
};

// Walks out from `frontier` (already marked in `marks`) for up to `rings` rings over the tiles `enter`
// lets in, marking each with its ring.
template <class Enter>
void spread(std::vector<std::int32_t>& marks, std::vector<Cell> frontier, std::int64_t width,
            std::int64_t height, std::int64_t rings, Enter&& enter) {
    std::vector<Cell> next;
    for (std::int32_t ring = 1; ring <= rings && !frontier.empty(); ++ring) {
        next.clear();
        for (const Cell c : frontier) {
            for (const auto& step : steps[c.x & 1]) {
                const std::int64_t nx = c.x + step[0];
                const std::int64_t ny = c.y + step[1];
                if (nx < 0 || nx >= width || ny < 0 || ny >= height) continue;
                const auto j = static_cast<std::size_t>(ny * width + nx);
                if (marks[j] >= 0 || !enter(j)) continue;
                marks[j] = ring;
                next.push_back({static_cast<std::int32_t>(nx), static_cast<std::int32_t>(ny)});
            }
        }
        frontier.swap(next);
    }
}

} // namespace

StandField::StandField(const Simulation& sim, std::int64_t maxRings)
    : width_(sim.state.terrain.width), height_(sim.state.terrain.height),
      rings_(static_cast<std::size_t>(std::max<std::int64_t>(0, width_ * height_)), -1) {
    const auto& owned = sim.state.owned;
    const auto stands = [&](std::size_t i) {
        return sim.soldierCanStand(
            {static_cast<std::int64_t>(i) % width_, static_cast<std::int64_t>(i) / width_}, false);
    };
    // A nearest-stand search looks past the tile itself only on a whole ownership grid.
    if (owned.size() < rings_.size()) {
        for (std::size_t i = 0; i < owned.size(); ++i)
            if (owned[i] && stands(i)) rings_[i] = 0;
        return;
    }
    spreads_ = true;
    // The own tiles within reach of other land, found inward from the edge of the own land: only these
    // can be the nearest stand of a tile off it.
    // Ownership as bytes with a border of own tiles round the map, so that the edge test reads plainly.
    const std::int64_t paddedWidth = width_ + 2;
    std::vector<std::uint8_t> own(static_cast<std::size_t>(paddedWidth * (height_ + 2)), 1);
    for (std::int64_t y = 0; y < height_; ++y)
        for (std::int64_t x = 0; x < width_; ++x)
            own[static_cast<std::size_t>((y + 1) * paddedWidth + x + 1)] =
                owned[static_cast<std::size_t>(y * width_ + x)];
    std::vector<std::int32_t> depth(rings_.size(), -1);
    std::vector<Cell> edge;
    for (std::int64_t y = 0; y < height_; ++y) {
        for (std::int64_t x = 0; x < width_; ++x) {
            const std::uint8_t* at = &own[static_cast<std::size_t>((y + 1) * paddedWidth + x + 1)];
            if (!*at) continue;
            const bool onEdge = std::ranges::any_of(
                steps[x & 1], [&](const auto& step) { return at[step[1] * paddedWidth + step[0]] == 0; });
            if (!onEdge) continue;
            depth[static_cast<std::size_t>(y * width_ + x)] = 0;
            edge.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
        }
    }
    spread(depth, std::move(edge), width_, height_, maxRings - 1, [&](std::size_t j) { return owned[j]; });
    std::vector<Cell> sources;
    for (std::int64_t y = 0; y < height_; ++y) {
        for (std::int64_t x = 0; x < width_; ++x) {
            const auto i = static_cast<std::size_t>(y * width_ + x);
            if (!owned[i]) continue;
            if (depth[i] < 0) {
                rings_[i] = 0; // deep inside: only ever asked about as a tile to stand on
            } else if (sim.soldierCanStand({x, y}, false)) {
                rings_[i] = 0;
                sources.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
            }
        }
    }
    spread(rings_, std::move(sources), width_, height_, maxRings, [](std::size_t) { return true; });
}

std::optional<std::int64_t> StandField::rings(Tile t) const {
    if (t.x < 0 || t.x >= width_ || t.y < 0 || t.y >= height_) return std::nullopt;
    const std::int32_t r = rings_[static_cast<std::size_t>(t.y * width_ + t.x)];
    return r >= 0 ? std::optional<std::int64_t>(r) : std::nullopt;
}

} // namespace om
