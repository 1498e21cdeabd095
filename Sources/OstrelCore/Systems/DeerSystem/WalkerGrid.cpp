// The grid of walkers the deer shy from: sorting the walkers into cells and finding the nearest.
#include "OstrelCore/Systems/DeerSystem/WalkerGrid.hpp"

#include "OstrelCore/Simulation/WorldState.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace om::DeerSystem {

void WalkerGrid::build(const WorldState& state) {
    walkers_.clear();
    state.workers.forEach([&](std::int64_t, const Worker& w) {
        if (w.visible && w.isMoving()) walkers_.push_back(&w);
    });
    if (walkers_.empty()) return;
    low_ = high_ = walkers_.front()->pos;
    for (const Worker* w : walkers_) {
        low_ = {std::min(low_.x, w->pos.x), std::min(low_.y, w->pos.y)};
        high_ = {std::max(high_.x, w->pos.x), std::max(high_.y, w->pos.y)};
    }
    columns_ = static_cast<std::int64_t>((high_.x - low_.x) / cellSize) + 1;
    rows_ = static_cast<std::int64_t>((high_.y - low_.y) / cellSize) + 1;
    starts_.assign(static_cast<std::size_t>(columns_ * rows_ + 1), 0);
    for (const Worker* w : walkers_)
        starts_[cellOf(w->pos) + 1] += 1;
    for (std::size_t c = 1; c < starts_.size(); ++c)
        starts_[c] += starts_[c - 1];
    sorted_.resize(walkers_.size());
    fill_.assign(starts_.begin(), starts_.end() - 1);
    for (const Worker* w : walkers_)
        sorted_[fill_[cellOf(w->pos)]++] = w;
}

const Worker* WalkerGrid::nearest(Vec2 at) const {
    if (walkers_.empty()) return nullptr;
    const double margin = shyRange + 1.0;
    if (at.x < low_.x - margin || at.x > high_.x + margin || at.y < low_.y - margin ||
        at.y > high_.y + margin)
        return nullptr;
    const std::int64_t cx = axis(at.x - low_.x, columns_);
    const std::int64_t cy = axis(at.y - low_.y, rows_);
    const Worker* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::int64_t y = std::max<std::int64_t>(cy - 1, 0); y <= std::min(cy + 1, rows_ - 1); ++y) {
        for (std::int64_t x = std::max<std::int64_t>(cx - 1, 0); x <= std::min(cx + 1, columns_ - 1); ++x) {
            const auto cell = static_cast<std::size_t>(y * columns_ + x);
            for (std::size_t k = starts_[cell]; k < starts_[cell + 1]; ++k) {
                const Worker* w = sorted_[k];
                const double d = at.distance(w->pos);
                if (d <= shyRange && (d < bestDistance || (d == bestDistance && w->id < best->id))) {
                    bestDistance = d;
                    best = w;
                }
            }
        }
    }
    return best;
}

std::int64_t WalkerGrid::axis(double offset, std::int64_t cells) {
    const auto c = static_cast<std::int64_t>(std::floor(offset / cellSize));
    return std::clamp<std::int64_t>(c, 0, cells - 1);
}

std::size_t WalkerGrid::cellOf(Vec2 p) const {
    return static_cast<std::size_t>(axis(p.y - low_.y, rows_) * columns_ + axis(p.x - low_.x, columns_));
}

} // namespace om::DeerSystem
