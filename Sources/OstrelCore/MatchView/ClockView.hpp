// MatchView: the day clock as the player reads it.
#pragma once

#include "OstrelCore/Systems/RestSystem/DayClock.hpp"

#include <cstdint>

namespace om::MatchView {

// The day the clock shows at a tick, from 1, turning at midnight: the day a save is listed under.
constexpr std::int64_t calendarDay(std::int64_t tick) { return RestSystem::calendarDayOf(tick); }

} // namespace om::MatchView
