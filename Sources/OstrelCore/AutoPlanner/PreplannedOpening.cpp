// The preplanned opening: the wood, stone and bread chains a new realm starts with.
#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <limits>
#include <variant>

namespace om::AutoPlanner {

std::optional<std::int64_t> joinOrDemolish(Simulation& sim, std::int64_t site) {
    if (connect(sim, site, std::numeric_limits<std::int64_t>::max(), false)) return site;
    sim.demolishBuilding(site);
    return std::nullopt;
}

std::optional<std::int64_t> placeJoined(Simulation& sim, BuildingType type, Tile near, std::int64_t minimum) {
    const auto site = findSite(sim, type, near, minimum, 10);
    if (!site) return std::nullopt;
    const auto placed = sim.placeBuilding(type, *site, false, Facing::south);
    if (const auto* id = std::get_if<std::int64_t>(&placed)) return joinOrDemolish(sim, *id);
    return std::nullopt;
}

std::vector<std::int64_t> setupDemo(Simulation& sim, bool includeFood) {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    if (!hall) return {};
    const Tile h = hall->tile;
    std::vector<std::int64_t> placed;
    const auto step = [&](BuildingType type, Tile near, std::int64_t minimum) {
        if (const auto id = placeJoined(sim, type, near, minimum)) placed.push_back(*id);
    };

    const Tile w = densestTrees(sim, h, 9).value_or(h + Tile{5, 0});
    const Tile third{(2 * h.x + w.x) / 3, (2 * h.y + w.y) / 3};
    step(BuildingType::sawmill, h + Tile{4, -1}, 3);
    step(BuildingType::woodcutter, Tile{(h.x + w.x) / 2, (h.y + w.y) / 2}, 3);
    step(BuildingType::forester, third + Tile{1, 2}, 3);
    if (const auto rock = nearestRock(sim, h, 10))
        step(BuildingType::quarry, Tile{(h.x + rock->x) / 2, (h.y + rock->y) / 2}, 3);
    if (!includeFood) return placed;

    const Tile field{(3 * h.x - w.x) / 2, (3 * h.y - w.y) / 2};
    const Tile mill{(2 * h.x + field.x) / 3, (2 * h.y + field.y) / 3};
    step(BuildingType::farm, field, 5);
    step(BuildingType::windmill, mill + Tile{0, -2}, 3);
    step(BuildingType::bakery, mill + Tile{1, 2}, 3);
    step(BuildingType::well, mill + Tile{-1, 3}, 3);
    return placed;
}

} // namespace om::AutoPlanner
