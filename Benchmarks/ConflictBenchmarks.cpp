// Conflict: one skirmish bout of 100 against 100 soldiers with a stone wall with gaps between them, and
// one contact of the world with its rival while 20 raiders stand in the world's land among its
// settlers and workshops.
#include "AllocationCounter.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Conflict/Contact.hpp"
#include "OstrelCore/Systems/Conflict/Skirmish.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "Support/TwoRealmMatch.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace om;

constexpr std::int64_t width = 96;
constexpr std::int64_t height = 64;
// Hit points no bout of a benchmark run wears down.
constexpr std::int64_t toughness = 1'000'000'000;

// The world owns the columns west of 48 with its hall at (10,32); the rival the rest, hall at (86,32).
test::TwoRealmMatch match() { return test::twoRealmMatch(width, height, {10, 32}, {86, 32}); }

std::int64_t soldier(Simulation& sim, Profession kind, Tile at) {
    const std::int64_t id = sim.debugSpawnSoldier(kind, at, 0);
    sim.state.workers.find(id)->soldier->hp = toughness;
    return id;
}

Profession kindOf(std::int64_t k) {
    constexpr Profession kinds[] = {Profession::archer, Profession::swordsman, Profession::crossbowman,
                                    Profession::spearman, Profession::archer};
    return kinds[k % 5];
}

// One bout of 100 world soldiers (columns 38 to 47) against 100 rival soldiers (columns 49 to 58),
// with the rival's stone wall on column 48, open every fifth row.
void skirmishBout(benchmark::State& state) {
    test::TwoRealmMatch m = match();
    for (std::int64_t y = 12; y < 52; ++y)
        if (y % 5 != 0)
            Walls::setWall(*m.rival, m.rival->state.terrain.index({48, y}),
                           WallTile{WallKind::stone, true, false});
    for (std::int64_t k = 0; k < 100; ++k) {
        soldier(*m.world, kindOf(k), {38 + k % 10, 22 + k / 10 * 2});
        soldier(*m.rival, kindOf(k + 2), {49 + k % 10, 22 + k / 10 * 2});
    }
    const Frontier::Sides sims{m.world.get(), m.rival};
    std::vector<Frontier::Fighter> all;
    Frontier::gatherFighters(*m.world, 0, all);
    Frontier::gatherFighters(*m.rival, 1, all);
    const std::vector<Frontier::Fighter> gathered = all;
    FrontierState fs = *m.world->frontierState(0);
    std::int64_t tick = 1000;
    double hurt = 0; // fighters dealt damage, summed over the bouts
    for (auto _ : state) {
        all = gathered;
        Frontier::skirmish(sims, all, fs, tick);
        tick += 10;
        state.PauseTiming();
        for (const Frontier::Fighter& f : all)
            hurt += f.hurt > 0 ? 1 : 0;
        m.rival->state.wallDamage.reset(); // no wall breaks over the run
        state.ResumeTiming();
    }
    state.counters["fighters"] = static_cast<double>(all.size());
    state.counters["hurtPerBout"] = hurt / static_cast<double>(state.iterations());
}
BENCHMARK(skirmishBout)->Unit(benchmark::kMicrosecond);

// One contact while 20 rival soldiers stand in the world's land among 200 settlers and 30 workshops
// whose finished goods are all claimed, so every raider scans his whole block and takes nothing.
void contactWithRaiders(benchmark::State& state) {
    test::TwoRealmMatch m = match();
    Simulation& world = *m.world;
    for (std::int64_t k = 0; k < 30; ++k) {
        const std::int64_t shop = world.placeBuildingUnchecked(
            BuildingType::woodcutter, {20 + (k % 6) * 4, 10 + (k / 6) * 8}, true, Facing::south);
        for (int g = 0; g < 4; ++g) {
            const std::int64_t item =
                world.createItem(Good::plank, std::nullopt, ItemLocation::building(shop, ItemSlot::output));
            world.state.items.find(item)->claimedBy = 1;
            world.state.buildings.find(shop)->outputs.push_back(item);
        }
    }
    world.state.buildings.find(world.state.hall)->population = 400;
    for (std::int64_t k = 0; k < 200; ++k) {
        const std::int64_t w =
            *world.spawnWorker(Profession::carrier, WorkerJob::none(), world.state.hall, {}, "Idle");
        world.state.workers.find(w)->pos = Tile(18 + (k * 7) % 26, 6 + (k * 11) % 50).center();
    }
    for (std::int64_t k = 0; k < 20; ++k)
        soldier(*m.rival, kindOf(k), {21 + (k % 5) * 5, 11 + (k / 5) * 10});
    for (std::int64_t k = 0; k < 10; ++k)
        soldier(world, kindOf(k + 1), {40 + k % 2, 20 + k * 3});
    const bench::Allocations before = bench::allocationsSoFar();
    for (auto _ : state) {
        world.state.tick += 10;
        m.rival->state.tick = world.state.tick;
        Frontier::contact(world, 0);
    }
    const bench::Allocations after = bench::allocationsSoFar();
    state.counters["allocsPerContact"] =
        static_cast<double>(after.count - before.count) / static_cast<double>(state.iterations());
    state.counters["raiders"] = static_cast<double>(world.frontierState(0)->raidersInLand);
}
BENCHMARK(contactWithRaiders)->Unit(benchmark::kMicrosecond);

} // namespace
