// The application shell: start-up to the first frame on the main menu (aim: 2 s or less), the autosave of
// a huge match with five AI realms (the frame's share, the copy of the world's records on the main thread:
// aim 5 ms or less over the last autosave's slot; the worker's encoding and write apart), headless game
// frames at 1280 × 720 on standard, large and huge maps, and co-op turns per second of two shells over
// loopback at frame caps 30 and 60 (aim at 60: 80, speed 4 at full pace).
#include "../SixRealmMatch.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Shell/GameShell.hpp"
#include "OstrelGame/Shell/ShellSeeds.hpp"
#include "OstrelGame/UI/Kit/UIPaintList.hpp"
#include "OstrelPlatform/Net/TcpNetwork.hpp"
#include "OstrelPlatform/Render/WindowsRenderBackends.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

using namespace om;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path scratch(const std::string& name) { return bench::benchmarkFolder() / name; }

// One frame as the game loop makes it: advance, scene frame, the interface's draw list, render with the
// list composited over the scene.
void frame(GameShell& shell, RenderBackend& backend, UIPaintList& interface) {
    const float alpha = shell.advance(1.0 / 60.0);
    const RenderFrame& scene = shell.session().view().frame(1280, 720, alpha);
    HUDPainter::Result texts;
    shell.paintInterface(interface, 1280, 720, texts);
    benchmark::DoNotOptimize(backend.render(scene));
}

void BM_ShellStartupToFirstFrame(benchmark::State& state) {
    const auto backend = Direct3D12RenderBackend::hostClear(true);
    for (auto _ : state) {
        auto session = std::make_shared<GameSession>(std::shared_ptr<Simulation>(ShellSeeds::backdrop(7)));
        GameShell shell(session, ShellSettings{}, scratch("startup"), GameShell::Screen::mainMenu);
        UIPaintList interface;
        backend->setHostOverlay(&interface);
        session->view().attach(backend);
        frame(shell, *backend, interface);
        session->view().detach();
        backend->setHostOverlay(nullptr);
    }
}
BENCHMARK(BM_ShellStartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Arg 0: a slot prepared afresh each time; arg 1: over the last one, as the shell's autosave does (the
// match plays on 400 ticks between saves, so that records come and go).
void BM_ShellAutosaveHugeMatch(benchmark::State& state) {
    const bool kept = state.range(0) == 1;
    const std::shared_ptr<Simulation> match = bench::sixRealmMatch();
    match->run(200);
    const fs::path folder = scratch("autosave");
    // The slowest of the iterations, in wall-clock and processor milliseconds.
    double hitch = 0, hitchCpu = 0, write = 0, writeCpu = 0;
    const auto cpuMs = [](std::clock_t from, std::clock_t to) {
        return 1000.0 * static_cast<double>(to - from) / CLOCKS_PER_SEC;
    };
    SaveLibrary::PreparedSlot slot;
    if (kept) SaveLibrary::prepare(slot, *match, "Autosave", "autosave", folder, std::nullopt);
    for (auto _ : state) {
        state.PauseTiming();
        match->run(400);
        if (!kept) slot = {};
        state.ResumeTiming();
        const auto a = Clock::now();
        const std::clock_t ac = std::clock();
        SaveLibrary::prepare(slot, *match, "Autosave", "autosave", folder, std::nullopt);
        const auto b = Clock::now();
        const std::clock_t bc = std::clock();
        SaveLibrary::writePrepared(slot);
        const auto c = Clock::now();
        const std::clock_t cc = std::clock();
        hitch = std::max(hitch, std::chrono::duration<double, std::milli>(b - a).count());
        hitchCpu = std::max(hitchCpu, cpuMs(ac, bc));
        write = std::max(write, std::chrono::duration<double, std::milli>(c - b).count());
        writeCpu = std::max(writeCpu, cpuMs(bc, cc));
    }
    state.counters["hitch ms"] = hitch;
    state.counters["hitch cpu ms"] = hitchCpu;
    state.counters["worker write ms"] = write;
    state.counters["worker cpu ms"] = writeCpu;
    fs::remove_all(folder);
}
BENCHMARK(BM_ShellAutosaveHugeMatch)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_ShellHeadlessGameFrame(benchmark::State& state) {
    const auto size = static_cast<MapSize>(state.range(0));
    const auto backend = Direct3D12RenderBackend::hostClear(true);
    auto session = std::make_shared<GameSession>(Simulation::newGame(
        GameRules(11, size, {FactionSlot::human(), FactionSlot::ai(RivalDifficulty::steady)}), false));
    GameShell shell(session, ShellSettings{}, scratch("frames"), GameShell::Screen::playing);
    UIPaintList interface;
    backend->setHostOverlay(&interface);
    session->view().attach(backend);
    for (auto _ : state)
        frame(shell, *backend, interface);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    session->view().detach();
    backend->setHostOverlay(nullptr);
}
BENCHMARK(BM_ShellHeadlessGameFrame)
    ->Arg(128)
    ->Arg(192)
    ->Arg(256)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Two shells over loopback, each running frames at the cap on a thread of its own as two machines would
// (advance only, as the match's world work happens there), the match at speed 4; turns are the host
// world's ticks per second. The lockstep paces a turn every 0.05 s divided by the speed, so 80 a second
// at speed 4 is the most a match can reach: a figure a hair under 80 is that pace, measured.
void BM_ShellCoopTurns(benchmark::State& state) {
    const double cap = static_cast<double>(state.range(0));
    const fs::path folder = scratch("coop");
    const auto make = [&](const std::string& name) {
        auto session = std::make_shared<GameSession>(std::make_shared<Simulation>(3, 32, 32));
        return std::make_unique<GameShell>(session, ShellSettings{}, folder / name,
                                           GameShell::Screen::mainMenu);
    };
    double turns = 0;
    for (auto _ : state) {
        auto host = make("host");
        auto guest = make("guest");
        auto probe = TcpNetwork::shared().listen(0);
        const std::string port = std::to_string(probe->port());
        probe->close();
        const auto interval =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / cap));
        // One shell's frames at the cap until `until` holds or the time is up.
        const auto loop = [&](GameShell& shell, const std::function<bool()>& until, double seconds) {
            auto deadline = Clock::now();
            const auto end = Clock::now() + std::chrono::duration<double>(seconds);
            while (Clock::now() < end && !until()) {
                shell.advance(1 / cap);
                deadline += interval;
                if (Clock::now() < deadline)
                    shell.coop().idle(std::chrono::duration<double>(deadline - Clock::now()).count());
            }
        };
        std::atomic<bool> stop{false};
        const auto frames = [&](const std::function<bool()>& until, double seconds) {
            stop = false;
            std::thread other([&] {
                loop(
                    *guest, [&] { return stop.load(); }, seconds + 1);
            });
            loop(*host, until, seconds);
            stop = true;
            other.join();
        };
        host->perform(GameShell::Action::of(GameShell::Action::Case::newGame));
        host->choices().choose(GameShell::Choice::of(GameShell::Choice::Case::connection), 1);
        host->coop().setPort(port);
        host->perform(GameShell::Action::of(GameShell::Action::Case::found));
        guest->perform(GameShell::Action::of(GameShell::Action::Case::newGame));
        guest->choices().choose(GameShell::Choice::of(GameShell::Choice::Case::connection), 2);
        guest->coop().setPort(port);
        guest->perform(GameShell::Action::of(GameShell::Action::Case::found));
        frames([&] { return host->coop().joinedName().has_value(); }, 10);
        host->perform(GameShell::Action::of(GameShell::Action::Case::found));
        frames([&] { return host->session().world().state.tick > 0; }, 10);
        host->session().clock().setSpeed(4);
        frames([&] { return host->session().clock().speed() == 4; }, 5);
        const std::int64_t before = host->session().world().state.tick;
        const auto start = Clock::now();
        frames([] { return false; }, 3.0);
        turns = static_cast<double>(host->session().world().state.tick - before) /
                std::chrono::duration<double>(Clock::now() - start).count();
        host->perform(GameShell::Action::of(GameShell::Action::Case::mainMenu));
    }
    state.counters["turns/s"] = turns;
    fs::remove_all(folder);
}
BENCHMARK(BM_ShellCoopTurns)->Arg(30)->Arg(60)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
