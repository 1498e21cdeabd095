// The fixed numbers and texts of a co-op match: seats, port, frame size, time-outs and limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace om::HostJoin {

inline constexpr std::uint16_t defaultPort = 9759;
// The largest JSON payload of one frame, in bytes, sent or received.
inline constexpr std::size_t maxFrame = 65536;
inline constexpr std::int64_t hostSeat = 0;
inline constexpr std::int64_t joinSeat = 1;
// The most ticks the one-shot host steps while waiting for the guest's order.
inline constexpr std::int64_t maxWaitTicks = 600;
// The receive time-out of a match, in seconds.
inline constexpr double peerTimeout = 120.0;
// Waiting longer than these shows the catch-up notice, then the no-word warning.
inline constexpr double catchUpAfter = 2.0;
inline constexpr double warnAfter = 10.0;
// The seconds a guest has, once connected, to introduce itself before the host drops it.
inline constexpr double joinDeadline = 15.0;
// The seconds a host in a match gives a late guest to introduce itself and take the answer.
inline constexpr double turnAwaySeconds = 2.0;
// The seconds one whole frame may take to send, however slowly the peer reads it: a peer that stops
// reading, or reads a few bytes now and then, cannot block the sender for long.
inline constexpr double sendTimeout = 30.0;
// The slowest rate, in bytes a second, at which a resumed match's save may reach the guest.
inline constexpr double minResumeRate = 65536.0;
// The seconds the whole save of a resumed match may take to send: one send time-out, and the save's
// size at the slowest rate.
constexpr double resumeSendSeconds(std::int64_t bytes) {
    return sendTimeout + static_cast<double>(bytes) / minResumeRate;
}
// The largest save a resumed match may announce, in bytes (the save reader's own bound).
inline constexpr std::int64_t maxResumeBytes = std::int64_t{128} << 20;
// The save travels in pieces of this many bytes.
inline constexpr std::size_t saveChunkBytes = 32768;
// The most orders of one seat in one turn, and the JSON bytes one seat's orders of a turn may take:
// the orders of both seats together stay well inside one frame.
inline constexpr std::size_t maxOrdersPerTurn = 256;
inline constexpr std::size_t maxTurnOrderBytes = 30000;
// The deepest JSON nesting and the most JSON values of one frame.
inline constexpr std::size_t maxFrameDepth = 24;
inline constexpr std::size_t maxFrameValues = 16384;
// The longest peer name shown, in characters.
inline constexpr std::int64_t maxPeerName = 20;

inline constexpr std::string_view matchSaveFile = "shared-match";
inline constexpr std::string_view resumeRefusal =
    "This saved match has no realm for both players, so it cannot be hosted again.";

} // namespace om::HostJoin
