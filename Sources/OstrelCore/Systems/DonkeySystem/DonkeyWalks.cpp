// Pack donkeys between their farms and their roads: which roads get a donkey, the walk over the road
// network to a job or home, and what happens at the end of the walk.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"
#include "OstrelCore/Systems/RestSystem/DayClock.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace om::DonkeySystem {
namespace {

// The distinct lanes taken on one road.
struct Lanes {
    std::vector<std::int64_t> used;

    void add(std::int64_t lane) {
        if (std::find(used.begin(), used.end(), lane) == used.end()) used.push_back(lane);
    }
    std::int64_t count() const { return static_cast<std::int64_t>(used.size()); }
    // The smallest lane below `lanes` not taken.
    std::optional<std::int64_t> firstFree(std::int64_t lanes) const {
        for (std::int64_t lane = 0; lane < lanes; ++lane)
            if (std::find(used.begin(), used.end(), lane) == used.end()) return lane;
        return std::nullopt;
    }
};

// Whether the building is a donkey farm, finished or not: a home a donkey may still walk to.
bool isFarm(const Simulation& sim, std::optional<std::int64_t> id) {
    if (!id) return false;
    const Building* b = sim.state.buildings.find(*id);
    return b && b->type == BuildingType::donkeyFarm;
}

PackDonkey newDonkey(std::int64_t id, std::int64_t from, std::int64_t to, Vec2 at) {
    PackDonkey d;
    d.id = id;
    d.from = from;
    d.to = to;
    d.pos = at;
    d.prevPos = at;
    return d;
}

// The finished farm with a ready donkey nearest to the flag over the walking routes (the lower id
// among equals); unreachable farms never count.
Building* nearestReadyFarm(Simulation& sim, std::int64_t flag) {
    Building* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        Building* farm = sim.state.buildings.find(id);
        if (!isFinishedFarm(*farm) || farm->herdStalls.value_or(0) - farm->herdHungry.value_or(0) < 1)
            continue;
        const double d = sim.caches.router.distance(flag, farm->flagNode, sim, true);
        if (std::isfinite(d) && d < bestDistance) {
            bestDistance = d;
            best = farm;
        }
    }
    return best;
}

// Sends a donkey to work segment `s` from its end `e` on lane `lane`; false when no donkey could go
// from this end.
bool sendTo(Simulation& sim, const RoadSegment& s, std::int64_t e, std::int64_t lane, bool night) {
    if (loadable(sim, s, e).empty()) return false;
    const std::int64_t id = sim.state.nextDonkeyID.value_or(1);
    WorldState& state = sim.state;
    if (state.donkeyPool.value_or(0) >= 1) {
        const std::int64_t index = e == s.a ? 0 : s.length();
        PackDonkey r = newDonkey(id, e, s.other(e), s.lanePoint(index, lane, laneWidth));
        r.segment = s.id;
        r.lane = lane;
        load(sim, r, s, e);
        state.nextDonkeyID = id + 1;
        *state.donkeyPool -= 1;
        if (!state.donkeys) state.donkeys.emplace();
        state.donkeys->push_back(std::move(r));
        return true;
    }
    if (night) return false;
    const Building* farm = nearestReadyFarm(sim, e);
    if (!farm) return false;
    const RoadNode* farmFlag = state.nodes.find(farm->flagNode);
    if (!farmFlag) return false;
    const std::int64_t farmId = farm->id;
    const std::int64_t flag = farm->flagNode;
    const Vec2 at = farmFlag->tile.center();
    addToStalls(sim, farmId, -1);
    PackDonkey r = newDonkey(id, flag, flag, at);
    r.home = farmId;
    r.goal = e;
    r.job = s.id;
    r.homeward = false;
    state.nextDonkeyID = id + 1;
    if (walk(sim, r)) {
        if (!state.donkeys) state.donkeys.emplace();
        state.donkeys->push_back(std::move(r));
    }
    return true;
}

} // namespace

void dispatch(Simulation& sim, bool night) {
    std::int64_t avail = ready(sim);
    std::vector<std::int64_t>& segments = sim.caches.donkeyRoads;
    segments.assign(sim.state.segments.liveIds().begin(), sim.state.segments.liveIds().end());
    for (const std::int64_t sid : segments) {
        if (avail < 1) break;
        const RoadSegment* found = sim.state.segments.find(sid);
        if (!found || !walks(found->level)) continue;
        Lanes working;
        std::int64_t coming = 0;
        if (sim.state.donkeys) {
            for (const PackDonkey& d : *sim.state.donkeys) {
                if (d.segment == sid && !d.goal) working.add(d.lane);
                if (d.job == sid) coming += 1;
            }
        }
        const std::int64_t lanes = om::lanes(found->level);
        const auto free = working.firstFree(lanes);
        if (!free || lanes <= working.count() + coming) continue;
        // Loading and walking change goods and flags, never the road records: a copy keeps the
        // segment at hand however the stores move.
        const RoadSegment s = *found;
        // At night a segment without strays gets nobody from either end.
        if (night && sim.state.donkeyPool.value_or(0) < 1) continue;
        for (const std::int64_t e : {s.a, s.b}) {
            if (sendTo(sim, s, e, *free, night)) {
                avail -= 1;
                break;
            }
        }
    }
}

bool walk(Simulation& sim, PackDonkey& d) {
    if (!d.goal) return true;
    if (!d.isHomeward() && RestSystem::isNight(sim.state.tick)) startHome(sim, d);

    if (const RoadSegment* s = sim.state.segments.find(d.segment);
        s && d.from != d.to && (d.from == s->a || d.from == s->b) && (d.to == s->a || d.to == s->b)) {
        const double len = static_cast<double>(s->length());
        if (d.progress < len) {
            d.progress = std::min(d.progress + step(sim, *s, false), len);
            d.pos = position(*s, d);
            return true;
        }
    }

    std::int64_t here = 0;
    if (sim.state.nodes.contains(d.to))
        here = d.to;
    else if (sim.state.nodes.contains(d.from))
        here = d.from;
    else
        return arrive(sim, d);
    d.pos = sim.state.nodes.find(here)->tile.center();

    if (d.isHomeward() && !isFarm(sim, d.home)) {
        d.to = here;
        startHome(sim, d);
        if (d.goal == here || !d.home) return arrive(sim, d);
    }
    if (d.goal == here) return arrive(sim, d);

    const RoadRouter::Tree& tree = sim.caches.router.tree(*d.goal, sim, true);
    const std::int64_t next = tree.holds(here) ? tree.next[static_cast<std::size_t>(here)] : 0;
    const RoadSegment* road = next != 0 ? sim.state.segments.find(next) : nullptr;
    if (!road) return arrive(sim, d);

    d.segment = next;
    d.from = here;
    d.to = road->other(here);
    d.progress = 0;
    d.lane = 0;
    d.pos = position(*road, d);
    return true;
}

void startHome(Simulation& sim, PackDonkey& d) {
    const std::int64_t origin = d.to;
    if (!isFarm(sim, d.home)) {
        d.home.reset();
        double bestDistance = 0;
        for (const std::int64_t id : sim.state.buildings.liveIds()) {
            const Building* farm = sim.state.buildings.find(id);
            if (!isFinishedFarm(*farm)) continue;
            const double distance = sim.caches.router.distance(origin, farm->flagNode, sim, true);
            if (!d.home || distance < bestDistance) {
                d.home = id;
                bestDistance = distance;
            }
        }
    }
    const Building* home = d.home ? sim.state.buildings.find(*d.home) : nullptr;
    d.goal = home ? home->flagNode : origin;
    d.job.reset();
    d.homeward = true;
    d.post.reset();
    d.idleTicks = 0;
}

bool arrive(Simulation& sim, PackDonkey& d) {
    if (!d.isHomeward()) {
        const RoadSegment* s = d.job ? sim.state.segments.find(*d.job) : nullptr;
        std::optional<std::int64_t> lane;
        if (s && d.goal && walks(s->level) && (*d.goal == s->a || *d.goal == s->b)) {
            Lanes used;
            if (sim.state.donkeys) {
                for (const PackDonkey& other : *sim.state.donkeys)
                    if (other.id != d.id && other.segment == s->id && !other.goal) used.add(other.lane);
            }
            lane = used.firstFree(om::lanes(s->level));
        }
        if (!lane) {
            startHome(sim, d);
            return walk(sim, d);
        }
        const std::int64_t goal = *d.goal;
        d.segment = s->id;
        d.lane = *lane;
        d.from = goal;
        d.to = s->other(goal);
        d.progress = 0;
        d.idleTicks = 0;
        d.goal.reset();
        d.job.reset();
        d.homeward.reset();
        d.pos = position(*s, d);
        if (!load(sim, d, *s, goal)) d.post = true;
        return true;
    }

    if (Building* home = d.home ? sim.state.buildings.find(*d.home) : nullptr;
        home && home->type == BuildingType::donkeyFarm) {
        home->herdStalls = home->herdStalls.value_or(0) + 1;
        if (RestSystem::isNight(sim.state.tick)) {
            home->herdHungry = home->herdHungry.value_or(0) + 1;
            if (home->trough) {
                const std::int64_t fed = std::min(*home->herdHungry, *home->trough);
                if (fed >= 1) {
                    *home->herdHungry -= fed;
                    *home->trough -= fed;
                }
            }
        }
        return false;
    }
    sim.state.donkeyPool = sim.state.donkeyPool.value_or(0) + 1;
    return false;
}

} // namespace om::DonkeySystem
