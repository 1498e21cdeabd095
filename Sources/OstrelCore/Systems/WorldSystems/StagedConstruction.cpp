// StagedConstruction: stages, budgets and missing goods of a site raised in stages.
#include "OstrelCore/Systems/WorldSystems/StagedConstruction.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om::StagedConstruction {

std::vector<GoodAmount> budget(const Stages& stages, std::int64_t through) {
    std::vector<GoodAmount> result;
    const auto n = std::min<std::int64_t>(std::max<std::int64_t>(through + 1, 0),
                                          static_cast<std::int64_t>(stages.size()));
    for (std::int64_t k = 0; k < n; ++k) {
        for (const GoodAmount& entry : stages[static_cast<std::size_t>(k)]) {
            const auto found = std::find_if(result.begin(), result.end(),
                                            [&](const GoodAmount& a) { return a.good == entry.good; });
            if (found != result.end())
                found->count += entry.count;
            else
                result.push_back(entry);
        }
    }
    return result;
}

std::int64_t steps(const Stages& stages, std::int64_t through) {
    std::int64_t total = 0;
    const auto n = std::min<std::int64_t>(std::max<std::int64_t>(through + 1, 0),
                                          static_cast<std::int64_t>(stages.size()));
    for (std::int64_t k = 0; k < n; ++k)
        for (const GoodAmount& entry : stages[static_cast<std::size_t>(k)])
            total += entry.count;
    return total;
}

std::int64_t stage(const Stages& stages, const ConstructionState& state) {
    const auto n = static_cast<std::int64_t>(stages.size());
    if (state.stage) return std::clamp<std::int64_t>(*state.stage, 0, std::max<std::int64_t>(n - 1, 0));
    if (n == 0) return -1;
    for (std::int64_t i = 0; i < n; ++i)
        if (state.stepsDone < steps(stages, i)) return i;
    return n - 1;
}

std::vector<GoodAmount> allowed(const Building& building, const ConstructionState& state) {
    if (building.construction) {
        if (const Stages* stages = BuildingCatalog::constructionStages(building.type))
            return budget(*stages, stage(*stages, state));
    }
    return building.spec().cost;
}

std::vector<GoodAmount> stageMissing(const Simulation& sim, const Building& building) {
    std::vector<GoodAmount> missing;
    if (!building.construction) return missing;
    const ConstructionState& site = *building.construction;
    for (const GoodAmount& entry : allowed(building, site)) {
        const auto usedEntry = std::find_if(site.used.begin(), site.used.end(),
                                            [&](const GoodAmount& a) { return a.good == entry.good; });
        const std::int64_t used = usedEntry != site.used.end() ? usedEntry->count : 0;
        const auto held = std::count_if(building.inputs.begin(), building.inputs.end(), [&](std::int64_t id) {
            const Item* item = sim.state.items.find(id);
            return item && item->good == entry.good;
        });
        const std::int64_t left = entry.count - used - static_cast<std::int64_t>(held);
        if (left > 0) missing.push_back({entry.good, left});
    }
    return missing;
}

} // namespace om::StagedConstruction
