// The rival hand's trade: its partners, where their border lies, raising a trade post toward one,
// laying trade roads, answering the roads other realms send and holding goods back.
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

#include "OstrelCore/Economy/Trade/TradeSystem.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"

#include <algorithm>
#include <tuple>

namespace om {

bool RivalHand::tradeEnabled() const { return sim.state.trade.has_value(); }

std::map<Good, std::int64_t> RivalHand::tradeBalance() const { return sim.tradeBalance(); }

std::vector<TradeRoute> RivalHand::tradeRoutes() const { return sim.tradeRoutes(); }

std::vector<TradeRoute> RivalHand::incomingTradeRoutes() const {
    std::vector<TradeRoute> incoming;
    const std::vector<const Simulation*> realms = std::as_const(world).realmsBySeat();
    for (auto& [seat, route] : TradeSystem::incoming(realms, realmNumber()))
        incoming.push_back(std::move(route));
    return incoming;
}

std::int64_t RivalHand::stalledDonkeys() const { return DonkeySystem::ready(sim); }

std::int64_t RivalHand::tradeStock(Good good) const {
    std::int64_t n = stored(good);
    const auto countIn = [&](const std::vector<std::int64_t>& items) {
        for (const std::int64_t id : items) {
            const Item* item = sim.state.items.find(id);
            n += item && item->good == good ? 1 : 0;
        }
    };
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (b.type != BuildingType::tradePost) return;
        countIn(b.inputs);
        countIn(b.incoming);
    });
    return n;
}

std::vector<std::int64_t> RivalHand::tradePartners() const {
    std::vector<std::int64_t> partners;
    const std::int64_t me = realmNumber();
    const std::vector<Simulation*> realms = world.realmsBySeat();
    for (std::size_t r = 0; r < realms.size(); ++r) {
        const auto n = static_cast<std::int64_t>(r);
        if (n != me && realms[r]->tradeEnabled() && world.canTrade(me, n)) partners.push_back(n);
    }
    return partners;
}

std::optional<Tile> RivalHand::tradeTarget(std::int64_t realm) const {
    const std::vector<std::int64_t> partners = tradePartners();
    const std::optional<Tile> hall = hallTile();
    if (!hall || std::find(partners.begin(), partners.end(), realm) == partners.end()) return std::nullopt;
    const Simulation& partner = *world.realmsBySeat()[static_cast<std::size_t>(realm)];
    std::optional<std::tuple<std::int64_t, std::int64_t, std::int64_t>> best; // (distance, y, x)
    for (std::int64_t y = 0; y < mapHeight(); ++y) {
        for (std::int64_t x = 0; x < mapWidth(); ++x) {
            const Tile t{x, y};
            if (!isExplored(t) || !partner.isOwned(t)) continue;
            const auto around = t.neighbors();
            if (std::all_of(around.begin(), around.end(), [&](const Tile& n) { return partner.isOwned(n); }))
                continue;
            const auto key = std::make_tuple(t.hexDistance(*hall), y, x);
            if (!best || key < *best) best = key;
        }
    }
    if (!best) return std::nullopt;
    return Tile{std::get<2>(*best), std::get<1>(*best)};
}

std::vector<Tile> RivalHand::tradeFlagSites(Tile toward) const { return sim.tradeFlagSites(toward); }

std::variant<std::int64_t, TradeError> RivalHand::placeTradeFlag(Tile at) {
    edited();
    return TradeSystem::plantFlag(sim, at);
}

std::optional<std::int64_t> RivalHand::placeTradePost(std::int64_t flag) {
    edited();
    return sim.placeTradePost(flag, true);
}

std::optional<std::int64_t> RivalHand::buildTradePost(Tile toward, std::int64_t toRealm) {
    const std::vector<std::int64_t> partners = tradePartners();
    if (std::find(partners.begin(), partners.end(), toRealm) == partners.end()) return std::nullopt;
    const Simulation& partner = *world.realmsBySeat()[static_cast<std::size_t>(toRealm)];
    std::vector<Tile> sites = tradeFlagSites(toward);
    if (sites.size() > 80) sites.resize(80);
    for (const Tile c : sites) {
        if (TradeSystem::ways(sim, partner, c).empty()) continue;
        const auto planted = placeTradeFlag(c);
        const std::int64_t* flag = std::get_if<std::int64_t>(&planted);
        if (!flag) continue;
        if (const auto post = placeTradePost(*flag)) return post;
        (void)sim.removeNode(*flag);
    }
    return std::nullopt;
}

std::variant<std::int64_t, TradeError> RivalHand::buildTradeRoad(std::int64_t post, std::int64_t toRealm,
                                                                 Good give, std::optional<Good> take) {
    edited();
    return TradeSystem::layRoad(world.realmsBySeat(), realmNumber(), post, toRealm, give, take);
}

void RivalHand::answerTrade(const TradeRoute& route, std::optional<Good> give, std::int64_t reserve) {
    const std::int64_t me = realmNumber();
    TradeRoute* live = nullptr;
    for (Simulation* realm : world.realmsBySeat()) {
        if (realm == &sim || !realm->state.trade) continue;
        for (TradeRoute& r : realm->state.trade->routes) {
            if (r.id != route.id || r.partnerRealm != me) continue;
            if (r.partnerPost && r.partnerPost == route.partnerPost) {
                live = &r;
                break;
            }
            if (!r.partnerPost && !route.partnerPost) break; // the search ends in this realm
        }
        if (live) break;
    }
    if (!live || !live->partnerPost) return;
    std::optional<Good> supply;
    if (route.phase == TradeRoute::Phase::home) {
        supply = give;
        if (give) live->take = give;
    } else if (give && route.take == give) {
        supply = give;
    }
    sim.setTradeSupply(*live->partnerPost, supply, reserve);
    edited();
}

void RivalHand::reserveTrade(std::int64_t post, std::int64_t keeping) {
    std::optional<Good> current;
    if (sim.state.trade) {
        const auto found = sim.state.trade->wants.find(std::to_string(post));
        if (found != sim.state.trade->wants.end()) current = found->second;
    }
    sim.setTradeSupply(post, current, keeping);
    edited();
}

void RivalHand::stopTradeRoute(std::int64_t id) {
    sim.stopTradeRoute(id);
    edited();
}

} // namespace om
