// TomorrowsPromise: keeping or breaking the promise of rations for a day, the meals such a promise
// needs, and the words for how the last one ended.
#pragma once

#include "OstrelCore/Systems/Contentment/Rations.hpp"
#include "OstrelCore/Systems/TomorrowsPromise/PromiseOutcome.hpp"
#include "OstrelCore/Systems/TomorrowsPromise/RationPromise.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace om {

class Simulation;

namespace TomorrowsPromise {

// Why a promise broke: the rations fell below it, or the stores stayed empty.
inline constexpr std::string_view rationsCut = "rations were cut";
inline constexpr std::string_view storesRanEmpty = "the stores ran empty";
// Said of a broken promise whose cause is not known.
inline constexpr std::string_view fellShort = "rations fell short";
// Starving checks in a row that break a running promise.
inline constexpr std::int64_t hungryChecksToBreak = 3;

// The meals a promise of a level needs until it ends, and the free meals in store now.
struct Forecast {
    std::int64_t need = 0;
    std::int64_t have = 0;
    friend bool operator==(const Forecast&, const Forecast&) = default;
};

// Checks a running promise after the meal: broken by cut rations or by three starving checks in a row,
// kept once its end is reached. A pending promise is left alone.
void check(Simulation& sim);
// The first dawn (day boundary) after the tick.
std::int64_t nextDawn(std::int64_t tick);
// need: the settlers × the level's meals a minute × the minutes to the promise's end (without a promise, to
// the end of the day after the next dawn), rounded up; have: the free meals in store.
Forecast forecast(const Simulation& sim, Rations level);
// "Promise kept on day 3 — the settlers trust you (+4 for a day)" or
// "Promise broken — the stores ran empty (−4 for a day)".
std::string outcomeText(const PromiseOutcome& outcome);

} // namespace TomorrowsPromise
} // namespace om
