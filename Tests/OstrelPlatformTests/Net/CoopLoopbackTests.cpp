// Co-op over real loopback sockets: a guest that does not introduce itself in time, the one-shot
// exchange, and whole matches against a guest in a process of its own (many turns with orders from both
// seats, a paused match, a diverging guest, a resumed match).
#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/OneShot.hpp"
#include "OstrelCore/Coop/HostJoin/Pending.hpp"
#include "OstrelCore/Coop/HostJoin/SharedMatch.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelPlatform/Net/TcpNetwork.hpp"
#include "Support/CoopFailures.hpp"
#include "Support/CoopMatch.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace om {
namespace {

using namespace HostJoin;

TcpNetwork& net() { return TcpNetwork::shared(); }

TEST(CoopLoopback, SilentGuestIsDroppedAndTheListenerOpensAgain) {
    Listener listener(net(), 0);
    std::shared_ptr<Pending> pending;
    std::thread host([&] { pending = Pending::accept(listener, 0.2); });
    auto silent = net().connect("127.0.0.1", listener.port());
    std::shared_ptr<Pending> guest;
    for (int attempt = 0; !guest && attempt < 100; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        try {
            guest = Pending::connect(net(), "127.0.0.1", listener.port(),
                                     "  Far\tAway   Guest With A Long Name ");
        } catch (const Failure&) {
        }
    }
    host.join();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->peerName(), "Far Away Guest With");
    silent->close();
}

TEST(CoopLoopback, AFirstMessageOtherThanJoinIsRefused) {
    Listener listener(net(), 0);
    std::string failure;
    std::thread host([&] { failure = test::failureText([&] { Pending::accept(listener); }); });
    Connection guest(net().connect("127.0.0.1", listener.port()));
    guest.send(LobbyMsg{});
    host.join();
    EXPECT_EQ(failure, R"(unexpected("expected join"))");
}

TEST(CoopLoopback, OneShotExchangeConfirmsASingleOrder) {
    const struct {
        std::string text;
        std::int64_t tick;
        std::int64_t hostTick;
        std::size_t ledger;
        std::string sent;
    } cases[] = {
        {R"({"undo":{}})", 0, 1, 1, R"({"undo":{}})"},
        {R"({"undo":{}})", 700, 600, 0, ""},
        {std::string(50, 'x'), 3, 4, 1, std::string(40, 'x')},
    };
    for (const auto& c : cases) {
        Listener listener(net(), 0);
        std::unique_ptr<Simulation> hostWorld;
        std::thread host([&] { hostWorld = HostJoin::host(test::coopRules(), listener); });
        const JoinResult joined = join(net(), "127.0.0.1", listener.port(), c.text, c.tick);
        host.join();
        ASSERT_TRUE(hostWorld);
        EXPECT_EQ(hostWorld->state.tick, c.hostTick);
        EXPECT_EQ(joined.applied.size(), c.ledger);
        if (c.ledger) EXPECT_EQ(joined.applied[0], (SeatOrder{1, c.tick, 0, c.sent}));
        EXPECT_EQ(joined.sim->state.tick, 0);
        EXPECT_EQ(joined.hello.rules, test::coopRules());
    }
    Listener listener(net(), 0);
    std::string hostFailure;
    std::thread host(
        [&] { hostFailure = test::failureText([&] { HostJoin::host(test::coopRules(), listener); }); });
    EXPECT_EQ(test::failureText([&] { join(net(), "127.0.0.1", listener.port(), " \t ", 0); }),
              R"(unexpected("blank order"))");
    host.join();
    EXPECT_EQ(hostFailure, "closed");

    GameRules solo = test::coopRules();
    solo.factions.resize(1);
    Listener unused(net(), 0);
    EXPECT_EQ(test::failureText([&] { HostJoin::host(solo, unused); }), "badSeats");
}

// ---- matches against a guest process ----

// Launches the guest process for a match hosted on `port`; `wait` joins it and reads its result.
// Not built yet: launching the guest program from the Windows test build (under Wine the launch does not
// return); the two-process matches run on Linux, the in-process loopback tests on both.
#define skipSecondProcessOnWindows()                                                                         \
    do {                                                                                                     \
        if constexpr (onWindows) GTEST_SKIP() << "the guest program is launched on Linux only";              \
    } while (false)
#ifdef _WIN32
constexpr bool onWindows = true;
#else
constexpr bool onWindows = false;
#endif

class GuestProcess {
  public:
    GuestProcess(std::uint16_t port, std::int64_t turns, const std::string& mode) {
        file_ = (std::filesystem::temp_directory_path() / ("ostrel-peer-" + std::to_string(port) + ".txt"))
                    .string();
        std::filesystem::remove(file_);
        command_ = "\"" + std::string(OM_COOP_PEER) + "\" " + std::to_string(port) + " " +
                   std::to_string(turns) + " " + mode + " \"" + file_ + "\"";
        thread_ = std::thread([this] { status_ = std::system(command_.c_str()); });
    }
    std::string wait() {
        thread_.join();
        std::ifstream in(file_);
        std::string line;
        std::getline(in, line);
        std::filesystem::remove(file_);
        return line.empty() ? "no result (status " + std::to_string(status_) + ")" : line;
    }

  private:
    std::string file_, command_;
    std::thread thread_;
    int status_ = 0;
};

// Plays `turns` turns as the host; `before(match, turn)` runs before each step. The failure text, or "".
std::string hostTurns(Lockstep& match, std::int64_t turns,
                      const std::function<void(Lockstep&, std::int64_t)>& before) {
    return test::failureText([&] {
        for (std::int64_t t = 0; t < turns; ++t) {
            before(match, t);
            match.step();
        }
    });
}

TEST(CoopLoopback, TwoProcessesPlayHundredsOfTurnsAlike) {
    skipSecondProcessOnWindows();
    Listener listener(net(), 0);
    GuestProcess guest(listener.port(), 400, "orders");
    const auto match = hostMatch(test::coopRules(), listener);
    const std::string failure = hostTurns(*match, 400, [](Lockstep& m, std::int64_t t) {
        if (t % 3 == 0) m.order(test::coopOrder(t));
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(guest.wait(), test::matchSummary(match->sim()));
    EXPECT_EQ(match->tick(), 400);
    EXPECT_GT(match->sim().state.seatOrders->size(), 200u);
}

TEST(CoopLoopback, APausedMatchKeepsTurningWithoutTicking) {
    skipSecondProcessOnWindows();
    Listener listener(net(), 0);
    GuestProcess guest(listener.port(), 60, "orders");
    const auto match = hostMatch(test::coopRules(), listener);
    const std::string failure = hostTurns(*match, 60, [](Lockstep& m, std::int64_t t) {
        if (t == 0) m.order(R"({"pace":{"_0":0}})");
    });
    EXPECT_EQ(failure, "");
    // The guest's own pace orders would restart the match; it gives them on turns 5, 25, 45, which set
    // pace 1 — so the tick moves only after the first of them.
    EXPECT_EQ(guest.wait(), test::matchSummary(match->sim()));
    EXPECT_EQ(match->sim().state.seatOrders->front().text, R"({"pace":{"_0":0}})");
}

TEST(CoopLoopback, AQuietPausedMatchStaysAtItsTick) {
    skipSecondProcessOnWindows();
    Listener listener(net(), 0);
    GuestProcess guest(listener.port(), 40, "quiet");
    const auto match = hostMatch(test::coopRules(), listener);
    const std::string failure = hostTurns(*match, 40, [](Lockstep& m, std::int64_t t) {
        if (t == 0) m.order(R"({"pace":{"_0":0}})");
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(match->tick(), 0);
    EXPECT_EQ(match->pace(), 0);
    EXPECT_EQ(guest.wait(), test::matchSummary(match->sim()));
}

TEST(CoopLoopback, ADivergingGuestEndsBothSidesAtThatTick) {
    skipSecondProcessOnWindows();
    Listener listener(net(), 0);
    GuestProcess guest(listener.port(), 60, "perturb");
    const auto match = hostMatch(test::coopRules(), listener);
    const std::string failure = hostTurns(*match, 60, [](Lockstep&, std::int64_t) {});
    EXPECT_EQ(failure, "desync(tick: 25)");
    EXPECT_EQ(guest.wait(), "failed desync(tick: 25)");
}

TEST(CoopLoopback, AResumedMatchArrivesWholeAndPlaysOn) {
    skipSecondProcessOnWindows();
    auto world = Simulation::newGame(test::coopRules(), false);
    world->state.sharedMatch = SharedMatch{test::coopRules(), 0, 1};
    for (int i = 0; i < 30; ++i)
        world->step();
    const std::string save = SaveGame::encode(*world, std::nullopt);

    Listener listener(net(), 0);
    GuestProcess guest(listener.port(), 50, "orders");
    const auto pending = Pending::accept(listener);
    EXPECT_EQ(pending->peerName(), "Guest");
    const auto match = pending->resume(save);
    EXPECT_EQ(match->tick(), 30);
    const std::string failure = hostTurns(*match, 50, [](Lockstep& m, std::int64_t t) {
        if (t % 2 == 0) m.order(R"({"undo":{}})");
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(guest.wait(), test::matchSummary(match->sim()));
}

} // namespace
} // namespace om
