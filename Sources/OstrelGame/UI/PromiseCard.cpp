#include "OstrelGame/UI/PromiseCard.hpp"

#include "OstrelCore/MatchView/SettlementView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <cmath>

namespace om::PromiseCard {

namespace {

// The contentment a promise adds or takes for a day, as the texts write it.
std::string moodPoints() {
    return std::to_string(static_cast<std::int64_t>(std::round(MatchView::promiseMood)));
}

} // namespace

std::optional<std::string> statusText(const Simulation& sim) {
    const WorldState& st = sim.state;
    if (const auto& promise = st.promise) {
        const std::string level(name(promise->level));
        if (promise->isPending(st.tick))
            return "Promised: " + level + " rations or better from dawn (day " +
                   std::to_string(promise->startTick / Simulation::dayTicks + 1) + ")";
        const double minutes = static_cast<double>(promise->endTick - st.tick) / 20.0 / 60.0;
        const std::int64_t n = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::round(minutes)));
        return "Keeping " + level + " rations or better until dawn \u2014 about " + std::to_string(n) +
               " min to go";
    }
    if (const auto& outcome = st.promiseOutcome; outcome && outcome->isRecent(st.tick)) {
        if (outcome->kept)
            return "Promise kept on day " + std::to_string(outcome->day) +
                   " \u2014 the settlers trust you (+" + moodPoints() + " for a day)";
        return "Promise broken \u2014 " + outcome->cause.value_or("rations fell short") + " (\u2212" +
               moodPoints() + " for a day)";
    }
    return std::nullopt;
}

std::string forecastText(const Simulation& sim, Rations level) {
    const MatchView::PromiseForecast f = MatchView::promiseForecast(sim, level);
    std::string text = std::string(name(level)) + " rations until the end of the promised day need about " +
                       std::to_string(f.need) + " meals at today\u2019s population; " +
                       std::to_string(f.have) + " free in store now";
    if (f.have < f.need) text += " \u2014 the kitchens must keep up";
    return text;
}

} // namespace om::PromiseCard
