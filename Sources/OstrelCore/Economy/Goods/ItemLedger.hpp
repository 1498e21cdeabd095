// ItemLedger: the goods audit ledger a realm may keep: every unit created with where it came from,
// and the units consumed of each good. Kept only in memory, never saved.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Economy/Goods/ItemSource.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace om {

class Simulation;

struct ItemLedger {
    // One created unit.
    struct Entry {
        Good good = Good::log;
        ItemSource source = ItemSource::unknown;
        std::optional<BuildingType> building; // the type of the building that made it
        bool buildingConstructed = false;     // whether that building was finished then
        std::int64_t tick = 0;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // The books of one good: units created and consumed, and the units alive now.
    struct Balance {
        std::int64_t created = 0;
        std::int64_t consumed = 0;
        std::int64_t live = 0;

        friend bool operator==(const Balance&, const Balance&) = default;
    };

    std::vector<Entry> entries;
    std::map<Good, std::int64_t> consumedCount;

    // Counts one consumed unit of the good.
    void consumed(Good good) { consumedCount[good] += 1; }

    // Every good that was created, consumed or is alive in the realm, with its books; in a realm that
    // kept the ledger from its founding, created − consumed = live for every good.
    std::map<Good, Balance> audit(const Simulation& sim) const;

    friend bool operator==(const ItemLedger&, const ItemLedger&) = default;
};

} // namespace om
