// The HUD panels on a huge map with five AI realms and about 2,000 buildings of the player's: a frame
// with the build menu on all buildings, a frame with the side column's cards open (a storehouse's
// inspector with its accepted goods, contentment, priorities, waiting road, trade) and the left column
// (chronicle, frontier, developer card), a frame with all of those and the large map at once, each on
// the CPU canvas and recorded at 1920 × 1080; and the build menu's overview against the number of
// buildings, to show its growth is linear; and the heap allocations of a steady frame of each (not timed).
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/UI/HUD/HUDPainter.hpp"

#include "../../../AllocationCounter.hpp"
#include "../../../SixRealmMatch.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace om;

// Adds finished buildings of every player-buildable type in turn, on tiles in rows around the map (the
// panels read records, not the ground), until the realm holds `count`.
void fill(Simulation& sim, std::int64_t count) {
    const std::vector<BuildingType>& types = BuildingCatalog::buildable();
    const std::int64_t width = sim.state.terrain.width;
    for (std::int64_t i = static_cast<std::int64_t>(sim.state.buildings.count()); i < count; ++i) {
        const BuildingType type = types[static_cast<std::size_t>(i) % types.size()];
        sim.state.buildings.insert([&](std::int64_t id) {
            Building b;
            b.id = id;
            b.type = type;
            b.tile = Tile{(i * 3) % width, (i * 3) / width * 2 % sim.state.terrain.height};
            return b;
        });
    }
}

const std::shared_ptr<Simulation>& hugeMatch() {
    static const std::shared_ptr<Simulation> sim = [] {
        std::shared_ptr<Simulation> match = bench::sixRealmMatch();
        fill(*match, 2000);
        return match;
    }();
    return sim;
}

std::int64_t storehouse(const Simulation& sim) {
    for (const std::int64_t id : sim.state.buildings.liveIds())
        if (sim.state.buildings.find(id)->type == BuildingType::storehouse) return id;
    return 0;
}

enum class OpenPanels { buildMenu, columns, everything };

std::unique_ptr<GameSession> session(OpenPanels open) {
    auto s = std::make_unique<GameSession>(hugeMatch());
    s->input().pointAt(Float2{960, 540});
    if (open != OpenPanels::columns) {
        s->ui().panels().showBuildPanel = true;
        s->ui().cards().buildTab = InterfaceState::BuildTab::allTypes();
        if (open == OpenPanels::buildMenu) return s;
        s->ui().panels().largeMap = true;
    }
    s->tools().picks().select(EntityRef::building(storehouse(s->realm())));
    s->ui().cards().openSections.insert(CardSection::acceptedGoods);
    s->ui().panels().showMood = s->ui().panels().showPriorities = s->ui().panels().logisticsView =
        s->ui().panels().showTrade = true;
    s->ui().panels().showChronicle = s->ui().panels().showFrontier = s->ui().panels().devOverlay = true;
    // The waiting road at its longest: three goods stuck at the hall's flag.
    const std::int64_t flag = s->realm().hall() ? s->realm().hall()->flagNode : 0;
    for (std::int64_t item = 1; item <= 3; ++item)
        s->ui().reports().waitingRoad.push_back(
            {flag, item, Good::log, 300 * item, {}, "No carrier on the road ahead"});
    return s;
}

void paintFrames(benchmark::State& state, OpenPanels open, bool cpu) {
    constexpr int w = 1920, h = 1080;
    const auto held = session(open);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h), 0xFF405060);
    std::size_t lines = 0;
    for (auto _ : state) {
        Canvas canvas = cpu ? Canvas(px, w, h) : Canvas::recording(w, h);
        const HUDPainter::Result r = HUDPainter::paint(*held, canvas);
        lines = r.lines.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_PanelsBuildMenuCPU(benchmark::State& state) { paintFrames(state, OpenPanels::buildMenu, true); }
void BM_PanelsBuildMenuRecording(benchmark::State& state) {
    paintFrames(state, OpenPanels::buildMenu, false);
}
void BM_PanelsColumnsCPU(benchmark::State& state) { paintFrames(state, OpenPanels::columns, true); }
void BM_PanelsColumnsRecording(benchmark::State& state) { paintFrames(state, OpenPanels::columns, false); }
void BM_PanelsEverythingCPU(benchmark::State& state) { paintFrames(state, OpenPanels::everything, true); }
void BM_PanelsEverythingRecording(benchmark::State& state) {
    paintFrames(state, OpenPanels::everything, false);
}
BENCHMARK(BM_PanelsBuildMenuCPU)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PanelsBuildMenuRecording)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PanelsColumnsCPU)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PanelsColumnsRecording)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PanelsEverythingCPU)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PanelsEverythingRecording)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Heap allocations per steady frame (the third and later of an unchanged match) with the heaviest panels
// open, on the CPU canvas at 1920 × 1080: 0 the build menu, 1 both columns with a storehouse selected,
// 2 everything with the large map. Counted, not timed: one iteration of 20 frames.
void BM_PanelsSteadyFrameAllocations(benchmark::State& state) {
    constexpr int w = 1920, h = 1080, frames = 20;
    const auto open = static_cast<OpenPanels>(state.range(0));
    const auto held = session(open);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h), 0xFF405060);
    HUDPainter::Result kept; // the texts' storage serves every frame, as the program's does
    const auto frame = [&] {
        Canvas canvas(px, w, h);
        HUDPainter::paint(*held, canvas, kept);
        benchmark::DoNotOptimize(kept);
    };
    frame();
    frame();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationsSoFar().count;
        for (int i = 0; i < frames; ++i)
            frame();
        allocations = bench::allocationsSoFar().count - before;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_PanelsSteadyFrameAllocations)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// The settlement overview tab, recorded, against the realm's building count.
void BM_PanelsOverviewByBuildings(benchmark::State& state) {
    std::shared_ptr<Simulation> sim = bench::sixRealmMatch();
    fill(*sim, state.range(0));
    GameSession s(sim);
    s.ui().panels().showBuildPanel = true;
    s.ui().cards().buildTab = InterfaceState::BuildTab::overviewTab();
    for (auto _ : state) {
        Canvas canvas = Canvas::recording(1920, 1080);
        benchmark::DoNotOptimize(HUDPainter::paint(s, canvas));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PanelsOverviewByBuildings)
    ->RangeMultiplier(2)
    ->Range(250, 2000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Complexity(benchmark::oN);

} // namespace
