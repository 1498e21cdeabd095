// The trip out of a staffed building to a tile of work and back: setting off with the tile reserved,
// the walk there, the work counted down at the realm's pace, and the product brought home.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffFieldKinds.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"

#include <array>

namespace om::StaffSystem {
namespace {

// Spots without a walkable way are passed over; this many ways are looked for at most per start.
constexpr std::size_t maxWaysTried = 8;

// Goods one trip brings home: a hunter brings a hide and a haunch.
std::int64_t tripYield(const Building& building) {
    return building.spec().production.kind == ProductionKind::Case::hunt ? 2 : 1;
}

// Lets go of the worker's tile, when it still holds the worker's reservation, and forgets the tile.
void releaseTile(Simulation& sim, Worker& worker) {
    if (!worker.targetTile) return;
    if (const auto i = sim.state.tileIndex(*worker.targetTile)) {
        Flora& flora = sim.plantAt(*i);
        if (flora.reservedBy == static_cast<std::int32_t>(worker.id)) flora.reservedBy = 0;
    }
    worker.targetTile.reset();
}

// The walk back to the building's tile: across the terrain, or straight to its centre.
std::vector<Vec2> wayBack(Simulation& sim, const Worker& worker, const Building& building) {
    std::optional<std::vector<Vec2>> way = sim.terrainPath(worker.pos, building.tile);
    if (!way || way->empty()) return {building.tile.center()};
    return std::move(*way);
}

// Ends a trip that brings nothing home: the worker walks back in.
void walkBackEmpty(Simulation& sim, Worker& worker, Building& building) {
    WorkerSystem::setPhase(worker, WorkerPhase::returningInside, sim.state.tick);
    WorkerSystem::setPath(worker, wayBack(sim, worker, building));
    worker.activity = Activity::walk;
    worker.visible = true;
    worker.timer = 0;
    worker.intent = "Walking back to the " + std::string(building.name());
}

// The work at the spot is done: its product goes into the worker's hands for the walk home.
void endWork(Simulation& sim, Worker& worker, Building& building) {
    const std::vector<Good> goods = StaffFieldKinds::finish(sim, worker, building);
    releaseTile(sim, worker);
    if (goods.empty()) {
        walkBackEmpty(sim, worker, building);
        return;
    }
    std::array<std::optional<std::int64_t>*, 2> hands{&worker.carrying, &worker.carryingSecond};
    for (std::size_t k = 0; k < goods.size() && k < hands.size(); ++k)
        *hands[k] =
            sim.createItem(goods[k], building.id, ItemLocation::carried(worker.id), ItemSource::production);
    WorkerSystem::setPhase(worker, WorkerPhase::bringingHome, sim.state.tick);
    WorkerSystem::setPath(worker, wayBack(sim, worker, building));
    worker.activity = Activity::walk;
    worker.visible = true;
    worker.timer = 0;
    worker.intent = "Bringing " + AsciiText::lowerCase(name(goods.front())) + " #" +
                    std::to_string(*worker.carrying) + " home to the " + std::string(building.name());
}

// Home with the product: the goods in hand join the building's outputs.
void bringIn(Simulation& sim, Worker& worker, Building& building) {
    bool broughtAny = false;
    for (std::optional<std::int64_t>* hand : {&worker.carrying, &worker.carryingSecond}) {
        if (!*hand) continue;
        const std::int64_t id = **hand;
        hand->reset();
        const Item* item = sim.state.items.find(id);
        if (!item) continue;
        sim.setLocation(id, ItemLocation::building(building.id, ItemSlot::output));
        building.outputs.push_back(id);
        sim.state.counters.produced[std::string(caseName(item->good))] += 1;
        broughtAny = true;
    }
    if (broughtAny) building.producedCount += 1;
    restInside(sim, worker, building);
}

} // namespace

bool startFieldWork(Simulation& sim, Worker& worker, Building& building) {
    if (!StaffFieldKinds::isFieldKind(building)) return false;
    const BuildingSpec& spec = building.spec();
    if (spec.output &&
        static_cast<std::int64_t>(building.outputs.size()) + tripYield(building) > spec.outputCapacity) {
        building.status.set(BuildingStatus::Kind::waiting, "Output full — waiting for carriers");
        return false;
    }

    StaffFieldKinds::Search found = StaffFieldKinds::search(sim, worker, building);
    std::size_t tried = 0;
    for (StaffFieldKinds::Spot& spot : found.spots) {
        if (tried++ == maxWaysTried) break;
        std::optional<std::vector<Vec2>> way = sim.terrainPath(worker.pos, spot.stand);
        if (!way) continue;
        if (way->empty()) way->push_back(spot.stand.center());

        const std::int64_t tick = sim.state.tick;
        worker.targetTile = spot.work;
        if (spot.reserve)
            sim.plantAt(static_cast<std::size_t>(sim.state.terrain.index(spot.work))).reservedBy =
                static_cast<std::int32_t>(worker.id);
        WorkerSystem::setPhase(worker, WorkerPhase::toResource, tick);
        WorkerSystem::setPath(worker, std::move(*way));
        worker.cycleStart = tick;
        worker.timer = 0;
        worker.visible = true;
        worker.activity = Activity::walk;
        worker.idleTicks = 0;
        worker.intent = std::move(spot.walkIntent);
        building.status = BuildingStatus::working();
        return true;
    }
    // A road or wall tile claimed for a trip that cannot set off is given back.
    if (!found.spots.empty()) StaffFieldKinds::abandon(sim, worker, building);
    building.status = found.none;
    return false;
}

void stepFieldWork(Simulation& sim, Worker& worker, Building& building) {
    switch (worker.phase) {
    case WorkerPhase::toResource: {
        worker.activity = Activity::walk;
        if (!WorkerSystem::move(worker, 1.0)) return;
        const std::optional<StaffFieldKinds::Work> work = StaffFieldKinds::arrive(sim, worker, building);
        if (!work) {
            StaffFieldKinds::abandon(sim, worker, building);
            releaseTile(sim, worker);
            walkBackEmpty(sim, worker, building);
            return;
        }
        WorkerSystem::setPhase(worker, WorkerPhase::harvesting, sim.state.tick);
        worker.timer = work->ticks;
        worker.activity = work->activity;
        worker.intent = work->intent;
        return;
    }
    case WorkerPhase::harvesting:
        worker.timer -= sim.workStep();
        if (worker.timer <= 0) endWork(sim, worker, building);
        return;
    case WorkerPhase::bringingHome:
        worker.activity = Activity::walk;
        if (WorkerSystem::move(worker, 1.0)) bringIn(sim, worker, building);
        return;
    case WorkerPhase::returningInside:
        worker.activity = Activity::walk;
        if (WorkerSystem::move(worker, 1.0)) restInside(sim, worker, building);
        return;
    default:
        return;
    }
}

} // namespace om::StaffSystem
