// Framing co-op messages and mapping socket results to failures, over a socket whose every call's
// result the test scripts.
#include "OstrelCore/Coop/HostJoin/Connection.hpp"
#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"

#include "Support/CoopFailures.hpp"
#include "Support/CoopMatch.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>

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
