// Stand-in: the keep's demands, written to the contracts the economy relies on until the keep's own
// service is built.
#include "OstrelCore/Systems/EconomySystem/EconomyNeighbours.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/EconomySystem/Stores.hpp"

#include <algorithm>
#include <string>

namespace om::EconomyNeighbours {
namespace {

// The base score of the keep's demands.
constexpr double keepBaseScore = 44;

} // namespace

void keepRequests(const Simulation& sim, const Building& keep, std::vector<EconomySystem::Request>& into) {
    struct Line {
        std::span<const Good> pool;
        std::int64_t cap;
        PriorityCategory category;
    };
    const Line lines[] = {{Goods::meals, keepMealTarget, PriorityCategory::food},
                          {Goods::soldiersDrink, keepBeerTarget, PriorityCategory::equipment}};
    for (const Line& line : lines) {
        const std::int64_t missing =
            EconomySystem::stillMissing(sim, keep, line.pool, line.cap, ItemSlot::input, true);
        if (missing <= 0) continue;
        double score = keepBaseScore * weight(sim.state.priority(line.category)) * weight(keep.priority);
        if (unitsIn(sim, keep, StockList::input, line.pool) == 0) score += 6;
        const GoodPool pool(line.pool);
        for (const Good good : line.pool) {
            const std::int64_t n = EconomySystem::requestable(sim, keep, good, line.pool, line.cap, missing);
            if (n > 0) into.push_back({keep.id, good, n, score, line.category, pool, line.cap});
        }
    }
}

} // namespace om::EconomyNeighbours
