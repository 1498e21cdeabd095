#include "OstrelGame/UI/HUD/Cards/PromiseCard.hpp"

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
    std::string text;
    if (!statusText(sim, text)) return std::nullopt;
    return text;
}

bool statusText(const Simulation& sim, std::string& into) {
    const WorldState& st = sim.state;
    if (const auto& promise = st.promise) {
        const std::string_view level = name(promise->level);
        if (promise->isPending(st.tick)) {
            into.assign("Promised: ")
                .append(level)
                .append(" rations or better from dawn (day ")
                .append(std::to_string(promise->startTick / Simulation::dayTicks + 1))
                .append(")");
            return true;
        }
        const double minutes = static_cast<double>(promise->endTick - st.tick) / 20.0 / 60.0;
        const std::int64_t n = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::round(minutes)));
        into.assign("Keeping ")
            .append(level)
            .append(" rations or better until dawn \u2014 about ")
            .append(std::to_string(n))
            .append(" min to go");
        return true;
    }
    if (const auto& outcome = st.promiseOutcome; outcome && outcome->isRecent(st.tick)) {
        if (outcome->kept)
            into.assign("Promise kept on day ")
                .append(std::to_string(outcome->day))
                .append(" \u2014 the settlers trust you (+")
                .append(moodPoints())
                .append(" for a day)");
        else
            into.assign("Promise broken \u2014 ")
                .append(outcome->cause ? std::string_view(*outcome->cause) : "rations fell short")
                .append(" (\u2212")
                .append(moodPoints())
                .append(" for a day)");
        return true;
    }
    return false;
}

std::string forecastText(const Simulation& sim, Rations level) {
    std::string text;
    forecastText(sim, level, text);
    return text;
}

void forecastText(const Simulation& sim, Rations level, std::string& into) {
    const MatchView::PromiseForecast f = MatchView::promiseForecast(sim, level);
    into.assign(name(level))
        .append(" rations until the end of the promised day need about ")
        .append(std::to_string(f.need))
        .append(" meals at today\u2019s population; ")
        .append(std::to_string(f.have))
        .append(" free in store now");
    if (f.have < f.need) into.append(" \u2014 the kitchens must keep up");
}

} // namespace om::PromiseCard
