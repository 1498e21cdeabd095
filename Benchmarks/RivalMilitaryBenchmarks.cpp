// The rival's military step at its heaviest: two realms splitting a huge map (256 × 256), the AI
// knowing the whole of the enemy's half (16 384 known tiles, no structures) with a raid due. Times one
// whole military step (the raid-spot search over a stand field, then the party's order), and the spot
// search alone, over the field and, for comparison, with a nearest-stand search per candidate.
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/TwoRealmMatch.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace om;

constexpr std::int64_t militarySide = 256;

// The AI's hall in the east half; day 4 of a war, eight fit soldiers at home.
test::TwoRealmMatch knownEnemy() {
    test::TwoRealmMatch m = test::twoRealmMatch(militarySide, militarySide, {64, 128}, {192, 128});
    Simulation& ai = *m.rival;
    auto& foreign = ai.state.foreign.emplace(ai.state.tileCount(), 0);
    for (std::size_t i = 0; i < foreign.size(); ++i)
        foreign[i] = static_cast<std::int64_t>(i) % militarySide < militarySide / 2 ? 1 : 0;
    m.world->state.tick = 3 * 14400 + 100;
    ai.state.tick = m.world->state.tick;
    for (std::int64_t i = 0; i < 8; ++i)
        ai.debugSpawnSoldier(Profession::swordsman, {150, 120 + i}, 0);
    return m;
}

// Arg 0: a raid is due (the spot search and the party's march orders); arg 1: the raid cooldown still
// runs (the usual pass). The soldiers are put back between passes (untimed), so every pass is alike.
void rivalMilitaryStep(benchmark::State& state) {
    test::TwoRealmMatch m = knownEnemy();
    Simulation& ai = *m.rival;
    std::vector<Worker> soldiers;
    for (const std::int64_t id : ai.soldierIDs())
        soldiers.push_back(*ai.state.workers.find(id));
    RivalHand hand(ai, *m.world);
    std::int64_t sent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const Worker& w : soldiers)
            *ai.state.workers.find(w.id) = w;
        RivalBrainState memory(RivalDifficulty::steady);
        if (state.range(0) == 1) memory.lastRaidTick = ai.state.tick - 100;
        state.ResumeTiming();
        RivalBrain::military(hand, memory);
        sent = static_cast<std::int64_t>(memory.party.size());
    }
    state.counters["partySent"] = static_cast<double>(sent);
}
BENCHMARK(rivalMilitaryStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 0: over one stand field; arg 1: a nearest-stand search per candidate.
void rivalRaidSpot(benchmark::State& state) {
    test::TwoRealmMatch m = knownEnemy();
    const RivalHand hand(*m.rival, *m.world);
    const std::vector<Tile> land = hand.knownEnemyLand();
    const double reach = hand.sortieReach() - 2.0;
    for (auto _ : state) {
        const auto spot = state.range(0) == 0 ? RivalBrain::raidSpot(hand, land, reach)
                                              : RivalBrain::raidSpotRingByRing(hand, land, reach);
        benchmark::DoNotOptimize(spot);
    }
    state.counters["candidates"] = static_cast<double>(land.size());
}
BENCHMARK(rivalRaidSpot)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(rivalRaidSpot)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
