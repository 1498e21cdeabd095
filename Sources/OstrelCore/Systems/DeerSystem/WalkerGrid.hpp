// WalkerGrid: the visible settlers on the move sorted into square cells a little wider than the shying
// range, so that a deer looks only at the nine cells around its own.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Systems/DeerSystem/DeerSystem.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace om {

struct Worker;
struct WorldState;

namespace DeerSystem {

// Built afresh on every tick the deer move (nobody else moves meanwhile); the realm keeps one among its
// caches so that the buffers serve from tick to tick.
class WalkerGrid {
  public:
    void build(const WorldState& state);

    // The nearest walker within shying range (the lowest id among equals), as a walk over every worker
    // in id order would find it.
    const Worker* nearest(Vec2 at) const;

  private:
    // Wider than the shying range, so that a walker in range is never more than one cell away.
    static constexpr double cellSize = shyRange + 1.0;

    static std::int64_t axis(double offset, std::int64_t cells);
    std::size_t cellOf(Vec2 p) const;

    std::vector<const Worker*> walkers_;
    std::vector<const Worker*> sorted_;
    std::vector<std::size_t> starts_;
    std::vector<std::size_t> fill_;
    Vec2 low_;
    Vec2 high_;
    std::int64_t columns_ = 0;
    std::int64_t rows_ = 0;
};

} // namespace DeerSystem
} // namespace om
