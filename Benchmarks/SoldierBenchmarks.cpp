// Soldiers: the upkeep of 200 soldiers among 2,000 workers (25 barracks of 8, most at home, some on
// walls, some marching and some beyond the land; in a second run 20 of them posted on lookout towers
// and at roadwatch lodges), and the search for the nearest own standing tile from far beyond the land,
// where no own tile lies within 90 rings.
#include "AllocationCounter.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Lodge/Lodge.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "Support/FlatMeadow.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace om;

constexpr std::int64_t soldierSide = 160;
constexpr std::int64_t soldiers = 200;
constexpr std::int64_t workers = 2000;

struct Garrison {
    std::shared_ptr<Simulation> sim;
    std::vector<std::pair<std::int64_t, std::int64_t>> soldiers; // (worker, barracks)
};

Garrison garrison() {
    Garrison g;
    g.sim = test::flatMeadowRealm(soldierSide, soldierSide, {20, 20}, 5);
    Simulation& sim = *g.sim;
    // The land is the western half; the eastern half lies beyond it.
    for (std::size_t i = 0; i < sim.state.tileCount(); ++i)
        sim.state.owned[i] = sim.state.terrain.tile(static_cast<std::int64_t>(i)).x < soldierSide / 2;
    sim.state.buildings.find(sim.state.hall)->population = workers;
    for (std::int64_t k = 0; sim.state.workers.count() < workers - soldiers; ++k) {
        const std::int64_t w =
            *sim.spawnWorker(Profession::carrier, WorkerJob::none(), sim.state.hall, {}, "Idle");
        sim.state.workers.find(w)->pos = Tile(4 + (k * 37) % 70, 4 + (k * 17) % 150).center();
    }
    std::vector<std::int64_t> barracks;
    for (std::int64_t b = 0; b < soldiers / 8; ++b) {
        const std::int64_t id = sim.placeBuildingUnchecked(
            BuildingType::barracks, {6 + (b % 5) * 14, 30 + (b / 5) * 24}, true, Facing::south);
        for (int k = 0; k < 4; ++k) {
            const std::int64_t beer =
                sim.createItem(Good::beer, std::nullopt, ItemLocation::building(id, ItemSlot::input));
            sim.state.buildings.find(id)->inputs.push_back(beer);
        }
        barracks.push_back(id);
    }
    for (std::int64_t y = 10; y < 150; ++y)
        Walls::setWall(sim, sim.state.terrain.index({60, y}), WallTile{WallKind::stone, true, false});
    for (std::int64_t s = 0; s < soldiers; ++s) {
        const std::int64_t b = barracks[static_cast<std::size_t>(s / 8)];
        const Tile at = s % 10 == 0   ? Tile(90 + s % 7, 20 + s / 2)  // beyond the land
                        : s % 10 == 1 ? Tile(60, 12 + s / 2)          // on the wall
                                      : Tile(8 + s % 50, 20 + s / 3); // at home
        const Profession kind = s % 3 == 0 ? Profession::archer : Profession::swordsman;
        const std::int64_t id = sim.debugSpawnSoldier(kind, at, b);
        Worker& w = *sim.state.workers.find(id);
        w.soldier->beerDue = s * 7; // drinks fall due spread over the run
        if (s % 10 == 2) w.path = {Tile(8 + s % 50, 24 + s / 3).center(), Tile(9 + s % 50, 60).center()};
        g.soldiers.emplace_back(id, b);
    }
    return g;
}

// Ten archers at home climb five lookout towers, two to each, and ten other soldiers at home are posted
// to five staffed, stocked roadwatch lodges.
void postTwenty(Garrison& g) {
    Simulation& sim = *g.sim;
    std::vector<std::int64_t> archers;
    std::vector<std::int64_t> others;
    for (std::size_t s = 0; s < g.soldiers.size(); ++s) {
        const auto [id, barracks] = g.soldiers[s];
        if (s % 10 < 3) continue; // beyond the land, on the wall or marching
        const Worker& w = *sim.state.workers.find(id);
        if (isRanged(w.profession) && archers.size() < 10) {
            archers.push_back(id);
        } else if (!isRanged(w.profession) && others.size() < 10) {
            others.push_back(id);
        }
    }
    for (std::int64_t k = 0; k < 5; ++k) {
        const std::int64_t tower =
            sim.placeBuildingUnchecked(BuildingType::watchtower, {12 + k * 12, 150}, true, Facing::south);
        const std::vector<std::int64_t> crew{archers[2 * k], archers[2 * k + 1]};
        sim.garrisonTower(crew, tower);
        for (const std::int64_t id : crew) {
            Worker& w = *sim.state.workers.find(id);
            w.pos = sim.state.buildings.find(tower)->flagTile().center();
            w.path.clear();
            w.pathIndex = 0;
        }
        const std::int64_t lodge =
            sim.placeBuildingUnchecked(BuildingType::roadwatchLodge, {12 + k * 12, 8}, true, Facing::south);
        Building& b = *sim.state.buildings.find(lodge);
        b.workers.push_back(others[2 * k]); // stands in for the keeper: the lodge is staffed
        for (const Good good : {Good::bread, Good::bread, Good::beer, Good::beer}) {
            const std::int64_t item =
                sim.createItem(good, std::nullopt, ItemLocation::building(lodge, ItemSlot::input));
            sim.state.buildings.find(lodge)->inputs.push_back(item);
        }
        sim.postToLodge({others[2 * k], others[2 * k + 1]}, lodge);
    }
}

// One tick of upkeep for all 200 soldiers (leash, tower watch, drink, walking or waiting, the intent
// line); with the argument 20, twenty of them serve towers and lodges.
void soldierUpkeep(benchmark::State& state) {
    Garrison g = garrison();
    if (state.range(0) > 0) postTwenty(g);
    Simulation& sim = *g.sim;
    const bench::Allocations before = bench::allocationsSoFar();
    for (auto _ : state) {
        for (const auto& [id, barracks] : g.soldiers)
            SoldierSystem::update(sim, id, barracks);
        sim.state.tick += 1;
    }
    const bench::Allocations after = bench::allocationsSoFar();
    const auto ticks = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * soldiers); // items per second = soldier updates per second
    state.counters["allocsPerTick"] = static_cast<double>(after.count - before.count) / ticks;
    state.counters["workers"] = static_cast<double>(sim.state.workers.count());
}
BENCHMARK(soldierUpkeep)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

// The nearest own standing tile at radius 90 from a tile with no own land anywhere near.
void nearestOwnStandFarOut(benchmark::State& state) {
    auto sim = test::flatMeadowRealm(256, 256, {10, 10}, 5);
    for (std::size_t i = 0; i < sim->state.tileCount(); ++i)
        sim->state.owned[i] =
            sim->state.terrain.tile(static_cast<std::int64_t>(i)).hexDistance({10, 10}) <= 8;
    const Tile from{200, 200};
    for (auto _ : state)
        benchmark::DoNotOptimize(sim->nearestOwnStand(from, SoldierSystem::homeSearchRadius));
}
BENCHMARK(nearestOwnStandFarOut)->Unit(benchmark::kMicrosecond);

} // namespace
