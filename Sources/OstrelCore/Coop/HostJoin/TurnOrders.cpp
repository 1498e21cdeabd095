// Taking a turn's orders and ordering them.
#include "OstrelCore/Coop/HostJoin/TurnOrders.hpp"

#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace om::HostJoin {

std::vector<SeatOrder> takeOrders(std::vector<SeatOrder>& from, std::int64_t tick, std::size_t most) {
    std::vector<SeatOrder> taken;
    std::size_t bytes = 0;
    std::size_t n = 0;
    for (; n < from.size() && taken.size() < std::min(most, maxOrdersPerTurn); ++n) {
        SeatOrder o = from[n];
        o.tick = tick;
        const std::size_t size = json::encode(o).size() + 1;
        if (!taken.empty() && bytes + size > maxTurnOrderBytes) break;
        bytes += size;
        taken.push_back(std::move(o));
    }
    from.erase(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(n));
    return taken;
}

void sortBySeat(std::vector<SeatOrder>& orders) {
    std::stable_sort(orders.begin(), orders.end(), [](const SeatOrder& a, const SeatOrder& b) {
        return a.seat != b.seat ? a.seat < b.seat : a.seq < b.seq;
    });
}

} // namespace om::HostJoin
