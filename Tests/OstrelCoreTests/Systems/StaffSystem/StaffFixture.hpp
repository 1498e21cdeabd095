// Small realms for the staff cycle tests: finished workplaces on an empty meadow with a worker inside,
// goods where a test needs them, and a driver that steps the worker tick by tick as the dispatcher would.
#pragma once

#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"

#include <functional>

namespace om::test {

// Where the workshop tests place the building they run.
inline constexpr Tile benchSite{20, 20};

struct StaffRealm {
    std::shared_ptr<Simulation> sim = bareRealm();

    Simulation& s() { return *sim; }
    Building& building(std::int64_t id) { return *sim->state.buildings.find(id); }
    Worker& worker(std::int64_t id) { return *sim->state.workers.find(id); }
    Item& item(std::int64_t id) { return *sim->state.items.find(id); }
    RoadNode& flagOf(std::int64_t b) { return *sim->state.nodes.find(building(b).flagNode); }

    // A finished building of the type, facing south.
    std::int64_t place(BuildingType type, Tile at) { return test::place(*sim, type, at); }

    // A worker of the building's trade, already inside the building with its rest over.
    std::int64_t staff(std::int64_t b) {
        const Profession profession = building(b).spec().profession.value_or(Profession::porter);
        hallOf(*sim).population += 1;
        const std::int64_t id =
            *sim->spawnWorker(profession, WorkerJob::staff(b), sim->state.hall, {}, "Testing");
        building(b).workers.push_back(id);
        Worker& w = worker(id);
        w.phase = WorkerPhase::inside;
        w.visible = false;
        w.pos = building(b).tile.center();
        w.activity = Activity::hidden;
        return id;
    }

    // Items of the good in the building's inputs (or another of its lists).
    void stock(std::int64_t b, Good good, std::int64_t count = 1, ItemSlot slot = ItemSlot::input) {
        for (std::int64_t k = 0; k < count; ++k)
            stockItem(*sim, b, good, slot);
    }
    // A good lying at the flag.
    std::int64_t atFlag(std::int64_t flag, Good good = Good::log) {
        const std::int64_t id = sim->createItem(good, std::nullopt, ItemLocation::node(flag));
        sim->state.nodes.find(flag)->items.push_back(id);
        return id;
    }

    // One tick of the worker's staff step as the dispatcher runs it: a waiting timer counts down,
    // otherwise the staff system acts; then the clock moves on.
    void tick(std::int64_t w) {
        Worker* found = sim->state.workers.find(w);
        if (found) {
            if (found->timer > 0 && found->phase != WorkerPhase::harvesting &&
                found->phase != WorkerPhase::crafting)
                found->timer -= 1;
            else if (const auto* job = found->job.as<WorkerJob::Staff>())
                StaffSystem::update(*sim, w, job->building);
        }
        sim->state.tick += 1;
    }
    // Ticks until the condition holds; false when it did not within `limit` ticks.
    bool runUntil(std::int64_t w, const std::function<bool()>& done, std::int64_t limit = 5000) {
        for (std::int64_t k = 0; k < limit; ++k) {
            if (done()) return true;
            tick(w);
        }
        return done();
    }
    void update(std::int64_t w, std::int64_t b) { StaffSystem::update(*sim, w, b); }
};

} // namespace om::test
