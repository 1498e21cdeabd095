// HostJoin::Connection: one co-op connection: messages framed as a 4-byte big-endian length and at most
// 65,536 bytes of JSON, sent and received whole over a platform stream socket.
#pragma once

#include "OstrelCore/Coop/HostJoin/Messages.hpp"
#include "OstrelCore/Coop/HostJoin/Transport.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace om::HostJoin {

// The bytes of one frame holding the message. Throws frameTooLarge when its JSON passes maxFrame bytes.
std::vector<std::uint8_t> frame(const Message& message);

class Connection {
  public:
    explicit Connection(std::shared_ptr<StreamSocket> socket) : socket_(std::move(socket)) {}

    // Sends one frame. Throws frameTooLarge (nothing sent), closed, timedOut or socket("send", code).
    void send(const Message& message);
    // Receives one frame and reads its message. Throws frameTooLarge, closed, timedOut,
    // socket("recv", code) or json::DecodeError.
    Message receive();
    // Any thread; a receive blocked on this connection then fails.
    void close() { socket_->close(); }
    bool hungUp() const { return socket_->hungUp(); }
    std::string peerAddress() const { return socket_->peerAddress(); }
    void setReadTimeout(double seconds) { socket_->setReadTimeout(seconds); }
    void setSendTimeout(double seconds) { socket_->setSendTimeout(seconds); }

    // Sends that move no byte this many times in a row count as a closed connection.
    static constexpr int maxZeroSends = 16;

  private:
    void read(std::uint8_t* into, std::size_t size);

    std::shared_ptr<StreamSocket> socket_;
};

} // namespace om::HostJoin
