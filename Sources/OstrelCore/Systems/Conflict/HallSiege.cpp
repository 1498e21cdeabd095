// The siege of the two halls of a meeting, the towers that hold a hall, and captured towers won back.
#include "OstrelCore/Systems/Conflict/HallSiege.hpp"

#include "OstrelCore/Systems/Conflict/FrontNews.hpp"
#include "OstrelCore/Systems/Conflict/LineOfSight.hpp"

#include <algorithm>

namespace om::Frontier {
namespace {

// Still in the fight: not thirsty, and his worker lives on with a soldier part.
bool isStanding(const Sides& sims, const Fighter& f) {
    const Worker* w = sims[static_cast<std::size_t>(f.realm)]->state.workers.find(f.wid);
    return !f.thirsty && w && w->soldier;
}

// The warning pair while the defender's towers hold his hall: the defender's line, the attacker's.
std::pair<std::string, std::string> towerWarning(std::int64_t towers, const std::string& attacker,
                                                 const std::string& defender) {
    const bool one = towers == 1;
    return {"Your lookout towers still stand — " + attacker + " cannot take your Ostrel Hall while one holds",
            std::to_string(towers) + " lookout tower" + (one ? "" : "s") + " of " + defender +
                " still stand" + (one ? "s" : "") + " — take " + (one ? "it" : "them") +
                " before their hall"};
}

void siegeOf(const Sides& sims, std::int64_t d, const std::vector<Fighter>& all, FrontierState& fs,
             std::int64_t tick) {
    const Simulation& defenderRealm = *sims[static_cast<std::size_t>(d)];
    const Building* hall = defenderRealm.state.buildings.find(defenderRealm.state.hall);
    if (!hall) return;
    const Vec2 c = hall->tile.center();
    std::int64_t attackers = 0;
    std::int64_t guards = 0;
    for (const Fighter& f : all) {
        if (!isStanding(sims, f)) continue;
        const double distance = f.pos.distance(c);
        if (f.realm != d && distance < siegeRadius && clearLine(sims, f.pos, c)) ++attackers;
        if (f.realm == d && distance < reliefRadius) ++guards;
    }
    const std::int64_t towers = standingTowerCount(defenderRealm);
    const std::string attacker = sideName(sims, fs, 1 - d);
    const std::string defender = sideName(sims, fs, d);
    if (attackers > 0 && towers > 0) {
        auto [defenderLine, attackerLine] = towerWarning(towers, attacker, defender);
        const std::string& linesOfA = d == 0 ? defenderLine : attackerLine;
        if (std::ranges::none_of(fs.notes, [&](const FrontierNote& n) { return n.text == linesOfA; }))
            notePair(fs, tick, d, std::move(defenderLine), false, std::move(attackerLine), false);
    }
    std::int64_t& meter = d == 0 ? fs.playerSiege : fs.rivalSiege;
    const std::int64_t before = meter;
    const bool besieged = attackers > 0 && guards == 0 && towers == 0;
    meter = besieged ? before + siegeStep : std::max<std::int64_t>(0, before - siegeStep);
    if (before == 0 && meter > 0)
        notePair(fs, tick, d, attacker + " is besieging your Ostrel Hall — send soldiers home!", true,
                 "Your soldiers are besieging the hall of " + defender, false);
    if (meter >= siegeTicks) {
        fs.outcome = d == 0 ? FrontierOutcome::defeat : FrontierOutcome::victory;
        fs.outcomeTick = tick;
        notePair(fs, tick, d,
                 attacker + " occupied your Ostrel Hall — the match is lost. Peace is made; the settlement "
                            "carries on.",
                 true, "Your soldiers occupy the Ostrel Hall of " + defender + " — their realm is defeated.",
                 false);
        meter = 0;
    }
}

} // namespace

bool holdsHall(const Building& b) {
    return b.type == BuildingType::watchtower && b.isConstructed() && !b.isHeldByEnemy();
}

std::int64_t standingTowerCount(const Simulation& sim) {
    std::int64_t count = 0;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) { count += holdsHall(b) ? 1 : 0; });
    return count;
}

std::vector<Vec2> staffedTowers(const Simulation& sim) {
    std::vector<Vec2> centres;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (holdsHall(b) && !b.workers.empty()) centres.push_back(b.tile.center());
    });
    return centres;
}

void siege(Simulation& a, Simulation& b, const std::vector<Fighter>& all, FrontierState& fs,
           std::int64_t tick) {
    const Sides sims{&a, &b};
    siegeOf(sims, 0, all, fs, tick);
    siegeOf(sims, 1, all, fs, tick);
}

void release(Simulation& owner, std::int64_t seat, const Simulation& holder, std::int64_t holderSeat,
             FrontierState& fs, std::int64_t tick, bool ownerIsA) {
    for (const std::int64_t id : owner.state.buildings.liveIds()) {
        Building& tower = *owner.state.buildings.find(id);
        if (!tower.isHeldByEnemy() || tower.heldBySeat.value_or(0) != holderSeat) continue;
        if (!holder.heldGarrison(TowerHold{holder.holdKey(seat), id}).empty()) continue;
        tower.heldByEnemy.reset();
        tower.heldBySeat.reset();
        const std::string tn(tower.displayName());
        if (ownerIsA)
            fs.note(tick, "You won back your " + tn, false, nameOfA(owner) + " won back their " + tn, true);
        else
            fs.note(tick, fs.rivalName + " won back their " + tn, true, "You won back your " + tn, false);
    }
}

} // namespace om::Frontier
