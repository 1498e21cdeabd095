// The site half of the planner and the hall load of its road half.
#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"

#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Pathfinding/MinHeap.hpp"
#include "OstrelCore/Pathfinding/RoadReach.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"

#include <algorithm>
#include <limits>
#include <variant>

namespace om::AutoPlanner {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
// The most steps of a road the planner lays on land (as Simulation::planRoad plans them).
constexpr std::int64_t roadLength = 60;

} // namespace

namespace {

bool acceptable(Simulation& sim, BuildingType type, Tile t, Tile hall, std::int64_t minDistanceFromHall) {
    return t.hexDistance(hall) >= minDistanceFromHall && !sim.checkPlacement(type, t, Facing::south) &&
           hasBreathingRoom(sim, type, t) && hasRoomToWork(sim, type, t);
}

// Visits the candidate tiles in search order until `visit` returns false.
template <class Visit>
void searchRings(Tile near, std::int64_t maxRadius, Visit&& visit) {
    for (std::int64_t r = 0; r <= maxRadius; ++r) {
        std::vector<Tile> ring = r == 0 ? std::vector<Tile>{near} : near.ring(r);
        std::sort(ring.begin(), ring.end(), [&](const Tile& a, const Tile& b) {
            const std::int64_t da = a.distanceSquared(near);
            const std::int64_t db = b.distanceSquared(near);
            if (da != db) return da < db;
            return a < b; // the lower row, then the lower column
        });
        for (const Tile& t : ring)
            if (!visit(t)) return;
    }
}

Tile hallTileOr(const Simulation& sim, Tile near) {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    return hall ? hall->tile : near;
}

} // namespace

std::optional<Tile> findSite(Simulation& sim, BuildingType type, Tile near, std::int64_t minDistanceFromHall,
                             std::int64_t maxRadius) {
    const std::vector<Tile> found = sites(sim, type, near, minDistanceFromHall, maxRadius, 1);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<Tile> sites(Simulation& sim, BuildingType type, Tile near, std::int64_t minDistanceFromHall,
                        std::int64_t maxRadius, std::int64_t limit) {
    const Tile hall = hallTileOr(sim, near);
    std::vector<Tile> found;
    searchRings(near, maxRadius, [&](const Tile& t) {
        if (!acceptable(sim, type, t, hall, minDistanceFromHall)) return true;
        found.push_back(t);
        return static_cast<std::int64_t>(found.size()) < limit;
    });
    return found;
}

bool hasBreathingRoom(const Simulation& sim, BuildingType type, Tile at) {
    for (const Tile& f : Building::footprint(type, at, Facing::south)) {
        if (sim.buildingID(f)) return false;
        for (const Tile& n : f.neighbors())
            if (sim.buildingID(n)) return false;
    }
    return true;
}

std::int64_t groundNeeded(BuildingType type) {
    switch (type) {
    case BuildingType::farm:
        return BuildingCatalog::maxFieldsPerFarm;
    case BuildingType::forester:
    case BuildingType::orchard:
        return 6;
    case BuildingType::apiary:
        return 4;
    case BuildingType::cattlePasture:
    case BuildingType::sheepfold:
        return StaffSystem::pastureMinGrazing(type);
    default:
        return 0;
    }
}

std::int64_t groundToWork(const Simulation& sim, BuildingType type, Tile at) {
    if (groundNeeded(type) == 0) return 0;
    const WorldState& s = sim.state;
    const BuildingSpec& spec = BuildingCatalog::spec(type);
    const std::vector<Tile> footprint = Building::footprint(type, at, Facing::south);
    const Tile flag = at + step(Facing::south);
    if (type == BuildingType::farm) {
        std::int64_t n = 0;
        for (const Tile t : StaffSystem::fieldRadiusTiles(sim, at, spec.size, spec.workRadius, Facing::south))
            n += StaffSystem::canSow(sim, t, footprint, flag, false) ? 1 : 0;
        return n;
    }
    std::int64_t n = 0;
    for (const DiscEntry& e : HexGrid::disc(spec.workRadius)) {
        const Tile t = at + e.off;
        const auto i = s.tileIndex(t);
        if (!i || *i >= s.flora.size() || t == flag) continue;
        if (std::find(footprint.begin(), footprint.end(), t) != footprint.end()) continue;
        switch (type) {
        case BuildingType::forester:
            n += at.hexDistance(t) >= 2 && StaffSystem::canPlant(sim, t) ? 1 : 0;
            break;
        case BuildingType::orchard:
        case BuildingType::apiary:
            n += StaffSystem::blooms(sim, t, *i) ? 1 : 0;
            break;
        default:
            n += StaffSystem::grazes(sim, t, *i) ? 1 : 0;
            break;
        }
    }
    return n;
}

bool hasRoomToWork(const Simulation& sim, BuildingType type, Tile at) {
    const std::int64_t needed = groundNeeded(type);
    return needed == 0 || groundToWork(sim, type, at) >= needed;
}

std::optional<Tile> densestTrees(const Simulation& sim, Tile around, std::int64_t radius) {
    const Terrain& terrain = sim.state.terrain;
    std::optional<Tile> best;
    std::int64_t bestCount = 0;
    for (std::int64_t dy = -radius; dy <= radius; ++dy) {
        for (std::int64_t dx = -radius; dx <= radius; ++dx) {
            const Tile c{around.x + dx, around.y + dy};
            std::int64_t count = 0;
            for (std::int64_t j = -3; j <= 3; ++j)
                for (std::int64_t i = -3; i <= 3; ++i) {
                    const Tile t{c.x + i, c.y + j};
                    if (terrain.contains(t) &&
                        sim.state.flora[static_cast<std::size_t>(terrain.index(t))].isMatureTree())
                        ++count;
                }
            if (count > bestCount) {
                bestCount = count;
                best = c;
            }
        }
    }
    return best;
}

std::optional<Tile> nearestRock(const Simulation& sim, Tile around, std::int64_t radius) {
    const Terrain& terrain = sim.state.terrain;
    const auto rockAt = [&](const Tile& t) -> const Flora* {
        if (!terrain.contains(t)) return nullptr;
        const Flora& f = sim.state.flora[static_cast<std::size_t>(terrain.index(t))];
        return f.kind == FloraKind::rock ? &f : nullptr;
    };
    std::optional<Tile> best;
    std::int64_t bestScore = std::numeric_limits<std::int64_t>::max();
    for (std::int64_t dy = -radius; dy <= radius; ++dy) {
        for (std::int64_t dx = -radius; dx <= radius; ++dx) {
            const Tile c{around.x + dx, around.y + dy};
            if (!rockAt(c) || !sim.isOwned(c)) continue;
            std::int64_t richness = 0;
            for (std::int64_t j = -4; j <= 4; ++j)
                for (std::int64_t i = -4; i <= 4; ++i)
                    if (const Flora* rock = rockAt({c.x + i, c.y + j})) richness += rock->amount;
            const std::int64_t score = c.distanceSquared(around) - 3 * richness / 5;
            if (score < bestScore) {
                bestScore = score;
                best = c;
            }
        }
    }
    return best;
}

namespace {

// Goods' time along a road.
double segmentTime(const RoadSegment& road) {
    return static_cast<double>(static_cast<std::int64_t>(road.tiles.size()) - 1) / road.speed();
}

// Dijkstra over the flags from the hall's flag: toward the hall (`toward`, the cost from each flag to
// the hall, with the road each way leaves by in `parent`) or away from it.
std::vector<double> sweep(const Simulation& sim, std::int64_t hallFlag, bool toward,
                          std::vector<std::int64_t>& parent) {
    const WorldState& s = sim.state;
    const std::size_t n = s.nodes.slotCount();
    std::vector<double> dist(n + 1, infinity);
    dist[static_cast<std::size_t>(hallFlag)] = 0;
    MinHeap heap;
    heap.push(0, hallFlag);
    while (const auto top = heap.pop()) {
        const auto [d, v] = *top;
        if (v < 1 || v > static_cast<std::int64_t>(n) || d != dist[static_cast<std::size_t>(v)]) continue;
        const RoadNode* flag = s.nodes.find(v);
        if (!flag || (v != hallFlag && flag->removalPending.value_or(false)) || flag->segments.empty())
            continue;
        for (const std::int64_t id : flag->segments) {
            const RoadSegment* road = s.segments.find(id);
            if (!road) continue;
            const std::int64_t w = road->a == v ? road->b : road->a;
            if (!road->allows(toward ? w : v)) continue;
            const double nd = d + segmentTime(*road);
            if (w < 1 || w > static_cast<std::int64_t>(n) || nd >= dist[static_cast<std::size_t>(w)])
                continue;
            dist[static_cast<std::size_t>(w)] = nd;
            if (toward) parent[static_cast<std::size_t>(w)] = id;
            heap.push(nd, w);
        }
    }
    return dist;
}

} // namespace

std::vector<double> loadedToHall(const Simulation& sim) {
    const WorldState& s = sim.state;
    const Building* hall = s.buildings.find(s.hall);
    if (!hall) return {};
    const std::int64_t h = hall->flagNode;
    const std::size_t n = s.nodes.slotCount();
    if (h < 1 || h > static_cast<std::int64_t>(n)) return {};
    std::vector<std::int64_t> parent(n + 1, 0);
    std::vector<std::int64_t> unused(n + 1, 0);
    const std::vector<double> out = sweep(sim, h, false, unused);
    const std::vector<double> in = sweep(sim, h, true, parent);

    std::vector<std::int64_t> reach;
    for (std::size_t v = 0; v <= n; ++v)
        if (in[v] != infinity && out[v] != infinity) reach.push_back(static_cast<std::int64_t>(v));
    std::stable_sort(reach.begin(), reach.end(), [&](std::int64_t a, std::int64_t b) {
        return in[static_cast<std::size_t>(a)] < in[static_cast<std::size_t>(b)];
    });

    std::vector<double> behind(n + 1, 0);
    s.buildings.forEach([&](std::int64_t, const Building& b) {
        if (b.type == BuildingType::ostrelHall || b.flagNode < 0 || b.flagNode > static_cast<std::int64_t>(n))
            return;
        behind[static_cast<std::size_t>(b.flagNode)] += 1;
    });
    const auto upstream = [&](std::int64_t v) -> std::optional<std::pair<const RoadSegment*, std::int64_t>> {
        const RoadSegment* road = s.segments.find(parent[static_cast<std::size_t>(v)]);
        if (!road) return std::nullopt;
        return std::pair{road, road->other(v)};
    };
    for (auto it = reach.rbegin(); it != reach.rend(); ++it)
        if (*it != h)
            if (const auto up = upstream(*it))
                behind[static_cast<std::size_t>(up->second)] += behind[static_cast<std::size_t>(*it)];

    std::vector<double> load(n + 1, infinity);
    load[static_cast<std::size_t>(h)] = 0;
    for (const std::int64_t v : reach) {
        if (v == h) continue;
        const auto up = upstream(v);
        if (!up) continue;
        load[static_cast<std::size_t>(v)] =
            load[static_cast<std::size_t>(up->second)] +
            (1 + 0.5 * behind[static_cast<std::size_t>(v)]) * segmentTime(*up->first);
    }
    return load;
}

namespace {

// Whether a road order was carried out rather than refused.
bool laid(const std::variant<std::vector<std::int64_t>, RoadError>& result) {
    return std::holds_alternative<std::vector<std::int64_t>>(result);
}

struct Candidate {
    Tile tile;
    double score = 0;
};

// No road from `from` to `to` costs fewer carriers: the cost of one of the fewest tiles between them
// (Simulation::roadCarrierCost reads a road's length and its ends only, and grows with the length).
std::int64_t leastCarrierCost(const Simulation& sim, Tile from, Tile to) {
    std::vector<Tile> shortest(static_cast<std::size_t>(from.hexDistance(to)) + 1, from);
    shortest.back() = to;
    return sim.roadCarrierCost(shortest);
}

// Whether a road from `from` to `to` takes more than twice the straight distance and two steps more.
bool isDetour(const std::vector<Tile>& path, Tile from, Tile to) {
    return static_cast<std::int64_t>(path.size()) - 1 > 2 * from.hexDistance(to) + 2;
}

} // namespace

std::vector<std::vector<Tile>> shortJoins(Simulation& sim, Tile from) {
    const std::vector<double> load = loadedToHall(sim);
    if (load.empty()) return {};
    const WorldState& s = sim.state;
    const auto node = [&](std::int64_t id) -> std::optional<double> {
        if (id < 0 || id >= static_cast<std::int64_t>(load.size())) return std::nullopt;
        const double value = load[static_cast<std::size_t>(id)];
        const RoadNode* flag = s.nodes.find(id);
        if (value == infinity || !flag || flag->removalPending.value_or(false)) return std::nullopt;
        if (flag->segments.empty() && flag->building != s.hall) return std::nullopt;
        return value;
    };
    const auto join = [&](const Tile& t) -> std::optional<double> {
        if (!sim.isOwned(t)) return std::nullopt;
        if (const auto flag = sim.nodeID(t)) {
            const auto n = node(*flag);
            if (!n) return std::nullopt;
            return 0.5 * *n;
        }
        const auto id = sim.segmentID(t);
        const RoadSegment* road = id ? s.segments.find(*id) : nullptr;
        if (!road || road->isWaterway()) return std::nullopt;
        const auto at = std::find(road->tiles.begin(), road->tiles.end(), t);
        if (at == road->tiles.end()) return std::nullopt;
        const auto i = static_cast<double>(at - road->tiles.begin());
        const auto c = static_cast<double>(road->tiles.size());
        const double speed = road->speed();
        const double v = std::min((c - 1 - i) / speed + node(road->b).value_or(infinity),
                                  i / speed + node(road->a).value_or(infinity));
        if (v == infinity) return std::nullopt;
        return 0.5 * v;
    };
    return sim.caches.pathfinder.planJoins(sim, from, roadLength, 8, join);
}

bool connect(Simulation& sim, std::int64_t building, std::int64_t carrierBudget, bool shortJoin) {
    const Building* b = building >= 1 ? sim.state.buildings.find(building) : nullptr;
    if (!b) return false;
    const Tile f = b->flagTile();
    const std::int64_t ownFlag = b->flagNode;
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    const std::int64_t h = hall ? hall->flagNode : 0;
    const auto toHall = [&](std::int64_t n) {
        if (!hall) return 0.0;
        if (sim.caches.router.distance(h, n, sim, false) == infinity) return infinity;
        if (n == h) return 0.0;
        return sim.caches.router.distance(n, h, sim, false);
    };

    if (const RoadNode* flag = sim.state.nodes.find(ownFlag);
        flag && !flag->segments.empty() && toHall(ownFlag) != infinity)
        return true;
    // Every road costs a carrier at least (Simulation::roadCarrierCost), so none fits a smaller budget.
    if (carrierBudget < 1) return false;

    // Every search below starts at the flag and reads the ground from one flood of it; a road order
    // that is refused may still have planted a flag, so the flood is made afresh after one.
    RoadReach::Scope reach(sim.caches.pathfinder, f, roadLength);
    const auto place = [&](const std::vector<Tile>& path) {
        if (laid(sim.placeRoad(path))) return true;
        reach.forget();
        return false;
    };

    if (shortJoin)
        for (const std::vector<Tile>& path : shortJoins(sim, f))
            if (sim.roadCarrierCost(path) <= carrierBudget && place(path)) return true;

    // The flags asked about below, and whether goods reach each from the hall: one walk for all of them.
    const auto joinable = [&](std::int64_t id, const RoadNode& flag) {
        return id != ownFlag && (!flag.segments.empty() || flag.building == sim.state.hall);
    };
    std::vector<std::int64_t> asked;
    for (const std::int64_t id : sim.state.nodes.liveIds())
        if (joinable(id, *sim.state.nodes.find(id))) asked.push_back(id);
    for (const std::int64_t id : sim.state.segments.liveIds()) {
        const RoadSegment* road = sim.state.segments.find(id);
        asked.push_back(road->a);
        asked.push_back(road->b);
    }
    std::vector<std::uint8_t> fromHall(sim.state.nodes.slotCount() + 1, 0);
    if (hall) {
        std::vector<std::uint8_t> reach;
        sim.caches.router.reachable(h, asked, sim, false, reach);
        for (std::size_t i = 0; i < asked.size(); ++i)
            if (reach[i]) fromHall[static_cast<std::size_t>(asked[i])] = 1;
    }
    // toHall, with the first half answered by the walk.
    const auto wayToHall = [&](std::int64_t n) {
        if (!hall) return 0.0;
        if (n < 1 || n >= static_cast<std::int64_t>(fromHall.size()) ||
            !fromHall[static_cast<std::size_t>(n)])
            return infinity;
        if (n == h) return 0.0;
        return sim.caches.router.distance(n, h, sim, false);
    };

    std::vector<Candidate> candidates;
    for (const std::int64_t id : sim.state.nodes.liveIds()) {
        const RoadNode* flag = sim.state.nodes.find(id);
        if (!joinable(id, *flag)) continue;
        if (const double d = wayToHall(id); d != infinity)
            candidates.push_back({flag->tile, 0.5 * d + static_cast<double>(f.hexDistance(flag->tile))});
    }
    for (const std::int64_t id : sim.state.segments.liveIds()) {
        const RoadSegment* road = sim.state.segments.find(id);
        const double da = wayToHall(road->a);
        const double db = wayToHall(road->b);
        const auto c = static_cast<std::int64_t>(road->tiles.size());
        if ((da == infinity && db == infinity) || c < 3) continue;
        const double speed = road->speed();
        for (std::int64_t i = 1; i <= c - 2; ++i) {
            const Tile t = road->tiles[static_cast<std::size_t>(i)];
            const double way =
                std::min(static_cast<double>(i) / speed + da, static_cast<double>(c - 1 - i) / speed + db);
            candidates.push_back({t, 0.5 * way + static_cast<double>(f.hexDistance(t))});
        }
    }

    const auto byScore = [](const Candidate& x, const Candidate& y) {
        if (x.score != y.score) return x.score < y.score;
        return x.tile < y.tile;
    };
    const auto byDistance = [&](const Candidate& x, const Candidate& y) {
        const std::int64_t dx = f.hexDistance(x.tile);
        const std::int64_t dy = f.hexDistance(y.tile);
        if (dx != dy) return dx < dy;
        return x.tile < y.tile;
    };
    std::vector<Tile> tries;
    const auto take = [&](auto order, std::size_t count) {
        std::vector<Candidate> sorted = candidates;
        std::stable_sort(sorted.begin(), sorted.end(), order);
        for (std::size_t k = 0; k < sorted.size() && k < count; ++k)
            tries.push_back(sorted[k].tile);
    };
    take(byScore, 8);
    take(byDistance, 12);

    // A road that winds far around what stands between the flag and its target is laid only when no
    // other target is joined more directly: the shortest of them, then the next.
    std::vector<Tile> tried;
    std::vector<std::vector<Tile>> detours;
    for (const Tile& t : tries) {
        if (std::find(tried.begin(), tried.end(), t) != tried.end()) continue;
        tried.push_back(t);
        if (leastCarrierCost(sim, f, t) > carrierBudget) continue;
        auto path = sim.planRoad(f, t);
        if (!path || sim.roadCarrierCost(*path) > carrierBudget) continue;
        if (isDetour(*path, f, t)) {
            detours.push_back(std::move(*path));
            continue;
        }
        if (place(*path)) return true;
    }
    std::stable_sort(
        detours.begin(), detours.end(),
        [](const std::vector<Tile>& x, const std::vector<Tile>& y) { return x.size() < y.size(); });
    for (const std::vector<Tile>& path : detours)
        if (place(path)) return true;
    return false;
}

} // namespace om::AutoPlanner
