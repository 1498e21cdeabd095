// Framing co-op messages and mapping socket results to failures, over a socket whose every call's
// result the test scripts.
#include "OstrelCore/Coop/HostJoin/Connection.hpp"
#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/Pending.hpp"

#include "Support/CoopFailures.hpp"
#include "Support/CoopMatch.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <thread>

namespace om::HostJoin {
namespace {

using Status = SocketIo::Status;

// Each call takes the next scripted result; an ok receive hands out that many bytes of `incoming`.
class ScriptedSocket final : public StreamSocket {
  public:
    std::deque<SocketIo> sends, receives;
    std::string incoming, written;
    bool closed = false;

    SocketIo send(const std::uint8_t* data, std::size_t size) override {
        SocketIo io{Status::ok, static_cast<std::int64_t>(size), 0};
        if (!sends.empty()) {
            io = sends.front();
            sends.pop_front();
        }
        if (io.status == Status::ok) {
            io.count = std::min<std::int64_t>(io.count, static_cast<std::int64_t>(size));
            written.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(io.count));
        }
        return io;
    }
    SocketIo receive(std::uint8_t* data, std::size_t size) override {
        SocketIo io{Status::ok, static_cast<std::int64_t>(size), 0};
        if (!receives.empty()) {
            io = receives.front();
            receives.pop_front();
        }
        if (io.status == Status::ok) {
            io.count = std::min(
                {io.count, static_cast<std::int64_t>(size), static_cast<std::int64_t>(incoming.size())});
            std::copy_n(incoming.begin(), io.count, data);
            incoming.erase(0, static_cast<std::size_t>(io.count));
        }
        return io;
    }
    void setReadTimeout(double) override {}
    void setSendTimeout(double) override {}
    void close() override { closed = true; }
    bool hungUp() const override { return closed; }
};

std::string header(std::uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
            static_cast<char>(n)};
}

// A join message whose JSON text is exactly `bytes` long.
JoinMsg joinOfSize(std::size_t bytes) {
    const std::size_t overhead = writeMessage(JoinMsg{}).size();
    return JoinMsg{std::string(bytes - overhead, 'n')};
}

TEST(CoopFraming, FrameHoldsBigEndianLengthAndText) {
    const auto bytes = frame(DivergedMsg{12});
    const std::string text = R"({"diverged":{"tick":12}})";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              header(static_cast<std::uint32_t>(text.size())) + text);
    EXPECT_EQ(frame(joinOfSize(maxFrame)).size(), maxFrame + 4);
    EXPECT_EQ(test::failureOf([] { frame(joinOfSize(maxFrame + 1)); }), Failure::frameTooLarge(65537));
}

TEST(CoopFraming, SendRetriesInterruptionsAndPartialWritesAndNothingWhenTooLarge) {
    auto socket = std::make_shared<ScriptedSocket>();
    socket->sends = {
        {Status::interrupted, 0, 4}, {Status::ok, 3, 0}, {Status::ok, 0, 0}, {Status::ok, 1000, 0}};
    Connection c(socket);
    c.send(TurnMsg{4, {}});
    const auto expected = frame(TurnMsg{4, {}});
    EXPECT_EQ(socket->written, std::string(expected.begin(), expected.end()));

    socket->written.clear();
    EXPECT_EQ(test::failureOf([&] { c.send(joinOfSize(maxFrame + 1)); }), Failure::frameTooLarge(65537));
    EXPECT_TRUE(socket->written.empty());
}

TEST(CoopFraming, SendFailuresMapToCases) {
    const struct {
        std::deque<SocketIo> results;
        Failure failure;
    } cases[] = {
        {{{Status::reset, 0, 104}}, Failure::closed()},
        {{{Status::timedOut, 0, 11}}, Failure::timedOut()},
        {{{Status::failed, 0, 9}}, Failure::socket("send", 9)},
        // A send that keeps moving no byte counts as a closed connection.
        {std::deque<SocketIo>(Connection::maxZeroSends, SocketIo{Status::ok, 0, 0}), Failure::closed()},
    };
    for (const auto& c : cases) {
        auto socket = std::make_shared<ScriptedSocket>();
        socket->sends = c.results;
        Connection connection(socket);
        EXPECT_EQ(test::failureOf([&] { connection.send(DivergedMsg{1}); }), c.failure) << c.failure.text();
    }
}

TEST(CoopFraming, ReceiveReadsWholeFramesAndMapsFailures) {
    const std::string text = R"({"diverged":{"tick":9}})";
    {
        auto socket = std::make_shared<ScriptedSocket>();
        socket->incoming = header(static_cast<std::uint32_t>(text.size())) + text;
        socket->receives = {{Status::ok, 1, 0}, {Status::interrupted, 0, 4}, {Status::ok, 5, 0}};
        EXPECT_EQ(Connection(socket).receive(), Message(DivergedMsg{9}));
    }
    const struct {
        std::string incoming;
        std::deque<SocketIo> results;
        Failure failure;
    } cases[] = {
        {header(65537), {}, Failure::frameTooLarge(65537)},
        {header(0xFFFFFFFF), {}, Failure::frameTooLarge(4294967295)},
        {header(40) + "{\"div", {}, Failure::closed()},
        {"", {{Status::reset, 0, 104}}, Failure::closed()},
        {"", {{Status::timedOut, 0, 11}}, Failure::timedOut()},
        {"", {{Status::failed, 0, 9}}, Failure::socket("recv", 9)},
    };
    for (const auto& c : cases) {
        auto socket = std::make_shared<ScriptedSocket>();
        socket->incoming = c.incoming;
        socket->receives = c.results;
        Connection connection(socket);
        EXPECT_EQ(test::failureOf([&] { connection.receive(); }), c.failure) << c.failure.text();
    }
    auto socket = std::make_shared<ScriptedSocket>();
    socket->incoming = header(0);
    EXPECT_THROW(Connection(socket).receive(), json::DecodeError);
    socket->incoming = header(65536) + writeMessage(joinOfSize(65536));
    EXPECT_EQ(Connection(socket).receive(), Message(joinOfSize(65536)));
}

// A peer that reads `step` bytes every `pause`: each send waits that long and moves that much, unless
// the send time-out set on the socket runs out first.
class TricklingSocket final : public StreamSocket {
  public:
    TricklingSocket(std::size_t step, std::chrono::milliseconds pause) : step_(step), pause_(pause) {}

    std::size_t written = 0;
    std::vector<double> timeouts; // every send time-out set, in order

    SocketIo send(const std::uint8_t*, std::size_t size) override {
        if (timeout_ > 0 && std::chrono::duration<double>(timeout_) < pause_) {
            std::this_thread::sleep_for(std::chrono::duration<double>(timeout_));
            return {Status::timedOut, 0, 11};
        }
        std::this_thread::sleep_for(pause_);
        const std::size_t n = std::min(size, step_);
        written += n;
        return {Status::ok, static_cast<std::int64_t>(n), 0};
    }
    SocketIo receive(std::uint8_t*, std::size_t) override { return {Status::ok, 0, 0}; }
    void setReadTimeout(double) override {}
    void setSendTimeout(double seconds) override {
        timeout_ = seconds;
        timeouts.push_back(seconds);
    }
    void close() override {}
    bool hungUp() const override { return false; }

  private:
    std::size_t step_;
    std::chrono::duration<double> pause_;
    double timeout_ = 0;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(CoopFraming, ATricklingPeerTimesOutWithinOneDeadlineForTheWholeFrame) {
    // 64 bytes every 10 ms: each partial send is quick, but the frame would take about 10 s.
    auto socket = std::make_shared<TricklingSocket>(64, std::chrono::milliseconds(10));
    Connection connection(socket);
    connection.setSendTimeout(0.25);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(test::failureOf([&] { connection.send(joinOfSize(maxFrame)); }), Failure::timedOut());
    const double took = secondsSince(start);
    EXPECT_GE(took, 0.2);
    EXPECT_LT(took, 3.0);
    EXPECT_LT(socket->written, maxFrame / 4);
    // The socket is told only what is left of the frame's time, never a fresh full time-out.
    ASSERT_GE(socket->timeouts.size(), 2u);
    for (std::size_t i = 1; i < socket->timeouts.size(); ++i)
        EXPECT_LT(socket->timeouts[i], socket->timeouts[i - 1]);

    // A frame that trickles out inside its time is sent whole.
    auto quick = std::make_shared<TricklingSocket>(64, std::chrono::milliseconds(1));
    Connection fine(quick);
    fine.setSendTimeout(5.0);
    fine.send(joinOfSize(1000));
    EXPECT_EQ(quick->written, 1004u);
}

TEST(CoopFraming, ASaveSentToATricklingPeerTimesOutWithinOneDeadlineForTheWholeTransfer) {
    // Every chunk leaves well inside the frame time-out, but the whole save would take 40 sends.
    auto socket = std::make_shared<TricklingSocket>(saveChunkBytes * 2, std::chrono::milliseconds(40));
    Connection connection(socket);
    connection.setSendTimeout(sendTimeout);
    const std::string save(saveChunkBytes * 40, 's');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(test::failureOf([&] { sendSave(connection, save, 0.3); }), Failure::timedOut());
    EXPECT_LT(secondsSince(start), 3.0);
    EXPECT_LT(socket->written, save.size());

    // The stated time: one send time-out and the save at the slowest rate.
    EXPECT_EQ(resumeSendSeconds(0), sendTimeout);
    EXPECT_EQ(resumeSendSeconds(std::int64_t{11} << 20), sendTimeout + 176.0);
}

TEST(CoopFailures, TextForms) {
    EXPECT_EQ(Failure::socket("recv", 10053).text(), R"(socket("recv", errno: 10053))");
    EXPECT_EQ(Failure::frameTooLarge(70000).text(), "frameTooLarge(70000)");
    EXPECT_EQ(Failure::unexpected("expected join").text(), R"(unexpected("expected join"))");
    EXPECT_EQ(Failure::desync(12).text(), "desync(tick: 12)");
    EXPECT_EQ(Failure::notOnThisPlatform().text(), "notOnThisPlatform");
    EXPECT_EQ(Failure::closed().text(), "closed");
    EXPECT_NE(Failure::socket("recv", 1), Failure::socket("send", 1));
    EXPECT_NE(Failure::desync(1), Failure::desync(2));
}

} // namespace
} // namespace om::HostJoin
