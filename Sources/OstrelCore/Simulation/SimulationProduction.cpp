// Production queries and orders: whose staff a worker is, where a crafting worker looks, and which
// of its possible outputs a workshop makes next.
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"

#include <algorithm>

namespace om {

const Building* Simulation::workplace(const Worker& worker) const {
    const auto* staff = worker.job.as<WorkerJob::Staff>();
    return staff ? state.buildings.find(staff->building) : nullptr;
}

std::optional<Vec2> Simulation::benchLookTarget(const Worker& worker) const {
    if (worker.phase != WorkerPhase::crafting || !worker.visible) return std::nullopt;
    const Building* building = workplace(worker);
    if (!building || !building->spec().craftVisible) return std::nullopt;
    return building->modelCenter();
}

std::vector<Good> Simulation::allowedOutputs(const Building& building) {
    const std::vector<Good>& choices = building.spec().outputChoices;
    if (!building.makes) return choices;
    std::vector<Good> allowed;
    for (const Good good : choices)
        if (contains(*building.makes, good)) allowed.push_back(good);
    return allowed.empty() ? choices : allowed;
}

Good Simulation::pickOutput(const Building& building) const {
    const std::vector<Good> choices = allowedOutputs(building);
    // Never asked of a building that makes nothing; the first good stands in there.
    if (choices.empty()) return building.spec().output.value_or(Good::log);
    if (choices.size() == 1) return choices.front();

    std::vector<EconomySystem::Request> requests = EconomySystem::requests(*this);
    // A finished workplace waiting for its tool asks for that tool too.
    if (std::any_of(choices.begin(), choices.end(), [](Good g) { return isTool(g); })) {
        for (const std::int64_t id : state.buildings.liveIds()) {
            const Building& other = *state.buildings.find(id);
            const std::optional<Good>& tool = other.spec().requires_;
            if (other.construction || other.isWorkStopped() || !other.workers.empty() || !tool ||
                !isTool(*tool))
                continue;
            requests.push_back({other.id, *tool, 1, 0.0, PriorityCategory::equipment, {}, 0});
        }
    }

    std::vector<std::int64_t> free(choices.size(), 0);
    for (const std::int64_t id : state.items.liveIds()) {
        const Item& item = *state.items.find(id);
        if (item.destination) continue;
        const auto at = std::find(choices.begin(), choices.end(), item.good);
        if (at != choices.end()) free[static_cast<std::size_t>(at - choices.begin())] += 1;
    }

    std::size_t best = 0;
    std::int64_t bestScore = 0;
    for (std::size_t k = 0; k < choices.size(); ++k) {
        std::int64_t demand = 0;
        for (const EconomySystem::Request& request : requests)
            if (request.good == choices[k]) demand += request.missing;
        const std::int64_t score = demand - free[k];
        if (k == 0 || score > bestScore || (score == bestScore && free[k] < free[best])) {
            best = k;
            bestScore = score;
        }
    }
    return choices[best];
}

void Simulation::setMakes(std::int64_t building, const std::optional<std::vector<Good>>& goods) {
    Building* b = state.buildings.find(building);
    if (!b) return;
    const std::vector<Good>& choices = b->spec().outputChoices;
    if (choices.size() < 2) return;
    std::vector<Good> kept;
    if (goods) {
        for (const Good good : choices)
            if (contains(*goods, good)) kept.push_back(good);
    }
    if (kept.empty() || kept.size() == choices.size()) {
        b->makes.reset();
    } else {
        b->makes = std::move(kept);
    }
}

} // namespace om
