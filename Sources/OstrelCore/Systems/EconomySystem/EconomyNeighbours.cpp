// Stand-in: the trade posts' demands and the trade reserve,
// written to the contracts the economy relies on until their own systems are built.
#include "OstrelCore/Systems/EconomySystem/EconomyNeighbours.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/EconomySystem/Stores.hpp"

#include <algorithm>
#include <string>

namespace om::EconomyNeighbours {
namespace {

// The base score of a trade post's demands.
constexpr double tradeBaseScore = 40;

// The stock a realm keeps back from trade when a post names no reserve of its own.
std::int64_t defaultTradeReserve(Good good) {
    switch (good) {
    case Good::log:
        return 6;
    case Good::plank:
    case Good::stone:
        return 12;
    case Good::bread:
    case Good::fish:
    case Good::meat:
    case Good::cheese:
        return 8;
    case Good::tools:
    case Good::weapons:
    case Good::axe:
    case Good::pickaxe:
    case Good::hammer:
        return 2;
    default:
        return 0;
    }
}

} // namespace

void tradeRequests(const Simulation& sim, const Building& post, std::vector<EconomySystem::Request>& into) {
    if (post.construction || !sim.state.trade) return;
    const auto wanted = sim.state.trade->wants.find(std::to_string(post.id));
    if (wanted == sim.state.trade->wants.end()) return;
    const Good good = wanted->second;
    const Good single[] = {good};
    const std::int64_t missing =
        std::min(EconomySystem::stillMissing(sim, post, single, tradeSupplyCap, ItemSlot::input, true),
                 tradeExportable(sim, post, good));
    if (missing <= 0) return;
    const double score =
        tradeBaseScore * weight(sim.state.priority(PriorityCategory::production)) * weight(post.priority);
    into.push_back({post.id, good, missing, score, PriorityCategory::production, {good}, tradeSupplyCap});
}

std::int64_t tradeExportable(const Simulation& sim, const Building& post, Good good) {
    const WorldState& state = sim.state;
    std::int64_t stored = 0;
    Stores::forEachStored(sim, [&](const Building&, const Item& item) {
        if (item.good == good) stored += 1;
        return true;
    });
    std::int64_t reserve = defaultTradeReserve(good);
    if (state.trade && state.trade->reserves) {
        const auto own = state.trade->reserves->find(std::to_string(post.id));
        if (own != state.trade->reserves->end()) reserve = own->second;
    }
    return std::max<std::int64_t>(0, stored - reserve);
}

} // namespace om::EconomyNeighbours
