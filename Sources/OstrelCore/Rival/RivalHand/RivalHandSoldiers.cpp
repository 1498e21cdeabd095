// The rival hand's soldiers, its knowledge of the enemy and its border, and diplomacy with the enemy.
#include "OstrelCore/Rival/Frontier/FrontierState.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/MatchOver.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Combat/Combat.hpp"
#include "OstrelCore/Systems/Conflict/Fighter.hpp"
#include "OstrelCore/Systems/Conflict/HallSiege.hpp"
#include "OstrelCore/Systems/Conflict/LineOfSight.hpp"
#include "OstrelCore/Systems/Lodge/Lodge.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace om {
namespace {

bool goingHome(const Worker& w) { return w.phase == WorkerPhase::goingHome; }

} // namespace

std::vector<RivalHand::SoldierInfo> RivalHand::soldiers() const {
    std::vector<SoldierInfo> list;
    for (const std::int64_t id : sim.soldierIDs()) {
        const Worker* w = sim.state.workers.find(id);
        if (!w || !w->soldier || goingHome(*w)) continue;
        const SoldierState& s = *w->soldier;
        const auto* job = std::get_if<WorkerJob::Soldier>(&w->job.value);
        list.push_back(SoldierInfo{id, w->profession, w->pos, s.thirsty, s.supplyLeft(), s.heart(),
                                   static_cast<double>(Combat::hp(*w)) /
                                       static_cast<double>(std::max<std::int64_t>(1, Combat::maxHP(*w))),
                                   s.recalled.value_or(false), w->isMoving(), sim.isOwned(w->pos.tile()),
                                   job ? std::optional<std::int64_t>(job->barracks) : std::nullopt,
                                   s.tier.value_or(0), s.lodge, s.keep, s.tower, s.holds.has_value()});
    }
    return list;
}

void RivalHand::train(std::int64_t barracks, std::optional<std::span<const Profession>> kinds) {
    const std::span<const Profession> defaults = Barracks::defaultKinds;
    const Building* b = sim.state.buildings.find(barracks);
    const std::span<const Profession> current =
        b && b->trains ? std::span<const Profession>(*b->trains) : defaults;
    if (std::ranges::equal(current, kinds.value_or(defaults))) return;
    if (kinds)
        sim.setTraining(barracks, std::vector<Profession>(kinds->begin(), kinds->end()));
    else
        sim.setTraining(barracks, std::nullopt);
    edited();
}

bool RivalHand::kitReady(std::int64_t barracks, Profession kind) const {
    const Building* b = sim.state.buildings.find(barracks);
    return b && b->type == BuildingType::barracks && Barracks::kitItems(sim, *b, kind).has_value();
}

bool RivalHand::hire(std::int64_t barracks, Profession kind) {
    edited();
    return !sim.hireSoldier(barracks, kind);
}

std::int64_t RivalHand::hiredCoinReserve() const {
    std::int64_t coins = 0;
    sim.state.buildings.forEach(
        [&](std::int64_t, const Building& b) { coins += b.hire == Profession::ostrelguard ? 2 : 0; });
    return coins;
}

std::int64_t RivalHand::barracksCoins() const { return sim.coinsInBarracks(); }

bool RivalHand::promote(std::int64_t worker) {
    edited();
    return !sim.upgradeSoldier(worker);
}

std::vector<std::int64_t> RivalHand::posted(std::int64_t building) const {
    const Building* b = sim.state.buildings.find(building);
    if (!b) return {};
    switch (b->type) {
    case BuildingType::watchtower:
        return sim.towerGarrison(building);
    case BuildingType::ostrelwardKeep:
        return sim.keepGarrison(building);
    case BuildingType::roadwatchLodge:
        return Lodge::posted(sim, building);
    default:
        return {};
    }
}

void RivalHand::post(const std::vector<std::int64_t>& workers, std::int64_t building) {
    const Building* b = sim.state.buildings.find(building);
    if (!b) return;
    switch (b->type) {
    case BuildingType::watchtower:
        (void)sim.garrisonTower(workers, building);
        break;
    case BuildingType::ostrelwardKeep:
        (void)sim.garrisonKeep(workers, building);
        break;
    case BuildingType::roadwatchLodge:
        (void)sim.postToLodge(workers, building);
        break;
    default:
        return;
    }
    edited();
}

OrderReport RivalHand::order(const std::vector<std::int64_t>& workers, Tile to) {
    edited();
    return sim.orderSoldiers(workers, to);
}

bool RivalHand::canStand(Tile t) const { return sim.soldierCanStand(t, false); }

bool RivalHand::isHolding(std::int64_t worker) const {
    const Worker* w = sim.state.workers.find(worker);
    return w && w->soldier && w->soldier->holds.has_value();
}

std::optional<std::string> RivalHand::occupyBlocker(std::int64_t tower) const {
    return world.occupyBlockerAs(realmNumber(), enemySeat, tower);
}

std::optional<std::string> RivalHand::towerUpgradeBlocker(std::int64_t tower) const {
    return sim.towerUpgradeBlocker(tower);
}

std::optional<std::string> RivalHand::startTowerUpgrade(std::int64_t tower) {
    edited();
    return sim.startTowerUpgrade(tower);
}

double RivalHand::sortieReach() const {
    return SoldierSystem::sortieReach(SoldierState::fullSupplyTicks, 0.0484);
}

std::optional<Tile> RivalHand::nearestOwnStand(Tile t) const {
    return sim.nearestOwnStand(t, SoldierSystem::homeSearchRadius);
}

double RivalHand::beyondBorder(Tile t) const {
    const std::optional<Tile> stand = nearestOwnStand(t);
    if (!stand) return std::numeric_limits<double>::infinity();
    const Vec2 a = t.center();
    const Vec2 b = stand->center();
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

bool RivalHand::atPeace() const {
    const std::int64_t me = realmNumber();
    return matchOverWith(world, me, enemySeat) || !world.areHostile(enemySeat, me);
}

// The explored tiles, every `step`-th tile index, whose foreign byte has the bit and which none of
// `others` claims (`claims(realm, index)`), in index order.
template <class Claims>
static std::vector<Tile> foreignTiles(const Simulation& sim, const std::vector<Simulation*>& others,
                                      std::uint8_t bit, std::size_t step, Claims&& claims) {
    std::vector<Tile> tiles;
    const auto& foreign = sim.state.foreign;
    if (!foreign) return tiles;
    const std::int64_t width = sim.state.terrain.width;
    for (std::size_t i = 0; i < foreign->size() && i < sim.state.explored.size(); i += step) {
        if (((*foreign)[i] & bit) == 0 || !sim.state.explored[i]) continue;
        if (std::none_of(others.begin(), others.end(), [&](const Simulation* o) { return claims(*o, i); }))
            tiles.push_back({static_cast<std::int64_t>(i) % width, static_cast<std::int64_t>(i) / width});
    }
    return tiles;
}

std::vector<Tile> RivalHand::knownEnemyLand() const {
    // Every second tile is enough to see where the land lies.
    return foreignTiles(sim, siblings(), 1, 2, [](const Simulation& o, std::size_t i) {
        return i < o.state.owned.size() && o.state.owned[i];
    });
}

bool RivalHand::isKnownEnemyLand(Tile t) const {
    return isExplored(t) && sim.isForeignLand(t) && enemy.isOwned(t);
}

std::vector<Tile> RivalHand::knownEnemyStructures() const {
    return foreignTiles(sim, siblings(), 2, 1, [](const Simulation& o, std::size_t i) {
        const bool building = i < o.state.buildingAt.size() && o.state.buildingAt[i] != 0;
        const bool wall =
            o.state.walls && i < o.state.walls->size() && ((*o.state.walls)[i] & WallTile::builtBit) != 0;
        return building || wall;
    });
}

std::vector<std::pair<std::int64_t, Tile>> RivalHand::knownEnemyTowers() const {
    std::vector<std::pair<std::int64_t, Tile>> towers;
    const std::int64_t seat = realmNumber();
    for (const Tile t : knownEnemyStructures()) {
        const auto tower = world.enemyTowerAs(seat, t);
        if (tower && tower->first == enemySeat) towers.emplace_back(tower->second, t);
    }
    return towers;
}

bool RivalHand::enemyTowerHoldsHall(std::int64_t tower) const {
    const Building* b = enemy.state.buildings.find(tower);
    return b && Frontier::holdsHall(*b);
}

std::vector<Vec2> RivalHand::visibleEnemySoldiers() const {
    std::vector<Vec2> seen;
    for (const std::int64_t id : enemy.soldierIDs()) {
        const Worker* w = enemy.state.workers.find(id);
        if (w && w->soldier && !goingHome(*w) && sim.sees(w->pos.tile())) seen.push_back(w->pos);
    }
    return seen;
}

std::vector<Tile> RivalHand::borderTiles() const {
    std::vector<Tile> tiles;
    const std::int64_t width = sim.state.terrain.width;
    const std::int64_t count = static_cast<std::int64_t>(sim.state.tileCount());
    for (std::int64_t i = 0; i < count && width > 0; ++i) {
        const Tile t{i % width, i / width};
        if (!sim.isOwned(t)) continue;
        const auto around = t.neighbors();
        if (std::any_of(around.begin(), around.end(), [&](const Tile& n) { return !sim.isOwned(n); }))
            tiles.push_back(t);
    }
    return tiles;
}

bool RivalHand::isExplored(Tile t) const {
    const auto i = sim.state.tileIndex(t);
    return i && *i < sim.state.explored.size() && sim.state.explored[*i];
}

std::vector<Tile> RivalHand::teammateHalls() const {
    std::vector<Tile> halls;
    const std::int64_t seat = realmNumber();
    const std::vector<Simulation*> realms = world.realmsBySeat();
    for (std::size_t k = 0; k < realms.size(); ++k) {
        if (!world.areTeammates(seat, static_cast<std::int64_t>(k))) continue;
        if (const Building* hall = realms[k]->state.buildings.find(realms[k]->state.hall))
            halls.push_back(hall->tile);
    }
    return halls;
}

std::optional<Tile> RivalHand::enemyHallTile() const {
    if (&enemy == &sim) return std::nullopt;
    const Building* hall = enemy.state.buildings.find(enemy.state.hall);
    if (!hall) return std::nullopt;
    return hall->tile;
}

std::int64_t RivalHand::enemyHallSiege() const {
    // A front is kept once, from its lower seat's side, whose rival is the higher seat.
    const std::int64_t me = realmNumber();
    if (me < enemySeat) {
        const FrontierState* front = world.keptFrontier(me, enemySeat);
        return front ? front->rivalSiege : 0;
    }
    const FrontierState* front = world.keptFrontier(enemySeat, me);
    return front ? front->playerSiege : 0;
}

bool RivalHand::besiegesFrom(Tile t) const {
    const std::optional<Tile> hall = enemyHallTile();
    if (!hall) return false;
    const Vec2 c = hall->center();
    return t.center().distance(c) < Frontier::siegeRadius &&
           Frontier::clearLine({&sim, &enemy}, t.center(), c);
}

bool RivalHand::diplomacyEnabled() const { return world.state.diplomacy.has_value(); }

DiploStatus RivalHand::relation() const { return world.relation(enemySeat, realmNumber()); }

std::int64_t RivalHand::relationSinceTick() const {
    const auto stored = world.diploRelation(enemySeat, realmNumber());
    return stored ? stored->sinceTick : 0;
}

std::optional<std::string> RivalHand::makePeace() {
    edited();
    return world.setRelation(enemySeat, realmNumber(), DiploStatus::peace, std::nullopt);
}

std::optional<std::string> RivalHand::declareWar() {
    edited();
    return world.setRelation(enemySeat, realmNumber(), DiploStatus::war, std::nullopt);
}

std::optional<std::string> RivalHand::signTreaty() {
    edited();
    return world.setRelation(enemySeat, realmNumber(), DiploStatus::treaty, DiplomacyState::treatyTicks);
}

} // namespace om
