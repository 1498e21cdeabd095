// The game session's own work: the build-suggestion refresh in its worst case (a wanted mine with no
// site on a huge map), the minimap repaint of a six-realm huge match, and a frame's advance and frame
// (into the kept frame, as the program does) outside the simulation step at speed 4, with its heap
// allocations.
#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Simulation/TickSystems.hpp"
#include "OstrelGame/Session/BuildRecommendations.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include "../AllocationCounter.hpp"
#include "../SixRealmMatch.hpp"

#include <benchmark/benchmark.h>

namespace om {
namespace {

// The six-realm huge match, stepped a little so that its settlers are out and about.
const std::shared_ptr<Simulation>& hugeMatch() {
    static const std::shared_ptr<Simulation> sim = [] {
        auto match = bench::sixRealmMatch();
        match->run(400);
        return match;
    }();
    return sim;
}

// A finished smelter and goldsmith with no ore or coal in the realm, and no rock or mountain in its land: the
// iron, gold and coal mines are wanted on every refresh and none has a site, so each scans the whole
// huge map (every chapter is open).
void BM_BuildSuggestionsWorstCase(benchmark::State& state) {
    auto sim = bench::sixRealmMatch();
    sim->state.chapter.reset();
    WorldState& s = sim->state;
    for (std::size_t i = 0; i < s.owned.size(); ++i)
        if (s.owned[i] && (s.terrain.biome[i] == Biome::mountain || s.terrain.biome[i] == Biome::rocky))
            s.terrain.biome[i] = Biome::meadow;
    const Tile hall = sim->hall()->tile;
    sim->placeBuildingUnchecked(BuildingType::smelter, Tile{hall.x + 4, hall.y + 3}, true, Facing::south);
    sim->placeBuildingUnchecked(BuildingType::goldsmith, Tile{hall.x - 4, hall.y + 3}, true, Facing::south);
    BuildRecommendations r;
    double now = 0;
    r.refresh(*sim, now);
    for (auto _ : state) {
        now += 1;
        r.refresh(*sim, now);
        benchmark::DoNotOptimize(r.suggestions);
    }
    state.counters["suggestions"] = static_cast<double>(r.suggestions.size());
    state.counters["mineSite"] = BuildRecommendations::hasSite(*sim, BuildingType::ironMine) ? 1 : 0;
}
BENCHMARK(BM_BuildSuggestionsWorstCase)->Unit(benchmark::kMillisecond);

void BM_MinimapRepaint256SixRealms(benchmark::State& state) {
    const Simulation& sim = *hugeMatch();
    std::vector<const Simulation*> others;
    for (const auto& r : sim.rivals)
        others.push_back(r.get());
    std::vector<std::uint32_t> pixels;
    SessionMinimap::paint(sim, others, pixels);
    const bench::Allocations before = bench::allocationsSoFar();
    for (auto _ : state) {
        SessionMinimap::paint(sim, others, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["allocs"] = static_cast<double>(bench::allocationsSoFar().count - before.count);
}
BENCHMARK(BM_MinimapRepaint256SixRealms)->Unit(benchmark::kMillisecond);

// Every system of the tick does nothing: the tick counter still moves, so the session's paced reports
// (suggestions, checks, waiting road and jams) come due as in play, but the time is the session's own.
const TickSystems& idleSystems() {
    static const TickSystems idle = [] {
        TickSystems t = TickSystems::standard();
        t.applyDueSeatOrders = t.validateRoutes = t.dispatch = t.assignWorkers = t.residency = t.workers =
            t.donkeys = t.finishFlagRemovals = t.lodges = t.fallingTrees = t.decayTraffic =
                t.exploreAroundWorkers = t.growPopulation = t.chronicle = t.eat = t.drinkAtHome =
                    t.checkPromise = t.wearPottery = t.collectTithe = t.needs = t.wolves = t.deer =
                        t.diplomacy = t.frontier = [](Simulation&) {};
        t.trade = [](std::span<Simulation* const>) {};
        t.growPlants = [](Simulation&, std::int64_t) {};
        t.serveKeep = [](Simulation&, std::int64_t) {};
        return t;
    }();
    return idle;
}

// Arg 0: every frame as it comes (the interface refresh on one frame in ten); arg 1: the refresh on every
// frame, the worst frame.
void BM_SessionAdvanceAndFrameAtSpeed4(benchmark::State& state) {
    const bool refreshEveryFrame = state.range(0) == 1;
    auto sim = bench::sixRealmMatch();
    sim->run(400);
    sim->systems = &idleSystems();
    GameSession session(sim);
    session.clock().setSpeed(4);
    session.ui().panels().logisticsView = true;
    session.tools().setTool(GameTool::build(BuildingType::sawmill));
    session.input().handle(MouseMoveEvent{{640, 400}, InputModifiers{}});
    RenderFrame frame;
    for (int i = 0; i < 120; ++i)
        session.view().frame(frame, 1280, 720, session.clock().advance(1.0 / 60.0));
    const std::uint64_t before = bench::allocationsSoFar().count;
    for (auto _ : state) {
        if (refreshEveryFrame) session.ui().reports().uiClock = 1;
        const float alpha = session.clock().advance(1.0 / 60.0);
        session.view().frame(frame, 1280, 720, alpha);
        benchmark::DoNotOptimize(frame.params);
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationsSoFar().count - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_SessionAdvanceAndFrameAtSpeed4)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace om
