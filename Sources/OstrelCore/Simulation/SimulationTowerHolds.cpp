// Simulation: archers holding another realm's lookout tower: who holds it, why an occupation cannot go
// ahead, the occupation with its capture and news, and the world's and the seats' forms of both.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/LookoutWatch/LookoutWatch.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"

#include <algorithm>
#include <limits>

namespace om {
namespace {

constexpr const char* notEnemyTower = "That is not an enemy Lookout Tower";

std::string plural(std::size_t n, std::string_view one) {
    return std::to_string(n) + std::string(one) + (n == 1 ? "" : "s");
}

// The name of a realm in news and refusals: its own, else "them".
std::string realmCalled(const Simulation& realm) {
    return realm.state.realm ? realm.state.realm->name : "them";
}

// Writes a line on the front of the seat against `against`, on the realm's own clock.
void noteOnFront(Simulation& sim, std::int64_t seat, std::int64_t against, const std::string& text,
                 bool alarm) {
    const std::int64_t tick = sim.state.tick;
    sim.worldSim().updateFront(seat, against, [&](FrontierState& front) { front.note(tick, text, alarm); });
}

OrderReport refusedReport(std::string text) {
    OrderReport report;
    report.message = std::move(text);
    return report;
}

} // namespace

const std::vector<std::int64_t>& Simulation::heldGarrison(const TowerHold& hold) const {
    return caches.postings.hold(state, hold);
}

std::optional<std::string> Simulation::occupyBlocker(const Simulation& against, std::int64_t targetSeat,
                                                     std::int64_t tower) const {
    const Building* b = against.state.buildings.find(tower);
    if (!b || b->type != BuildingType::watchtower) return notEnemyTower;
    const std::string name(b->displayName());
    if (b->construction) return "The " + name + " isn't finished — there is nothing to hold yet";
    const std::string realm = realmCalled(against);
    const Simulation& match = worldSim();
    if (const std::optional<FrontierState> front = match.frontier(seatNumber, targetSeat);
        front && front->outcome)
        return "Peace is made with " + realm + " — the " + name + " stays theirs";
    if (!match.areHostile(seatNumber, targetSeat))
        return "Your realm is not at war with " + realm + " — the " + name + " stays theirs";
    if (b->isHeldByEnemy()) {
        if (b->heldBySeat.value_or(0) == seatNumber) return std::nullopt;
        return "Another player's archers hold the " + name;
    }
    if (const std::size_t g = against.towerGarrison(tower).size(); g > 0)
        return plural(g, " enemy archer") + " still on the " + name + " — shoot them down first";
    const Vec2 centre = b->tile.center();
    std::size_t guards = 0;
    for (const std::int64_t id : against.soldierIDs())
        if (against.state.workers.find(id)->pos.distance(centre) < LookoutWatch::secureRadius) guards += 1;
    if (guards > 0)
        return plural(guards, " enemy soldier") + " still guard the " + name + " — drive them off first";
    for (const std::int64_t id : soldierIDs()) {
        const Worker& w = *state.workers.find(id);
        if (!w.soldier->thirsty && w.pos.distance(centre) < LookoutWatch::claimRadius) return std::nullopt;
    }
    return "Secure the " + name + " first — march soldiers to its foot";
}

OrderReport Simulation::occupyTower(const std::vector<std::int64_t>& workers, Simulation& against,
                                    std::int64_t targetSeat, std::int64_t tower) {
    if (std::optional<std::string> refusal = occupyBlocker(against, targetSeat, tower))
        return refusedReport(std::move(*refusal));
    const TowerHold hold{holdKey(targetSeat), tower};
    const Building& b = *against.state.buildings.find(tower);
    const Tile flag = b.flagTile();
    const bool wasHeld = b.isHeldByEnemy();

    std::vector<std::int64_t> party = workers;
    std::vector<std::int64_t> tooFar;
    if (!isOwned(flag)) {
        const std::optional<Tile> stand = nearestOwnStand(flag, SoldierSystem::homeSearchRadius);
        const double beyond =
            stand ? stand->center().distance(flag.center()) : std::numeric_limits<double>::infinity();
        std::erase_if(party, [&](std::int64_t id) {
            const Worker* w = state.workers.find(id);
            if (!w || !isRanged(w->profession) || (w->soldier && w->soldier->holds == hold)) return false;
            if (withinSortie(id, flag, beyond)) return false;
            tooFar.push_back(id);
            return true;
        });
    }
    const std::vector<std::int64_t> already = heldGarrison(hold);
    OrderReport report = postArchers(party, b, already, [hold](SoldierState& s) { s.holds = hold; });
    report.tooFar = std::move(tooFar);
    if (!report.tooFar.empty())
        report.message +=
            " · " + std::to_string(report.tooFar.size()) + " can't carry supplies that far beyond your land";
    if (!wasHeld && !report.moving.empty()) {
        Building& taken = *against.state.buildings.find(tower);
        taken.heldByEnemy = true;
        taken.heldBySeat = seatNumber == 0 ? std::nullopt : std::optional<std::int64_t>(seatNumber);
        const std::string name(taken.displayName());
        if (const std::optional<FrontierState> front = worldSim().frontier(seatNumber, targetSeat))
            noteOnFront(*this, seatNumber, targetSeat,
                        "Your archers took a " + name + " of " + front->rivalName, false);
        if (against.isWorld() || against.isHumanSeat())
            if (const std::optional<FrontierState> theirs = worldSim().frontier(targetSeat, seatNumber))
                noteOnFront(against, targetSeat, seatNumber,
                            theirs->rivalName + "'s archers took your " + name, true);
        report.message = "Tower secured · " + report.message;
    }
    return report;
}

std::optional<std::string> Simulation::occupyBlocker(std::int64_t realm, std::int64_t tower) {
    if (realm < 0 || realm >= static_cast<std::int64_t>(rivals.size())) return notEnemyTower;
    return occupyBlocker(*rivals[static_cast<std::size_t>(realm)], realm + 1, tower);
}

OrderReport Simulation::occupyTower(const std::vector<std::int64_t>& workers, std::int64_t realm,
                                    std::int64_t tower) {
    if (realm < 0 || realm >= static_cast<std::int64_t>(rivals.size())) return refusedReport(notEnemyTower);
    return occupyTower(workers, *rivals[static_cast<std::size_t>(realm)], realm + 1, tower);
}

std::optional<std::pair<std::int64_t, std::int64_t>> Simulation::enemyTower(Tile at) const {
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        const Simulation& rival = *rivals[i];
        if (const std::optional<std::int64_t> id = rival.buildingID(at))
            if (rival.state.buildings.find(*id)->type == BuildingType::watchtower)
                return std::pair{static_cast<std::int64_t>(i), *id};
    }
    return std::nullopt;
}

std::optional<std::pair<std::int64_t, std::int64_t>> Simulation::enemyTowerAs(std::int64_t seat,
                                                                              Tile at) const {
    const Simulation& w = worldSim();
    for (std::int64_t other = 0; w.seatRealm(other); ++other) {
        if (other == seat) continue;
        const Simulation& realm = *w.seatRealm(other);
        if (const std::optional<std::int64_t> id = realm.buildingID(at))
            if (realm.state.buildings.find(*id)->type == BuildingType::watchtower)
                return std::pair{other, *id};
    }
    return std::nullopt;
}

std::optional<std::string> Simulation::occupyBlockerAs(std::int64_t seat, std::int64_t realm,
                                                       std::int64_t tower) {
    Simulation& w = worldSim();
    Simulation* mine = w.seatRealm(seat);
    Simulation* target = w.seatRealm(realm);
    if (realm == seat || !mine || !target) return notEnemyTower;
    return mine->occupyBlocker(*target, realm, tower);
}

OrderReport Simulation::occupyTowerAs(std::int64_t seat, const std::vector<std::int64_t>& workers,
                                      std::int64_t realm, std::int64_t tower) {
    Simulation& w = worldSim();
    Simulation* mine = w.seatRealm(seat);
    Simulation* target = w.seatRealm(realm);
    if (realm == seat || !mine || !target) return refusedReport(notEnemyTower);
    return mine->occupyTower(workers, *target, realm, tower);
}

} // namespace om
