// Accepting co-op orders and moving the due ones into the world's ledger.
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om {

bool Simulation::enqueue(const SeatOrder& order) {
    const Simulation* realm = seatRealm(order.seat);
    if (!realm || order.tick < realm->state.tick) return false;
    const auto same = [&](const SeatOrder& o) { return o.sameOrder(order); };
    if (std::any_of(pendingSeatOrders.begin(), pendingSeatOrders.end(), same)) return false;
    if (state.seatOrders && std::any_of(state.seatOrders->begin(), state.seatOrders->end(), same)) return false;
    pendingSeatOrders.push_back(order);
    return true;
}

void SeatOrder::applyDue(Simulation& world) {
    std::vector<SeatOrder> due;
    for (const SeatOrder& order : world.pendingSeatOrders) {
        const Simulation* realm = world.seatRealm(order.seat);
        if (realm && realm->state.tick == order.tick) due.push_back(order);
    }
    if (due.empty()) return;
    std::erase_if(world.pendingSeatOrders, [&](const SeatOrder& o) {
        return std::find(due.begin(), due.end(), o) != due.end();
    });
    std::stable_sort(due.begin(), due.end(), [](const SeatOrder& a, const SeatOrder& b) {
        return a.seat != b.seat ? a.seat < b.seat : a.seq < b.seq;
    });
    if (!world.state.seatOrders) world.state.seatOrders.emplace();
    world.state.seatOrders->insert(world.state.seatOrders->end(), due.begin(), due.end());
}

} // namespace om
