// The common cycle of every staffed building's worker: the walk to work, carrying goods out to the
// flag, starting cycles, resting between them, efficiency, and the posts that only carry or watch.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/EconomySystem/ProducerRest.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffBench.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace om::StaffSystem {
namespace {

using Kind = ProductionKind::Case;

// A worker with nothing to start looks again after this many ticks; a porter sooner.
constexpr std::int64_t recheckTicks = 20;
constexpr std::int64_t porterRecheckTicks = 10;
// Goods lying at the flag, with those reserved to arrive, up to which another may be carried out.
constexpr std::int64_t flagRoomLimit = 7;
constexpr double efficiencyStep = 0.003;
// Where a worker stands at its bench, from the building tile's centre.
constexpr Vec2 benchOffset{0.30, 0.35};

constexpr std::string_view flagFullText = "The flag is full — goods wait inside";

// Kinds whose worker walks out to a tile of work and back.
bool isFieldKind(const Building& building) {
    switch (building.spec().production.kind) {
    case Kind::gather:
    case Kind::plant:
    case Kind::farm:
    case Kind::fish:
    case Kind::clay:
    case Kind::hunt:
    case Kind::paving:
    case Kind::walling:
        return true;
    default:
        return false;
    }
}

// Phases in which the staff counts as busy for the building's efficiency.
bool isBusy(WorkerPhase phase) {
    switch (phase) {
    case WorkerPhase::crafting:
    case WorkerPhase::toResource:
    case WorkerPhase::harvesting:
    case WorkerPhase::bringingHome:
    case WorkerPhase::carryingOut:
    case WorkerPhase::returningInside:
        return true;
    default:
        return false;
    }
}

// The worker steps in through the door and is out of sight.
void goInside(Simulation& sim, Worker& worker, const Building& building) {
    WorkerSystem::setPhase(worker, WorkerPhase::inside, sim.state.tick);
    WorkerSystem::setPath(worker, {});
    worker.visible = false;
    worker.pos = building.tile.center();
    worker.activity = Activity::hidden;
}

enum class CarryOut { setOff, flagFull, nothing };

CarryOut carryOut(Simulation& sim, Worker& worker, Building& building) {
    if (std::erase_if(building.outputs, [&](std::int64_t id) { return !sim.state.items.contains(id); }) > 0)
        sim.caches.stockCounts.relisted(sim, building);
    if (building.outputs.empty()) return CarryOut::nothing;
    RoadNode* flag = sim.state.nodes.find(building.flagNode);
    if (!flag) return CarryOut::nothing;
    const auto goodsAtFlag = [&] { return static_cast<std::int64_t>(flag->items.size()) + flag->incoming; };

    if (goodsAtFlag() <= flagRoomLimit) {
        EconomySystem::claimSharedFlag(sim, building);
        // Output already bound for a neighbour on this flag (fresh output often is) goes straight in
        // too: a flag shared without roads has no carrier to take it from there.
        deliverSharedOutput(sim, building);
    }
    // Goods handed to a neighbour with no room inside wait at the flag, so the flag is counted afresh.
    const std::int64_t atFlag = goodsAtFlag();
    if (!building.outputs.empty() && atFlag <= flagRoomLimit) {
        // The first good bound for a building of critical priority goes first, then the first good bound
        // somewhere, else the first good.
        auto pick = std::find_if(building.outputs.begin(), building.outputs.end(), [&](std::int64_t id) {
            const std::optional<std::int64_t>& to = sim.state.items.find(id)->destination;
            const Building* b = to ? sim.state.buildings.find(*to) : nullptr;
            return b && b->priority == BuildingPriority::critical;
        });
        if (pick == building.outputs.end())
            pick = std::find_if(building.outputs.begin(), building.outputs.end(), [&](std::int64_t id) {
                return sim.state.items.find(id)->destination.has_value();
            });
        if (pick == building.outputs.end()) pick = building.outputs.begin();
        const std::int64_t id = *pick;
        building.outputs.erase(pick);
        sim.caches.stockCounts.moved(sim, building.id, StockList::output, id, -1);

        const std::int64_t tick = sim.state.tick;
        sim.setLocation(id, ItemLocation::carried(worker.id));
        flag->incoming += 1;
        worker.carrying = id;
        worker.targetNode = building.flagNode;
        worker.visible = true;
        worker.activity = Activity::walk;
        worker.idleTicks = 0;
        WorkerSystem::setPhase(worker, WorkerPhase::carryingOut, tick);
        WorkerSystem::setPathTo(worker, flag->tile.center());
        worker.intent.assign("Carrying ");
        AsciiText::appendLowerCase(worker.intent, name(sim.state.items.find(id)->good));
        Text::appendPiece(worker.intent, " #");
        Text::appendPiece(worker.intent, id);
        Text::appendPiece(worker.intent, " out to the flag");
        if (building.status.kind == BuildingStatus::Kind::waiting && building.status.detail == flagFullText)
            building.status = BuildingStatus::working();
        return CarryOut::setOff;
    }
    if (atFlag > flagRoomLimit &&
        static_cast<std::int64_t>(building.outputs.size()) >= building.spec().outputCapacity) {
        // A resting workplace keeps saying so: it would start nothing with room at the flag either.
        if (!ProducerRest::isResting(building))
            building.status.set(BuildingStatus::Kind::waiting, flagFullText);
        worker.timer = recheckTicks;
        return CarryOut::flagFull;
    }
    return CarryOut::nothing;
}

// At the flag: the good is set down there and the worker turns back.
void setDown(Simulation& sim, Worker& worker, Building& building) {
    const std::int64_t flagId = worker.targetNode.value_or(building.flagNode);
    if (worker.carrying && sim.state.items.contains(*worker.carrying)) {
        const std::int64_t id = *worker.carrying;
        const RoadNode* flag = sim.state.nodes.find(flagId);
        if (flag) sim.releaseReservation(flagId);
        if (flag && !CarrierSystem::holdsItsFill(*flag)) {
            sim.putAtNode(id, flagId);
            const std::int64_t tick = sim.state.tick;
            Text::assign(sim.caches.historyText, "Carried out of ", building.name(), " #", building.id);
            sim.state.items.modify(id, [&](Item& item) { item.log(tick, sim.caches.historyText); });
        } else {
            // The flag went while the good was on its way, or filled up with goods set down there
            // without a place kept: the good waits inside again.
            sim.setLocation(id, ItemLocation::building(building.id, ItemSlot::output));
            listItem(sim, building, StockList::output, id);
        }
    }
    worker.carrying.reset();
    WorkerSystem::setPhase(worker, WorkerPhase::returningInside, sim.state.tick);
    WorkerSystem::setPathTo(worker, building.tile.center());
    worker.activity = Activity::walk;
    Text::assign(worker.intent, "Walking back to the ", building.name());
}

// The posts that start no cycle of their own: carrying goods out, keeping watch, blessing, the lodge
// and the drill.
void idleInside(Worker& worker, Building& building) {
    worker.timer = recheckTicks;
    switch (building.spec().production.kind) {
    case Kind::barracks:
        return; // the drillmaster's step sets its own pause and status
    case Kind::lodge:
        return; // the lodge's own service keeps its status
    default:
        break;
    }
    switch (building.spec().profession.value_or(Profession::porter)) {
    case Profession::porter:
        worker.timer = porterRecheckTicks;
        return;
    case Profession::warden:
        building.status.set(BuildingStatus::Kind::idle, "Keeping watch");
        return;
    case Profession::keeper:
        building.status.set(BuildingStatus::Kind::idle, "Blessing the settlers");
        return;
    default:
        return;
    }
}

// The step of a worker inside with its rest over; true when a cycle or trip started.
bool workInside(Simulation& sim, Worker& worker, Building& building) {
    const CarryOut out = carryOut(sim, worker, building);
    if (out != CarryOut::nothing) return false;
    if (ProducerRest::isResting(building)) {
        worker.timer = recheckTicks;
        return false;
    }

    const BuildingSpec& spec = building.spec();
    if (spec.output && static_cast<std::int64_t>(building.outputs.size()) >= spec.outputCapacity) {
        building.status.set(BuildingStatus::Kind::waiting, "Output full — waiting for carriers");
        worker.timer = recheckTicks;
        return false;
    }
    if (spec.production.kind == Kind::barracks) {
        if (!Barracks::work(sim, worker, building)) return false;
        worker.cycleStart = sim.state.tick;
        return true;
    }
    if (StaffBench::isBenchKind(building)) {
        if (StaffBench::start(sim, worker, building)) return true;
        worker.timer = recheckTicks;
        return false;
    }
    if (isFieldKind(building)) {
        if (startFieldWork(sim, worker, building)) return true;
        worker.timer = recheckTicks;
        return false;
    }
    idleInside(worker, building);
    return false;
}

// One step by phase; true when a cycle or trip started.
bool step(Simulation& sim, Worker& worker, Building& building) {
    switch (worker.phase) {
    case WorkerPhase::goingToPost:
        worker.activity = Activity::walk;
        if (WorkerSystem::move(worker, 1.0)) {
            goInside(sim, worker, building);
            worker.timer = 0;
            worker.intent = "At work in " + std::string(building.name());
        }
        return false;
    case WorkerPhase::carryingOut:
        worker.activity = Activity::walk;
        if (WorkerSystem::move(worker, 1.0)) setDown(sim, worker, building);
        return false;
    case WorkerPhase::returningInside:
        // A field worker back from a trip that found nothing rests inside by the field work's rules;
        // back from the flag (its flag still noted), every worker simply steps in.
        if (!worker.targetNode && isFieldKind(building)) {
            stepFieldWork(sim, worker, building);
            return false;
        }
        worker.activity = Activity::walk;
        if (WorkerSystem::move(worker, 1.0)) {
            goInside(sim, worker, building);
            worker.targetNode.reset();
        }
        return false;
    case WorkerPhase::toResource:
    case WorkerPhase::harvesting:
    case WorkerPhase::bringingHome:
        stepFieldWork(sim, worker, building);
        return false;
    case WorkerPhase::crafting:
        if (StaffBench::isBenchKind(building)) {
            StaffBench::craft(sim, worker, building);
        } else if (building.spec().production.kind == Kind::barracks) {
            worker.timer -= sim.workStep();
            if (worker.timer <= 0) {
                Barracks::finishTraining(sim, building);
                restInside(sim, worker, building);
            }
        }
        return false;
    case WorkerPhase::inside:
        return workInside(sim, worker, building);
    default:
        return false;
    }
}

} // namespace

void update(Simulation& sim, std::int64_t worker, std::int64_t building) {
    Worker* w = sim.state.workers.find(worker);
    if (!w) return;
    Building* b = sim.state.buildings.find(building);
    const auto* staff = w->job.as<WorkerJob::Staff>();
    if (!b || !staff || staff->building != building) {
        sim.sendHome(worker, "Workplace gone — walking home");
        return;
    }
    const bool started = step(sim, *w, *b);
    const double busy = started || isBusy(w->phase) ? 1.0 : 0.0;
    b->efficiency += (busy - b->efficiency) * efficiencyStep;
}

void rest(Simulation&, Worker& worker, const Building& building, std::int64_t tick) {
    const std::int64_t restTicks = building.spec().restTicks;
    const WorkRate rate = building.workRate();
    worker.timer = restTicks;
    worker.intent = "Resting";
    if (rate == WorkRate::full || !worker.cycleStart) return;
    // The worker's pace: five staff steps in four ticks when rested, three when tired.
    const double pace = !worker.needs || worker.needs->rest > WorkerSystem::tiredRestNeed ? 1.25 : 0.75;
    const std::int64_t worked = std::llround(static_cast<double>(tick - *worker.cycleStart) * pace);
    worker.timer = restTicks + (slowdown(rate) - 1) * (worked + restTicks);
    worker.intent = "Taking it slow — work rate " + std::string(name(rate));
}

void restInside(Simulation& sim, Worker& worker, const Building& building) {
    const std::int64_t tick = sim.state.tick;
    WorkerSystem::setPhase(worker, WorkerPhase::inside, tick);
    WorkerSystem::setPath(worker, {});
    worker.visible = false;
    worker.pos = building.tile.center();
    worker.activity = Activity::hidden;
    StaffSystem::rest(sim, worker, building, tick);
}

bool tryCarryOut(Simulation& sim, Worker& worker, Building& building) {
    return carryOut(sim, worker, building) == CarryOut::setOff;
}

void deliverSharedOutput(Simulation& sim, Building& building) {
    // The neighbour on the building's flag a good of its outputs is bound for, if any.
    // A good the neighbour has no room for waits at the flag, so it stays inside while the flag is full.
    const RoadNode* flag = sim.state.nodes.find(building.flagNode);
    const auto neighbour = [&](std::int64_t id) -> const Building* {
        const Item* item = sim.state.items.find(id);
        if (!item || !item->destination || *item->destination == building.id) return nullptr;
        const Building* destination = sim.state.buildings.find(*item->destination);
        if (!destination || destination->flagNode != building.flagNode) return nullptr;
        const bool flagFull = !flag || CarrierSystem::isFull(*flag);
        return !flagFull || sim.hasInputRoom(*item, *destination) ? destination : nullptr;
    };
    // Only a hand-over changes the outputs: the list is copied for the walk only when one is due.
    if (std::ranges::none_of(building.outputs, neighbour)) return;
    const std::vector<std::int64_t> outputs = building.outputs;
    for (const std::int64_t id : outputs) {
        const Building* destination = neighbour(id);
        if (!destination) continue;
        unlistItem(sim, building, StockList::output, id);
        sim.deliverIntoBuilding(id, destination->id);
    }
}

Vec2 workSpot(const Building& building) { return building.tile.center() + benchOffset; }

void startFestival(Simulation& sim, std::int64_t green) {
    const std::int64_t tick = sim.state.tick;
    sim.state.festival = WorldState::Festival{green, tick, tick + Simulation::festivalTicks};
    WorldState::Counters::add(sim.state.counters.festivals);
}

} // namespace om::StaffSystem
