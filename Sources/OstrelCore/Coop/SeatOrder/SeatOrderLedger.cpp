// Moving the due co-op orders into the world's ledger.
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om {

void SeatOrder::applyDue(Simulation& world) {
    std::vector<SeatOrder> due;
    for (const SeatOrder& order : world.pendingSeatOrders) {
        const Simulation* realm = world.seatRealm(order.seat);
        if (realm && realm->state.tick == order.tick) due.push_back(order);
    }
    if (due.empty()) return;
    std::erase_if(world.pendingSeatOrders,
                  [&](const SeatOrder& o) { return std::find(due.begin(), due.end(), o) != due.end(); });
    std::stable_sort(due.begin(), due.end(), [](const SeatOrder& a, const SeatOrder& b) {
        return a.seat != b.seat ? a.seat < b.seat : a.seq < b.seq;
    });
    if (!world.state.seatOrders) world.state.seatOrders.emplace();
    world.state.seatOrders->insert(world.state.seatOrders->end(), due.begin(), due.end());
}

} // namespace om
