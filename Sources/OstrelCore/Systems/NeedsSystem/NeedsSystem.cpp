// NeedsSystem: each period every settler's hunger, rest and cheer move a step toward their goals.
#include "OstrelCore/Systems/NeedsSystem/NeedsSystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Contentment/Contentment.hpp"

#include <algorithm>

namespace om::NeedsSystem {
namespace {

// Settlers who keep needs: soldiers have their own upkeep.
bool hasNeeds(const WorkerJob& job) {
    return job.is<WorkerJob::Carrier>() || job.is<WorkerJob::Builder>() || job.is<WorkerJob::Staff>() ||
           job.is<WorkerJob::Geologist>();
}

// Moves `value` toward `goal` by at most `step`.
double toward(double value, double goal, double step) {
    if (value < goal) return std::min(goal, value + step);
    return std::max(goal, value - step);
}

// The cheer a settler drifts toward: 0.3 plus the shares' weights and a festival, at most 1.
double cheerGoal(const Simulation& sim, const CheerShares& shares) {
    double goal = 0.3 + 0.4 * shares.tavern + 0.2 * shares.homeDrink + 0.2 * shares.shrine;
    if (sim.festivalActive()) goal += 0.3;
    return std::min(1.0, goal);
}

// The hunger a settler drifts toward: 0.1 while the stores are empty, else by the rations.
double hungerGoal(const Simulation& sim) {
    if (sim.state.starving.value_or(false)) return 0.1;
    switch (sim.state.rations.value_or(Rations::normal)) {
    case Rations::none:
        return 0.3;
    case Rations::half:
        return 0.7;
    case Rations::normal:
    case Rations::extra:
        return 1.0;
    }
    return 1.0;
}

} // namespace

double level(const CitizenNeeds& needs, NeedKind kind) {
    switch (kind) {
    case NeedKind::hunger:
        return needs.hunger;
    case NeedKind::rest:
        return needs.rest;
    case NeedKind::cheer:
        return needs.cheer;
    }
    return 0;
}

CheerShares cheerShares(const Simulation& sim) {
    return {.tavern = Contentment::tavernShare(sim),
            .homeDrink = Contentment::homeDrinkShare(sim),
            .shrine = Contentment::shrineShare(sim)};
}

void update(Simulation& sim) {
    const double hunger = hungerGoal(sim);
    const double cheer = cheerGoal(sim, cheerShares(sim));
    for (const std::int64_t id : sim.state.workers.liveIds()) {
        Worker& w = *sim.state.workers.find(id);
        if (!hasNeeds(w.job)) continue;
        CitizenNeeds needs = w.needs.value_or(CitizenNeeds{});
        needs.hunger = toward(needs.hunger, hunger, hungerStep);
        const bool asleep = w.rest && w.rest->stage == RestState::Stage::asleep;
        needs.rest = asleep ? toward(needs.rest, 1.0, restGain) : std::max(0.0, needs.rest - restLoss);
        needs.cheer = toward(needs.cheer, cheer, cheerStep);
        w.needs = needs;
    }
}

} // namespace om::NeedsSystem
