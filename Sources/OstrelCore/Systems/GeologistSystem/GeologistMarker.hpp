// GeologistMarker: how long the marker of a surveyed tile stays on the map.
#pragma once

#include <cstdint>

namespace om::GeologistMarker {

// Minutes of game time a survey marker stays visible.
inline constexpr double visibleMinutes = 15.0;
// The same time in ticks (15 × 60 × 20).
inline constexpr std::int64_t ttlTicks = 18000;

// A marker set at tick `surveyedAt` still shows at tick `now`: fewer than `ttl` ticks have passed.
constexpr bool isVisible(std::int64_t surveyedAt, std::int64_t now, std::int64_t ttl = ttlTicks) {
    return now - surveyedAt < ttl;
}

} // namespace om::GeologistMarker
