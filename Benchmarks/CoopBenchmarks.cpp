// Co-op: the world fingerprint both machines compare after every tick, on a six-realm huge match in its
// middle game, and lockstep turns between two threads over loopback TCP, unpaced and at each pace.
#include "OstrelCore/Coop/HostJoin/Pending.hpp"
#include "OstrelCore/Coop/HostJoin/TickClock.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelPlatform/Net/TcpNetwork.hpp"
#include "Support/CoopMatch.hpp"
#include "Support/MidGameMatch.hpp"
#include "Support/RelayedMatch.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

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
            target = host->nextTurn(target, HostJoin::monotonicNow());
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

// A match over a relay that delays each direction by (delay ± jitter) ms, at a pace, for 6 s of which the
// first is not counted; the last argument 0 makes the guest play one-tick turns (as a guest that does not
// offer streamed turns). Counters: ticks per second on both sides, the seconds an order takes until it
// stands in both worlds' ledgers (median and worst, the host's and the guest's orders), the round trip
// each side measured, and orders that never arrived.
void coopRelayedMatch(benchmark::State& state) {
    test::RelayedSetup setup;
    setup.delay = static_cast<double>(state.range(0)) / 1000.0;
    setup.jitter = static_cast<double>(state.range(1)) / 1000.0;
    setup.pace = state.range(2);
    setup.streamed = state.range(3) != 0;
    setup.seconds = 6;
    // About ten orders a second from each player, falling at every point of a turn.
    setup.orderEvery = 0.1037;
    test::RelayedRun run;
    for (auto _ : state)
        run = test::runRelayedMatch(setup);
    const auto quantile = [](std::vector<double> v, double q) {
        if (v.empty()) return -1.0;
        std::sort(v.begin(), v.end());
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
    };
    state.counters["hostTicksPerSecond"] = run.hostTicksPerSecond;
    state.counters["guestTicksPerSecond"] = run.guestTicksPerSecond;
    for (int side = 0; side < 2; ++side) {
        const std::string who = side == 0 ? "host" : "guest";
        state.counters[who + "OrderMedianS"] = quantile(run.latency[side], 0.5);
        state.counters[who + "OrderWorstS"] = quantile(run.latency[side], 1.0);
        state.counters[who + "OrdersMissing"] = static_cast<double>(run.missing[side]);
        state.counters[who + "RoundTripS"] = run.roundTrip[side].value_or(-1);
    }
    state.counters["ledgersAgree"] = run.ledgersAgree ? 1 : 0;
    if (run.failure[0] != "" || run.failure[1] != "closed")
        state.SkipWithError(
            ("the match ended: host " + run.failure[0] + ", guest " + run.failure[1]).c_str());
}
BENCHMARK(coopRelayedMatch)
    ->Args({0, 0, 1, 1})
    ->Args({150, 50, 1, 1})
    ->Args({150, 50, 4, 1})
    ->Args({400, 150, 1, 1})
    ->Args({150, 50, 1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
} // namespace om
