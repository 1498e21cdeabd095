// The lockstep's turn clock, turn times and waiting notices.
#include "OstrelCore/Coop/HostJoin/TickClock.hpp"

#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace om::HostJoin {

double monotonicNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TickClock::stepped(double now, double nominal) {
    if (!steppedAt) {
        interval = nominal;
    } else {
        const double measured = std::clamp(now - *steppedAt, nominal, 2 * nominal);
        interval += (measured - interval) * 0.25;
    }
    steppedAt = now;
}

double TickClock::alpha(double now) const {
    if (!steppedAt) return 1;
    const double a = (now - *steppedAt) / interval;
    if (std::isnan(a)) return 0;
    return std::clamp(a, 0.0, 1.0);
}

double nextTurn(double after, std::int64_t pace, double now) {
    return std::max(after + 0.05 / static_cast<double>(std::max<std::int64_t>(pace, 1)), now);
}

std::optional<std::string> waitNotice(double seconds) {
    if (std::isnan(seconds) || seconds <= catchUpAfter) return std::nullopt;
    if (seconds <= warnAfter) return std::string("Waiting for the other player to catch up\u2026");
    const auto n = static_cast<std::int64_t>(seconds);
    const auto m = static_cast<std::int64_t>(std::max(0.0, peerTimeout - seconds));
    return "No word from the other player for " + std::to_string(n) + " s. If they are not back in " +
           std::to_string(m) + " s, the match is saved and ends.";
}

} // namespace om::HostJoin
