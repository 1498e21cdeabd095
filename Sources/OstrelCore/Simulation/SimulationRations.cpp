// The realm's rations and the promise of rations for tomorrow.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/TomorrowsPromise/TomorrowsPromise.hpp"

#include <algorithm>

namespace om {

void Simulation::setRations(Rations level) { state.rations = level; }

std::optional<std::string> Simulation::makePromise(Rations level) {
    if (std::ranges::find(TomorrowsPromise::levels, level) == TomorrowsPromise::levels.end())
        return "Only Normal or Extra rations can be promised";
    if (state.promise) {
        if (state.promise->isPending(state.tick)) return "A promise is already given for tomorrow";
        return "A promise is being kept today";
    }
    const std::int64_t dawn = TomorrowsPromise::nextDawn(state.tick);
    state.promise = RationPromise{level, state.tick, dawn, dawn + dayTicks, std::nullopt};
    return std::nullopt;
}

bool Simulation::withdrawPromise() {
    if (!state.promise || !state.promise->isPending(state.tick)) return false;
    state.promise.reset();
    return true;
}

} // namespace om
