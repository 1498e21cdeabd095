// The AI's military step: one decision per pass in a fixed order of precedence, from diplomacy and
// the recall of the wounded down to scouting and raids, ending with soldier orders and a status line.
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"
#include "OstrelCore/Workers/Profession.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>

namespace om::RivalBrain {
namespace {

using Soldiers = std::vector<RivalHand::SoldierInfo>;

// Fit above it; wounded at or below it when away from home.
constexpr double fitness = 0.6;
constexpr std::int64_t firstScoutingDay = 2;
constexpr std::int64_t scoutingInterval = 4800;
constexpr std::int64_t noScoutYet = -99999;
constexpr std::int64_t noRaidYet = -999999;
constexpr std::int64_t raiderSupply = SoldierSystem::sortieTicks * 9 / 10;
constexpr std::int64_t smallestParty = 3;

// Once the realm may raid and knows no spot in reach to raid from (none of the enemy's land seen, or only
// ground a party cannot stand by, such as their water), its raids wait on what its scouts find, at the
// levels whose scouts look for the enemy's edges (a bold realm pushes its frontier to them).
bool raidsWait(const RivalHand& hand, const RivalBrainState& memory, double reach) {
    if (!scoutsAtOnce(memory.difficulty) || hand.day() < firstRaidDay(memory.difficulty)) return false;
    const std::vector<Tile> land = hand.knownEnemyLand();
    return land.empty() || !knownRaidSpot(hand, land, reach);
}

bool fit(const RivalHand::SoldierInfo& s) {
    return !s.thirsty && !s.recalled && std::min(s.resolve, s.health) > fitness;
}
bool wounded(const RivalHand::SoldierInfo& s) { return !s.home && s.health <= fitness; }
bool stillAtHome(const RivalHand::SoldierInfo& s) { return s.home && !s.moving; }
bool unposted(const RivalHand::SoldierInfo& s) { return !s.lodge && !s.keep && !s.tower && !s.held; }
bool contains(const std::vector<std::int64_t>& ids, std::int64_t id) {
    return std::ranges::find(ids, id) != ids.end();
}

// Soldiers gather at the flag of the first finished barracks, else at the hall's flag (the hall's own
// tile holds a building, where no soldier can be sent), else at the map's corner.
Tile rallyTile(const RivalHand& hand) {
    const auto sites = hand.sites();
    for (const RivalHand::Site& site : sites)
        if (site.type == BuildingType::barracks && site.constructed) return site.flagTile;
    const std::optional<Tile> hall = hand.hallTile();
    if (!hall) return Tile{0, 0};
    const auto site = std::ranges::find(sites, *hall, &RivalHand::Site::tile);
    return site != sites.end() ? site->flagTile : *hall;
}

std::vector<std::int64_t> idsOf(const Soldiers& soldiers, bool (*keep)(const RivalHand::SoldierInfo&)) {
    std::vector<std::int64_t> ids;
    for (const RivalHand::SoldierInfo& s : soldiers)
        if (keep(s)) ids.push_back(s.id);
    return ids;
}

// The intruder nearest the rally point; none when no enemy soldier stands on own land.
std::optional<Vec2> nearestIntruder(const RivalHand& hand, Tile rally) {
    const Vec2 centre = rally.center();
    std::optional<Vec2> nearest;
    double best = std::numeric_limits<double>::infinity();
    for (const Vec2 p : hand.visibleEnemySoldiers()) {
        if (!hand.isOwned(p.tile())) continue;
        if (const double d = p.distance(centre); !nearest || d < best) {
            nearest = p;
            best = d;
        }
    }
    return nearest;
}

// Defends against intruders; whether it did. Archers holding a captured tower stay on it: were they to
// come down, the tower would go back to its realm.
bool defend(RivalHand& hand, RivalBrainState& memory, const Soldiers& soldiers, Tile rally) {
    const std::optional<Vec2> target = nearestIntruder(hand, rally);
    if (!target) return false;
    std::vector<std::int64_t> defenders;
    for (const RivalHand::SoldierInfo& s : soldiers)
        if (fit(s) && !s.held && (s.home || !contains(memory.party, s.id))) defenders.push_back(s.id);
    if (!defenders.empty()) hand.order(defenders, target->tile());
    memory.status = "Defending its land";
    return true;
}

// Raiders seeing no enemy soldier step this many rings deeper into the enemy's land at a time.
constexpr std::int64_t pressRings = 3;

// The enemy soldier seen nearest the party's spot, off the own land, when a raid's reach takes the party
// to him.
std::optional<Tile> nearestGuard(const RivalHand& hand, Tile at, double reach) {
    const Vec2 from = at.center();
    std::optional<Vec2> nearest;
    for (const Vec2 p : hand.visibleEnemySoldiers())
        if (!hand.isOwned(p.tile()) && (!nearest || p.distance(from) < nearest->distance(from))) nearest = p;
    if (!nearest) return std::nullopt;
    const std::optional<Tile> spot = standBeside(hand, nearest->tile());
    if (!spot || hand.beyondBorder(*spot) > reach) return std::nullopt;
    return spot;
}

// Whether one of the party's archers could hold a tower (only archers hold one).
bool partyHasArcher(const RivalBrainState& memory, const Soldiers& soldiers) {
    return std::ranges::any_of(soldiers, [&](const RivalHand::SoldierInfo& s) {
        return isRanged(s.kind) && contains(memory.party, s.id) && !s.thirsty && !s.held;
    });
}

// The foot of the known enemy tower nearest the party's spot that still holds the enemy's hall, within a
// raid's reach beyond the border: while one stands the hall cannot be taken, so a party that meets no
// soldier goes there for its archers to take it.
std::optional<Tile> towerToTake(const RivalHand& hand, Tile at, double reach) {
    const Vec2 from = at.center();
    std::optional<Tile> best;
    double nearest = 0;
    for (const auto& [id, tile] : hand.knownEnemyTowers()) {
        if (!hand.enemyTowerHoldsHall(id)) continue;
        const std::optional<Tile> foot = standBeside(hand, tile);
        if (!foot || hand.beyondBorder(*foot) > reach) continue;
        if (const double d = foot->center().distance(from); !best || d < nearest) {
            best = foot;
            nearest = d;
        }
    }
    return best;
}

// The seen tile of enemy land within a few rings of the spot that lies nearest the enemy's hall, when it
// lies nearer than the spot; without a hall, the one that lies farthest from the own hall, when it lies
// farther. Raiders who see no soldier and not yet the ground before the hall walk toward it: stepping
// only away from home, a party whose enemy's hall lay off to one side came to a stop on the far edge of
// what it knew, and went back to the same place raid after raid.
std::optional<Tile> deeperIn(const RivalHand& hand, Tile at) {
    const std::optional<Tile> enemyHall = hand.enemyHallTile();
    const std::optional<Tile> ownHall = hand.hallTile();
    if (!enemyHall && !ownHall) return std::nullopt;
    // The distance to keep least: to their hall, or else away from the own one.
    const auto cost = [&](Tile t) {
        return enemyHall ? t.center().distance(enemyHall->center()) : -t.center().distance(ownHall->center());
    };
    std::optional<Tile> best;
    double least = cost(at) - 1.0;
    for (std::int64_t r = 1; r <= pressRings; ++r)
        for (const Tile t : at.ring(r)) {
            if (!hand.isKnownEnemyLand(t) || !hand.canStand(t)) continue;
            if (const double d = cost(t); d < least) {
                best = t;
                least = d;
            }
        }
    return best;
}

// A party that has reached its spot goes on to the enemy soldier it sees nearest, when one stands within
// a raid's reach beyond the border; else, with an archer among it, to the nearest tower of theirs in reach
// that still holds their hall; and else before the enemy's hall to besiege it (or, while the ground
// before it is unseen or there is none, a few steps nearer it or deeper in) while its supply lasts: raiders
// who only stood beside the workshop nearest their border would never meet the soldiers guarding the enemy's
// land, nor take a hall left without them. It waits for the members still on their way out, not for the
// wounded and spent walking home: those leave one by one, and waiting for them kept the rest standing where
// they came to.
void pressOn(RivalHand& hand, RivalBrainState& memory, const Soldiers& soldiers, double reach) {
    if (!memory.partyTarget) return;
    std::vector<std::int64_t> standing;
    for (const RivalHand::SoldierInfo& s : soldiers) {
        if (!contains(memory.party, s.id) || !fit(s)) continue;
        if (s.moving) return;
        if (!s.home) standing.push_back(s.id);
    }
    if (standing.empty()) return;
    std::optional<Tile> spot = nearestGuard(hand, *memory.partyTarget, reach);
    if (!spot && partyHasArcher(memory, soldiers)) spot = towerToTake(hand, *memory.partyTarget, reach);
    if (!spot) spot = siegeSpot(hand);
    if (!spot) spot = deeperIn(hand, *memory.partyTarget);
    if (!spot || *spot == *memory.partyTarget) return;
    if (hand.order(standing, *spot).moving.empty()) return;
    memory.partyTarget = spot;
}

// Whether the party stands before the enemy's hall and its siege holds.
bool besieging(const RivalHand& hand, const RivalBrainState& memory) {
    return memory.partyTarget && hand.besiegesFrom(*memory.partyTarget) && hand.enemyHallSiege() > 0;
}

// A siege takes longer than a soldier's supply lasts so far beyond the border: while it holds, members
// back on their own ground with their supply made up go out to the hall again, so that the party
// besieges by turns and the meter climbs with each turn.
void relieveSiege(RivalHand& hand, const RivalBrainState& memory, const Soldiers& soldiers) {
    std::vector<std::int64_t> fresh;
    for (const RivalHand::SoldierInfo& s : soldiers)
        if (contains(memory.party, s.id) && stillAtHome(s) && fit(s) && unposted(s) &&
            s.supply >= raiderSupply)
            fresh.push_back(s.id);
    if (!fresh.empty()) hand.order(fresh, *memory.partyTarget);
}

// While the party is out, or its siege of the enemy's hall holds, it tries for a tower, or goes for the
// enemy's soldiers or hall; once every member is back and no siege holds it regroups.
void followParty(RivalHand& hand, RivalBrainState& memory, const Soldiers& soldiers, Tile rally,
                 double reach) {
    std::vector<std::int64_t> members;
    bool away = false;
    for (const RivalHand::SoldierInfo& s : soldiers) {
        if (!contains(memory.party, s.id)) continue;
        members.push_back(s.id);
        away = away || !stillAtHome(s);
    }
    const bool siege = besieging(hand, memory);
    if (away || siege) {
        takeTower(hand, memory);
        if (memory.status == "Holding a captured tower") return;
        memory.status = "Raiding";
        if (siege) relieveSiege(hand, memory, soldiers);
        pressOn(hand, memory, soldiers, reach);
        return;
    }
    memory.party.clear();
    memory.partyTarget.reset();
    memory.lastRaidTick = hand.tick();
    if (!members.empty()) hand.order(members, rally);
    memory.status = "Regrouping after a raid";
}

// Whether the scout is still out; a scout back home (or gone) ends his trip. A scout who has reached
// his goal walks on toward the end of his ray over ground he has seen since, while his supply reaches;
// with no step left he comes home, which ends the trip. While raids wait on the scouts, a scout whose
// supply will not carry him on toward a goal still unseen hands his direction to the next scout, once:
// what he saw on the way lets the next find a shorter way to where he turned.
bool scoutOut(RivalHand& hand, RivalBrainState& memory, const Soldiers& soldiers, Tile rally, double reach) {
    const std::int64_t id = *memory.scout;
    const auto scout = std::ranges::find(soldiers, id, &RivalHand::SoldierInfo::id);
    bool again = false;
    if (scout != soldiers.end() && !stillAtHome(*scout)) {
        if (scout->moving || scout->home) return true;
        const std::optional<Tile> further = scoutStep(hand, memory.scoutTrips, reach, scout->pos.tile());
        if (further && !hand.order({id}, *further).moving.empty()) return true;
        again = further && raidsWait(hand, memory, reach) && memory.scoutRetried != memory.scoutTrips;
    }
    memory.scout.reset();
    memory.lastScoutTick = hand.tick();
    if (again)
        memory.scoutRetried = memory.scoutTrips;
    else
        memory.scoutTrips += 1;
    hand.order({id}, rally);
    return false;
}

void sendScout(RivalHand& hand, RivalBrainState& memory, const Soldiers& ready, double reach) {
    if (hand.day() < firstScoutingDay) return;
    // While raids wait on the scouts, one goes out as the last comes back.
    const std::int64_t interval = raidsWait(hand, memory, reach) ? 0 : scoutingInterval;
    if (hand.tick() - memory.lastScoutTick.value_or(noScoutYet) <= interval) return;
    const auto scout = std::ranges::find_if(ready, [](const RivalHand::SoldierInfo& s) {
        return s.home && s.supply >= SoldierSystem::sortieTicks;
    });
    if (scout == ready.end()) return;
    const std::optional<Tile> target = scoutTarget(hand, memory.scoutTrips, reach);
    if (!target) {
        // Nothing to walk to in this direction: the trip counts as made, so that the next pass
        // aims at the next direction instead of trying this one for ever.
        memory.scoutTrips += 1;
        return;
    }
    if (hand.order({scout->id}, *target).moving.empty()) return;
    memory.scout = scout->id;
    memory.status = "Scouting beyond its border";
}

// Orders soldiers nearest the spot first; of two equally far, the lower id first.
auto nearerTo(Vec2 spot) {
    return [spot](const RivalHand::SoldierInfo& a, const RivalHand::SoldierInfo& b) {
        const double da = a.pos.distance(spot);
        const double db = b.pos.distance(spot);
        return da != db ? da < db : a.id < b.id;
    };
}

// While a tower of theirs that holds their hall lies in reach, a party without archers takes some in the
// place of its last members: only archers hold a tower, and the defence posting puts every spare one on
// an own lookout tower. The nearest to the spot go, the unposted first, then those on own towers. The
// party is the first of the raiders, nearest the spot first.
void takeArchers(std::vector<std::int64_t>& party, const Soldiers& raiders, const Soldiers& everyone,
                 Vec2 spot) {
    const auto shoots = [](const RivalHand::SoldierInfo& s) { return isRanged(s.kind); };
    const auto members = raiders.begin() + static_cast<std::ptrdiff_t>(party.size());
    if (std::any_of(raiders.begin(), members, shoots)) return;
    Soldiers archers;
    std::copy_if(members, raiders.end(), std::back_inserter(archers), shoots);
    Soldiers onTowers;
    for (const RivalHand::SoldierInfo& s : everyone)
        if (shoots(s) && s.tower && !s.lodge && !s.keep && !s.held && fit(s) && stillAtHome(s) &&
            s.supply >= raiderSupply)
            onTowers.push_back(s);
    std::ranges::sort(onTowers, nearerTo(spot));
    archers.insert(archers.end(), onTowers.begin(), onTowers.end());
    const std::size_t taken = std::min({towerHolders, archers.size(), party.size()});
    for (std::size_t k = 0; k < taken; ++k)
        party[party.size() - taken + k] = archers[k].id;
}

void raid(RivalHand& hand, RivalBrainState& memory, const Soldiers& ready, const std::vector<Tile>& land,
          double reach) {
    const RivalDifficulty level = memory.difficulty;
    if (hand.day() < firstRaidDay(level) ||
        hand.tick() - memory.lastRaidTick.value_or(noRaidYet) < raidCooldownTicks(level)) {
        memory.status = "Watching the frontier";
        return;
    }
    Soldiers raiders;
    for (const RivalHand::SoldierInfo& s : ready)
        if (stillAtHome(s) && s.supply >= raiderSupply) raiders.push_back(s);
    const std::int64_t size = raidParty(level);
    if (static_cast<std::int64_t>(raiders.size()) < std::min(size, smallestParty)) {
        memory.status = "Mustering soldiers";
        return;
    }
    const std::optional<Tile> spot = knownRaidSpot(hand, land, reach);
    if (!spot) {
        // What it knows lies too far: its scouts look again toward the enemy from the frontier the push has
        // moved on, for the enemy's nearer ground.
        memory.status = "Their land is out of reach — pushing the frontier";
        sendScout(hand, memory, ready, reach);
        return;
    }
    const Vec2 centre = spot->center();
    std::ranges::stable_sort(raiders, nearerTo(centre));
    std::vector<std::int64_t> party;
    for (std::size_t i = 0; i < raiders.size() && static_cast<std::int64_t>(i) < size; ++i)
        party.push_back(raiders[i].id);
    if (towerToTake(hand, *spot, reach)) takeArchers(party, raiders, hand.soldiers(), centre);
    OrderReport report = hand.order(party, *spot);
    if (report.moving.empty()) return;
    memory.party = std::move(report.moving);
    memory.partyTarget = spot;
    memory.raidsSent += 1;
    memory.status = "Raiding";
}

} // namespace

void military(RivalHand& hand, RivalBrainState& memory) {
    diplomacy(hand, memory);
    const Soldiers soldiers = hand.soldiers();
    if (soldiers.empty()) return;
    const Tile rally = rallyTile(hand);
    for (const RivalHand::SoldierInfo& s : soldiers)
        if (wounded(s)) hand.order({s.id}, rally);

    if (hand.atPeace()) {
        const std::vector<std::int64_t> away =
            idsOf(soldiers, [](const RivalHand::SoldierInfo& s) { return !s.home; });
        if (!away.empty()) hand.order(away, rally);
        memory.party.clear();
        memory.status = "At peace";
        return;
    }
    if (defend(hand, memory, soldiers, rally)) return;
    const double reach = hand.sortieReach() - 2.0;
    if (!memory.party.empty()) {
        followParty(hand, memory, soldiers, rally, reach);
        return;
    }
    if (memory.scout && scoutOut(hand, memory, soldiers, rally, reach)) return;

    postDefenders(hand, memory);
    Soldiers ready;
    for (const RivalHand::SoldierInfo& s : hand.soldiers())
        if (unposted(s) && fit(s)) ready.push_back(s);
    const std::vector<Tile> land = hand.knownEnemyLand();
    if (land.empty())
        sendScout(hand, memory, ready, reach);
    else
        raid(hand, memory, ready, land, reach);
}

} // namespace om::RivalBrain
