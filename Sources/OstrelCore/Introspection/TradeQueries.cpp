// What the inspector asks of trade, from the realms' trade records.
#include "OstrelCore/Introspection/TradeQueries.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Introspection/InspectorText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::TradeQueries {

namespace {

// The seat this realm plays in its match: 0 for the world realm, else its place among the rivals + 1.
std::int64_t seatOf(const Simulation& sim) {
    const Simulation& world = sim.worldSim();
    if (&world == &sim) return 0;
    for (std::size_t i = 0; i < world.rivals.size(); ++i)
        if (world.rivals[i].get() == &sim) return static_cast<std::int64_t>(i) + 1;
    return sim.seatNumber;
}

std::string cargoText(const TradeRoute& road) {
    if (road.cargo.empty()) return "empty";
    return Inspector::cat(static_cast<std::int64_t>(road.cargo.size()), " ",
                          AsciiText::lowerCase(plural(road.cargo.front())));
}

} // namespace

std::span<const TradeRoute> tradeRoutes(const Simulation& sim) {
    if (!sim.state.trade) return {};
    return sim.state.trade->routes;
}

std::vector<IncomingRoad> incomingTradeRoads(const Simulation& sim) {
    std::vector<IncomingRoad> roads;
    const Simulation& world = sim.worldSim();
    const std::int64_t mine = seatOf(sim);
    for (std::int64_t seat = 0; seat <= static_cast<std::int64_t>(world.rivals.size()); ++seat) {
        const Simulation& realm = seat == 0 ? world : *world.rivals[static_cast<std::size_t>(seat - 1)];
        if (&realm == &sim || !realm.state.trade) continue;
        for (const TradeRoute& road : realm.state.trade->routes)
            if (road.partnerRealm == mine) roads.push_back({seat, &road});
    }
    return roads;
}

std::vector<IncomingRoad> tradeOffers(const Simulation& sim) {
    std::vector<IncomingRoad> offers;
    for (const IncomingRoad& in : incomingTradeRoads(sim))
        if (in.road->offer && !in.road->stopping) offers.push_back(in);
    return offers;
}

std::string tradeStatus(const TradeRoute& road) {
    using Inspector::cat;
    switch (road.phase) {
    case TradeRoute::Phase::home:
        if (road.offer && !road.stopping) return "Offered — waiting for an answer";
        if (road.isPaused() && !road.stopping) return "Paused — the rider waits at the post with the donkey";
        if (road.stopping) return "Closing — the donkey goes back to the stalls";
        return cat("Waiting for ", AsciiText::lowerCase(plural(road.give)), " at the post");
    case TradeRoute::Phase::outbound:
        return cat("Riding out (", cargoText(road), ")");
    case TradeRoute::Phase::returning:
        return cat("Riding home (", cargoText(road), ")", road.stopping ? " · closing" : "");
    }
    return {};
}

} // namespace om::TradeQueries
