// The trade panel's rows of a realm and the quick check behind its trade post card.
#include "OstrelCore/Economy/Trade/TradeBoard.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Economy/Trade/TradeSystem.hpp"
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

namespace om::TradeBoard {
namespace {

std::string boardLower(Good good) { return AsciiText::lowerCase(plural(good)); }

// "6 planks".
std::string boardCount(std::int64_t n, const std::optional<Good>& good) {
    return std::to_string(n) + " " + boardLower(*good);
}

// One trip as the realm saw it: "Gave 6 planks, got 3 stone · 1 min 2 s ago".
std::string boardTrip(const Simulation& sim, const TradeTrip& trip, bool ours) {
    const std::optional<Good> gaveGood = ours ? std::optional<Good>(trip.gave) : trip.got;
    const std::optional<Good> gotGood = ours ? trip.got : std::optional<Good>(trip.gave);
    const std::int64_t gave = ours ? trip.paid : trip.received;
    const std::int64_t got = ours ? trip.received : trip.paid;
    std::string text;
    if (gaveGood && gave > 0) text = "Gave " + boardCount(gave, gaveGood);
    if (gotGood && got > 0) text += (text.empty() ? "Got " : ", got ") + boardCount(got, gotGood);
    if (text.empty()) text = "Nothing changed hands";
    return text + " \u00B7 " + Inspector::ago(sim, trip.tick);
}

TradeRoadRow boardRow(const Simulation& sim, TradeRoadRow::Kind kind, std::int64_t partner,
                      const TradeRoute& road) {
    const bool ours = kind == TradeRoadRow::Kind::own;
    TradeRoadRow row;
    row.kind = kind;
    row.id = road.id;
    row.realm = partner;
    const std::string name = sim.realmName(partner);
    switch (kind) {
    case TradeRoadRow::Kind::own:
        row.title = "To " + name;
        break;
    case TradeRoadRow::Kind::incoming:
        row.title = "From " + name;
        break;
    case TradeRoadRow::Kind::offer:
        row.title = "Offer from " + name;
        break;
    }
    row.send = ours ? std::optional<Good>(road.give) : road.take;
    row.receive = ours ? road.take : std::optional<Good>(road.give);
    if (row.send && row.receive)
        row.deal = std::string(plural(*row.send)) + " for " + boardLower(*row.receive);
    else
        row.deal = std::string(plural(row.send ? *row.send : *row.receive)) + " as a gift";
    if (row.send && row.receive)
        row.rate = "worth " + std::to_string(TradeSystem::worth(*row.send)) + " : " +
                   std::to_string(TradeSystem::worth(*row.receive));
    row.status = sim.tradeStatus(road);
    row.trips = road.trips;
    if (road.history)
        for (auto trip = road.history->rbegin(); trip != road.history->rend(); ++trip)
            row.recent.push_back(boardTrip(sim, *trip, ours));
    row.paused = road.isPaused();
    row.atHome = road.phase == TradeRoute::Phase::home;
    row.post = ours ? std::optional<std::int64_t>(road.post) : road.partnerPost;
    row.path = road.path;
    return row;
}

bool isOpenOffer(const TradeRoute& road) { return road.offer && !road.stopping; }

// Hands every partner's road that ends in the realm to `visit(seat, road)`, by seat and then in the order
// they were laid, as the realm's incoming trade roads list them, reading them where they are kept.
template <class Visit>
void eachIncoming(const Simulation& sim, const Visit& visit) {
    const Simulation& world = sim.worldSim();
    for (std::size_t seat = 0; seat <= world.rivals.size(); ++seat) {
        const Simulation* realm = seat == 0 ? &world : world.rivals[seat - 1].get();
        if (static_cast<std::int64_t>(seat) == sim.seatNumber || !realm->state.trade) continue;
        for (const TradeRoute& road : realm->state.trade->routes)
            if (road.partnerRealm == sim.seatNumber) visit(static_cast<std::int64_t>(seat), road);
    }
}

} // namespace

std::vector<TradeRoadRow> rows(const Simulation& sim) {
    std::vector<TradeRoadRow> list;
    rows(sim, list);
    return list;
}

void rows(const Simulation& sim, std::vector<TradeRoadRow>& into) {
    into.clear();
    for (const TradeRoute& road : sim.tradeRoutes())
        into.push_back(boardRow(sim, TradeRoadRow::Kind::own, road.partnerRealm, road));
    eachIncoming(sim, [&](std::int64_t seat, const TradeRoute& road) {
        if (!isOpenOffer(road)) into.push_back(boardRow(sim, TradeRoadRow::Kind::incoming, seat, road));
    });
    eachIncoming(sim, [&](std::int64_t seat, const TradeRoute& road) {
        if (isOpenOffer(road)) into.push_back(boardRow(sim, TradeRoadRow::Kind::offer, seat, road));
    });
}

std::optional<std::string> blocker(const Simulation& sim, std::int64_t post, std::int64_t realm) {
    const std::vector<const Simulation*> realms = sim.worldSim().realmsBySeat();
    if (const std::optional<TradeError> refused = TradeSystem::check(realms, sim.seatNumber, post, realm))
        return description(*refused);
    return std::nullopt;
}

} // namespace om::TradeBoard
