// HostJoin::Connection: one co-op connection: messages framed as a 4-byte big-endian length and at most
// 65,536 bytes of JSON, sent and received whole over a platform stream socket.
#pragma once

#include "OstrelCore/Coop/HostJoin/Messages.hpp"
#include "OstrelCore/Coop/HostJoin/Transport.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace om::HostJoin {

// The bytes of one frame holding the message. Throws frameTooLarge when its JSON passes maxFrame bytes.
std::vector<std::uint8_t> frame(const Message& message);

class Connection {
  public:
    using Clock = std::chrono::steady_clock;

    explicit Connection(std::shared_ptr<StreamSocket> socket) : socket_(std::move(socket)) {}

    // Sends one frame. Throws frameTooLarge (nothing sent), closed, timedOut or socket("send", code).
    // The whole frame must leave within the send time-out, however its bytes trickle out.
    void send(const Message& message);
    // The same, and the frame must also have left by `deadline` (the deadline of a longer transfer).
    void send(const Message& message, Clock::time_point deadline);
    // Receives one frame and reads its message. Throws frameTooLarge, closed, timedOut,
    // socket("recv", code) or json::DecodeError.
    Message receive();
    // Any thread; a receive blocked on this connection then fails.
    void close() { socket_->close(); }
    bool hungUp() const { return socket_->hungUp(); }
    std::string peerAddress() const { return socket_->peerAddress(); }
    void setReadTimeout(double seconds) { socket_->setReadTimeout(seconds); }
    // Seconds one whole frame may take to send, across all its partial sends; 0 waits for ever.
    void setSendTimeout(double seconds) { sendTimeout_ = seconds > 0 ? seconds : 0; }

    // Sends that move no byte this many times in a row count as a closed connection.
    static constexpr int maxZeroSends = 16;

  private:
    void read(std::uint8_t* into, std::size_t size);
    void sendBytes(const std::vector<std::uint8_t>& bytes, std::optional<Clock::time_point> deadline);

    std::shared_ptr<StreamSocket> socket_;
    double sendTimeout_ = 0;
    // The time-out last handed to the socket's sends, so that an unbounded one is set only once.
    double socketSendTimeout_ = 0;
};

} // namespace om::HostJoin
