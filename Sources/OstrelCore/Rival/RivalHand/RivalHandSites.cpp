// The rival hand's site finder: the planner's candidate sites weighed by the caller's score, the way to
// the roads, nearby farms and crowded or jammed flags; the best placed and joined to the roads.
#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace om {
namespace {

Tile southFlag(Tile at) { return at + step(Facing::south); }

std::int64_t countWithin(const std::vector<Tile>& tiles, Tile of, std::int64_t distance) {
    return std::count_if(tiles.begin(), tiles.end(),
                         [&](const Tile& t) { return t.hexDistance(of) <= distance; });
}

// Some water lies within the worker's reach of the tile, so a fishery or clay pit there would not stand
// idle for good.
bool waterInReach(const Simulation& sim, BuildingType type, Tile at) {
    const Terrain& terrain = sim.state.terrain;
    for (const DiscEntry& e : HexGrid::disc(BuildingCatalog::spec(type).workRadius)) {
        const Tile t = at + e.off;
        if (terrain.contains(t) && isWater(terrain.biomeAt(t))) return true;
    }
    return false;
}

} // namespace

std::optional<std::int64_t> RivalHand::build(BuildingType type, Tile near, std::int64_t minDistanceFromHall,
                                             std::int64_t maxRadius, const Score& score, double roadWeight) {
    return place(type, near, minDistanceFromHall, maxRadius, score, roadWeight, roadWorkerBudget());
}

std::optional<std::int64_t> RivalHand::buildFirst(BuildingType type, Tile near,
                                                  std::int64_t minDistanceFromHall, std::int64_t maxRadius,
                                                  const Score& score, double roadWeight, bool longRoad) {
    const std::int64_t spare = roadWorkerBudget();
    const std::int64_t first = std::max(spare, std::min(handsToCome() - 1, firstRoadCarriers));
    const std::int64_t toCome = std::max<std::int64_t>(0, populationCap() - population());
    const std::int64_t budget = longRoad ? std::max(first, spare + toCome) : first;
    if (longRoad && budget <= first) return std::nullopt;
    const std::optional<std::int64_t> id =
        place(type, near, minDistanceFromHall, maxRadius, score, roadWeight, budget);
    if (id) perform(Orders::WorkPriority{EntityRef::building(*id), WorkPriority::high});
    return id;
}

std::optional<std::int64_t> RivalHand::place(BuildingType type, Tile near, std::int64_t minDistanceFromHall,
                                             std::int64_t maxRadius, const Score& score, double roadWeight,
                                             std::int64_t carrierBudget) {
    // The planner's sites already leave out those without room to work (fields, pasture, meadow).
    std::vector<Tile> candidates = AutoPlanner::sites(sim, type, near, minDistanceFromHall,
                                                      std::max<std::int64_t>(0, maxRadius), score ? 60 : 24);
    const auto drop = [&](auto&& unfit) {
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(), unfit), candidates.end());
    };
    switch (type) {
    case BuildingType::woodcutter:
        drop([&](Tile t) { return !treeInReach(t); });
        break;
    case BuildingType::quarry:
        drop([&](Tile t) { return stoneInReach(t) == 0.0; });
        break;
    case BuildingType::fishery:
    case BuildingType::clayPit:
        drop([&](Tile t) { return !waterInReach(sim, type, t); });
        break;
    default:
        break;
    }
    if (candidates.empty()) return std::nullopt;

    std::vector<Tile> farms;
    std::vector<Tile> flags;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (type != BuildingType::farm && b.type == BuildingType::farm) farms.push_back(b.tile);
    });
    sim.state.nodes.forEach([&](std::int64_t, const RoadNode& flag) {
        if (flag.building) flags.push_back(flag.tile);
    });
    const LentList<Tile> jams = jammedFlags();

    struct Valued {
        Tile tile;
        double value = 0;
    };
    std::vector<Valued> valued;
    valued.reserve(candidates.size());
    for (const Tile t : candidates) {
        const double base = score ? score(t) : 0.0;
        const double road = roadCost(type, t);
        const auto nearbyFarms = static_cast<double>(countWithin(farms, t, 5));
        const double crowd = crowding(type, t, flags, jams.list());
        valued.push_back({t, (nearbyFarms * -6.0 + (base - road * roadWeight)) - crowd});
    }
    std::stable_sort(valued.begin(), valued.end(), [&](const Valued& x, const Valued& y) {
        if (x.value != y.value) return x.value > y.value;
        const std::int64_t dx = x.tile.hexDistance(near);
        const std::int64_t dy = y.tile.hexDistance(near);
        if (dx != dy) return dx < dy;
        if (x.tile.y != y.tile.y) return x.tile.y > y.tile.y;
        return x.tile.x > y.tile.x;
    });
    if (valued.size() > 6) valued.resize(6);

    for (const Valued& v : valued) {
        edited();
        const auto placed = sim.placeBuilding(type, v.tile, false, Facing::south);
        const std::int64_t* id = std::get_if<std::int64_t>(&placed);
        if (!id) continue;
        if (AutoPlanner::connect(sim, *id, carrierBudget, true)) return *id;
        if (turnToConnect(*id, carrierBudget)) return *id;
        edited();
        sim.demolishBuilding(*id);
    }
    return std::nullopt;
}

bool RivalHand::roadsCanReach(Tile at) { return !AutoPlanner::shortJoins(sim, southFlag(at)).empty(); }

bool RivalHand::goodsCanReach(std::int64_t building) {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    const Building* b = sim.state.buildings.find(building);
    if (!hall || !b || !sim.state.nodes.contains(b->flagNode)) return false;
    return std::isfinite(sim.caches.router.distance(hall->flagNode, b->flagNode, sim, false));
}

double RivalHand::roadCost(BuildingType, Tile at) const {
    const Tile flag = southFlag(at);
    for (std::int64_t r = 0; r <= 8; ++r)
        for (const Tile t : flag.ring(r))
            if (sim.nodeID(t) || sim.segmentID(t)) return static_cast<double>(r);
    return 9.0;
}

double RivalHand::crowding(BuildingType type, Tile at, const std::vector<Tile>& flags,
                           const std::vector<Tile>& jams) const {
    const Tile flag = southFlag(at);
    const bool shares = sim.sharedFrontFlag(type, at, Facing::south,
                                            Building::footprint(type, at, Facing::south), std::nullopt)
                            .has_value();
    const double flagTerm = shares ? 0.0 : 1.5 * static_cast<double>(countWithin(flags, flag, 2));
    return flagTerm + 5.0 * static_cast<double>(countWithin(jams, flag, 4));
}

namespace {

// Counts the explored tiles within a woodcutter's reach of the tile whose tree passes `take`, stopping at
// `enough`.
template <class Take>
std::int64_t treesInReach(const Simulation& sim, Tile at, std::int64_t enough, Take&& take) {
    std::int64_t n = 0;
    for (const DiscEntry& e : HexGrid::disc(BuildingCatalog::spec(BuildingType::woodcutter).workRadius)) {
        const Tile t = at + e.off;
        const auto i = sim.state.tileIndex(t);
        if (i && *i < sim.state.explored.size() && sim.state.explored[*i] && take(t, sim.state.flora[*i]) &&
            ++n >= enough)
            break;
    }
    return n;
}

} // namespace

bool RivalHand::treeInReach(Tile at) const {
    return treesInReach(sim, at, 1, [&](Tile t, const Flora& f) {
               return f.kind == FloraKind::tree && !sim.isForeignLand(t);
           }) > 0;
}

std::int64_t RivalHand::matureTreesInReach(Tile at) const {
    return treesInReach(sim, at, std::numeric_limits<std::int64_t>::max(),
                        [&](Tile t, const Flora& f) { return f.isMatureTree() && isOwned(t); });
}

bool RivalHand::turnToConnect(std::int64_t id) { return turnToConnect(id, roadWorkerBudget()); }

bool RivalHand::turnToConnect(std::int64_t id, std::int64_t carrierBudget) {
    const Building* b = sim.state.buildings.find(id);
    if (!b) return false;
    const Facing current = b->facing();
    // The turn itself checks the new ground of a two-tile building before it moves it on the building
    // grid, so a refused turn leaves the grid as it was.
    for (const Facing f : allCases<Facing>()) {
        if (f == current) continue;
        if (!perform(Orders::Rotate{id, f}).ok) continue;
        if (AutoPlanner::connect(sim, id, carrierBudget, true)) return true;
    }
    return false;
}

} // namespace om
