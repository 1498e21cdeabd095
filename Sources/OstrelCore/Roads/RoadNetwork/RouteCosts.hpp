// RouteCosts: the road costs a realm's route trees are worked out from, noted at every 40th tick and at
// every change of the road layout and saved with the realm, so that a route never depends on the moment
// its tree was worked out: a tree kept since an earlier tick, one worked out afresh and one worked out
// after loading all choose the same road.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <cstdint>
#include <vector>

namespace om {

struct RouteCosts {
    std::int64_t serial = 0;             // raised at every note; trees are kept while it stays
    std::int64_t tick = 0;               // the tick of the last note
    std::vector<std::int64_t> carriers;  // by segment id (entry 0 for none): the road's carriers
    std::vector<std::int64_t> waiting;   // by segment id: the goods waiting for the road
    std::vector<std::int64_t> fullFlags; // the flags holding 8 goods or more, ascending

    friend bool operator==(const RouteCosts&, const RouteCosts&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{
            json::field("serial", &RouteCosts::serial), json::field("tick", &RouteCosts::tick),
            json::field("carriers", &RouteCosts::carriers), json::field("waiting", &RouteCosts::waiting),
            json::field("fullFlags", &RouteCosts::fullFlags)};
    }
};

} // namespace om
