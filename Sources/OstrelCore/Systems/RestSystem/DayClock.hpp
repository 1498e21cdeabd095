// The day clock: the day and hour of a tick and which ticks fall in the night. A day lasts 14400
// ticks and starts at 06:00; night runs from 21:00 up to 05:00.
#pragma once

#include <cmath>
#include <cstdint>

namespace om::RestSystem {

// The day a tick falls in, from 1: tick / 14400 + 1.
constexpr std::int64_t dayOf(std::int64_t tick) { return tick / 14400 + 1; }

// The day the clock shows the player, from 1: it turns at midnight (3600 ticks before the next day's
// 06:00), so the first day runs from 06:00 to midnight.
constexpr std::int64_t calendarDayOf(std::int64_t tick) { return (tick + 3600) / 14400 + 1; }

// The hour of the day clock, 0 ≤ h < 24: fmod((tick mod 14400) / 600 + 6, 24); tick 0 is 06:00.
inline double hourOfDay(std::int64_t tick) {
    constexpr std::int64_t dayTicks = 14400;
    const std::int64_t intoDay = (tick % dayTicks + dayTicks) % dayTicks;
    return std::fmod(static_cast<double>(intoDay) / static_cast<double>(dayTicks / 24) + 6.0, 24.0);
}

// True at night by the day clock: the hour is at least 21 or below 5.
inline bool isNight(std::int64_t tick) {
    const double hour = hourOfDay(tick);
    return hour >= 21.0 || hour < 5.0;
}

} // namespace om::RestSystem
