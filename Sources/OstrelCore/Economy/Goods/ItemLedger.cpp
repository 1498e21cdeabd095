// The goods audit ledger's books, held against the items alive in the realm.
#include "OstrelCore/Economy/Goods/ItemLedger.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

namespace om {

std::map<Good, ItemLedger::Balance> ItemLedger::audit(const Simulation& sim) const {
    std::map<Good, Balance> books;
    for (const Entry& entry : entries)
        books[entry.good].created += 1;
    for (const auto& [good, count] : consumedCount)
        books[good].consumed += count;
    sim.state.items.forEach([&](std::int64_t, const Item& item) { books[item.good].live += 1; });
    return books;
}

} // namespace om
