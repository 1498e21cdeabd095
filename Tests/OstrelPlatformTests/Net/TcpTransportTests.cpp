// The co-op transport over real loopback sockets: listening and connecting, frames at and over the size
// limit, malformed lengths, a peer that leaves or resets, receive time-outs, and a close from another
// thread that wakes a blocked receive or accept.
#include "OstrelCore/Coop/HostJoin/Connection.hpp"
#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelPlatform/Net/TcpNetwork.hpp"

#include "Support/CoopFailures.hpp"
#include "Support/CoopMatch.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace om {
namespace {

using HostJoin::Connection;
using HostJoin::Failure;
using HostJoin::Message;

TcpNetwork& sockets() { return TcpNetwork::shared(); }

// A connected pair over 127.0.0.1: the accepted end and the connecting end.
std::pair<std::shared_ptr<HostJoin::StreamSocket>, std::shared_ptr<HostJoin::StreamSocket>> loopbackPair() {
    const auto listener = sockets().listen(0);
    std::shared_ptr<HostJoin::StreamSocket> accepted;
    std::thread acceptor([&] { accepted = listener->acceptOne(); });
    auto connected = sockets().connect("127.0.0.1", listener->port());
    acceptor.join();
    return {accepted, connected};
}

HostJoin::JoinMsg joinOfSize(std::size_t bytes) {
    const std::size_t overhead = HostJoin::writeMessage(HostJoin::JoinMsg{}).size();
    return HostJoin::JoinMsg{std::string(bytes - overhead, 'n')};
}

void sendRaw(HostJoin::StreamSocket& socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const auto io =
            socket.send(reinterpret_cast<const std::uint8_t*>(bytes.data()) + sent, bytes.size() - sent);
        ASSERT_EQ(io.status, HostJoin::SocketIo::Status::ok);
        sent += static_cast<std::size_t>(io.count);
    }
}

TEST(TcpTransport, ListenerReportsItsPortAndRefusesATakenOne) {
    const auto listener = sockets().listen(0);
    EXPECT_NE(listener->port(), 0);
    EXPECT_EQ(listener->boundAddress(), "0.0.0.0");
    const Failure taken = test::failureOf([&] { sockets().listen(listener->port()); });
    EXPECT_EQ(taken.kind(), Failure::Kind::socket);
    EXPECT_EQ(taken.operation(), "bind/listen");
    EXPECT_NE(taken.number(), 0);
}

TEST(TcpTransport, ConnectLooksUpNamesAndReportsNobodyListening) {
    // Texts that are neither an IPv4 address nor a host name fail before any socket is made.
    for (const char* host : {"::1", "192.168.1.300", "1.2.3", ""})
        EXPECT_EQ(test::failureOf([&] { sockets().connect(host, 9759); }),
                  Failure::socket(std::string("address ") + host, 22));
    std::uint16_t port = 0;
    {
        const auto listener = sockets().listen(0);
        port = listener->port();
    }
    // A name is looked up; where nobody listens the attempt is refused as for the address itself.
    for (const char* host : {"127.0.0.1", "localhost"}) {
        const Failure refused = test::failureOf([&] { sockets().connect(host, port); });
        EXPECT_EQ(refused.operation(), "connect") << host;
    }
    const Failure unknown = test::failureOf([&] { sockets().connect("no-such-host.invalid", port); });
    EXPECT_EQ(unknown.operation(), "resolve no-such-host.invalid");
    EXPECT_NE(unknown.number(), 0);
    // A name that resolves connects.
    const auto listener = sockets().listen(0);
    std::thread acceptor([&] { listener->acceptOne(); });
    EXPECT_TRUE(sockets().connect("localhost", listener->port()));
    acceptor.join();
}

#if !defined(_WIN32)
TEST(TcpTransport, AnAttemptNobodyAnswersGivesUpAfterItsTime) {
    // A listener that never accepts, with its queue full: the system drops further attempts unanswered.
    const auto listener = sockets().listen(0);
    std::vector<std::shared_ptr<HostJoin::StreamSocket>> queued;
    TcpNetwork quick(0.3);
    std::optional<Failure> failure;
    for (int i = 0; i < 16 && !failure; ++i) {
        const auto start = std::chrono::steady_clock::now();
        try {
            queued.push_back(quick.connect("127.0.0.1", listener->port()));
        } catch (const Failure& f) {
            failure = f;
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        }
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, Failure::socket("connect", ETIMEDOUT));
}
#endif

TEST(TcpTransport, AcceptServesOneGuestThenRefusesOthers) {
    const auto listener = sockets().listen(0);
    std::thread acceptor([&] { listener->acceptOne(); });
    auto first = sockets().connect("127.0.0.1", listener->port());
    acceptor.join();
    EXPECT_EQ(test::failureOf([&] { sockets().connect("127.0.0.1", listener->port()); }).operation(),
              "connect");
    listener->close();
    listener->close();
}

TEST(TcpTransport, FramesUpToTheLimitTravelAndLargerOnesSendNothing) {
    auto [a, b] = loopbackPair();
    Connection host(a), guest(b);
    std::thread sender([&] {
        guest.send(joinOfSize(HostJoin::maxFrame));
        EXPECT_EQ(test::failureOf([&] { guest.send(joinOfSize(HostJoin::maxFrame + 1)); }),
                  Failure::frameTooLarge(65537));
        guest.send(HostJoin::DivergedMsg{3});
    });
    EXPECT_EQ(host.receive(), Message(joinOfSize(HostJoin::maxFrame)));
    EXPECT_EQ(host.receive(), Message(HostJoin::DivergedMsg{3}));
    sender.join();
}

TEST(TcpTransport, MalformedLengthsAndEmptyFrames) {
    const struct {
        std::string bytes;
        Failure failure;
    } cases[] = {
        {std::string("\xFF\xFF\xFF\xFF", 4), Failure::frameTooLarge(4294967295)},
        {std::string("\x00\x01\x00\x01", 4), Failure::frameTooLarge(65537)},
        {std::string("\x00\x00\x00\x30{\"join\"", 11), Failure::closed()}, // the peer leaves mid-payload
    };
    for (const auto& c : cases) {
        auto [a, b] = loopbackPair();
        sendRaw(*b, c.bytes);
        b->close();
        b.reset();
        Connection host(a);
        EXPECT_EQ(test::failureOf([&] { host.receive(); }), c.failure) << c.failure.text();
    }
    auto [a, b] = loopbackPair();
    sendRaw(*b, std::string("\x00\x00\x00\x00", 4));
    EXPECT_THROW(Connection(a).receive(), json::DecodeError);
}

TEST(TcpTransport, AResetPeerCountsAsClosed) {
    auto [a, b] = loopbackPair();
    Connection host(a);
    host.send(HostJoin::DivergedMsg{1}); // unread by the peer, whose close then resets the connection
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    b->close();
    b.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(test::failureOf([&] { host.receive(); }), Failure::closed());
    EXPECT_EQ(test::failureOf([&] {
                  for (int i = 0; i < 100; ++i)
                      host.send(HostJoin::DivergedMsg{2});
              }),
              Failure::closed());
}

TEST(TcpTransport, AShortReceiveTimeOutRunsOut) {
    auto [a, b] = loopbackPair();
    Connection host(a);
    host.setReadTimeout(0.05);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(test::failureOf([&] { host.receive(); }), Failure::timedOut());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
}

TEST(TcpTransport, SendsToAPeerThatStopsReadingTimeOut) {
    auto [a, b] = loopbackPair();
    Connection host(a);
    host.setSendTimeout(0.2);
    const HostJoin::JoinMsg big = joinOfSize(HostJoin::maxFrame);
    EXPECT_EQ(test::failureOf([&] {
                  for (int i = 0; i < 10000; ++i)
                      host.send(big);
              }),
              Failure::timedOut());
}

TEST(TcpTransport, APeerThatReadsATrickleIsDroppedWithinOneFrameTimeOut) {
    auto [a, b] = loopbackPair();
    Connection host(a);
    host.setSendTimeout(0.3);
    // The peer takes 256 bytes every 10 ms, about 25 KB a second: once the socket buffers are full,
    // every whole frame of 64 KiB needs more than two seconds, each partial send far less.
    std::atomic<bool> stop{false};
    std::thread trickler([&, peer = b] {
        std::uint8_t buffer[256];
        while (!stop.load()) {
            const auto io = peer->receive(buffer, sizeof buffer);
            if (io.status != HostJoin::SocketIo::Status::ok || io.count == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const HostJoin::JoinMsg big = joinOfSize(HostJoin::maxFrame);
    double longest = 0;
    const Failure failure = test::failureOf([&] {
        for (int i = 0; i < 10000; ++i) {
            const auto start = std::chrono::steady_clock::now();
            try {
                host.send(big);
            } catch (...) {
                longest = std::max(
                    longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                throw;
            }
        }
    });
    stop = true;
    host.close();
    b->close();
    trickler.join();
    EXPECT_EQ(failure, Failure::timedOut());
    EXPECT_LT(longest, 2.0);
}

TEST(TcpTransport, ACloseFromAnotherThreadWakesABlockedReceiveAndAccept) {
    auto [a, b] = loopbackPair();
    auto host = std::make_shared<Connection>(a);
    EXPECT_FALSE(host->hungUp());
    std::chrono::steady_clock::time_point woke;
    std::optional<Failure> failure;
    std::thread receiver([&] {
        try {
            host->receive();
        } catch (const Failure& f) {
            failure = f;
        }
        woke = std::chrono::steady_clock::now();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto closedAt = std::chrono::steady_clock::now();
    host->close();
    receiver.join();
    EXPECT_LT(woke - closedAt, std::chrono::milliseconds(100));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->kind() == Failure::Kind::closed || failure->kind() == Failure::Kind::socket);
    host->close();
    EXPECT_TRUE(host->hungUp());

    const auto listener = sockets().listen(0);
    std::chrono::steady_clock::time_point acceptWoke;
    std::optional<Failure> acceptFailure;
    std::thread acceptor([&] {
        try {
            listener->acceptOne();
        } catch (const Failure& f) {
            acceptFailure = f;
        }
        acceptWoke = std::chrono::steady_clock::now();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto listenerClosedAt = std::chrono::steady_clock::now();
    listener->close();
    acceptor.join();
    EXPECT_LT(acceptWoke - listenerClosedAt, std::chrono::milliseconds(100));
    ASSERT_TRUE(acceptFailure);
    EXPECT_EQ(acceptFailure->operation(), "accept");
}

TEST(TcpTransport, LanAddressesLeaveOutLoopbackLinkLocalAndRepeats) {
    EXPECT_EQ(TcpNetwork::lanAddresses({"127.0.0.1", "169.254.3.4", "192.168.1.20", "192.168.1.20"}),
              std::vector<std::string>{"192.168.1.20"});
    EXPECT_TRUE(TcpNetwork::lanAddresses({}).empty());
    for (const std::string& a : sockets().lanIPv4Addresses())
        EXPECT_FALSE(a.starts_with("127."));
}

} // namespace
} // namespace om
