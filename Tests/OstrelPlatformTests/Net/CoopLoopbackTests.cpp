// Co-op over real loopback sockets: a guest that does not introduce itself in time, the one-shot
// exchange, and whole matches against a guest in a process of its own (many turns with orders from both
// seats, a paused match, a diverging guest, a resumed match).
#include "OstrelCore/Coop/HostJoin/Connection.hpp"
#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/OneShot.hpp"
#include "OstrelCore/Coop/HostJoin/Pending.hpp"
#include "OstrelCore/Coop/HostJoin/SharedMatch.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelPlatform/Net/TcpNetwork.hpp"
#include "OstrelPlatformTests/Net/CoopPeerPath.hpp"
#include "Support/ChildProcess.hpp"
#include "Support/CoopFailures.hpp"
#include "Support/CoopMatch.hpp"
#include "Support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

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

TEST(CoopLoopback, StrayCallersAreDroppedAndTheLobbyWaitsOn) {
    Listener listener(net(), 0);
    std::shared_ptr<Pending> pending;
    std::string failure;
    std::thread host([&] { failure = test::failureText([&] { pending = Pending::accept(listener, 5); }); });
    // A frame with a bogus length, a message other than an introduction, and garbage text: each caller is
    // dropped and the listener opens again for the next.
    const std::vector<std::vector<std::uint8_t>> strays = {
        {0xFF, 0xFF, 0xFF, 0xF0, 'x'},
        frame(LobbyMsg{}),
        {0, 0, 0, 3, 'a', 'b', 'c'},
    };
    const auto connectWhenOpen = [&] {
        for (int attempt = 0; attempt < 200; ++attempt) {
            try {
                return net().connect("127.0.0.1", listener.port());
            } catch (const Failure&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return std::shared_ptr<StreamSocket>();
    };
    for (const auto& bytes : strays) {
        const auto stray = connectWhenOpen();
        ASSERT_TRUE(stray);
        stray->send(bytes.data(), bytes.size());
        // The host hangs up on it.
        std::uint8_t byte = 0;
        EXPECT_EQ(stray->receive(&byte, 1).count, 0);
        stray->close();
    }
    std::shared_ptr<Pending> guest;
    for (int attempt = 0; !guest && attempt < 200; ++attempt) {
        try {
            guest = Pending::connect(net(), "127.0.0.1", listener.port(), "Late");
        } catch (const Failure&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    host.join();
    EXPECT_EQ(failure, "");
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->peerName(), "Late");
}

TEST(CoopLoopback, AHostInAMatchTellsLateGuestsSo) {
    auto listener = std::make_shared<Listener>(net(), 0);
    std::thread away([listener] { turnAway(*listener); });
    for (int guest = 0; guest < 2; ++guest) {
        std::string failure;
        for (int attempt = 0; attempt < 200 && (failure.empty() || failure.starts_with("socket"));
             ++attempt) {
            failure = test::failureText(
                [&] { Pending::connect(net(), "127.0.0.1", listener->port(), "Late")->next(); });
            if (failure.starts_with("socket")) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(failure, "hostBusy");
    }
    listener->close();
    away.join();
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
        if (c.ledger) {
            EXPECT_EQ(joined.applied[0], (SeatOrder{1, c.tick, 0, c.sent}));
        }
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

    // A guest of its own making may send any text: the host takes a seat-1 order as it stands, uncut
    // and uncleaned, and steps until it is in the ledger; an order for another seat leaves the world be.
    const struct {
        SeatOrder order;
        std::int64_t hostTick;
    } raw[] = {
        {SeatOrder{1, 2, 0, "  " + std::string(60, 'y') + "\t\x01 "}, 3},
        {SeatOrder{0, 2, 0, R"({"undo":{}})"}, 0},
        {SeatOrder{2, 2, 0, R"({"undo":{}})"}, 0},
    };
    for (const auto& c : raw) {
        Listener rawListener(net(), 0);
        std::unique_ptr<Simulation> hostWorld;
        std::thread rawHost([&] { hostWorld = HostJoin::host(test::coopRules(), rawListener); });
        Connection guest(net().connect("127.0.0.1", rawListener.port()));
        EXPECT_TRUE(std::holds_alternative<HelloMsg>(guest.receive()));
        guest.send(SeatOrderMsg{c.order});
        const auto applied = std::get<AppliedMsg>(guest.receive());
        rawHost.join();
        guest.close();
        ASSERT_TRUE(hostWorld);
        EXPECT_EQ(hostWorld->state.tick, c.hostTick) << c.order.text;
        EXPECT_EQ(applied.orders, c.hostTick ? std::vector<SeatOrder>{c.order} : std::vector<SeatOrder>{});
    }

    GameRules solo = test::coopRules();
    solo.factions.resize(1);
    Listener unused(net(), 0);
    EXPECT_EQ(test::failureText([&] { HostJoin::host(solo, unused); }), "badSeats");
}

// ---- matches against a guest process ----

// The guest process of a match hosted on `listener`, started at once; `wait` waits for it and reads its
// result. When the guest ends, or is stopped after its time limit, the listener is closed, so a host still
// waiting for it fails instead of waiting for ever.
class GuestProcess {
  public:
    GuestProcess(Listener& listener, std::int64_t turns, const std::string& mode) {
        const std::vector<std::string> arguments{std::to_string(listener.port()), std::to_string(turns), mode,
                                                 file_};
        thread_ = std::thread([this, &listener, arguments] {
            status_ = test::runChild(test::coopPeerPath(), arguments, std::chrono::minutes(5));
            listener.close();
        });
    }
    GuestProcess(const GuestProcess&) = delete;
    GuestProcess& operator=(const GuestProcess&) = delete;
    ~GuestProcess() {
        if (thread_.joinable()) thread_.join();
    }
    std::string wait() {
        thread_.join();
        std::ifstream in(file_);
        std::string line;
        std::getline(in, line);
        if (!line.empty()) return line;
        return "no result (" + (status_ ? "status " + std::to_string(*status_) : "not started or stopped") +
               ")";
    }

  private:
    test::ScratchFolder folder_{"peer"};
    std::string file_ = (folder_ / "result.txt").string();
    std::thread thread_;
    std::optional<int> status_;
};

TEST(CoopLoopback, TheGuestLauncherPassesItsArgumentsAndReportsTheEnd) {
    // Port 1 refuses the guest at once; it writes that to a result file whose name holds blanks.
    const test::ScratchFolder folder("peer-launch");
    const std::string file = (folder / "peer launch test.txt").string();
    const std::string missing = std::string(test::coopPeerPath()) + ".missing";
    const struct {
        std::string program;
        std::vector<std::string> arguments;
        std::optional<int> status;
    } cases[] = {
        {test::coopPeerPath(), {"1", "2", "quiet", file}, 0},
        {test::coopPeerPath(), {"1", "2", "quiet"}, 2}, // the guest's usage error
        {missing, {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::runChild(c.program, c.arguments, std::chrono::seconds(60)), c.status) << c.program;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line.rfind("failed ", 0), 0u) << line;
}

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
    // Streamed turns, and one tick per round trip with a guest that does not offer them.
    for (const std::string mode : {"orders", "oneTick-orders"}) {
        Listener listener(net(), 0);
        GuestProcess guest(listener, 400, mode);
        const auto match = hostMatch(test::coopRules(), listener);
        EXPECT_EQ(match->streamed(), mode == "orders");
        const std::string failure = hostTurns(*match, 400, [](Lockstep& m, std::int64_t t) {
            if (t % 3 == 0) m.order(test::coopOrder(t));
            // Paced a little, so that the guest's orders reach a streaming host while it plays.
            if (t % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        EXPECT_EQ(failure, "") << mode;
        EXPECT_EQ(guest.wait(), test::matchSummary(match->sim())) << mode;
        EXPECT_EQ(match->tick(), 400);
        EXPECT_GT(match->sim().state.seatOrders->size(), 150u) << mode;
    }
}

TEST(CoopLoopback, APausedMatchKeepsTurningWithoutTicking) {
    Listener listener(net(), 0);
    GuestProcess guest(listener, 60, "orders");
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
    Listener listener(net(), 0);
    GuestProcess guest(listener, 40, "quiet");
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
    Listener listener(net(), 0);
    GuestProcess guest(listener, 60, "perturb");
    const auto match = hostMatch(test::coopRules(), listener);
    // A streaming host runs ahead until it hears of the guest's turns; it plays on until it does.
    const std::string failure = hostTurns(*match, 1000, [](Lockstep&, std::int64_t) {});
    EXPECT_EQ(failure, "desync(tick: 25)");
    EXPECT_EQ(guest.wait(), "failed desync(tick: 25)");
}

TEST(CoopLoopback, AResumedMatchArrivesWholeAndPlaysOn) {
    auto world = Simulation::newGame(test::coopRules(), false);
    world->state.sharedMatch = SharedMatch{test::coopRules(), 0, 1};
    for (int i = 0; i < 30; ++i)
        world->step();
    const std::string save = SaveGame::encode(*world, std::nullopt);

    Listener listener(net(), 0);
    GuestProcess guest(listener, 50, "orders");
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
