// The seats of a match: the world realm, the realm of a seat and its co-op orders, sides and teammates,
// and the world's records of its rivals.
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om {

Simulation& Simulation::worldSim() { return world ? *world : *this; }

const Simulation& Simulation::worldSim() const { return world ? *world : *this; }

Simulation* Simulation::seatRealm(std::int64_t seat) {
    if (seat == 0) return this;
    if (seat >= 1 && seat <= static_cast<std::int64_t>(rivals.size()))
        return rivals[static_cast<std::size_t>(seat - 1)].get();
    return nullptr;
}

bool Simulation::enqueue(const SeatOrder& order) {
    const Simulation* realm = seatRealm(order.seat);
    if (!realm || order.tick < realm->state.tick) return false;
    const auto same = [&](const SeatOrder& o) { return o.sameOrder(order); };
    if (std::any_of(pendingSeatOrders.begin(), pendingSeatOrders.end(), same)) return false;
    if (seatOrderIndex.contains(state.seatOrders ? &*state.seatOrders : nullptr, order)) return false;
    pendingSeatOrders.push_back(order);
    return true;
}

std::optional<std::int64_t> Simulation::side(std::int64_t seat) const {
    const Simulation& w = worldSim();
    if (seat < 0 || seat > static_cast<std::int64_t>(w.rivals.size())) return std::nullopt;
    if (seat == 0) return 0;
    const auto& info = w.rivals[static_cast<std::size_t>(seat - 1)]->state.realm;
    if (!info) return std::nullopt;
    if (info->isAI) {
        if (!info->team) return std::nullopt;
        const auto& worldInfo = w.state.realm;
        if (worldInfo && worldInfo->team == info->team) return 0;
        return ~*info->team;
    }
    if (!info->humanOpponent.value_or(false)) return 0;
    return info->team ? ~*info->team : ~(seat + 100);
}

bool Simulation::areTeammates(std::int64_t a, std::int64_t b) const {
    if (a == b) return false;
    const auto sa = side(a);
    const auto sb = side(b);
    return sa && sb && *sa == *sb;
}

std::optional<FrontierState> Simulation::frontierState(std::int64_t i) const {
    if (i == 0) return state.frontier;
    if (i < 1 || !state.frontiers || i - 1 >= static_cast<std::int64_t>(state.frontiers->size()))
        return std::nullopt;
    return (*state.frontiers)[static_cast<std::size_t>(i - 1)];
}

void Simulation::setFrontierState(std::int64_t i, FrontierState record) {
    if (i == 0) {
        state.frontier = std::move(record);
        return;
    }
    if (i < 1) return;
    auto& list = state.frontiers;
    if (!list) list.emplace();
    if (i - 1 < static_cast<std::int64_t>(list->size()))
        (*list)[static_cast<std::size_t>(i - 1)] = std::move(record);
    else
        list->push_back(std::move(record));
}

} // namespace om
