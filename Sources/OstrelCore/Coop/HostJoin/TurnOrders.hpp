// The orders of one turn: taking them from a queue within a turn's bounds, and the order in which a turn
// performs them.
#pragma once

#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/SeatOrder/SeatOrder.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace om::HostJoin {

// Takes the first orders of `from` for one turn, stamped with its tick: no more than one turn may carry in
// count and in JSON bytes, and no more than `most`; the rest stay for a later turn.
std::vector<SeatOrder> takeOrders(std::vector<SeatOrder>& from, std::int64_t tick,
                                  std::size_t most = maxOrdersPerTurn);
// Seat by seat, each seat's orders by sequence number; stable.
void sortBySeat(std::vector<SeatOrder>& orders);

} // namespace om::HostJoin
