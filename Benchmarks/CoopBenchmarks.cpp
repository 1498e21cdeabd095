// Co-op: the world fingerprint both machines compare after every tick, on a six-realm huge match in its
// middle game, and lockstep turns between two threads over loopback TCP, unpaced and at each pace.
#include "OstrelCore/Coop/HostJoin/Pending.hpp"
#include "OstrelCore/Coop/HostJoin/TickClock.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelPlatform/Net/TcpNetwork.hpp"
#include "Support/CoopMatch.hpp"
#include "Support/MidGameMatch.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace om {
namespace {

void coopFingerprintHugeSixRealms(benchmark::State& state) {
    static const std::shared_ptr<Simulation> world = test::midGameMatch(200);
    for (auto _ : state)
        benchmark::DoNotOptimize(world->fingerprint());
}
BENCHMARK(coopFingerprintHugeSixRealms)->Unit(benchmark::kMicrosecond);

// A host and a guest on two threads over 127.0.0.1; each iteration is one turn. With a pace the turn
// loop sleeps until each turn is due, as the shell's does; pace -1 runs turns back to back.
void coopLoopbackTurns(benchmark::State& state) {
    const std::int64_t pace = state.range(0);
    HostJoin::Listener listener(TcpNetwork::shared(), 0);
    std::shared_ptr<HostJoin::Lockstep> guest;
    std::thread joiner(
        [&] { guest = HostJoin::joinMatch(TcpNetwork::shared(), "127.0.0.1", listener.port(), "G"); });
    const auto host = HostJoin::hostMatch(test::coopRules(), listener);
    joiner.join();
    // The pace order takes effect with the first turn.
    if (pace >= 0) host->order(R"({"pace":{"_0":)" + std::to_string(pace) + "}}");
    std::atomic<bool> stop{false};
    std::thread guestLoop([&] {
        try {
            while (!stop)
                guest->step();
        } catch (...) {
        }
    });
    double target = HostJoin::monotonicNow();
    const double start = target;
    std::int64_t turns = 0;
    for (auto _ : state) {
        if (turns % 8 == 0) host->order(R"({"undo":{}})");
        host->step();
        ++turns;
        if (pace >= 0) {
            target = HostJoin::nextTurn(target, host->pace(), HostJoin::monotonicNow());
            std::this_thread::sleep_for(std::chrono::duration<double>(target - HostJoin::monotonicNow()));
        }
    }
    state.counters["turnsPerSecond"] = static_cast<double>(turns) / (HostJoin::monotonicNow() - start);
    state.counters["tick"] = static_cast<double>(host->tick());
    stop = true;
    host->close();
    guestLoop.join();
}
BENCHMARK(coopLoopbackTurns)->Arg(-1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(coopLoopbackTurns)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(80)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace om
