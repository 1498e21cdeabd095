// The day clock: which ticks fall in the night. A day lasts 14400 ticks and starts at 06:00; night
// runs from 21:00 up to 05:00.
#pragma once

#include <cmath>
#include <cstdint>

namespace om::RestSystem {

// True at night by the day clock: hour = fmod((tick mod 14400) / 600 + 6, 24), night when the hour
// is at least 21 or below 5.
inline bool isNight(std::int64_t tick) {
    constexpr std::int64_t dayTicks = 14400;
    const double hour =
        std::fmod(static_cast<double>(tick % dayTicks) / static_cast<double>(dayTicks / 24) + 6.0, 24.0);
    return hour >= 21.0 || hour < 5.0;
}

} // namespace om::RestSystem
