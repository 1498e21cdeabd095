// Framing co-op messages over a stream socket, and mapping the socket's results to failures.
#include "OstrelCore/Coop/HostJoin/Connection.hpp"

#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

namespace om::HostJoin {

namespace {

constexpr std::size_t maxCall = std::numeric_limits<std::int32_t>::max();

} // namespace

std::vector<std::uint8_t> frame(const Message& message) {
    const std::string text = writeMessage(message);
    if (text.size() > maxFrame) throw Failure::frameTooLarge(static_cast<std::int64_t>(text.size()));
    const auto n = static_cast<std::uint32_t>(text.size());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4 + text.size());
    bytes.push_back(static_cast<std::uint8_t>(n >> 24));
    bytes.push_back(static_cast<std::uint8_t>(n >> 16));
    bytes.push_back(static_cast<std::uint8_t>(n >> 8));
    bytes.push_back(static_cast<std::uint8_t>(n));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

void Connection::send(const Message& message) {
    const std::vector<std::uint8_t> bytes = frame(message);
    std::size_t sent = 0;
    int zeroes = 0;
    while (sent < bytes.size()) {
        const SocketIo io = socket_->send(bytes.data() + sent, std::min(bytes.size() - sent, maxCall));
        switch (io.status) {
        case SocketIo::Status::ok:
            if (io.count > 0) {
                sent += static_cast<std::size_t>(io.count);
                zeroes = 0;
            } else if (++zeroes >= maxZeroSends || socket_->hungUp()) {
                throw Failure::closed();
            }
            break;
        case SocketIo::Status::interrupted:
            if (socket_->hungUp()) throw Failure::closed();
            break;
        case SocketIo::Status::reset:
            throw Failure::closed();
        case SocketIo::Status::timedOut:
            throw Failure::timedOut();
        case SocketIo::Status::failed:
            if (socket_->hungUp()) throw Failure::closed();
            throw Failure::socket("send", io.code);
        }
    }
}

void Connection::read(std::uint8_t* into, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const SocketIo io = socket_->receive(into + got, std::min(size - got, maxCall));
        switch (io.status) {
        case SocketIo::Status::ok:
            if (io.count == 0) throw Failure::closed();
            got += static_cast<std::size_t>(io.count);
            break;
        case SocketIo::Status::interrupted:
            if (socket_->hungUp()) throw Failure::closed();
            break;
        case SocketIo::Status::reset:
            throw Failure::closed();
        case SocketIo::Status::timedOut:
            throw Failure::timedOut();
        case SocketIo::Status::failed:
            if (socket_->hungUp()) throw Failure::closed();
            throw Failure::socket("recv", io.code);
        }
    }
}

Message Connection::receive() {
    std::uint8_t head[4];
    read(head, 4);
    const std::uint32_t n = (std::uint32_t{head[0]} << 24) | (std::uint32_t{head[1]} << 16) |
                            (std::uint32_t{head[2]} << 8) | std::uint32_t{head[3]};
    if (n > maxFrame) throw Failure::frameTooLarge(n);
    std::string payload(n, '\0');
    read(reinterpret_cast<std::uint8_t*>(payload.data()), n);
    return readMessage(payload);
}

} // namespace om::HostJoin
