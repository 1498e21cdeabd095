// Streamed turns between two in-process machines over in-memory sockets: the offer in the lobby, a match
// in which the host runs ahead and the guest follows with the same worlds and ledgers, the host's bounded
// lead, a goodbye against a cut link, the checks of what each side receives, and the orders a match
// leaves unperformed.
#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/Coop/HostJoin/Pending.hpp"
#include "OstrelCore/Coop/HostJoin/TickClock.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/CoopFailures.hpp"
#include "Support/CoopMatch.hpp"
#include "Support/MemorySockets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace om::HostJoin {
namespace {

struct StreamedPair {
    std::shared_ptr<Lockstep> host, guest;
    std::shared_ptr<Connection> hostEnd, guestEnd;
    std::shared_ptr<test::MemorySocket> hostSocket, guestSocket;
};

Hello streamingHello() {
    Hello hello{test::coopRules(), hostSeat, joinSeat, false, std::nullopt, true};
    return hello;
}

StreamedPair makeStreamedPair() {
    auto [a, b] = test::memorySocketPair();
    StreamedPair m;
    m.hostSocket = a;
    m.guestSocket = b;
    m.hostEnd = std::make_shared<Connection>(a);
    m.guestEnd = std::make_shared<Connection>(b);
    m.host = std::make_shared<Lockstep>(streamingHello(), hostSeat, m.hostEnd, nullptr);
    m.guest = std::make_shared<Lockstep>(streamingHello(), joinSeat, m.guestEnd, nullptr);
    return m;
}

// Steps until the side fails or `turns` turns were played; the failure text, or "".
std::string streamTurns(Lockstep& side, std::int64_t turns,
                        const std::function<void(Lockstep&, std::int64_t)>& before = {}) {
    return test::failureText([&] {
        for (std::int64_t t = 0; t < turns; ++t) {
            if (before) before(side, t);
            side.step();
        }
    });
}

TEST(StreamedTurns, OnlyAGuestThatOffersThemGetsThem) {
    for (const bool offer : {true, false}) {
        auto [a, b] = test::memorySocketPair();
        auto hostEnd = std::make_shared<Connection>(a);
        auto guestEnd = std::make_shared<Connection>(b);
        guestEnd->send(JoinMsg{"Guest", offer ? std::optional(true) : std::nullopt, std::nullopt});
        const auto received = std::get<JoinMsg>(hostEnd->receive());
        auto hostPending =
            std::make_shared<Pending>(hostEnd, received.name, received.streamedTurns.value_or(false));
        const auto hostMatch = hostPending->start(test::coopRules(), false);
        const auto guest = std::make_shared<Pending>(guestEnd, "", offer);
        const auto event = guest->next();
        const auto& guestMatch = std::get<std::shared_ptr<Lockstep>>(event);
        EXPECT_EQ(hostMatch->streamed(), offer);
        EXPECT_EQ(guestMatch->streamed(), offer);
        EXPECT_EQ(hostMatch->hello().streamedTurns, offer ? std::optional(true) : std::nullopt);
    }
    // A host that does not know the offer sends a plain hello: the guest plays one tick per round trip.
    auto [a, b] = test::memorySocketPair();
    auto hostEnd = std::make_shared<Connection>(a);
    const auto guest = std::make_shared<Pending>(std::make_shared<Connection>(b), "", true);
    hostEnd->send(HelloMsg{Hello{test::coopRules(), hostSeat, joinSeat, false, std::nullopt, std::nullopt}});
    EXPECT_FALSE(std::get<std::shared_ptr<Lockstep>>(guest->next())->streamed());
    // A guest that did not offer them ignores a hello that claims them.
    auto [c, d] = test::memorySocketPair();
    auto pushyHost = std::make_shared<Connection>(c);
    const auto plainGuest = std::make_shared<Pending>(std::make_shared<Connection>(d), "", false);
    pushyHost->send(HelloMsg{streamingHello()});
    EXPECT_FALSE(std::get<std::shared_ptr<Lockstep>>(plainGuest->next())->streamed());
}

// A network whose one connection is the given socket.
class OneSocketNetwork final : public Network {
  public:
    explicit OneSocketNetwork(std::shared_ptr<StreamSocket> socket) : socket_(std::move(socket)) {}
    std::shared_ptr<ListenSocket> listen(std::uint16_t) override { throw Failure::notOnThisPlatform(); }
    std::shared_ptr<StreamSocket> connect(std::string_view, std::uint16_t) override { return socket_; }
    std::vector<std::string> lanIPv4Addresses() override { return {}; }

  private:
    std::shared_ptr<StreamSocket> socket_;
};

// Each machine knows the other player by the name it gave: the guest's from its join, the host's from its
// hello, cleaned as every name from the other machine; a host that sends none leaves the guest without.
TEST(StreamedTurns, ThePlayersKnowEachOtherByTheirNames) {
    const struct {
        std::string hostName;
        std::optional<std::string> shownToGuest;
    } cases[] = {{"Hanna", "Hanna"}, {"  Hanna\u0007 ", "Hanna"}, {"", std::nullopt}};
    for (const auto& c : cases) {
        auto [a, b] = test::memorySocketPair();
        OneSocketNetwork network(b);
        const auto guestPending = Pending::connect(network, "host", 1, "Otto");
        auto hostEnd = std::make_shared<Connection>(a);
        const auto received = std::get<JoinMsg>(hostEnd->receive());
        const auto hostPending = std::make_shared<Pending>(hostEnd, received.name, true);
        const auto hostMatch = hostPending->start(test::coopRules(), false, c.hostName);
        const auto guestMatch = std::get<std::shared_ptr<Lockstep>>(guestPending->next());
        EXPECT_EQ(hostMatch->partnerName, "Otto");
        EXPECT_EQ(guestMatch->ownName, "Otto");
        EXPECT_EQ(guestMatch->partnerName, c.shownToGuest);
        EXPECT_EQ(hostMatch->ownName, c.shownToGuest);
    }
}

TEST(StreamedTurns, TheGuestFollowsTheHostToTheSameWorldAndLedger) {
    StreamedPair m = makeStreamedPair();
    std::string guestFailure;
    std::thread guest([&] {
        guestFailure = streamTurns(*m.guest, 100000, [](Lockstep& g, std::int64_t t) {
            if (t % 7 == 3) g.order(test::coopOrder(t));
        });
    });
    const std::string hostFailure = streamTurns(*m.host, 300, [](Lockstep& h, std::int64_t t) {
        if (t % 11 == 0) h.order(test::coopOrder(t + 1));
        // Paced a little, so that the guest's orders reach the host while it still plays.
        if (t % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    m.host->leave();
    guest.join();
    EXPECT_EQ(hostFailure, "");
    // The guest played every bundle the host sent before it left, then heard that it left.
    EXPECT_EQ(guestFailure, "closed");
    EXPECT_EQ(m.guest->tick(), m.host->tick());
    EXPECT_EQ(test::matchSummary(m.guest->sim()), test::matchSummary(m.host->sim()));
    std::size_t guestOrders = 0;
    for (const SeatOrder& o : *m.host->sim().state.seatOrders)
        guestOrders += o.seat == joinSeat ? 1 : 0;
    EXPECT_GT(guestOrders, 0u);
    // Orders the host never saw are the guest's to report; the host performed all of its own.
    EXPECT_TRUE(m.host->unperformed().empty());
    for (const SeatOrder& o : m.guest->unperformed())
        EXPECT_EQ(o.seat, joinSeat);
}

// Waits until the host's reader has taken every byte the guest sent, and a moment for it to queue them.
void hostReadEverything(const StreamedPair& m) {
    for (int i = 0; i < 2000 && m.hostSocket->unread() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// The ticks at which the host performed the guest's orders, by sequence number.
std::vector<std::int64_t> guestOrderTicks(const Lockstep& host) {
    std::vector<std::int64_t> ticks;
    if (const auto& ledger = host.sim().state.seatOrders)
        for (const SeatOrder& o : *ledger)
            if (o.seat == joinSeat) ticks.push_back(o.tick);
    return ticks;
}

// An order the guest's player gives between two bundles leaves at once in a turn of its own, so the
// host performs it at its next tick, not at the tick after the guest's next turn.
TEST(StreamedTurns, AGuestsOrderGivenBetweenBundlesIsPerformedAtTheHostsNextTick) {
    StreamedPair m = makeStreamedPair();
    m.host->step();  // tick 0 sent
    m.guest->step(); // tick 0 played and answered
    const std::size_t answered = m.guestSocket->sent;
    ASSERT_TRUE(m.guest->order(R"({"undo":{}})"));
    m.guest->waitForTurn(monotonicNow());
    EXPECT_GT(m.guestSocket->sent, answered);
    hostReadEverything(m);
    m.host->step(); // tick 1
    EXPECT_EQ(guestOrderTicks(*m.host), std::vector<std::int64_t>{1});
    m.guest->step();
    EXPECT_EQ(m.guest->sim().state.seatOrders, m.host->sim().state.seatOrders);
    EXPECT_TRUE(m.guest->unperformed().empty());
    EXPECT_EQ(test::matchSummary(m.guest->sim()), test::matchSummary(m.host->sim()));
}

// A guest waiting for a late bundle sends an order given meanwhile at once, and goes on waiting: the wait
// the players are told of is counted from its start.
TEST(StreamedTurns, AGuestWaitingForABundleSendsOrdersAndWaitsOn) {
    StreamedPair m = makeStreamedPair();
    m.host->step();
    m.guest->step();
    std::string failure = "not played";
    std::thread guest([&] { failure = test::failureText([&] { m.guest->step(); }); });
    for (int i = 0; i < 2000 && !m.guest->waitingFor(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(m.guest->waitingFor());
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const std::size_t answered = m.guestSocket->sent;
    m.guest->order(R"({"undo":{}})");
    for (int i = 0; i < 2000 && m.guestSocket->sent == answered; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GT(m.guestSocket->sent, answered);
    ASSERT_TRUE(m.guest->waitingFor());
    EXPECT_GE(*m.guest->waitingFor(), 0.06);
    hostReadEverything(m);
    m.host->step();
    guest.join();
    EXPECT_EQ(failure, "");
    EXPECT_FALSE(m.guest->waitingFor());
    EXPECT_EQ(guestOrderTicks(*m.host), std::vector<std::int64_t>{1});
}

// Orders sent between bundles count with the turn that answers a bundle: however many its player gives,
// the guest sends one turn's worth for each bundle, and the host never holds more than it may.
TEST(StreamedTurns, AGuestSendsOneTurnsWorthOfOrdersForEachBundle) {
    StreamedPair m = makeStreamedPair();
    m.host->step();
    m.guest->step();
    const std::int64_t turns = 9; // more than the host holds waiting
    for (std::int64_t i = 1; i <= turns * static_cast<std::int64_t>(maxOrdersPerTurn); ++i) {
        m.guest->order(R"({"undo":{}})");
        if (i % 100 == 0) m.guest->waitForTurn(monotonicNow());
    }
    m.guest->waitForTurn(monotonicNow());
    for (std::int64_t tick = 1; tick <= turns; ++tick) {
        hostReadEverything(m);
        ASSERT_EQ(test::failureText([&] { m.host->step(); }), "") << tick;
        m.guest->step();
        const std::vector<std::int64_t> ticks = guestOrderTicks(*m.host);
        EXPECT_EQ(std::count(ticks.begin(), ticks.end(), tick), static_cast<std::ptrdiff_t>(maxOrdersPerTurn))
            << tick;
    }
    EXPECT_TRUE(m.guest->unperformed().empty());
    EXPECT_EQ(m.guest->sim().state.seatOrders, m.host->sim().state.seatOrders);
}

TEST(StreamedTurns, TheHostWaitsOnceItLeadsTheGuestByTheMostItMay) {
    StreamedPair m = makeStreamedPair();
    const auto lead = static_cast<std::int64_t>(Lockstep::maxLeadSeconds * 20);
    std::string failure;
    std::thread host([&] { failure = streamTurns(*m.host, lead + 10); });
    // The guest never plays: the host stops after the lead and waits for it.
    std::optional<double> waited;
    for (int i = 0; i < 500 && !(waited = m.host->waitingFor()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(waited);
    EXPECT_EQ(m.host->tick(), lead + 1);
    // One turn of the guest for a played tick lets it go on.
    m.guestEnd->send(TurnMsg{20, {}, std::nullopt});
    host.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(m.host->tick(), lead + 10);
}

TEST(StreamedTurns, AGoodbyeIsALeavingAndASilentEndALostLink) {
    for (const bool goodbye : {true, false}) {
        StreamedPair m = makeStreamedPair();
        std::string guestFailure;
        std::thread guest([&] { guestFailure = streamTurns(*m.guest, 100000); });
        EXPECT_EQ(streamTurns(*m.host, 20), "");
        if (goodbye)
            m.host->leave();
        else
            m.hostEnd->close();
        guest.join();
        EXPECT_EQ(guestFailure, goodbye ? "closed" : "connectionLost");
        // The guest played every bundle sent before the end.
        EXPECT_EQ(m.guest->tick(), 20);
    }
    // The guest leaving: the host hears it at a following turn.
    StreamedPair m = makeStreamedPair();
    EXPECT_EQ(streamTurns(*m.host, 5), "");
    EXPECT_EQ(streamTurns(*m.guest, 5), "");
    m.guest->leave();
    hostReadEverything(m);
    std::string failure;
    for (int i = 0; i < 50 && failure.empty(); ++i) {
        failure = streamTurns(*m.host, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(failure, "closed");
}

TEST(StreamedTurns, EachSideRefusesWhatThePeerMustNotSend) {
    const std::string undo = R"({"undo":{}})";
    const struct {
        Message message;
        std::string failure;
    } toHost[] = {
        {TurnMsg{0, {{1, 0, 0, undo}}, std::nullopt}, ""},
        {TurnMsg{1000, {}, std::nullopt}, "unexpected(\"turn for a tick not played: 1000\")"},
        {TurnMsg{0, {{0, 0, 0, undo}}, std::nullopt}, "unexpected(\"order for another seat or tick\")"},
        {TurnMsg{0, {{1, 1, 0, undo}}, std::nullopt}, "unexpected(\"order for another seat or tick\")"},
        {BundleMsg{0, {}, 0, std::nullopt, std::nullopt}, "unexpected(\"expected a turn\")"},
        {DivergedMsg{0}, "desync(tick: 0)"},
    };
    for (const auto& c : toHost) {
        StreamedPair m = makeStreamedPair();
        m.host->step(); // tick 0 played
        m.guestEnd->send(c.message);
        // The host reads what came at its next turn; a good turn leaves it playing, with the guest's order
        // performed. The reader is a thread of its own, so a busy machine is given time (well within the
        // host's lead) rather than a fixed count of quick steps.
        hostReadEverything(m);
        std::string failure;
        for (int i = 0; i < 40 && failure.empty(); ++i) {
            failure = test::failureText([&] { m.host->step(); });
            if (c.failure.empty() && !guestOrderTicks(*m.host).empty()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(failure, c.failure) << writeMessage(c.message);
        if (c.failure.empty()) {
            EXPECT_EQ(guestOrderTicks(*m.host).size(), 1u);
        }
    }

    const struct {
        std::function<BundleMsg(const SeatOrder& sent)> bundle;
        std::string failure;
    } toGuest[] = {
        {[](const SeatOrder&) {
             return BundleMsg{0, {}, 12345, std::nullopt, std::nullopt};
         },
         "desync(tick: 0)"},
        {[](const SeatOrder&) {
             return BundleMsg{1, {}, 0, std::nullopt, std::nullopt};
         },
         "unexpected(\"expected bundle 0\")"},
        {[](const SeatOrder& o) {
             SeatOrder changed = o;
             changed.text = R"({"pace":{"_0":2}})";
             return BundleMsg{0, {changed}, 0, std::nullopt, std::nullopt};
         },
         "unexpected(\"bundle with orders this seat never gave\")"},
        {[](const SeatOrder&) {
             return BundleMsg{0, {SeatOrder{2, 0, 0, "x"}}, 0, std::nullopt, std::nullopt};
         },
         "unexpected(\"bundle with orders this seat never gave\")"},
    };
    for (const auto& c : toGuest) {
        StreamedPair m = makeStreamedPair();
        // The guest's order leaves as its turn begins; each bundle here is one the guest must refuse.
        m.guest->order(undo);
        const SeatOrder sent{joinSeat, 0, 0, undo};
        m.hostEnd->send(c.bundle(sent));
        EXPECT_EQ(test::failureText([&] { m.guest->step(); }), c.failure) << writeMessage(c.bundle(sent));
        // Whatever became of the turn, the order is reported as not performed.
        const std::vector<SeatOrder> left = m.guest->unperformed();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].seq, sent.seq);
        EXPECT_EQ(left[0].text, sent.text);
    }
}

TEST(StreamedTurns, AGuestWithBundlesWaitingPlaysThemOffQuicker) {
    StreamedPair m = makeStreamedPair();
    EXPECT_DOUBLE_EQ(m.guest->nextTurn(100, 0), 100.05);
    for (int i = 0; i < 3; ++i)
        m.host->step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m.guest->step(); // starts the reader; two bundles wait afterwards
    for (int i = 0; i < 200 && m.guest->nextTurn(100, 0) > 100.03; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_DOUBLE_EQ(m.guest->nextTurn(100, 0), 100.025);
    EXPECT_DOUBLE_EQ(m.host->nextTurn(100, 0), 100.05);
    EXPECT_DOUBLE_EQ(m.host->nextTurn(100, 200), 200);
}

} // namespace
} // namespace om::HostJoin
