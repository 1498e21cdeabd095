// The rival hand's terrain searches: farm meadows, stone, rock, ground to survey, known deposits,
// trees, shore, biomes and forage, each walking a disc or a square of tiles in a fixed order; the flag
// of the roads nearest a tile; and the way on foot out of the realm's land toward a goal.
#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/GeologistSystem/GeologistSystem.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"

#include <algorithm>
#include <tuple>

namespace om {
namespace {

bool flagged(const std::vector<bool>& grid, std::size_t i) { return i < grid.size() && grid[i]; }

// Calls `visit(tile, index, d2)` for every tile of the disc around `centre` that lies on the map.
template <class Visit>
void walkDisc(const Simulation& sim, Tile centre, std::int64_t radius, Visit&& visit) {
    for (const DiscEntry& e : HexGrid::disc(radius)) {
        const Tile t = centre + e.off;
        if (const auto i = sim.state.tileIndex(t)) visit(t, *i, e.d2);
    }
}

// The nearest of the tiles by the distance offered (d² on a disc), then the lower row, then the lower
// column.
struct Nearest {
    std::optional<std::tuple<std::int64_t, std::int64_t, std::int64_t>> key;
    void offer(Tile t, std::int64_t d2) {
        const auto k = std::make_tuple(d2, t.y, t.x);
        if (!key || k < *key) key = k;
    }
    std::optional<Tile> tile() const {
        if (!key) return std::nullopt;
        return Tile{std::get<2>(*key), std::get<1>(*key)};
    }
};

// Calls `visit(tile, index)` for every rock tile a quarry at `at` works.
template <class Visit>
void walkQuarryReach(const Simulation& sim, Tile at, Visit&& visit) {
    walkDisc(sim, at, 8, [&](Tile t, std::size_t i, std::int64_t d2) {
        if (d2 < 50 && sim.state.flora[i].kind == FloraKind::rock) visit(t, i);
    });
}

// The tile indices of the rock some quarry of the realm works, finished or not; sorted.
std::vector<std::size_t> quarriedRock(const Simulation& sim) {
    std::vector<std::size_t> taken;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (b.type == BuildingType::quarry)
            walkQuarryReach(sim, b.tile, [&](Tile, std::size_t i) { taken.push_back(i); });
    });
    std::sort(taken.begin(), taken.end());
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    return taken;
}

} // namespace

std::optional<Tile> RivalHand::bestMeadow(Tile near, std::int64_t radius, double minimum) {
    std::vector<Tile> foresters;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (b.type == BuildingType::forester) foresters.push_back(b.tile);
    });
    const Vec2 from = near.center();
    std::optional<Tile> best;
    double bestScore = 0;
    walkDisc(sim, near, radius, [&](Tile t, std::size_t, std::int64_t) {
        if (t.hexDistance(near) < 5 || !sim.isOwned(t)) return;
        if (std::any_of(foresters.begin(), foresters.end(),
                        [&](const Tile& f) { return f.hexDistance(t) < 9; }))
            return;
        if (sim.checkPlacement(BuildingType::farm, t, Facing::south)) return;
        if (!AutoPlanner::hasBreathingRoom(sim, BuildingType::farm, t)) return;
        const double meadow = openMeadow(t);
        if (meadow < minimum || !AutoPlanner::hasRoomToWork(sim, BuildingType::farm, t)) return;
        const Vec2 c = t.center();
        const double score =
            meadow - 0.25 * std::sqrt((c.x - from.x) * (c.x - from.x) + (c.y - from.y) * (c.y - from.y));
        if (!best || score > bestScore ||
            (score == bestScore && std::make_pair(t.y, t.x) < std::make_pair(best->y, best->x))) {
            best = t;
            bestScore = score;
        }
    });
    return best;
}

double RivalHand::openMeadow(Tile around) const {
    const BuildingSpec& farm = BuildingCatalog::spec(BuildingType::farm);
    std::vector<Tile> footprint = Building::footprint(BuildingType::farm, around, Facing::south);
    Tile flag = around + step(Facing::south);
    if (const auto id = sim.buildingID(around)) {
        const Building* b = sim.state.buildings.find(*id);
        if (b && b->type == BuildingType::farm) {
            footprint = Building::footprint(BuildingType::farm, b->tile, b->facing());
            flag = b->flagTile();
        }
    }
    std::int64_t n = 0;
    for (const Tile t : StaffSystem::fieldRadiusTiles(sim, around, farm.size, farm.workRadius, Facing::south))
        n += StaffSystem::canSow(sim, t, footprint, flag, true) ? 1 : 0;
    return static_cast<double>(n);
}

double RivalHand::stoneInReach(Tile of) const {
    std::int64_t stone = 0;
    walkQuarryReach(sim, of, [&](Tile t, std::size_t i) {
        if (flagged(sim.state.explored, i) && !sim.isForeignLand(t)) stone += sim.state.flora[i].amount;
    });
    return static_cast<double>(stone);
}

RivalHand::Score RivalHand::freeStoneInReach() const {
    return [this, taken = quarriedRock(sim)](Tile of) {
        std::int64_t stone = 0;
        walkQuarryReach(sim, of, [&](Tile t, std::size_t i) {
            if (flagged(sim.state.explored, i) && !sim.isForeignLand(t) &&
                !std::binary_search(taken.begin(), taken.end(), i))
                stone += sim.state.flora[i].amount;
        });
        return static_cast<double>(stone);
    };
}

std::optional<Tile> RivalHand::nearestFreeRock(Tile around, std::int64_t radius) const {
    const std::vector<std::size_t> taken = quarriedRock(sim);
    Nearest nearest;
    walkDisc(sim, around, std::max<std::int64_t>(0, radius), [&](Tile t, std::size_t i, std::int64_t d2) {
        if (sim.state.flora[i].kind == FloraKind::rock && sim.isOwned(t) &&
            !std::binary_search(taken.begin(), taken.end(), i))
            nearest.offer(t, d2);
    });
    return nearest.tile();
}

std::int64_t RivalHand::boulderStone(Tile near, std::int64_t radius) const {
    std::int64_t stone = 0;
    walkDisc(sim, near, radius, [&](Tile t, std::size_t i, std::int64_t) {
        if (sim.state.flora[i].kind == FloraKind::rock && sim.isOwned(t)) stone += sim.state.flora[i].amount;
    });
    return stone;
}

std::optional<Tile> RivalHand::nearestSeenRock(Tile around, std::int64_t radius) const {
    Nearest nearest;
    walkDisc(sim, around, radius, [&](Tile t, std::size_t i, std::int64_t d2) {
        if (flagged(sim.state.explored, i) && !sim.isOwned(t) && !sim.isForeignLand(t) &&
            sim.state.flora[i].kind == FloraKind::rock)
            nearest.offer(t, d2);
    });
    return nearest.tile();
}

std::optional<Tile> RivalHand::nearestRock(Tile around, std::int64_t radius) const {
    return AutoPlanner::nearestRock(sim, around, std::max<std::int64_t>(0, radius));
}

std::optional<Tile> RivalHand::unsurveyedRock(Tile near, std::int64_t radius, bool ownedOnly,
                                              const std::vector<Tile>& skip) const {
    const Terrain& terrain = sim.state.terrain;
    Nearest nearest;
    walkDisc(sim, near, radius, [&](Tile t, std::size_t i, std::int64_t d2) {
        const Biome b = terrain.biome[i];
        if (b != Biome::rocky && b != Biome::mountain) return;
        if (!flagged(sim.state.explored, i) || flagged(sim.state.surveyed, i) || sim.isForeignLand(t)) return;
        if (ownedOnly && !sim.isOwned(t)) return;
        if (std::find(skip.begin(), skip.end(), t) != skip.end()) return;
        if (b == Biome::mountain) {
            const auto around = t.neighbors();
            const bool foothold = std::any_of(around.begin(), around.end(), [&](const Tile& n) {
                const Biome nb = terrain.biomeAt(n);
                return terrain.contains(n) && nb != Biome::deepWater && nb != Biome::water &&
                       nb != Biome::mountain;
            });
            if (!foothold) return;
        }
        nearest.offer(t, d2);
    });
    return nearest.tile();
}

std::vector<Tile> RivalHand::knownDeposits(DepositKind kind, Tile near, std::int64_t radius) const {
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> found; // (d², y, x)
    walkDisc(sim, near, radius, [&](Tile t, std::size_t i, std::int64_t d2) {
        const Deposit* d = GeologistSystem::surveyedDeposit(sim.state, i);
        if (d && d->kind == kind && d->amount > 0 && !sim.isForeignLand(t)) found.emplace_back(d2, t.y, t.x);
    });
    std::sort(found.begin(), found.end());
    std::vector<Tile> tiles;
    tiles.reserve(found.size());
    for (const auto& [d2, y, x] : found)
        tiles.push_back({x, y});
    return tiles;
}

std::int64_t RivalHand::geologistsOut() const {
    std::int64_t n = 0;
    sim.state.workers.forEach(
        [&](std::int64_t, const Worker& w) { n += w.profession == Profession::geologist; });
    return n;
}

bool RivalHand::sendGeologist(Tile to) {
    edited();
    return !GeologistSystem::sendGeologist(sim, to);
}

std::optional<Tile> RivalHand::densestTrees(Tile around, std::int64_t radius) const {
    return AutoPlanner::densestTrees(sim, around, std::max<std::int64_t>(0, radius));
}

std::int64_t RivalHand::treesAround(Tile at, std::int64_t radius) const {
    std::int64_t trees = 0;
    walkDisc(sim, at, std::max<std::int64_t>(0, radius), [&](Tile, std::size_t i, std::int64_t) {
        trees += sim.state.flora[i].kind == FloraKind::tree ? 1 : 0;
    });
    return trees;
}

std::optional<Tile> RivalHand::nearestFlag(Tile to) const {
    Nearest nearest;
    sim.state.nodes.forEach([&](std::int64_t, const RoadNode& flag) {
        if (!flag.segments.empty() || flag.building == sim.state.hall)
            nearest.offer(flag.tile, flag.tile.hexDistance(to));
    });
    return nearest.tile();
}

std::optional<Tile> RivalHand::shore(Tile near, std::int64_t radius) const {
    const Terrain& terrain = sim.state.terrain;
    std::optional<Tile> best;
    std::int64_t bestD2 = 0;
    walkDisc(sim, near, radius, [&](Tile t, std::size_t i, std::int64_t d2) {
        const Biome b = terrain.biome[i];
        if (!sim.isOwned(t) || b == Biome::deepWater || b == Biome::water || b == Biome::mountain) return;
        const auto around = t.neighbors();
        const bool water = std::any_of(around.begin(), around.end(), [&](const Tile& n) {
            const Biome nb = terrain.biomeAt(n);
            return terrain.contains(n) && (nb == Biome::deepWater || nb == Biome::water);
        });
        if (water && (!best || d2 < bestD2)) {
            best = t;
            bestD2 = d2;
        }
    });
    return best;
}

std::optional<Biome> RivalHand::biome(Tile t) const {
    if (!sim.state.terrain.contains(t)) return std::nullopt;
    return sim.state.terrain.biomeAt(t);
}

std::optional<RivalHand::WayOut> RivalHand::wayOut(Tile goal, std::int64_t past) const {
    // Enough for a way across the largest map round a lake or a ridge.
    constexpr std::int64_t expansions = 60000;
    const std::optional<Tile> hall = hallTile();
    if (!hall) return std::nullopt;
    const std::optional<std::vector<Tile>> way =
        sim.caches.pathfinder.findPath(sim, *hall, goal, expansions, false, false);
    if (!way) return std::nullopt;
    const std::int64_t length = std::ssize(*way) - 1;
    const auto out = std::ranges::find_if(*way, [&](Tile t) { return !sim.isOwned(t); });
    if (out == way->end()) return WayOut{goal, length};
    const auto left = std::distance(out, way->end()) - 1;
    return WayOut{*(out + std::min<std::ptrdiff_t>(past, left)), length};
}

std::int64_t RivalHand::forage(BuildingType type, Tile at) const {
    Building probe;
    probe.type = type;
    probe.tile = at;
    probe.placedTick = sim.state.tick;
    return type == BuildingType::apiary ? StaffSystem::meadowAround(sim, probe)
                                        : StaffSystem::grazingAround(sim, probe);
}

} // namespace om
