// The breadth-first walk of the stand field. On a rectangle of the hex grid a walk that stays on the
// map is as short as the hex distance, so the walk's count is the ring of the nearest source.
#include "OstrelCore/Rival/RivalBrain/StandField.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om {

StandField::StandField(const Simulation& sim, std::int64_t maxRings)
    : width_(sim.state.terrain.width), height_(sim.state.terrain.height),
      rings_(static_cast<std::size_t>(std::max<std::int64_t>(0, width_ * height_)), -1) {
    const auto& owned = sim.state.owned;
    const bool wholeGrid = owned.size() >= rings_.size();
    std::vector<std::int64_t> frontier;
    for (std::size_t i = 0; i < rings_.size() && i < owned.size(); ++i) {
        const Tile t{static_cast<std::int64_t>(i) % width_, static_cast<std::int64_t>(i) / width_};
        if (owned[i] && sim.soldierCanStand(t, false)) {
            rings_[i] = 0;
            frontier.push_back(static_cast<std::int64_t>(i));
        }
    }
    // A nearest-stand search looks past the tile itself only on a whole ownership grid.
    if (!wholeGrid) return;
    std::vector<std::int64_t> next;
    for (std::int32_t ring = 1; ring <= maxRings && !frontier.empty(); ++ring) {
        next.clear();
        for (const std::int64_t i : frontier) {
            for (const Tile n : Tile{i % width_, i / width_}.neighbors()) {
                if (n.x < 0 || n.x >= width_ || n.y < 0 || n.y >= height_) continue;
                const std::int64_t j = n.y * width_ + n.x;
                if (rings_[static_cast<std::size_t>(j)] >= 0) continue;
                rings_[static_cast<std::size_t>(j)] = ring;
                next.push_back(j);
            }
        }
        frontier.swap(next);
    }
}

std::optional<std::int64_t> StandField::rings(Tile t) const {
    if (t.x < 0 || t.x >= width_ || t.y < 0 || t.y >= height_) return std::nullopt;
    const std::int32_t r = rings_[static_cast<std::size_t>(t.y * width_ + t.x)];
    return r >= 0 ? std::optional<std::int64_t>(r) : std::nullopt;
}

} // namespace om
