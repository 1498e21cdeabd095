// The saw's rhythm.
#include "OstrelCore/Systems/SawCycle/SawCycle.hpp"

#include "OstrelCore/Core/Math/DetMath.hpp"

namespace om::SawCycle {
namespace {

constexpr double twoPi = 6.283185307179586;
// Sawyers are staggered by 7 ticks per worker id.
constexpr std::int64_t staggerTicks = 7;

std::int64_t staggered(std::int64_t tick, std::int64_t worker) { return tick + staggerTicks * worker; }

} // namespace

std::int64_t phase(std::int64_t tick, std::int64_t worker) { return staggered(tick, worker) % phraseTicks; }

bool isCutting(std::int64_t tick, std::int64_t worker) { return phase(tick, worker) < phraseTicks / 2; }

double displacement(std::int64_t tick, std::int64_t worker) {
    const std::int64_t p = phase(tick, worker);
    if (p > phraseTicks / 2 - 1) return 0.0;
    return DetMath::sin(twoPi * static_cast<double>(p) / static_cast<double>(strokeTicks));
}

std::optional<std::int64_t> stroke(std::int64_t tick, std::int64_t worker) {
    if (!isCutting(tick, worker)) return std::nullopt;
    return staggered(tick, worker) / strokeTicks;
}

} // namespace om::SawCycle
