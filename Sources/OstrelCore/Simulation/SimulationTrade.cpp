// A realm's trade: its trade flags, posts and roads, the offers it answers, and what it may spare.
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Economy/Trade/TradeSystem.hpp"
#include "OstrelCore/Systems/EconomySystem/Stores.hpp"

#include <algorithm>

namespace om {
namespace {

const std::vector<TradeRoute> noRoutes;

TradeRoute* ownRoad(WorldState& state, std::int64_t id) {
    if (!state.trade) return nullptr;
    for (TradeRoute& road : state.trade->routes)
        if (road.id == id) return &road;
    return nullptr;
}

std::string lowerPlural(Good good) { return AsciiText::lowerCase(plural(good)); }

} // namespace

bool Simulation::isTradeFlag(std::int64_t flag) const {
    return state.trade &&
           std::find(state.trade->flags.begin(), state.trade->flags.end(), flag) != state.trade->flags.end();
}

const std::vector<TradeRoute>& Simulation::tradeRoutes() const {
    return state.trade ? state.trade->routes : noRoutes;
}

std::vector<std::pair<std::int64_t, TradeRoute>> Simulation::incomingTradeRoads() const {
    return TradeSystem::incoming(realmsBySeat(), seatNumber);
}

std::vector<std::pair<std::int64_t, TradeRoute>> Simulation::tradeOffers() const {
    std::vector<std::pair<std::int64_t, TradeRoute>> offers = incomingTradeRoads();
    std::erase_if(offers, [](const auto& entry) { return !entry.second.offer || entry.second.stopping; });
    return offers;
}

std::optional<std::int64_t> Simulation::placeTradePost(std::int64_t flag, bool link) {
    const RoadNode* node = state.nodes.find(flag);
    if (!node || node->building) return std::nullopt;
    const Tile flagTile = node->tile;
    for (std::int64_t raw = 0; raw < 6; ++raw) {
        const auto facing = static_cast<Facing>(raw);
        const Tile at = flagTile - om::step(facing);
        const auto i = state.tileIndex(at);
        if (!i || !state.owned[*i] || !isBuildable(state.terrain.biome[*i]) || state.buildingAt[*i] != 0 ||
            state.nodeAt[*i] != 0 || state.roadAt[*i] != 0 || state.flora[*i].blocksConstruction())
            continue;
        const std::int64_t post = placeBuildingUnchecked(BuildingType::tradePost, at, false, facing);
        if (link) {
            if (const Building* hall = state.buildings.find(state.hall)) {
                if (const auto path = planRoad(flagTile, hall->flagTile())) buildRoad(*path);
            }
        }
        return post;
    }
    return std::nullopt;
}

std::vector<Tile> Simulation::tradeFlagSites(Tile toward) const {
    std::vector<Tile> sites;
    const std::int64_t w = state.terrain.width;
    for (std::size_t i = 0; i < state.owned.size(); ++i) {
        if (!state.owned[i] || !isWalkable(static_cast<std::int64_t>(i)) || state.buildingAt[i] != 0 ||
            state.nodeAt[i] != 0 || state.roadAt[i] != 0)
            continue;
        const Tile t{static_cast<std::int64_t>(i) % w, static_cast<std::int64_t>(i) / w};
        const auto& around = t.neighbors();
        if (std::any_of(around.begin(), around.end(), [&](const Tile& n) { return !isOwned(n); }))
            sites.push_back(t);
    }
    std::sort(sites.begin(), sites.end(), [&](const Tile& a, const Tile& b) {
        const std::int64_t da = a.hexDistance(toward);
        const std::int64_t db = b.hexDistance(toward);
        if (da != db) return da < db;
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return sites;
}

void Simulation::setTradeSupply(std::int64_t post, std::optional<Good> good, std::int64_t reserve) {
    if (!state.trade) return;
    const std::string key = std::to_string(post);
    auto& wants = state.trade->wants;
    const auto now = wants.find(key);
    const std::optional<Good> before = now == wants.end() ? std::nullopt : std::optional<Good>(now->second);
    if (before != good) releaseSiteMaterials(post, "Trade offer changed", false);
    if (good)
        wants[key] = *good;
    else
        wants.erase(key);
    if (!state.trade->reserves) state.trade->reserves.emplace();
    (*state.trade->reserves)[key] = std::max<std::int64_t>(0, reserve);
}

std::optional<std::string> Simulation::setTradeGoods(std::int64_t route, Good give,
                                                     std::optional<Good> take) {
    TradeRoute* road = ownRoad(state, route);
    if (!road) return "There is no such trade road";
    if (take == give) return "Send and bring back different goods";
    if (road->phase != TradeRoute::Phase::home)
        return "The rider is out — change the goods once they are back at the post";
    road->give = give;
    road->take = take;
    state.trade->wants[std::to_string(road->post)] = give;
    return std::nullopt;
}

void Simulation::stopTradeRoute(std::int64_t route) {
    if (TradeRoute* road = ownRoad(state, route)) road->stopping = true;
}

std::optional<std::string> Simulation::pauseTradeRoute(std::int64_t route, bool paused) {
    TradeRoute* road = ownRoad(state, route);
    if (!road) return "There is no such trade road";
    road->paused = paused ? std::optional<bool>(true) : std::nullopt;
    return std::nullopt;
}

namespace {

// The open offer of the realm of seat `from` with that id made to `to`; null when there is none.
TradeRoute* openOffer(Simulation& to, std::int64_t from, std::int64_t route) {
    Simulation* realm = to.worldSim().seatRealm(from);
    if (!realm || realm == &to) return nullptr;
    TradeRoute* road = ownRoad(realm->state, route);
    if (!road || road->partnerRealm != to.seatNumber || !road->offer || road->stopping) return nullptr;
    return road;
}

} // namespace

std::variant<std::int64_t, TradeError> Simulation::acceptTradeOffer(std::int64_t from, std::int64_t route) {
    if (!state.trade) return TradeError::disabled;
    TradeRoute* road = openOffer(*this, from, route);
    if (!road) return TradeError::noOffer;
    const std::optional<std::int64_t> post = placeTradePost(road->partnerFlag, true);
    if (!post) return TradeError::noOffer;
    road->partnerPost = *post;
    road->offer.reset();
    setTradeSupply(*post, road->take, road->take ? TradeSystem::reserve(*road->take) : 0);
    return *post;
}

bool Simulation::declineTradeOffer(std::int64_t from, std::int64_t route) {
    TradeRoute* road = state.trade ? openOffer(*this, from, route) : nullptr;
    if (!road) return false;
    road->stopping = true;
    if (!state.trade->offerQuiet) state.trade->offerQuiet.emplace();
    (*state.trade->offerQuiet)[std::to_string(from)] = state.tick;
    std::erase(state.trade->flags, road->partnerFlag);
    removeNodeIfOrphan(road->partnerFlag);
    return true;
}

std::map<Good, std::int64_t> Simulation::tradeBalance() const {
    const StockCounts::ByGood stored = Stores::storedByGood(*this);
    std::map<Good, std::int64_t> balance;
    for (const Good good : allCases<Good>()) {
        const std::int64_t have = stored[static_cast<std::size_t>(good)];
        const std::int64_t spare = have - TradeSystem::reserve(good);
        if (spare != 0) balance[good] = spare;
    }
    return balance;
}

std::string Simulation::tradeStatus(const TradeRoute& road) const {
    const auto cargo = [&] {
        if (road.cargo.empty()) return std::string("empty");
        return std::to_string(road.cargo.size()) + " " + lowerPlural(road.cargo.front());
    };
    switch (road.phase) {
    case TradeRoute::Phase::home:
        if (road.offer && !road.stopping) return "Offered — waiting for an answer";
        if (road.isPaused() && !road.stopping) return "Paused — the rider waits at the post with the donkey";
        if (road.stopping) return "Closing — the donkey goes back to the stalls";
        return "Waiting for " + lowerPlural(road.give) + " at the post";
    case TradeRoute::Phase::outbound:
        return "Riding out (" + cargo() + ")";
    case TradeRoute::Phase::returning:
        return "Riding home (" + cargo() + ")" + (road.stopping ? " · closing" : "");
    }
    return {};
}

std::variant<std::int64_t, TradeError> Simulation::buildTradeRoad(std::int64_t seat, std::int64_t post,
                                                                  std::int64_t toRealm, Good give,
                                                                  std::optional<Good> take) {
    const std::vector<Simulation*> realms = realmsBySeat();
    return TradeSystem::layRoad(realms, seat, post, toRealm, give, take);
}

std::variant<std::vector<Tile>, TradeError> Simulation::previewTradeRoad(std::int64_t seat, std::int64_t post,
                                                                         std::int64_t toRealm) const {
    const std::unique_ptr<Simulation> scratch = Simulation::load(worldSim().saveState());
    const auto laid = scratch->buildTradeRoad(seat, post, toRealm, Good::plank, std::nullopt);
    if (const TradeError* refused = std::get_if<TradeError>(&laid)) return *refused;
    const Simulation* realm = scratch->seatRealm(seat);
    for (const TradeRoute& road : realm->tradeRoutes())
        if (road.id == std::get<std::int64_t>(laid)) return road.path;
    return std::vector<Tile>{};
}

} // namespace om
