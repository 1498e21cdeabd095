// HostJoin::TickClock and the lockstep's pacing: the smoothed turn length that interpolation draws by,
// the time of the next turn, and the notices shown while the other machine is quiet. Every time here
// is in seconds of the monotonic clock, so a change of the wall clock neither stalls nor ends a match.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace om::HostJoin {

// Seconds of the monotonic clock since an arbitrary start.
double monotonicNow();

struct TickClock {
    std::optional<double> steppedAt; // when the world last stepped
    double interval = 0.05;          // the smoothed length of one turn

    // Records a step at `now` whose nominal length is `nominal` seconds.
    void stepped(double now, double nominal);
    // How far the figures are between their previous and current positions, 0 to 1.
    double alpha(double now) const;
};

// When the turn after the one due at `after` starts: a nominal tick at the pace (0.05 s when paused)
// later, never before `now`.
double nextTurn(double after, std::int64_t pace, double now);

// The notice for having waited `seconds` for the other player; none for a short wait.
std::optional<std::string> waitNotice(double seconds);

} // namespace om::HostJoin
