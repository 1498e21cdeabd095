// Laying trade roads between the realms of a match: the refusals, the way over open land, the partner's
// flag and post, and trade flags.
#include "OstrelCore/Economy/Trade/TradeSystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"

#include <algorithm>
#include <string>

namespace om::TradeSystem {
namespace {

bool isOpenLand(Biome b) { return b != Biome::deepWater && b != Biome::water && b != Biome::mountain; }

bool isFreeTile(const WorldState& s, std::size_t i) {
    return s.buildingAt[i] == 0 && s.nodeAt[i] == 0 && s.roadAt[i] == 0;
}

template <class Realm>
Realm* seatIn(std::span<Realm* const> realms, std::int64_t seat) {
    if (seat < 0 || seat >= static_cast<std::int64_t>(realms.size())) return nullptr;
    return realms[static_cast<std::size_t>(seat)];
}

const Building* finishedPostOf(const Simulation& sim, std::int64_t post) {
    const Building* b = sim.state.buildings.find(post);
    return b && b->type == BuildingType::tradePost && !b->construction ? b : nullptr;
}

// Raises the partner's post at its new flag and sets it to supply what the rider takes back.
void completePartnerSide(Simulation& partner, TradeRoute& road) {
    if (const auto post = partner.placeTradePost(road.partnerFlag, true)) {
        road.partnerPost = *post;
        partner.setTradeSupply(*post, road.take, road.take ? reserve(*road.take) : 0);
        return;
    }
    std::erase(partner.state.trade->flags, road.partnerFlag);
    partner.removeNodeIfOrphan(road.partnerFlag);
    road.stopping = true;
}

} // namespace

bool needsConsent(const Simulation& partner) {
    return partner.isWorld() || (partner.state.realm && !partner.state.realm->isAI);
}

std::vector<Tile> route(const Simulation& from, const Simulation& to, Tile start) {
    const WorldState& s = from.state;
    const WorldState& t = to.state;
    const auto n = static_cast<std::size_t>(s.terrain.width * s.terrain.height);
    if (!s.terrain.contains(start) || t.owned.size() != n || t.buildingAt.size() != n ||
        t.nodeAt.size() != n || t.roadAt.size() != n)
        return {};
    std::vector<std::int64_t> parent(n, -2);
    std::vector<std::size_t> queue;
    const auto first = static_cast<std::size_t>(s.terrain.index(start));
    parent[first] = -1;
    queue.push_back(first);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::size_t i = queue[head];
        const Tile at{static_cast<std::int64_t>(i) % s.terrain.width,
                      static_cast<std::int64_t>(i) / s.terrain.width};
        if (t.owned[i] && isFreeTile(t, i)) {
            std::vector<Tile> path;
            for (std::int64_t k = static_cast<std::int64_t>(i); k >= 0;
                 k = parent[static_cast<std::size_t>(k)])
                path.push_back({k % s.terrain.width, k / s.terrain.width});
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (const Tile& next : at.neighbors()) {
            if (!s.terrain.contains(next)) continue;
            const auto j = static_cast<std::size_t>(s.terrain.index(next));
            if (parent[j] != -2 || !isOpenLand(s.terrain.biome[j]) ||
                from.isForeignSolid(static_cast<std::int64_t>(j)))
                continue;
            parent[j] = static_cast<std::int64_t>(i);
            queue.push_back(j);
        }
    }
    return {};
}

std::vector<Tile> ways(const Simulation& from, const Simulation& to, Tile start) {
    std::vector<Tile> path = route(from, to, start);
    if (path.size() > static_cast<std::size_t>(tradeRoadMaxSteps) + 1) path.clear();
    return path;
}

std::vector<Tile> ways(std::span<Simulation* const> realms, std::int64_t from, std::int64_t post,
                       std::int64_t to) {
    const Simulation* layer = seatIn(realms, from);
    const Simulation* partner = seatIn(realms, to);
    const Building* b = layer ? finishedPostOf(*layer, post) : nullptr;
    if (!b || !partner) return {};
    return ways(*layer, *partner, b->flagTile());
}

std::optional<TradeError> check(std::span<const Simulation* const> realms, std::int64_t from,
                                std::int64_t post, std::int64_t to) {
    const Simulation* layer = seatIn(realms, from);
    if (!layer || !layer->state.trade) return TradeError::disabled;
    const Simulation* partner = seatIn(realms, to);
    if (to == from || !partner || !partner->state.trade) return TradeError::noPartner;
    if (!layer->worldSim().canTrade(from, to)) return TradeError::atWar;
    if (!finishedPostOf(*layer, post)) return TradeError::notPost;
    if (DonkeySystem::ready(*layer) == 0) return TradeError::noDonkey;
    if (needsConsent(*partner) && partner->state.trade->offerQuiet) {
        const auto quiet = partner->state.trade->offerQuiet->find(std::to_string(from));
        if (quiet != partner->state.trade->offerQuiet->end() &&
            partner->state.tick - quiet->second < offerQuietTicks)
            return TradeError::declined;
    }
    return std::nullopt;
}

std::variant<std::int64_t, TradeError> layRoad(std::span<Simulation* const> realms, std::int64_t from,
                                               std::int64_t post, std::int64_t to, Good give,
                                               std::optional<Good> take) {
    if (const std::optional<TradeError> refused =
            check(std::span<const Simulation* const>(realms.data(), realms.size()), from, post, to))
        return *refused;
    Simulation* layer = seatIn(realms, from);
    Simulation* partner = seatIn(realms, to);
    const Building* b = finishedPostOf(*layer, post);
    const bool consent = needsConsent(*partner);
    std::vector<Tile> path = route(*layer, *partner, b->flagTile());
    if (path.empty()) return TradeError::noWay;
    if (path.size() > static_cast<std::size_t>(tradeRoadMaxSteps) + 1) return TradeError::tooLong;
    DonkeySystem::takeForTrade(*layer);

    const std::int64_t flag = partner->createNode(path.back());
    partner->state.trade->flags.push_back(flag);
    TradeState& trade = *layer->state.trade;
    TradeRoute road;
    road.id = trade.nextID++;
    road.post = post;
    road.partnerRealm = to;
    road.partnerFlag = flag;
    road.path = std::move(path);
    road.give = give;
    road.take = take;
    road.pos = road.path.front().center();
    road.prevPos = road.pos;
    if (consent) road.offer = layer->state.tick;
    if (!consent) completePartnerSide(*partner, road);
    trade.routes.push_back(std::move(road));
    trade.wants[std::to_string(post)] = give;
    return trade.routes.back().id;
}

std::variant<std::int64_t, TradeError> plantFlag(Simulation& sim, Tile at) {
    if (!sim.state.trade) return TradeError::disabled;
    const auto i = sim.state.tileIndex(at);
    if (i && !isFreeTile(sim.state, *i)) return TradeError::occupied;
    bool border = false;
    for (const Tile& next : at.neighbors())
        if (!sim.isOwned(next)) border = true;
    if (!i || !sim.isOwned(at) || !border) return TradeError::notBorder;
    const std::int64_t flag = sim.createNode(at);
    sim.state.trade->flags.push_back(flag);
    return flag;
}

std::vector<std::pair<std::int64_t, TradeRoute>> incoming(std::span<const Simulation* const> realms,
                                                          std::int64_t to) {
    std::vector<std::pair<std::int64_t, TradeRoute>> list;
    for (std::size_t seat = 0; seat < realms.size(); ++seat) {
        const Simulation* realm = realms[seat];
        if (static_cast<std::int64_t>(seat) == to || !realm->state.trade) continue;
        for (const TradeRoute& road : realm->state.trade->routes)
            if (road.partnerRealm == to) list.emplace_back(static_cast<std::int64_t>(seat), road);
    }
    return list;
}

} // namespace om::TradeSystem
