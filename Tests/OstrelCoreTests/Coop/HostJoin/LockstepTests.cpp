// The lockstep match between two in-process machines over in-memory sockets: turns with orders from
// both seats, pausing, divergence, the order limits of a turn, the checks of what the peer sends, and
// the world jobs run on an owning thread.
#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/Coop/HostJoin/MatchSeats.hpp"
#include "OstrelCore/Coop/HostJoin/SharedMatch.hpp"
#include "OstrelCore/Coop/HostJoin/WorldJobQueue.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/CoopMatch.hpp"
#include "Support/MemorySockets.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace om::HostJoin {
namespace {

struct Match {
    std::shared_ptr<Lockstep> host, guest;
    std::shared_ptr<test::MemorySocket> hostSocket, guestSocket;
};

Match makeMatch(const Hello& hello) {
    auto [a, b] = test::memorySocketPair();
    Match m;
    m.hostSocket = a;
    m.guestSocket = b;
    m.host = std::make_shared<Lockstep>(hello, hostSeat, std::make_shared<Connection>(a), nullptr);
    m.guest = std::make_shared<Lockstep>(hello, joinSeat, std::make_shared<Connection>(b), nullptr);
    return m;
}

// Runs `turns` turns on both sides, each on its own thread; `before(side, turn)` runs before each step.
// Returns the failures that ended either side (empty text when none).
std::pair<std::string, std::string> play(Match& m, std::int64_t turns,
                                         const std::function<void(Lockstep&, std::int64_t)>& before = {}) {
    std::string failures[2];
    const auto loop = [&](Lockstep& side, std::string& failure) {
        try {
            for (std::int64_t t = 0; t < turns; ++t) {
                if (before) before(side, t);
                side.step();
            }
        } catch (const Failure& f) {
            failure = f.text();
            side.close();
        }
    };
    std::thread guest([&] { loop(*m.guest, failures[1]); });
    loop(*m.host, failures[0]);
    guest.join();
    return {failures[0], failures[1]};
}

TEST(Lockstep, BothSeatsOrdersAreAppliedAlikeOverManyTurns) {
    Match m = makeMatch(Hello{test::coopRules(), 0, 1, false, std::nullopt});
    std::int64_t applied[2] = {0, 0};
    m.host->onApplied = [&](std::int64_t, const PlayerCommand::Outcome&) { ++applied[0]; };
    m.guest->onApplied = [&](std::int64_t, const PlayerCommand::Outcome&) { ++applied[1]; };
    const auto result = play(m, 300, [](Lockstep& side, std::int64_t t) {
        if (t % (side.seat() == 0 ? 3 : 4) == 0) side.order(test::coopOrder(t));
        if (side.seat() == 1 && t % 7 == 0) side.order(R"({"undo":{}})"); // two of the guest's in one turn
    });
    EXPECT_EQ(result, std::make_pair(std::string(), std::string()));
    EXPECT_EQ(m.host->tick(), 300);
    EXPECT_EQ(m.host->sim().fingerprint(), m.guest->sim().fingerprint());
    ASSERT_TRUE(m.host->sim().state.seatOrders);
    EXPECT_EQ(m.host->sim().state.seatOrders, m.guest->sim().state.seatOrders);
    EXPECT_EQ(static_cast<std::int64_t>(m.host->sim().state.seatOrders->size()), 100 + 75 + 43);
    EXPECT_EQ(applied[0], 100);
    EXPECT_EQ(applied[1], 75 + 43);
    // Within a tick the host's orders come first, each seat's by number.
    const auto& ledger = *m.host->sim().state.seatOrders;
    for (std::size_t i = 1; i < ledger.size(); ++i) {
        if (ledger[i].tick == ledger[i - 1].tick) {
            EXPECT_TRUE(ledger[i - 1].seat < ledger[i].seat || ledger[i - 1].seq < ledger[i].seq);
        }
    }
    EXPECT_EQ(m.host->pace(), m.guest->pace());
}

// A turn whose world job its owner skipped (as the game's hop does once the player left) has nothing to
// compare: it ends as closed, and neither a divergence nor a bundle made from the untouched default
// fingerprint reaches the other machine. (The fingerprint itself is worked out whenever asked; a new
// two-realm world's is 0 until its first settler comes out, as the world's own fold and its mirror-image
// rival's cancel, and the same on both machines.)
TEST(Lockstep, ATurnWhoseWorldJobWasSkippedEndsAsClosed) {
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed turns" : "one-tick turns");
        Hello hello{test::coopRules(), 0, 1, false, std::nullopt};
        if (streamed) hello.streamedTurns = true;
        Match m = makeMatch(hello);
        ASSERT_EQ(play(m, 1), std::make_pair(std::string(), std::string()));
        EXPECT_EQ(m.guest->tick(), 1);
        EXPECT_EQ(m.host->sim().fingerprint(), m.guest->sim().fingerprint());

        m.guest->world = [](const Lockstep::Job&) {};
        const auto [host, guest] = play(m, 1);
        EXPECT_EQ(guest, Failure::closed().text());
        // The one-tick host waits for the guest's turn and finds the guest gone; the streaming host has
        // already sent its bundle.
        EXPECT_EQ(host, streamed ? "" : Failure::closed().text());
        EXPECT_EQ(m.guest->tick(), 1) << "the skipped turn left the world as it was";
    }
}

TEST(Lockstep, PausedTurnsApplyOrdersWithoutTicking) {
    Match m = makeMatch(Hello{test::coopRules(), 0, 1, false, std::nullopt});
    std::vector<std::int64_t> paces;
    m.guest->onPace = [&](std::int64_t p) { paces.push_back(p); };
    const auto result = play(m, 30, [](Lockstep& side, std::int64_t t) {
        if (side.seat() == 0 && t == 0) side.order(R"({"pace":{"_0":0}})");
        if (side.seat() == 1 && t >= 10) side.order(R"({"undo":{}})");
    });
    EXPECT_EQ(result.first, "");
    EXPECT_EQ(result.second, "");
    EXPECT_EQ(m.host->tick(), 0);
    EXPECT_EQ(m.guest->tick(), 0);
    EXPECT_EQ(paces, std::vector<std::int64_t>{0});
    EXPECT_EQ(m.guest->sim().state.seatOrders->size(), 21u);
    EXPECT_EQ(m.guest->alpha(monotonicNow()), 1);
}

TEST(Lockstep, DivergedWorldsEndBothSidesAtThatTick) {
    Match m = makeMatch(Hello{test::coopRules(), 0, 1, false, std::nullopt});
    const auto result = play(m, 40, [](Lockstep& side, std::int64_t t) {
        if (side.seat() == 1 && t == 25) test::perturb(side.sim());
    });
    EXPECT_EQ(result.first, "desync(tick: 25)");
    EXPECT_EQ(result.second, "desync(tick: 25)");
    EXPECT_EQ(endNotice(Failure::desync(25), std::nullopt),
              "The shared match stopped: the two worlds diverged at tick 25.");
}

TEST(Lockstep, ABurstLargerThanAFrameIsCarriedOverSeveralTurns) {
    Match m = makeMatch(Hello{test::coopRules(), 0, 1, false, std::nullopt});
    const std::string big = R"({"undo":{},"note":")" + std::string(3900, 'x') + "\"}";
    const auto result = play(m, 12, [&](Lockstep& side, std::int64_t t) {
        if (t == 0) {
            for (int i = 0; i < 40; ++i)
                ASSERT_TRUE(side.order(big));
        }
        if (t == 0 && side.seat() == 0)
            for (std::size_t i = 0; i < maxOrdersPerTurn + 10; ++i)
                side.order(R"({"undo":{}})");
    });
    EXPECT_EQ(result, std::make_pair(std::string(), std::string()));
    EXPECT_EQ(m.host->sim().state.seatOrders->size(), 40u + 40u + maxOrdersPerTurn + 10);
    EXPECT_EQ(m.host->sim().state.seatOrders, m.guest->sim().state.seatOrders);
    EXPECT_EQ(m.host->sim().fingerprint(), m.guest->sim().fingerprint());
}

TEST(Lockstep, OrderTextLimits) {
    Match m = makeMatch(Hello{test::coopRules(), 0, 1, false, std::nullopt});
    EXPECT_FALSE(m.host->order(std::string(4001, 'x')));
    EXPECT_FALSE(m.host->order(" \t\n"));
    EXPECT_EQ(m.host->order(std::string(4000, 'x')), 0);
    EXPECT_EQ(m.host->order(R"({"undo":{}})"), 1);
    EXPECT_EQ(m.host->orderCommand(PlayerCommand::decode(R"({"undo":{}})")), 2);
}

// The host's answer to a turn message sent straight over the guest's socket.
std::string hostAnswer(const Message& turn) {
    Match m = makeMatch(Hello{test::coopRules(), 0, 1, false, std::nullopt});
    Connection guest(m.guestSocket);
    guest.send(turn);
    try {
        m.host->step();
    } catch (const Failure& f) {
        return f.text();
    }
    return "";
}

TEST(Lockstep, HostHoldsTheGuestsTurnToItsSeatTickAndLimits) {
    const std::string undo = R"({"undo":{}})";
    std::vector<SeatOrder> many;
    for (std::size_t i = 0; i <= maxOrdersPerTurn; ++i)
        many.push_back({1, 0, static_cast<std::int64_t>(i), undo});
    const struct {
        Message message;
        std::string failure;
    } cases[] = {
        {TurnMsg{0, {{1, 0, 0, undo}}}, ""},
        {TurnMsg{0, {{0, 0, 0, undo}}}, R"(unexpected("order for another seat or tick"))"},
        {TurnMsg{0, {{1, 1, 0, undo}}}, R"(unexpected("order for another seat or tick"))"},
        {TurnMsg{3, {}}, R"(unexpected("expected turn 0"))"},
        {BundleMsg{0, {}, 1}, R"(unexpected("expected turn 0"))"},
        {DivergedMsg{7}, "desync(tick: 7)"},
        {TurnMsg{0, {{1, 0, 0, std::string(4001, 'x')}}}, R"(unexpected("order text too long"))"},
        {TurnMsg{0, many}, R"(unexpected("too many orders in one turn"))"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hostAnswer(c.message), c.failure) << messageName(c.message);
}

// The guest's verdict on a bundle answering its turn with one order.
std::string guestVerdict(const std::function<BundleMsg(const SeatOrder&)>& answer) {
    Match m = makeMatch(Hello{test::coopRules(), 0, 1, false, std::nullopt});
    m.guest->order(R"({"undo":{}})");
    std::thread host([&] {
        Connection c(m.hostSocket);
        const Message turn = c.receive();
        c.send(answer(std::get<TurnMsg>(turn).orders.at(0)));
    });
    std::string verdict;
    try {
        m.guest->step();
    } catch (const Failure& f) {
        verdict = f.text();
    }
    host.join();
    return verdict;
}

TEST(Lockstep, GuestRefusesBundlesWithOrdersItNeverGave) {
    const std::string never = R"(unexpected("bundle with orders this seat never gave"))";
    EXPECT_EQ(guestVerdict([](const SeatOrder&) { return BundleMsg{0, {}, 0}; }), never);
    EXPECT_EQ(guestVerdict([](const SeatOrder& o) {
                  SeatOrder changed = o;
                  changed.text = R"({"pace":{"_0":2}})";
                  return BundleMsg{0, {changed}, 0};
              }),
              never);
    EXPECT_EQ(guestVerdict([](const SeatOrder& o) {
                  return BundleMsg{1, {o}, 0};
              }),
              R"(unexpected("expected bundle 0"))");
    EXPECT_EQ(guestVerdict([](const SeatOrder& o) {
                  return BundleMsg{0, {o, SeatOrder{2, 0, 0, "x"}}, 0};
              }),
              never);
}

TEST(Lockstep, SeatsAndResumedWorlds) {
    const auto badSeats = [](GameRules rules) {
        auto [a, b] = test::memorySocketPair();
        try {
            Lockstep(Hello{rules, 0, 1, false, std::nullopt}, 0, std::make_shared<Connection>(a), nullptr);
        } catch (const Failure& f) {
            return f == Failure::badSeats();
        }
        return false;
    };
    GameRules one = test::coopRules();
    one.factions.resize(1);
    GameRules ai = test::coopRules();
    ai.factions[1] = FactionSlot::ai(RivalDifficulty::steady);
    EXPECT_TRUE(badSeats(one));
    EXPECT_TRUE(badSeats(ai));

    // A resumed world continues this seat's numbers and must be resumable.
    auto world = Simulation::newGame(test::coopRules(), false);
    world->state.seatOrders.emplace();
    for (std::int64_t s = 0; s < 42; ++s)
        world->state.seatOrders->push_back({1, 0, s, "x"});
    world->state.seatOrders->push_back({0, 0, 90, "x"});
    auto [a, b] = test::memorySocketPair();
    EXPECT_THROW(Lockstep(Hello{test::coopRules(), 0, 1, false, std::nullopt}, 1,
                          std::make_shared<Connection>(b), Simulation::newGame(test::coopRules(), false)),
                 Failure);
    world->state.sharedMatch = SharedMatch{test::coopRules(), 0, 1};
    Lockstep resumed(Hello{test::coopRules(), 0, 1, false, std::nullopt}, 1, std::make_shared<Connection>(b),
                     std::move(world));
    EXPECT_EQ(resumed.order(R"({"undo":{}})"), 42);
    EXPECT_TRUE(resumed.sim().lockstepHeld);
    resumed.sim().step();
    EXPECT_EQ(resumed.tick(), 0);
}

TEST(Lockstep, WorldJobsRunOnTheOwningThread) {
    Match m = makeMatch(Hello{test::coopRules(), 0, 1, false, std::nullopt});
    WorldJobQueue queues[2];
    m.host->world = queues[0].hook();
    m.guest->world = queues[1].hook();
    const std::thread::id owner = std::this_thread::get_id();
    std::atomic<bool> elsewhere{false};
    m.guest->onApplied = [&](std::int64_t, const PlayerCommand::Outcome&) {
        if (std::this_thread::get_id() != owner) elsewhere = true;
    };
    std::atomic<int> done{0};
    std::string failures[2];
    const auto turnLoop = [&](Lockstep& side, std::string& failure) {
        try {
            for (int t = 0; t < 50; ++t)
                side.step();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        ++done;
    };
    std::thread host([&] { turnLoop(*m.host, failures[0]); });
    std::thread guest([&] { turnLoop(*m.guest, failures[1]); });
    // The owning thread: gives orders and runs the queued jobs, as the shell's frame loop does.
    std::int64_t frame = 0;
    while (done < 2) {
        if (frame++ % 3 == 0) m.guest->order(R"({"undo":{}})");
        queues[0].runPending();
        queues[1].runPending();
        std::this_thread::yield();
    }
    host.join();
    guest.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(m.host->tick(), 50);
    EXPECT_EQ(m.host->sim().state.seatOrders, m.guest->sim().state.seatOrders);
    queues[0].finish();
    bool ran = false;
    queues[0].post([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(Lockstep, WaitingIsMeasuredOnlyDuringAReceive) {
    Match m = makeMatch(Hello{test::coopRules(), 0, 1, false, std::nullopt});
    EXPECT_FALSE(m.host->waitingFor());
    std::thread host([&] {
        try {
            m.host->step();
        } catch (const Failure&) {
        }
    });
    while (!m.host->waitingFor())
        std::this_thread::yield();
    EXPECT_GE(*m.host->waitingFor(), 0);
    m.host->close();
    host.join();
    EXPECT_FALSE(m.host->waitingFor());
}

} // namespace
} // namespace om::HostJoin
