// What the rival's hand asks of its match, answered from the records that exist today.
#include "OstrelCore/Rival/RivalHand/MatchLinks.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"

#include <string>

namespace om::MatchLinks {

std::vector<Simulation*> realmsBySeat(Simulation& world) {
    std::vector<Simulation*> realms{&world};
    for (const auto& rival : world.rivals)
        realms.push_back(rival.get());
    return realms;
}

bool sees(const Simulation& realm, Tile t) {
    const auto& explored = realm.state.explored;
    if (explored.empty()) return true;
    const auto i = realm.state.tileIndex(t);
    return i && *i < explored.size() && explored[*i];
}

bool isForeignLand(const Simulation& realm, Tile t) {
    const auto i = realm.state.tileIndex(t);
    const auto& foreign = realm.state.foreign;
    return i && foreign && *i < foreign->size() && ((*foreign)[*i] & 1) != 0;
}

std::optional<DiploRelation> diploRelation(const Simulation& world, std::int64_t a, std::int64_t b) {
    const auto& diplomacy = world.state.diplomacy;
    if (!diplomacy) return std::nullopt;
    const auto found = diplomacy->relations.find(DiplomacyState::key(a, b));
    if (found == diplomacy->relations.end()) return std::nullopt;
    return found->second;
}

DiploStatus relation(const Simulation& world, std::int64_t a, std::int64_t b) {
    if (world.areTeammates(a, b)) return DiploStatus::peace;
    const auto stored = diploRelation(world, a, b);
    return stored ? stored->status : DiploStatus::war;
}

bool areHostile(const Simulation& world, std::int64_t a, std::int64_t b) {
    return a != b && relation(world, a, b) == DiploStatus::war;
}

// Not built yet: diplomacy's own setter (with its refusals and offers); until then relations between
// realms cannot be changed, as the player's relation order says.
std::optional<std::string> setRelation(Simulation&, std::int64_t, std::int64_t, DiploStatus,
                                       std::optional<std::int64_t>) {
    return std::string("Relations between realms can't be changed yet");
}

bool canTrade(const Simulation& world, std::int64_t a, std::int64_t b) {
    return !world.state.diplomacy || !areHostile(world, a, b);
}

bool matchDecided(const Simulation& world, std::int64_t seat, std::int64_t against) {
    // The world keeps its records against each rival; fronts between two rivals are kept by key.
    if (seat == 0 || against == 0) {
        const std::int64_t other = seat == 0 ? against : seat;
        const auto record = world.frontierState(other - 1);
        return record && record->outcome.has_value();
    }
    if (!world.state.seatFronts) return false;
    for (const std::string& key : {std::to_string(seat) + ">" + std::to_string(against),
                                   std::to_string(against) + ">" + std::to_string(seat)}) {
        const auto found = world.state.seatFronts->find(key);
        if (found != world.state.seatFronts->end() && found->second.outcome) return true;
    }
    return false;
}

// Not built yet: other realms' towers as a seat sees them come with the shared sight of the realms.
std::optional<std::pair<std::int64_t, std::int64_t>> enemyTower(Simulation&, std::int64_t, Tile) {
    return std::nullopt;
}

// Not built yet: taking another realm's tower comes with the tower holds.
std::optional<std::string> occupyBlocker(Simulation&, std::int64_t, std::int64_t, std::int64_t) {
    return std::string("Towers of other realms can't be taken yet");
}

// Stand-in: the pause order of construction sites is not built yet. This sets the site's paused flag,
// which hiring and the goods requests already honour; a builder at work is not sent home.
std::optional<std::string> pauseConstruction(Simulation& realm, std::int64_t id, bool paused) {
    Building* b = realm.state.buildings.find(id);
    if (!b || !b->construction) return std::string("Only a construction site can be paused");
    if (b->construction->isBlueprint) return std::string("A blueprint waits to be started, not paused");
    if (b->construction->isPaused() == paused)
        return std::string(paused ? "Construction is already paused" : "Construction isn't paused");
    if (paused)
        b->construction->paused = true;
    else
        b->construction->paused.reset();
    return std::nullopt;
}

// Not built yet: the stone enlargement of lookout towers, refused as the player's order is.
std::optional<std::string> towerUpgradeBlocker(const Simulation&, std::int64_t) {
    return std::string("Towers can't be raised in stone yet");
}

std::optional<std::string> startTowerUpgrade(Simulation& realm, std::int64_t tower) {
    return towerUpgradeBlocker(realm, tower);
}

// Stand-in until towers, the keep and the lodge keep their own garrison lists: the soldiers whose
// record names the building as their tower, keep or lodge, ascending.
std::vector<std::int64_t> garrison(const Simulation& realm, std::int64_t building) {
    std::vector<std::int64_t> list;
    realm.state.workers.forEach([&](std::int64_t id, const Worker& w) {
        if (!w.soldier) return;
        const SoldierState& s = *w.soldier;
        if (s.tower == building || s.keep == building || s.lodge == building) list.push_back(id);
    });
    return list;
}

// Not built yet: posting soldiers to towers, the keep and lodges, refused as the player's orders are.
void postTo(Simulation&, const std::vector<std::int64_t>&, std::int64_t) {}

std::map<Good, std::int64_t> tradeBalance(const Simulation& realm) {
    std::map<Good, std::int64_t> balance;
    realm.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (!b.spec().isStorage) return;
        for (const std::int64_t id : b.storage)
            if (const Item* item = realm.state.items.find(id)) ++balance[item->good];
    });
    return balance;
}

// Not built yet: the trade system's border search for trade flags.
std::vector<Tile> tradeFlagSites(Simulation&, Tile) { return {}; }

// Not built yet: planting trade flags comes with the trade system.
std::variant<std::int64_t, TradeError> plantFlag(Simulation&, Tile) { return TradeError::disabled; }

// Not built yet: raising a trade post at a trade flag comes with the trade system.
std::optional<std::int64_t> placeTradePost(Simulation&, std::int64_t, bool) { return std::nullopt; }

// Not built yet: the trade system's paths over open land to a partner's border.
std::vector<std::vector<Tile>> ways(Simulation&, Tile, const Simulation&) { return {}; }

// Not built yet: laying trade roads comes with the trade system.
std::variant<std::int64_t, TradeError> layRoad(Simulation& world, std::int64_t, std::int64_t, std::int64_t,
                                               Good, std::optional<Good>) {
    (void)world;
    return TradeError::disabled;
}

// Not built yet: a changed good does not yet release the goods gathered at the post; the choice and
// the reserve are recorded.
void setTradeSupply(Simulation& realm, std::int64_t post, std::optional<Good> good, std::int64_t reserve) {
    auto& trade = realm.state.trade;
    if (!trade) return;
    const std::string key = std::to_string(post);
    if (good)
        trade->wants[key] = *good;
    else
        trade->wants.erase(key);
    if (!trade->reserves) trade->reserves.emplace();
    (*trade->reserves)[key] = std::max<std::int64_t>(0, reserve);
}

// Not built yet: the rider finishing and the donkey's way back are the trade system's; the road is
// marked as stopping.
void stopTradeRoute(Simulation& realm, std::int64_t id) {
    if (!realm.state.trade) return;
    for (TradeRoute& route : realm.state.trade->routes)
        if (route.id == id) route.stopping = true;
}

std::int64_t donkeysReady(const Simulation& realm) { return DonkeySystem::ready(realm); }

} // namespace om::MatchLinks
