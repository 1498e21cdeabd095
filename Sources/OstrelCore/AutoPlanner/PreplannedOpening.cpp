// The preplanned opening: the wood, stone and bread chains a new realm starts with.
#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"

#include "OstrelCore/Buildings/BuildVocabulary.hpp"
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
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

namespace {

// The fisher's hut site nearest the hall (rings out to 12) with at least 8 water tiles holding fish
// within its reach, each with a bank to stand on.
std::optional<Tile> fishingSite(Simulation& sim, Tile hall) {
    const WorldState& s = sim.state;
    const std::int64_t reach = BuildingCatalog::spec(BuildingType::fishery).workRadius;
    for (const Tile& at : sites(sim, BuildingType::fishery, hall, 3, 12, 1000)) {
        std::int64_t fishing = 0;
        for (const Tile& t : at.within(reach)) {
            const auto i = s.tileIndex(t);
            if (!i || !isWater(s.terrain.biome[*i])) continue;
            if (s.flora[*i].kind != FloraKind::none || s.flora[*i].amount < 1) continue;
            for (const Tile& n : t.neighbors())
                if (s.terrain.contains(n) && sim.isWalkable(s.terrain.index(n))) {
                    ++fishing;
                    break;
                }
        }
        if (fishing >= 8) return at;
    }
    return std::nullopt;
}

} // namespace

std::map<std::int64_t, std::int64_t> sitesServedByRoad(Simulation& sim,
                                                       const std::vector<std::int64_t>& sites) {
    std::map<std::int64_t, std::int64_t> served;
    const Building* hall = sim.hall();
    if (!hall) return served;
    for (const std::int64_t id : sites)
        if (const Building* site = sim.state.buildings.find(id))
            for (const std::int64_t road : sim.caches.router.goodsRoute(hall->flagNode, site->flagNode, sim))
                served[road] += 1;
    return served;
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

    // Food for the sixty settlers the first homes hold, who eat some 48 meals a day: the founding bread
    // lasts into the first afternoon, before any field ripens, so a fisher and a hunter bring the first
    // meals; then one mill and two bakeries, each with a well beside it, grind and bake the grain of
    // three farms, one for each of the founding scythes, spread out so that each has its fields.
    if (const auto water = fishingSite(sim, h)) {
        const auto placedHut = sim.placeBuilding(BuildingType::fishery, *water, false, Facing::south);
        if (const auto* id = std::get_if<std::int64_t>(&placedHut))
            if (joinOrDemolish(sim, *id)) placed.push_back(*id);
    }
    if (sim.state.herd && !sim.state.herd->deer.empty()) step(BuildingType::hunterCamp, w, 4);
    const Tile field{(3 * h.x - w.x) / 2, (3 * h.y - w.y) / 2};
    const Tile mill{(2 * h.x + field.x) / 3, (2 * h.y + field.y) / 3};
    step(BuildingType::windmill, mill + Tile{0, -2}, 3);
    step(BuildingType::bakery, mill + Tile{1, 2}, 3);
    step(BuildingType::well, mill + Tile{-1, 3}, 3);
    step(BuildingType::bakery, mill + Tile{-2, 1}, 3);
    step(BuildingType::well, mill + Tile{2, 3}, 3);
    // The farms come last, so that no later site or its road takes the meadow a farm was placed for:
    // the first beyond the mill, the other two some 7 tiles to either side of it.
    step(BuildingType::farm, field, 5);
    const Tile across{field.y - h.y, h.x - field.x};
    const std::int64_t length = std::max<std::int64_t>({std::abs(across.x), std::abs(across.y), 1});
    for (const std::int64_t side : {7, -7})
        step(BuildingType::farm, field + Tile{side * across.x / length, side * across.y / length}, 5);
    return placed;
}

std::vector<std::int64_t> stakeOutNewGame(Simulation& sim) {
    std::vector<std::int64_t> placed = setupDemo(sim, true);
    if (sim.hall()) sim.setWorkPriority(EntityRef::building(sim.state.hall), WorkPriority::high);
    for (const auto& [road, sites] : sitesServedByRoad(sim, placed))
        if (sites >= 2) sim.setWorkPriority(EntityRef::segment(road), WorkPriority::high);
    return placed;
}

} // namespace om::AutoPlanner
