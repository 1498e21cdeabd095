// RestSystem: the night's rest of carriers and workplace hands, from bedtime to the way back to
// work, and the soldiers' dozing at their posts.
#include "OstrelCore/Systems/RestSystem/RestSystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"

#include <string>
#include <utility>

namespace om::RestSystem {
namespace {

constexpr std::int64_t dayTicks = 14400;
constexpr std::int64_t firstNightTick = 9000; // 21:00 of day 1
constexpr std::int64_t nightTicks = 4800;     // 21:00 up to 05:00

// Floor of a / b for b > 0, also for negative a.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The walk over the roads from the flag to the building's door and in: the tile centres along the
// roads, then the building's centre; none when no road leads there.
std::optional<std::vector<Vec2>> roadWalk(Simulation& sim, std::int64_t fromFlag, const Building& to) {
    if (!sim.state.nodes.contains(fromFlag) || !sim.state.nodes.contains(to.flagNode)) return std::nullopt;
    const auto nodes = sim.caches.router.nodePath(fromFlag, to.flagNode, sim, true);
    if (!nodes) return std::nullopt;
    std::vector<Vec2> points = sim.tilePath(*nodes);
    points.push_back(to.tile.center());
    return points;
}

// The walk to the building: `lead` and then the roads from the flag `fromFlag` (0 for none) when they
// lead there, else across the terrain from `from`, else straight to its centre.
std::vector<Vec2> walkTo(Simulation& sim, Vec2 from, std::int64_t fromFlag, std::vector<Vec2> lead,
                         const Building& to) {
    if (fromFlag != 0)
        if (std::optional<std::vector<Vec2>> road = roadWalk(sim, fromFlag, to)) {
            lead.insert(lead.end(), road->begin(), road->end());
            return lead;
        }
    if (std::optional<std::vector<Vec2>> across = sim.terrainPath(from, to.tile)) return std::move(*across);
    return {to.tile.center()};
}

// A carrier's walk from its road to bed: along its lane to an end flag of its road, then over the
// roads; of the two ends the one giving the shorter walk, flag a on a tie.
std::vector<Vec2> carrierWalkHome(Simulation& sim, const Worker& w, const RoadSegment& road,
                                  const Building& home) {
    std::optional<std::vector<Vec2>> best;
    for (const std::int64_t end : {road.a, road.b}) {
        std::optional<std::vector<Vec2>> onward = roadWalk(sim, end, home);
        if (!onward) continue;
        std::vector<Vec2> walk = CarrierSystem::pathAlong(road, w.pos, end, CarrierSystem::lane(road, w.id));
        walk.insert(walk.end(), onward->begin(), onward->end());
        if (!best || walk.size() < best->size()) best = std::move(walk);
    }
    if (best) return std::move(*best);
    return walkTo(sim, w.pos, 0, {}, home);
}

const Building* dwelling(const Simulation& sim, std::int64_t id) {
    const Building* b = sim.state.buildings.find(id);
    return b && b->isConstructed() && b->isDwelling() ? b : nullptr;
}

// The worker's job still stands while it rests; otherwise it is sent home (its rest ends with it)
// and the answer is false.
bool jobStands(Simulation& sim, Worker& w) {
    if (const auto* carrier = w.job.as<WorkerJob::Carrier>()) {
        if (sim.state.segments.contains(carrier->segment)) return true;
        sim.releaseCarrier(w.id, std::nullopt);
        return false;
    }
    if (const auto* staff = w.job.as<WorkerJob::Staff>()) {
        if (sim.state.buildings.contains(staff->building)) return true;
        sim.sendHome(w.id, "Workplace gone — walking home");
        return false;
    }
    if (w.job.is<WorkerJob::None>()) {
        sim.sendHome(w.id, "No job — walking home");
        return false;
    }
    // No other job rests: the worker simply goes on with it.
    w.rest.reset();
    w.visible = true;
    return false;
}

// A hand's arrival back inside its workplace: the rest is over.
void arriveAtWork(Simulation& sim, Worker& w, const Building& workplace) {
    w.rest.reset();
    WorkerSystem::setPhase(w, WorkerPhase::inside, sim.state.tick);
    w.visible = false;
    w.activity = Activity::hidden;
    w.pos = workplace.tile.center();
    w.intent = "At work in " + std::string(workplace.name());
}

} // namespace

std::int64_t night(std::int64_t tick) { return floorDiv(tick - firstNightTick, dayTicks) + 1; }

std::int64_t nightEnd(std::int64_t n) { return firstNightTick + (n - 1) * dayTicks + nightTicks; }

std::int64_t wakeTick(std::int64_t tick, std::int64_t worker) {
    const std::int64_t stagger = ((worker % 20) + 20) % 20 * wakeStagger;
    return nightEnd(night(tick)) + stagger;
}

bool tryStart(Simulation& sim, std::int64_t id) {
    Worker* w = sim.state.workers.find(id);
    if (!w || !w->home || w->rest) return false;
    const std::int64_t tick = sim.state.tick;
    if (!isNight(tick) || w->restedNight == night(tick)) return false;
    const Building* home = dwelling(sim, *w->home);
    if (!home) return false;

    std::vector<Vec2> path;
    bool idle = false;
    if (const auto* carrier = w->job.as<WorkerJob::Carrier>()) {
        const RoadSegment* road = sim.state.segments.find(carrier->segment);
        if (!road || w->phase != WorkerPhase::waitingAtPost || w->idleTicks < idleBeforeRest || w->carrying ||
            w->carryingSecond || w->pendingItem)
            return false;
        path = carrierWalkHome(sim, *w, *road, *home);
        idle = true;
    } else if (const auto* staff = w->job.as<WorkerJob::Staff>()) {
        const Building* workplace = sim.state.buildings.find(staff->building);
        if (!workplace || w->phase != WorkerPhase::inside || w->carrying) return false;
        path = walkTo(sim, w->pos, workplace->flagNode, {}, *home);
        idle = workplace->isWorkStopped() || workplace->status.kind != BuildingStatus::Kind::working;
    } else {
        return false;
    }

    w->rest = RestState{RestState::Stage::toBed, home->id, wakeTick(tick, id), idle};
    w->restedNight = night(tick);
    WorkerSystem::setPath(*w, std::move(path));
    w->visible = true;
    w->activity = Activity::walk;
    w->intent = "Walking home to the " + std::string(home->displayName()) + " for a night's rest";
    return true;
}

void update(Simulation& sim, std::int64_t id) {
    Worker* w = sim.state.workers.find(id);
    if (!w || !w->rest) return;
    if (!jobStands(sim, *w)) return;
    const RestState rest = *w->rest;

    switch (rest.stage) {
    case RestState::Stage::toBed: {
        const Building* home = dwelling(sim, rest.home);
        if (!home) {
            wake(sim, id);
            return;
        }
        w->activity = Activity::walk;
        if (!WorkerSystem::move(*w, 1.0)) return;
        w->rest->stage = RestState::Stage::asleep;
        w->visible = false;
        w->activity = Activity::hidden;
        w->pos = home->tile.center();
        w->intent =
            "Asleep at home (" + std::string(home->displayName()) + " #" + std::to_string(home->id) + ")";
        return;
    }
    case RestState::Stage::asleep:
        if (!dwelling(sim, rest.home) || sim.state.tick >= rest.wakeTick) wake(sim, id);
        return;
    case RestState::Stage::backToWork: {
        const auto* staff = w->job.as<WorkerJob::Staff>();
        if (!staff) {
            backAtWork(sim, id);
            return;
        }
        w->activity = Activity::walk;
        if (WorkerSystem::move(*w, 1.0)) arriveAtWork(sim, *w, *sim.state.buildings.find(staff->building));
        return;
    }
    }
}

void wake(Simulation& sim, std::int64_t id) {
    Worker* w = sim.state.workers.find(id);
    if (!w || !w->rest || w->rest->stage == RestState::Stage::backToWork) return;
    if (!jobStands(sim, *w)) return;
    const auto* staff = w->job.as<WorkerJob::Staff>();
    if (!staff) {
        backAtWork(sim, id);
        return;
    }
    const Building& workplace = *sim.state.buildings.find(staff->building);
    // From bed the hand walks out of its home's door and over the roads; woken on the way there, it
    // turns back across the land.
    const Building* home = dwelling(sim, w->rest->home);
    const bool inBed = w->rest->stage == RestState::Stage::asleep && home;
    const std::int64_t door = inBed ? home->flagNode : 0;
    WorkerSystem::setPath(*w, walkTo(sim, w->pos, door, {}, workplace));
    w->rest->stage = RestState::Stage::backToWork;
    w->visible = true;
    w->activity = Activity::walk;
    w->intent = "Off to work";
}

void backAtWork(Simulation& sim, std::int64_t id) {
    Worker* w = sim.state.workers.find(id);
    if (!w) return;
    w->rest.reset();
    w->visible = true;
    w->activity = Activity::walk;
    const auto* carrier = w->job.as<WorkerJob::Carrier>();
    if (!carrier) return;
    if (const RoadSegment* road = sim.state.segments.find(carrier->segment)) {
        CarrierSystem::goBackToPost(sim, *w, *road);
    } else {
        sim.releaseCarrier(id, std::nullopt);
    }
}

namespace {

bool near(const Simulation& sim, const Worker& w, std::optional<std::int64_t> building, BuildingType type) {
    if (!building) return false;
    const Building* b = sim.state.buildings.find(*building);
    return b && b->type == type && b->isConstructed() && w.pos.tile().hexDistance(b->tile) <= sleepNearPost;
}

} // namespace

bool soldierCanSleep(const Simulation& sim, const Worker& w) {
    if (!w.soldier) return false;
    const std::int64_t tick = sim.state.tick;
    if (!isNight(tick)) return false;
    const SoldierState& s = *w.soldier;
    for (const std::optional<std::int64_t>& mark : {s.shotTick, s.hurtTick, s.engagedTick})
        if (mark && tick - *mark < fightMemoryTicks) return false;
    if (sim.towerAboard(w)) return true;
    const auto* job = w.job.as<WorkerJob::Soldier>();
    return near(sim, w, job ? std::optional(job->barracks) : std::nullopt, BuildingType::barracks) ||
           near(sim, w, s.lodge, BuildingType::roadwatchLodge);
}

} // namespace om::RestSystem
