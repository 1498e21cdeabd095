// SeatOrderIndex: the identities (seat, tick, number) of the orders in a world's ledger, so that
// accepting an order does not scan the whole ledger. A cache beside the world state, never saved.
#pragma once

#include "OstrelCore/Coop/SeatOrder/SeatOrder.hpp"

#include <cstddef>
#include <set>
#include <tuple>
#include <vector>

namespace om {

class SeatOrderIndex {
  public:
    // Whether the ledger holds an order with this identity. The index follows the ledger by itself:
    // entries appended since the last look are added, and a ledger that no longer starts with what
    // was indexed (shorter, or another last indexed entry: a world whose state was replaced, as by
    // loading) is indexed afresh.
    bool contains(const std::vector<SeatOrder>* ledger, const SeatOrder& order) {
        sync(ledger);
        return ids_.contains({order.seat, order.tick, order.seq});
    }

  private:
    void sync(const std::vector<SeatOrder>* ledger) {
        const std::size_t size = ledger ? ledger->size() : 0;
        if (size < indexed_ || (indexed_ > 0 && !(*ledger)[indexed_ - 1].sameOrder(last_))) {
            ids_.clear();
            indexed_ = 0;
        }
        for (; indexed_ < size; ++indexed_) {
            const SeatOrder& o = (*ledger)[indexed_];
            ids_.insert({o.seat, o.tick, o.seq});
            last_ = o;
        }
    }

    std::set<std::tuple<std::int64_t, std::int64_t, std::int64_t>> ids_;
    std::size_t indexed_ = 0;
    SeatOrder last_; // the last entry indexed
};

} // namespace om
