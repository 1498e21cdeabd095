// Settling the rations promise at each contentment period, its forecast and its outcome's wording.
#include "OstrelCore/Systems/TomorrowsPromise/TomorrowsPromise.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Contentment/Contentment.hpp"
#include "OstrelCore/Systems/EconomySystem/PantryReserve.hpp"

#include <algorithm>
#include <cmath>

namespace om::TomorrowsPromise {
namespace {

// Ends the promise, recording how and why; the outcome is reported for a day.
void resolve(Simulation& sim, RationPromise promise, bool kept, std::optional<std::string_view> cause) {
    WorldState& state = sim.state;
    PromiseOutcome outcome;
    outcome.level = promise.level;
    outcome.day = promise.startTick / Simulation::dayTicks + 1;
    outcome.kept = kept;
    outcome.tick = state.tick;
    outcome.untilTick = state.tick + Simulation::dayTicks;
    if (cause) outcome.cause = std::string(*cause);
    state.promiseOutcome = std::move(outcome);
    state.promise.reset();
    WorldState::Counters::add(kept ? state.counters.promisesKept : state.counters.promisesBroken);
}

} // namespace

void check(Simulation& sim) {
    WorldState& state = sim.state;
    if (!state.promise || state.promise->isPending(state.tick)) return;
    RationPromise& promise = *state.promise;
    if (state.rations.value_or(Rations::normal) < promise.level) {
        resolve(sim, promise, false, rationsCut);
        return;
    }
    if (state.starving.value_or(false)) {
        promise.hungryChecks = promise.hungryChecks.value_or(0) + 1;
        if (*promise.hungryChecks >= hungryChecksToBreak) {
            resolve(sim, promise, false, storesRanEmpty);
            return;
        }
    } else {
        promise.hungryChecks.reset();
    }
    if (state.tick >= promise.endTick) resolve(sim, promise, true, std::nullopt);
}

std::int64_t nextDawn(std::int64_t tick) { return (tick / Simulation::dayTicks + 1) * Simulation::dayTicks; }

Forecast forecast(const Simulation& sim, Rations level) {
    const WorldState& state = sim.state;
    const std::int64_t end =
        state.promise ? state.promise->endTick : nextDawn(state.tick) + Simulation::dayTicks;
    const std::int64_t ticks = std::max<std::int64_t>(0, end - state.tick);
    const std::int64_t minutesPerMealLevel = minutesPerMeal(level);
    Forecast result;
    if (minutesPerMealLevel > 0) {
        // settlers × ticks ÷ (1200 ticks a minute × settler-minutes a meal), rounded up in whole numbers.
        const std::int64_t eaten = Contentment::settlers(sim) * ticks;
        const std::int64_t perMeal = 1200 * minutesPerMealLevel;
        result.need = std::max<std::int64_t>(0, (eaten + perMeal - 1) / perMeal);
    }
    result.have = PantryReserve::freeHalves(sim) / 2;
    return result;
}

std::string outcomeText(const PromiseOutcome& outcome) {
    const std::string points = std::to_string(std::llround(mood));
    if (outcome.kept)
        return "Promise kept on day " + std::to_string(outcome.day) + " — the settlers trust you (+" +
               points + " for a day)";
    return "Promise broken — " + outcome.cause.value_or(std::string(fellShort)) + " (−" + points +
           " for a day)";
}

} // namespace om::TomorrowsPromise
