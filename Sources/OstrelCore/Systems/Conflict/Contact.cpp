// The meeting of two realms: fighters, first sighting, skirmish, raids, siege, released towers, the
// raiders in the land and the news; and when the world lets its rivals, the co-op seats and AI realms at
// war with each other meet.
#include "OstrelCore/Systems/Conflict/Contact.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Rival/Frontier/FrontierHub.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Conflict/FrontNews.hpp"
#include "OstrelCore/Systems/Conflict/HallSiege.hpp"
#include "OstrelCore/Systems/Conflict/Raiders.hpp"
#include "OstrelCore/Systems/Conflict/Skirmish.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace om::Frontier {
namespace {

// The soldier part of the fighter's worker, when he still lives in his realm.
SoldierState* soldierOf(const Sides& sims, const Fighter& f) {
    Worker* w = sims[static_cast<std::size_t>(f.realm)]->state.workers.find(f.wid);
    return w && w->soldier ? &*w->soldier : nullptr;
}

bool ownedByAny(const std::vector<const Simulation*>& realms, std::size_t i) {
    for (const Simulation* r : realms)
        if (i < r->state.owned.size() && r->state.owned[i]) return true;
    return false;
}

// A tile the realm has explored, foreign land in its mask, and owned by none of the thirds.
bool seesForeignLand(const Simulation& sim, const std::vector<const Simulation*>& thirds) {
    if (!sim.state.foreign) return false;
    const std::vector<std::uint8_t>& mask = *sim.state.foreign;
    const std::vector<bool>& explored = sim.state.explored;
    // The mask is read first, eight tiles at a time: most tiles are no one's land.
    constexpr std::uint64_t landBits = 0x0101010101010101ull;
    const std::size_t n = std::min(explored.size(), mask.size());
    for (std::size_t from = 0; from < n; from += 8) {
        const std::size_t to = std::min(n, from + 8);
        if (to - from == 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, mask.data() + from, sizeof eight);
            if ((eight & landBits) == 0) continue;
        }
        for (std::size_t i = from; i < to; ++i)
            if ((mask[i] & 1) != 0 && explored[i] && !ownedByAny(thirds, i)) return true;
    }
    return false;
}

void raid(const Sides& sims, const Fighter& f, FrontierState& fs, std::int64_t tick) {
    Simulation& own = *sims[static_cast<std::size_t>(f.realm)];
    Simulation& other = *sims[f.realm == 0 ? 1 : 0];
    if (!other.isOwned(f.pos.tile())) return;
    SoldierState* soldier = soldierOf(sims, f);
    if (!soldier || !(soldier->heart() > 0)) return;
    frighten(other, f.pos, tick, sims);
    if (soldier->loot) return;
    const std::string who = own.state.realm ? own.state.realm->name : "raiders";
    const std::optional<Good> good = pilfer(other, f.pos, who, sims);
    if (!good) return;
    const std::string goodName = AsciiText::lowerCase(name(*good));
    Worker& w = *own.state.workers.find(f.wid);
    w.soldier->loot = *good;
    w.intent = "Carrying off a " + goodName;
    WorldState::Counters::add(own.state.counters.goodsPilfered);
    notePair(fs, tick, f.realm,
             "Your soldiers took a " + goodName + " from " + sideName(sims, fs, 1 - f.realm), false,
             "Raiders from " + sideName(sims, fs, f.realm) + " carried off a " + goodName, true);
}

std::int64_t raidersIn(const Sides& sims, const std::vector<Fighter>& all) {
    std::int64_t raiders = 0;
    for (const Fighter& f : all)
        if (f.realm == 1 && !f.thirsty && sims[0]->isOwned(f.pos.tile()) && soldierOf(sims, f)) ++raiders;
    return raiders;
}

void noteRaiders(const Simulation& a, std::int64_t raiders, FrontierState& fs, std::int64_t tick) {
    const std::string mine = nameOfA(a);
    const std::string count = std::to_string(raiders);
    if (raiders > 0 && fs.raidersInLand == 0 && !fs.outcome) {
        fs.raidsSeen += 1;
        fs.note(tick, "Raiders from " + fs.rivalName + " cross into your land (" + count + ")", true,
                "Your soldiers crossed into the land of " + mine + " (" + count + ")", false);
    } else if (raiders == 0 && fs.raidersInLand > 0) {
        fs.note(tick, "The raiders from " + fs.rivalName + " have left your land", false,
                "Your soldiers have left the land of " + mine, false);
    }
}

bool onContactTick(const Simulation& world) { return world.state.tick % contactInterval == 0; }

// Side A may note a first sighting now: none noted yet, a world tick divisible by 100 (a co-op seat's own
// clock is one ahead of the world's when its front meets, so it would never qualify), and a foreign mask
// that covers A's explored list.
bool sightingDue(const Simulation& a, const FrontierState& fs, const std::int64_t worldTick) {
    return !fs.metTick && Frontier::sightingDue(worldTick) && a.state.foreign &&
           a.state.foreign->size() == a.state.explored.size();
}

} // namespace

void gatherFighters(const Simulation& sim, std::int64_t side, std::vector<Fighter>& into) {
    for (const std::int64_t id : sim.caches.soldierRoster.everyone(sim.state)) {
        const Worker* w = sim.state.workers.find(id);
        if (!w || !isSoldier(w->profession) || !w->soldier || w->phase == WorkerPhase::goingHome) continue;
        into.push_back({side, id, w->pos, w->profession, w->soldier->tier.value_or(0),
                        sim.soldierElevated(*w), sim.soldierReach(*w), sim.isOwned(w->pos.tile()),
                        w->soldier->thirsty, w->isMoving(), 0});
    }
}

std::string direction(const Simulation& to, const Simulation& from) {
    const Building* there = to.state.buildings.find(to.state.hall);
    const Building* here = from.state.buildings.find(from.state.hall);
    if (!there || !here) return "";
    const Vec2 d = there->tile.center() - here->tile.center();
    if (std::abs(d.x) > std::abs(d.y)) return d.x > 0 ? " to the east" : " to the west";
    return d.y > 0 ? " to the south" : " to the north";
}

void noteFirstSighting(const Simulation& a, const Simulation& b, const std::vector<const Simulation*>& thirds,
                       FrontierState& fs, const std::int64_t worldTick) {
    const std::int64_t tick = a.state.tick;
    if (!sightingDue(a, fs, worldTick)) return;
    if (!seesForeignLand(a, thirds) && !seesForeignLand(b, thirds)) return;
    fs.metTick = tick;
    fs.note(tick, "The land of " + fs.rivalName + " has been sighted" + direction(b, a), false);
    if (!fs.mirrored) fs.mirrored.emplace();
    fs.mirrored->push_back(
        {tick, "The land of " + nameOfA(a) + " has been sighted" + direction(a, b), false});
}

namespace {

// One meeting of the front's two realms on the record in place, with the given lists to fill.
void meet(const Front& front, FrontierState& fs, std::vector<Fighter>& all,
          std::vector<const Simulation*>& thirds) {
    Simulation& a = *front.sideA;
    Simulation& b = *front.sideB;
    const std::int64_t tick = front.world->state.tick;
    const Sides sims{&a, &b};
    all.clear();
    all.reserve(a.caches.soldierRoster.everyone(a.state).size() +
                b.caches.soldierRoster.everyone(b.state).size());
    gatherFighters(a, 0, all);
    gatherFighters(b, 1, all);
    if (sightingDue(a, fs, tick)) {
        const Simulation& world = front.world->worldSim();
        thirds.clear();
        if (&world != &a && &world != &b) thirds.push_back(&world);
        for (const auto& rival : world.rivals)
            if (rival.get() != &a && rival.get() != &b) thirds.push_back(rival.get());
        noteFirstSighting(a, b, thirds, fs, tick);
    }
    const bool hostile = front.world->areHostile(front.seatA, front.seatB);
    if (!fs.outcome) {
        if (hostile) {
            skirmish(sims, all, fs, tick);
            for (const Fighter& f : all)
                if (!f.thirsty) raid(sims, f, fs, tick);
        }
        if (hostile)
            siege(a, b, all, fs, tick);
        else
            siege(a, b, {}, fs, tick);
    }
    release(b, front.seatB, a, front.seatA, fs, tick, false);
    release(a, front.seatA, b, front.seatB, fs, tick, true);
    const std::int64_t raiders = hostile ? raidersIn(sims, all) : 0;
    noteRaiders(a, raiders, fs, tick);
    fs.raidersInLand = raiders;
}

// A meeting on the world's scratch: `fs` is first made a copy of `stored` in the scratch record, whose
// storage serves again; the meeting's record then trades places with the stored one.
template <class Keep>
void meetOnScratch(const Front& front, FrontierState& stored, Keep&& keep) {
    FrontierHub* hub = front.world->frontierHub.get();
    if (!hub) {
        FrontierState fs = stored;
        std::vector<Fighter> all;
        std::vector<const Simulation*> thirds;
        meet(front, fs, all, thirds);
        keep(fs);
        return;
    }
    FrontierState& fs = hub->front;
    fs = stored;
    meet(front, fs, hub->fighters, hub->thirds);
    keep(fs);
}

} // namespace

FrontierState contact(const Front& front, FrontierState record) {
    std::vector<Fighter> all;
    std::vector<const Simulation*> thirds;
    meet(front, record, all, thirds);
    return record;
}

void contact(Simulation& world, std::int64_t k) {
    if (k < 0 || k >= static_cast<std::int64_t>(world.rivals.size()) || !world.frontierRecord(k)) return;
    Simulation& rival = *world.rivals[static_cast<std::size_t>(k)];
    meetOnScratch(Front{&world, &world, &rival, 0, k + 1}, *world.frontierRecord(k), [&](FrontierState& fs) {
        std::optional<std::vector<FrontierNote>> mirrored = std::move(fs.mirrored);
        fs.mirrored.reset();
        std::swap(*world.frontierRecord(k), fs);
        if (mirrored && !mirrored->empty() && rival.isHumanSeat()) world.addNews(*mirrored, k + 1, 0);
    });
}

void meetAfterStep(Simulation& world, std::int64_t k) {
    if (!onContactTick(world) || k < 0 || k >= static_cast<std::int64_t>(world.rivals.size())) return;
    const Simulation& rival = *world.rivals[static_cast<std::size_t>(k)];
    const bool opponent = rival.state.realm && rival.state.realm->humanOpponent.value_or(false);
    if (!isAIPlayed(rival) && !opponent) return;
    if (world.areTeammates(0, k + 1) || world.matchOutcome(0) || !world.frontierRecord(k)) return;
    contact(world, k);
}

void meetSeatFronts(Simulation& world) {
    if (!world.state.sharedMatch || !onContactTick(world)) return;
    const auto spokes = static_cast<std::int64_t>(world.rivals.size());
    for (std::int64_t i = 0; i < spokes; ++i) {
        Simulation& human = *world.rivals[static_cast<std::size_t>(i)];
        if (isAIPlayed(human)) continue;
        for (std::int64_t j = 0; j < spokes; ++j) {
            Simulation& ai = *world.rivals[static_cast<std::size_t>(j)];
            if (!isAIPlayed(ai) || world.areTeammates(i + 1, j + 1) || world.matchOutcome(i + 1)) continue;
            std::optional<FrontierState> record = world.frontier(i + 1, j + 1);
            if (!record) continue;
            FrontierState fs = contact(Front{&world, &human, &ai, i + 1, j + 1}, std::move(*record));
            fs.mirrored.reset();
            if (!world.state.seatFronts) world.state.seatFronts.emplace();
            (*world.state.seatFronts)[Simulation::frontKey(i + 1, j + 1)] = std::move(fs);
        }
    }
}

namespace {

// The stored front of AI seat a against AI seat b, made from the fresh record on its first meeting.
FrontierState& rivalFront(Simulation& world, std::int64_t a, std::int64_t b) {
    const std::string key = Simulation::frontKey(a, b);
    if (world.state.seatFronts) {
        const auto found = world.state.seatFronts->find(key);
        if (found != world.state.seatFronts->end()) return found->second;
    }
    FrontierState fresh = *world.frontier(a, b);
    if (!world.state.seatFronts) world.state.seatFronts.emplace();
    return world.state.seatFronts->emplace(key, std::move(fresh)).first->second;
}

// Once the match of the pair is decided, the higher seat's own front against the lower one carries the
// outcome too (turned round, keeping its news), so that each realm reads the match as over.
void settleRivalFront(Simulation& world, const FrontierState& decided, std::int64_t a, std::int64_t b) {
    std::map<std::string, FrontierState>& fronts = *world.state.seatFronts;
    const std::string key = Simulation::frontKey(b, a);
    const auto theirs = fronts.find(key);
    if (theirs != fronts.end() && theirs->second.outcome) return;
    const Simulation& lower = *world.seatRealm(a);
    FrontierState turned =
        decided.turnedRound(lower.state.realm ? lower.state.realm->name : "Realm " + std::to_string(a + 1));
    if (theirs != fronts.end()) turned.notes = theirs->second.notes;
    fronts[key] = std::move(turned);
}

} // namespace

void meetRivalFronts(Simulation& world) {
    if (!onContactTick(world)) return;
    const auto spokes = static_cast<std::int64_t>(world.rivals.size());
    for (std::int64_t i = 0; i < spokes; ++i) {
        Simulation& a = *world.rivals[static_cast<std::size_t>(i)];
        if (!isAIPlayed(a)) continue;
        const Simulation* aimOfA = world.aiTarget(a);
        for (std::int64_t j = i + 1; j < spokes; ++j) {
            Simulation& b = *world.rivals[static_cast<std::size_t>(j)];
            if (!isAIPlayed(b) || world.areTeammates(i + 1, j + 1)) continue;
            if (aimOfA != &b && world.aiTarget(b) != &a) continue;
            FrontierState& stored = rivalFront(world, i + 1, j + 1);
            meetOnScratch(Front{&world, &a, &b, i + 1, j + 1}, stored, [&](FrontierState& fs) {
                fs.mirrored.reset();
                std::swap(stored, fs);
            });
            if (stored.outcome) settleRivalFront(world, stored, i + 1, j + 1);
        }
    }
}

} // namespace om::Frontier
