// The in-game interface: a whole HUD frame of a mid-game match painted on the CPU canvas (with its heap
// allocations per warm frame) at 1280 × 720, 1920 × 1080 and 2560 × 1440, plain and busy (the build
// menu open, or the side column with contentment, priorities, waiting roads and the hall's card), and on
// the recording canvas at 1280 × 720 and 2560 × 1440, the atlas rows the
// HUD's fonts take at units 1 to 4 (and whether a steady frame empties the atlas), and the first render of a
// model icon.
#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/UI/HUD/HUDPainter.hpp"
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"
#include "OstrelGame/UI/Kit/UIAtlas.hpp"
#include "OstrelGame/UI/Kit/UIScale.hpp"

#include "../../../AllocationCounter.hpp"
#include "Support/BoxScenes.hpp"
#include "Support/MidGameMatch.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace om;

const std::shared_ptr<Simulation>& midGame() {
    static const std::shared_ptr<Simulation> sim = test::midGameMatch(2400);
    return sim;
}

std::unique_ptr<GameSession> midGameSession() {
    auto session = std::make_unique<GameSession>(midGame());
    session->input().pointAt(Float2{640, 700});
    session->ui().toast().message = "Stockpile full at the Storehouse";
    return session;
}

// What a busy frame has open: 1 the build menu, 2 the side column's cards and the hall's card.
void openBusy(GameSession& session, std::int64_t busy) {
    if (busy == 1) session.ui().panels().showBuildPanel = true;
    if (busy == 2) {
        session.ui().panels().showMood = session.ui().panels().showPriorities =
            session.ui().panels().logisticsView = true;
        if (const Building* hall = session.realm().hall())
            session.tools().picks().select(EntityRef{EntityRef::Kind::building, hall->id});
    }
}

// Args: width, height and what is open (0 nothing, else as openBusy).
void BM_HUDPaintCPU(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const auto held = midGameSession();
    openBusy(*held, state.range(2));
    GameSession& session = *held;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h), 0xFF405060);
    HUDPainter::Result kept; // the texts' storage serves every frame, as the program's does
    for (int i = 0; i < 2; ++i) {
        Canvas canvas(px, w, h);
        HUDPainter::paint(session, canvas, kept);
    }
    const std::uint64_t before = bench::allocationsSoFar().count;
    const std::int64_t epoch = UIAtlas::epoch();
    const std::size_t sizes = UIFont::cachedSizes();
    for (auto _ : state) {
        Canvas canvas(px, w, h);
        HUDPainter::paint(session, canvas, kept);
        benchmark::DoNotOptimize(kept);
    }
    state.counters["atlasResets"] = static_cast<double>(UIAtlas::epoch() - epoch);
    state.counters["sizes"] = static_cast<double>(sizes);
    state.counters["rows"] = static_cast<double>(UIAtlas::height());
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationsSoFar().count - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_HUDPaintCPU)
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 0})
    ->Args({2560, 1440, 0})
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 1})
    ->Args({1280, 720, 2})
    ->Args({1920, 1080, 2})
    ->Unit(benchmark::kMillisecond);

void BM_HUDPaintRecording(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const auto held = midGameSession();
    GameSession& session = *held;
    std::size_t records = 0;
    for (auto _ : state) {
        Canvas canvas = Canvas::recording(w, h);
        benchmark::DoNotOptimize(HUDPainter::paint(session, canvas));
        records = canvas.list.count();
    }
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_HUDPaintRecording)->Args({1280, 720})->Args({2560, 1440})->Unit(benchmark::kMillisecond);

// Atlas rows after a HUD frame at a unit of 1 to 4 (a 720-pixel-high canvas at content scale u), and
// whether two further frames empty the atlas again.
void BM_HUDAtlasRowsAtUnit(benchmark::State& state) {
    const double unit = static_cast<double>(state.range(0));
    const auto held = midGameSession();
    GameSession& session = *held;
    int rows = 0;
    std::int64_t steadyResets = 0;
    for (auto _ : state) {
        PortableHUD::setContentScale(unit);
        UIAtlas::reset();
        Canvas first = Canvas::recording(static_cast<int>(1280 * unit), static_cast<int>(720 * unit));
        HUDPainter::paint(session, first);
        rows = UIAtlas::height();
        const auto epoch = UIAtlas::epoch();
        for (int i = 0; i < 2; ++i) {
            Canvas next = Canvas::recording(static_cast<int>(1280 * unit), static_cast<int>(720 * unit));
            HUDPainter::paint(session, next);
        }
        steadyResets = UIAtlas::epoch() - epoch;
    }
    PortableHUD::setContentScale(1);
    state.counters["rows"] = rows;
    state.counters["steadyResets"] = static_cast<double>(steadyResets);
}
BENCHMARK(BM_HUDAtlasRowsAtUnit)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ModelIconFirstRender(benchmark::State& state) {
    const int px = static_cast<int>(state.range(0));
    const UIIcons::Model box{test::boxMesh(), {}};
    for (auto _ : state)
        benchmark::DoNotOptimize(UIIcons::render(box, "box", true, px));
}
BENCHMARK(BM_ModelIconFirstRender)->Arg(30)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);

} // namespace
