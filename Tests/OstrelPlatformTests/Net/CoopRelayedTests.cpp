// Co-op over a relay on 127.0.0.1 that delays each direction as an internet link does: streamed turns
// keep both worlds and ledgers alike and carry every order of both players; a link cut in the middle
// ends the match on both sides as a lost connection, and a player who leaves is heard as leaving.
#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/Pending.hpp"
#include "OstrelPlatform/Net/TcpNetwork.hpp"
#include "Support/CoopFailures.hpp"
#include "Support/CoopMatch.hpp"
#include "Support/DelayRelay.hpp"
#include "Support/RelayedMatch.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace om {
namespace {

using namespace HostJoin;

TEST(CoopRelayed, ASlowLinkKeepsBothWorldsAlikeAndCarriesEveryOrder) {
    test::RelayedSetup setup;
    setup.delay = 0.08;
    setup.jitter = 0.03;
    setup.pace = 2;
    setup.seconds = 3;
    setup.warmUp = 0.5;
    setup.orderEvery = 0.2;
    const test::RelayedRun run = test::runRelayedMatch(setup);
    EXPECT_TRUE(run.streamed);
    EXPECT_EQ(run.failure[0], "");
    // The guest played every tick the host sent, comparing each fingerprint, then heard it leave.
    EXPECT_EQ(run.failure[1], "closed");
    EXPECT_TRUE(run.ledgersAgree);
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(run.missing[side], 0u) << side;
        EXPECT_FALSE(run.latency[side].empty()) << side;
        // The round trip measured is at least the link's two delays.
        ASSERT_TRUE(run.roundTrip[side]) << side;
        EXPECT_GT(*run.roundTrip[side], 2 * (setup.delay - setup.jitter)) << side;
    }
}

// Plays a match over a relay on two threads until `end` is called, then reports how each side ended.
std::pair<std::string, std::string>
relayedEnding(const std::function<void(test::DelayRelay&, Lockstep& host, Lockstep& guest)>& end) {
    Listener listener(TcpNetwork::shared(), 0);
    test::DelayRelay relay(TcpNetwork::shared(), listener.port(), 0.03, 0.01);
    std::shared_ptr<Lockstep> guest;
    std::thread joiner([&] { guest = joinMatch(TcpNetwork::shared(), "127.0.0.1", relay.port(), "Guest"); });
    const auto host = hostMatch(test::coopRules(), listener);
    joiner.join();
    std::string failures[2];
    const auto play = [](Lockstep& side, std::string& failure) {
        failure = test::failureText([&] {
            for (int t = 0; t < 100000; ++t) {
                side.step();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    };
    std::thread guestThread([&] { play(*guest, failures[1]); });
    std::thread hostThread([&] { play(*host, failures[0]); });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    end(relay, *host, *guest);
    hostThread.join();
    guestThread.join();
    return {failures[0], failures[1]};
}

TEST(CoopRelayed, ACutLinkIsALostConnectionAndALeavingPlayerLeaves) {
    using Ending = std::pair<std::string, std::string>;
    const Ending cut = relayedEnding([](test::DelayRelay& relay, Lockstep&, Lockstep&) { relay.cut(); });
    EXPECT_EQ(cut, Ending("connectionLost", "connectionLost"));
    // Each player's leaving reaches the other as such; its own side ends as closed.
    const Ending guestLeft =
        relayedEnding([](test::DelayRelay&, Lockstep&, Lockstep& guest) { guest.leave(); });
    EXPECT_EQ(guestLeft, Ending("closed", "closed"));
    const Ending hostLeft = relayedEnding([](test::DelayRelay&, Lockstep& host, Lockstep&) { host.leave(); });
    EXPECT_EQ(hostLeft, Ending("closed", "closed"));
}

} // namespace
} // namespace om
