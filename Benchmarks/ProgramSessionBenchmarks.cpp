// The program's own frame path through a scripted session: the game loop with the shell, the session, the
// scene, the HUD and the CPU renderer at the program's raster threads (the processors the process may run
// on, at most 8: run it pinned to as many cores as it may use), no window, on the huge six-realm match at
// speed 4. Every few seconds the script opens the build list, places a woodcutter by a click, draws its road
// to the hall, opens the hall's card and a few panels, then demolishes road, building and flag again; the
// autosave runs every game minute. Reported: frame time (p50/p99/max) per stage and in total, the process's
// processor time per frame, heap allocations per frame and resident memory before the first frame, at the
// start (after the first script period, the warm-up left out of every other figure) and at the end. The
// match is set up before the first frame and its autosave slot filled with it, so both early figures hold
// the slot. Args: detail (0 simple, 1 full) and the frame count; the short case is for development.
#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Session/AutoplayScript.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Shell/GameShell.hpp"
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"
#include "OstrelPlatform/Render/WindowsRenderBackends.hpp"
#include "OstrelWin/GameLoop.hpp"

#include "AllocationCounter.hpp"
#include "SixRealmMatch.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

using namespace om;

// Resident memory of the process in megabytes (0 where /proc cannot tell).
double residentMB() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * 4096.0 / 1e6;
}

std::vector<InputEvent> click(Float2 p) {
    return {MouseMoveEvent{p, InputModifiers{}}, MouseDownEvent{MouseButton::left, p, InputModifiers{}},
            MouseUpEvent{MouseButton::left, p, InputModifiers{}}};
}

std::vector<InputEvent> press(char c) {
    const GameKey key = GameKey::character(static_cast<char32_t>(c));
    return {KeyDownEvent{key, InputModifiers{}}, KeyUpEvent{key}};
}

// The headless host with the script's input, and the allocations and processor time of every frame (from
// one call of pumpEvents to the next).
class ScriptedHost final : public FrameHost {
  public:
    static constexpr std::int64_t period = 300;

    ScriptedHost(GameShell& shell, std::int64_t frames) : shell_(shell) {
        allocations.reserve(static_cast<std::size_t>(frames) + 1);
        advanceAllocations.reserve(static_cast<std::size_t>(frames) + 1);
        drawAllocations.reserve(static_cast<std::size_t>(frames) + 1);
        cpu.reserve(static_cast<std::size_t>(frames) + 1);
    }

    const std::string& name() const override { return name_; }
    void* windowHandle() const override { return nullptr; }
    // Asked between the advance and the frame's build: the allocations before it are the input's and the
    // advance's, those up to the show the scene's, the interface's and the renderer's.
    DrawableSize drawableSize() const override {
        atAdvanced_ = bench::allocationsSoFar().count;
        return {1280, 720};
    }
    bool pumpEvents() override {
        const std::uint64_t count = bench::allocationsSoFar().count;
        const std::clock_t now = std::clock();
        if (frame_ > 0) {
            allocations.push_back(static_cast<double>(count - lastCount_));
            advanceAllocations.push_back(static_cast<double>(atAdvanced_ - lastCount_));
            drawAllocations.push_back(static_cast<double>(atShown_ - atAdvanced_));
            cpu.push_back(static_cast<double>(now - lastClock_) / CLOCKS_PER_SEC);
        }
        lastCount_ = count;
        lastClock_ = now;
        if (frame_ == period) warmMB = residentMB();
        ++frame_;
        return true;
    }
    bool show(RenderBackend&) override {
        atShown_ = bench::allocationsSoFar().count;
        return false;
    }
    std::vector<InputEvent> drainInput() override { return script(frame_ % period); }

    std::vector<double> allocations;
    std::vector<double> advanceAllocations; // input and advance
    std::vector<double> drawAllocations;    // scene, interface and render
    std::vector<double> cpu;
    std::int64_t placed = 0;
    double warmMB = 0;

  private:
    std::vector<InputEvent> script(std::int64_t moment) {
        GameSession& session = shell_.session();
        const Simulation& sim = session.realm();
        const Building* hall = sim.hall();
        if (!hall) return {};
        const auto at = [&](Tile t, float lift) -> std::vector<InputEvent> {
            const std::optional<Float2> p = session.view().screenPoint(t, lift);
            return p ? click(*p) : std::vector<InputEvent>{};
        };
        switch (moment) {
        case 0:
            return press('b');
        case 20:
            return press('1');
        case 40: {
            const auto found = AutoplayScript::findSite(session);
            if (!found) return {};
            site_ = found->first;
            flag_ = found->first + step(Facing::south);
            path_ =
                session.tools().drawing().planRoad(*flag_, hall->flagTile()).value_or(std::vector<Tile>{});
            ++placed;
            return click(found->second);
        }
        case 60:
            return press('r');
        case 62:
            return flag_ ? at(*flag_, 0) : std::vector<InputEvent>{};
        case 64:
            return at(hall->flagTile(), 0);
        case 100:
            return press('v');
        case 102:
            return at(hall->tile, 0.6f);
        case 130:
        case 150:
            return press('p');
        case 160:
        case 180:
            return press('j');
        case 190:
        case 200:
            return press('m');
        case 205:
        case 215:
            return press('y');
        case 240:
            return press('x');
        case 242:
            return path_.size() > 2 ? at(path_[path_.size() / 2], 0) : std::vector<InputEvent>{};
        case 244:
            return site_ ? at(*site_, 0.6f) : std::vector<InputEvent>{};
        case 246:
            return flag_ ? at(*flag_, 0) : std::vector<InputEvent>{};
        case 250:
            return press('v');
        default:
            return {};
        }
    }

    GameShell& shell_;
    std::string name_ = "headless";
    std::int64_t frame_ = 0;
    std::uint64_t lastCount_ = 0;
    mutable std::uint64_t atAdvanced_ = 0;
    std::uint64_t atShown_ = 0;
    std::clock_t lastClock_ = 0;
    std::optional<Tile> site_;
    std::optional<Tile> flag_;
    std::vector<Tile> path_;
};

// Percentiles of a stage's per-frame figures, the first script period (the first frame's uploads and icon
// renders, the warm-up of every kept list) left out.
void report(benchmark::State& state, const std::string& stage, std::vector<double> values, double scale) {
    if (values.size() <= ScriptedHost::period) return;
    values.erase(values.begin(), values.begin() + ScriptedHost::period);
    std::sort(values.begin(), values.end());
    const auto at = [&](double p) {
        const auto rank = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
        return values[std::min(rank, values.size() - 1)] * scale;
    };
    state.counters[stage + " p50"] = at(0.5);
    state.counters[stage + " p99"] = at(0.99);
    state.counters[stage + " max"] = values.back() * scale;
}

void BM_ProgramScriptedSession(benchmark::State& state) {
    const auto detail = static_cast<RealmDetail>(state.range(0));
    const std::int64_t frames = state.range(1);
    const std::filesystem::path folder = bench::benchmarkFolder() / "session";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        auto match = bench::sixRealmMatch();
        match->run(400);
        const auto backend = VulkanRenderBackend::hostClear(true);
        backend->host().raster().setThreads(0);
        auto session = std::make_shared<GameSession>(match);
        ShellSettings settings;
        settings.autosaveMinutes = 1;
        GameShell shell(session, settings, folder, GameShell::Screen::playing);
        std::int64_t autosaves = 0;
        shell.setLog([&](const std::string& line) { autosaves += line == "shell: autosaved" ? 1 : 0; });
        UIIcons::useModelLibrary();
        session->view().scene().settings().detail = detail;
        session->view().attach(backend);
        session->clock().setSpeed(4);
        Options options;
        options.frames = frames;
        options.quiet = true;
        ScriptedHost host(shell, frames);
        GameLoop loop(host, *backend, shell, options, nullptr);
        const double startMB = residentMB();
        const std::uint64_t heapBefore = bench::liveBytes();
        state.ResumeTiming();
        const GameLoop::Summary summary = loop.run();
        state.PauseTiming();
        const double endMB = residentMB();
        const std::uint64_t heapAfter = bench::liveBytes();
        shell.coop().shutDown(5.0);
        session->view().detach();

        std::vector<double> total(summary.pacing.sim.size());
        for (std::size_t i = 0; i < total.size(); ++i)
            total[i] = summary.pacing.sim[i] + summary.pacing.scene[i] + summary.pacing.hud[i] +
                       summary.pacing.render[i];
        report(state, "sim", summary.pacing.sim, 1000);
        report(state, "scene", summary.pacing.scene, 1000);
        report(state, "hud", summary.pacing.hud, 1000);
        report(state, "render", summary.pacing.render, 1000);
        report(state, "total", total, 1000);
        report(state, "interval", summary.pacing.intervals, 1000);
        report(state, "cpu", host.cpu, 1000);
        report(state, "allocs", host.allocations, 1);
        report(state, "allocs advance", host.advanceAllocations, 1);
        report(state, "allocs draw", host.drawAllocations, 1);
        double allocations = 0;
        for (std::size_t i = ScriptedHost::period; i < host.allocations.size(); ++i)
            allocations += host.allocations[i];
        state.counters["allocs/frame"] =
            allocations /
            static_cast<double>(std::max<std::size_t>(1, host.allocations.size() - ScriptedHost::period));
        state.counters["first frame ms"] = total.empty() ? 0 : total.front() * 1000;
        state.counters["frames"] = static_cast<double>(summary.frames);
        state.counters["placed"] = static_cast<double>(host.placed);
        state.counters["built"] = static_cast<double>(session->tools().counters().buildingsPlaced);
        state.counters["roads"] = static_cast<double>(session->tools().counters().roadsBuilt);
        state.counters["demolished"] = static_cast<double>(session->tools().counters().demolished);
        state.counters["autosaves"] = static_cast<double>(autosaves);
        state.counters["raster threads"] = backend->host().raster().threads();
        state.counters["rss before MB"] = startMB;
        state.counters["rss start MB"] = host.warmMB;
        state.counters["rss end MB"] = endMB;
        state.counters["heap start MB"] = static_cast<double>(heapBefore) / 1e6;
        state.counters["heap end MB"] = static_cast<double>(heapAfter) / 1e6;
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgramScriptedSession)
    ->Args({0, 10000})
    ->Args({1, 10000})
    ->Args({0, 4000})
    ->Args({1, 4000})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
