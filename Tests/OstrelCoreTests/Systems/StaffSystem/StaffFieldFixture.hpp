// Small realms for the field-work tests: a finished workplace on the flat meadow with one worker inside it,
// and helpers that shape the ground and walk a trip to its end.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"
#include "Support/TileIndex.hpp"

#include <cstdint>
#include <memory>

namespace om::test::field {

inline Building& buildingOf(Simulation& sim, std::int64_t id) { return *sim.state.buildings.find(id); }
inline Worker& workerOf(Simulation& sim, std::int64_t id) { return *sim.state.workers.find(id); }

inline Flora matureTree() {
    Flora tree;
    tree.kind = FloraKind::tree;
    tree.growth = Flora::mature;
    return tree;
}
inline Flora rock(std::uint8_t amount) {
    Flora r;
    r.kind = FloraKind::rock;
    r.amount = amount;
    return r;
}

// A worker of the building standing inside it, rested and ready to set out.
inline std::int64_t staffInside(Simulation& sim, std::int64_t building) {
    Building& b = buildingOf(sim, building);
    const std::int64_t id = settler(sim, WorkerJob::staff(building), *b.spec().profession);
    Worker& w = workerOf(sim, id);
    w.phase = WorkerPhase::inside;
    w.pos = b.tile.center();
    w.prevPos = w.pos;
    w.path.clear();
    w.pathIndex = 0;
    w.visible = false;
    w.activity = Activity::hidden;
    b.workers.push_back(id);
    return id;
}

// A finished workplace of the type at the tile (facing south) with one worker inside.
struct Workplace {
    std::int64_t building = 0;
    std::int64_t worker = 0;
};
inline Workplace workplace(Simulation& sim, BuildingType type, Tile at) {
    const std::int64_t b = sim.placeBuildingUnchecked(type, at, true, Facing::south);
    return {b, staffInside(sim, b)};
}

inline bool startTrip(Simulation& sim, const Workplace& p) {
    return StaffSystem::startFieldWork(sim, workerOf(sim, p.worker), buildingOf(sim, p.building));
}

// Steps the worker's trip, one step a tick, until it is back inside; the steps taken (the limit when it never
// came back).
inline std::int64_t finishTrip(Simulation& sim, const Workplace& p, std::int64_t limit = 4000) {
    for (std::int64_t n = 0; n < limit; ++n) {
        Worker* w = sim.state.workers.find(p.worker);
        Building* b = sim.state.buildings.find(p.building);
        if (!w || !b || w->phase == WorkerPhase::inside) return n;
        StaffSystem::stepFieldWork(sim, *w, *b);
        sim.state.tick += 1;
    }
    return limit;
}

// Steps the worker until its phase is `phase`; false when that never happened within the limit.
inline bool stepUntil(Simulation& sim, const Workplace& p, WorkerPhase phase, std::int64_t limit = 4000) {
    for (std::int64_t n = 0; n < limit; ++n) {
        Worker& w = workerOf(sim, p.worker);
        if (w.phase == phase) return true;
        StaffSystem::stepFieldWork(sim, w, buildingOf(sim, p.building));
        sim.state.tick += 1;
    }
    return false;
}

// The goods of the building's outputs, in list order.
inline std::vector<Good> outputGoods(Simulation& sim, std::int64_t building) {
    std::vector<Good> goods;
    for (const std::int64_t id : buildingOf(sim, building).outputs)
        if (const Item* item = sim.state.items.find(id)) goods.push_back(item->good);
    return goods;
}

inline std::int64_t produced(const Simulation& sim, Good good) {
    const auto it = sim.state.counters.produced.find(std::string(caseName(good)));
    return it == sim.state.counters.produced.end() ? 0 : it->second;
}

} // namespace om::test::field
