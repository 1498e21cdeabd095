// What the inspector asks of trade: this realm's trade roads, the other realms' roads that come to
// it, the offers still waiting for its answer, and the status line of one road.
// Stand-in: these queries belong to the trade system (Economy/Trade), which is not complete yet; they
// are computed here from the saved trade records and should forward to its own queries once it
// exists.
#pragma once

#include "OstrelCore/Economy/Trade/TradeRoute.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace om {

class Simulation;

namespace TradeQueries {

// A road of another realm, with that realm's seat.
struct IncomingRoad {
    std::int64_t seat = 0;
    const TradeRoute* road = nullptr;
};

// This realm's trade roads in the order they were laid; empty without trade.
std::span<const TradeRoute> tradeRoutes(const Simulation& sim);
// The roads of every other realm of the match whose partner is this realm, by seat, then in order.
std::vector<IncomingRoad> incomingTradeRoads(const Simulation& sim);
// The incoming roads still offered (not answered) and not stopping, in the same order.
std::vector<IncomingRoad> tradeOffers(const Simulation& sim);
// The rider's status line of a road.
std::string tradeStatus(const TradeRoute& road);

} // namespace TradeQueries
} // namespace om
