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

// Throws the failure a socket call's result means for the operation ("send" or "recv"); returns the
// bytes it moved, 0 for an interruption to be retried. A call that failed because this side closed the
// socket counts as a closed connection.
std::size_t moved(const SocketIo& io, const StreamSocket& socket, const char* operation) {
    switch (io.status) {
    case SocketIo::Status::ok:
        return static_cast<std::size_t>(io.count);
    case SocketIo::Status::interrupted:
        if (socket.hungUp()) throw Failure::closed();
        return 0;
    case SocketIo::Status::reset:
        throw Failure::closed();
    case SocketIo::Status::timedOut:
        throw Failure::timedOut();
    case SocketIo::Status::failed:
        break;
    }
    if (socket.hungUp()) throw Failure::closed();
    throw Failure::socket(operation, io.code);
}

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
    sendBytes(bytes, std::nullopt);
}

void Connection::send(const Message& message, Clock::time_point deadline) {
    const std::vector<std::uint8_t> bytes = frame(message);
    sendBytes(bytes, deadline);
}

void Connection::sendBytes(const std::vector<std::uint8_t>& bytes,
                           std::optional<Clock::time_point> deadline) {
    // One deadline for the whole frame: a peer that takes a few bytes now and then must not restart
    // the socket's own time-out with every partial send.
    if (sendTimeout_ > 0) {
        const auto own = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(sendTimeout_));
        deadline = deadline ? std::min(*deadline, own) : own;
    }
    std::size_t sent = 0;
    int zeroes = 0;
    while (sent < bytes.size()) {
        double limit = 0;
        if (deadline) {
            limit = std::chrono::duration<double>(*deadline - Clock::now()).count();
            // The socket counts whole milliseconds, and less than one would mean no time-out at all.
            if (limit < 0.001) throw Failure::timedOut();
        }
        if (limit != socketSendTimeout_) {
            socket_->setSendTimeout(limit);
            socketSendTimeout_ = limit;
        }
        const SocketIo io = socket_->send(bytes.data() + sent, std::min(bytes.size() - sent, maxCall));
        const std::size_t n = moved(io, *socket_, "send");
        sent += n;
        if (n > 0 || io.status != SocketIo::Status::ok)
            zeroes = 0;
        else if (++zeroes >= maxZeroSends || socket_->hungUp())
            throw Failure::closed();
    }
}

void Connection::read(std::uint8_t* into, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const SocketIo io = socket_->receive(into + got, std::min(size - got, maxCall));
        const std::size_t n = moved(io, *socket_, "recv");
        if (n == 0 && io.status == SocketIo::Status::ok) throw Failure::closed();
        got += n;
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
