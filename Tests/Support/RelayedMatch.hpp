// A co-op match between a host and a guest on two threads of this process, over a delaying relay on
// 127.0.0.1 (Support/DelayRelay.hpp), each side paced as the shell paces it. Both players give an undo
// order now and then; the run measures the ticks per second on both sides, when each order stood in both
// worlds' ledgers, and how the match ended. The host leaves at the end; the guest plays on to its last
// bundle.
#pragma once

#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/Pending.hpp"
#include "OstrelCore/Coop/HostJoin/TickClock.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelPlatform/Net/TcpNetwork.hpp"
#include "Support/CoopMatch.hpp"
#include "Support/DelayRelay.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace om::test {

struct RelayedSetup {
    double delay = 0;  // one way, seconds
    double jitter = 0; // one way, seconds either side of the delay
    std::int64_t pace = 1;
    double seconds = 4; // the whole run
    double warmUp = 1;  // not counted in the figures
    // Seconds between one player's orders: not a whole number of ticks, so that the orders fall at every
    // point of a turn.
    double orderEvery = 0.4137;
    bool streamed = true; // whether the guest offers streamed turns
};

struct RelayedRun {
    double hostTicksPerSecond = 0;
    double guestTicksPerSecond = 0;
    // Seconds from an order's giving until it stood in both ledgers, for the orders given after the warm-up
    // and early enough to arrive; orders of the host, then of the guest.
    std::vector<double> latency[2];
    std::size_t missing[2] = {0, 0}; // such orders that never stood in both ledgers
    std::optional<double> roundTrip[2];
    std::string failure[2];    // how each side's match ended
    bool ledgersAgree = false; // the guest's ledger is the host's, or the start of it
    bool streamed = false;
    std::int64_t tick[2] = {0, 0};
};

inline RelayedRun runRelayedMatch(const RelayedSetup& setup) {
    using namespace HostJoin;
    TcpNetwork& net = TcpNetwork::shared();
    Listener listener(net, 0);
    DelayRelay relay(net, listener.port(), setup.delay, setup.jitter);
    std::shared_ptr<Lockstep> sides[2];
    std::thread joiner([&] {
        try {
            sides[1] = joinMatch(net, "127.0.0.1", relay.port(), "Guest", setup.streamed);
        } catch (...) {
        }
    });
    sides[0] = hostMatch(coopRules(), listener);
    joiner.join();
    RelayedRun run;
    if (!sides[1]) return run;
    run.streamed = sides[0]->streamed();
    if (setup.pace != 1) sides[0]->order(R"({"pace":{"_0":)" + std::to_string(setup.pace) + "}}");

    const double start = monotonicNow();
    const double warm = start + setup.warmUp;
    const double end = start + setup.seconds;
    std::map<std::pair<std::int64_t, std::int64_t>, double> given[2]; // by (seat, seq)
    std::map<std::pair<std::int64_t, std::int64_t>, double> seen[2];
    std::int64_t warmTick[2] = {-1, -1};
    double warmAt[2] = {0, 0};
    double endAt[2] = {0, 0};
    std::atomic<bool> hostDone{false};

    const auto play = [&](int side) {
        Lockstep& m = *sides[side];
        std::size_t scanned = 0;
        // After each turn: when the new orders stood in this side's ledger, and the ticks played.
        const auto record = [&] {
            const double after = monotonicNow();
            if (const auto& ledger = m.sim().state.seatOrders) {
                for (; scanned < ledger->size(); ++scanned)
                    seen[side][{(*ledger)[scanned].seat, (*ledger)[scanned].seq}] = after;
            }
            if (warmTick[side] < 0 && after >= warm) {
                warmTick[side] = m.tick();
                warmAt[side] = after;
            }
            if (after <= end) {
                run.tick[side] = m.tick();
                endAt[side] = after;
            }
        };
        double target = monotonicNow();
        double nextOrder = target + setup.orderEvery * (side == 0 ? 0.5 : 1.0);
        // The player gives an order when it is due, also while the turn waits: clicks come at any point of
        // a turn. One due while a turn waits for its bundle is given as the turn ends.
        const auto giveDue = [&] {
            const double now = monotonicNow();
            if (now < nextOrder) return;
            if (const auto seq = m.order(R"({"undo":{}})")) given[side][{m.seat(), *seq}] = now;
            nextOrder += setup.orderEvery;
        };
        for (;;) {
            if (side == 0 && monotonicNow() >= end) break;
            giveDue();
            try {
                m.step();
                record();
                target = m.nextTurn(target, monotonicNow());
                for (giveDue(); monotonicNow() < target; giveDue())
                    m.waitForTurn(std::min(target, nextOrder));
            } catch (const Failure& f) {
                run.failure[side] = f.text();
                break;
            } catch (const std::exception& e) {
                run.failure[side] = e.what();
                break;
            }
            // A guest left behind by a host that stopped ends when its link does; bounded all the same.
            if (side == 1 && hostDone && monotonicNow() > end + 30) break;
        }
        if (side == 0) {
            hostDone = true;
            m.leave();
        }
    };
    std::thread guest([&] { play(1); });
    play(0);
    guest.join();

    for (int side = 0; side < 2; ++side) {
        const double rate =
            endAt[side] > warmAt[side] && warmTick[side] >= 0
                ? static_cast<double>(run.tick[side] - warmTick[side]) / (endAt[side] - warmAt[side])
                : 0;
        (side == 0 ? run.hostTicksPerSecond : run.guestTicksPerSecond) = rate;
        run.roundTrip[side] = sides[side]->roundTrip();
        for (const auto& [key, at] : given[side]) {
            if (at < warm || at > end - 4 * setup.delay - 1.0) continue;
            const auto h = seen[0].find(key);
            const auto g = seen[1].find(key);
            if (h == seen[0].end() || g == seen[1].end())
                ++run.missing[side];
            else
                run.latency[side].push_back(std::max(h->second, g->second) - at);
        }
    }
    const auto& hostLedger = sides[0]->sim().state.seatOrders;
    const auto& guestLedger = sides[1]->sim().state.seatOrders;
    const std::size_t guestCount = guestLedger ? guestLedger->size() : 0;
    const std::size_t hostCount = hostLedger ? hostLedger->size() : 0;
    run.ledgersAgree =
        guestCount <= hostCount &&
        (guestCount == 0 || std::equal(guestLedger->begin(), guestLedger->end(), hostLedger->begin()));
    relay.cut();
    return run;
}

} // namespace om::test
