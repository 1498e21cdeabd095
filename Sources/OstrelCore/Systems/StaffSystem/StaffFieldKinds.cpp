// Field work by kind: where woodcutters, stonecutters, foresters, farmers, fishers, clay diggers,
// hunters, pavers and masons find their work, what they do there and what it yields, with the
// farm's field tiles and the sowing test.
#include "OstrelCore/Systems/StaffSystem/StaffFieldKinds.hpp"

#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <algorithm>

namespace om {
namespace {

using StaffFieldKinds::NoneInReach;

using Case = ProductionKind::Case;

// Ticks a felled tree takes to topple: 1.4 seconds.
constexpr std::uint16_t fallingTreeTicks = 28;
// How close a deer must be to the hunter on arrival, and when the shot is taken.
constexpr double deerInSight = 3.0;
constexpr double deerInReach = 4.0;

std::string within(std::string_view what, std::int64_t radius) {
    return std::string(what) + " within " + std::to_string(radius) + " tiles";
}

std::size_t at(const WorldState& s, Tile t) { return static_cast<std::size_t>(s.terrain.index(t)); }

bool bare(const WorldState& s, std::size_t i) {
    return s.buildingAt[i] == 0 && s.nodeAt[i] == 0 && s.roadAt[i] == 0;
}

// Whether no other worker has set out for the tile.
bool freeFor(const Flora& flora, const Worker& worker) {
    return flora.reservedBy == 0 || flora.reservedBy == static_cast<std::int32_t>(worker.id);
}

// The tiles of the disc around the centre on the map that pass the test, nearest first and, at the
// same distance, in disc order.
template <class Test>
std::vector<Tile> nearest(const Simulation& sim, Tile center, std::int64_t radius, Test&& test) {
    struct Found {
        std::int64_t d2;
        Tile tile;
    };
    std::vector<Found> found;
    for (const DiscEntry& e : HexGrid::disc(radius)) {
        const Tile t = center + e.off;
        if (!sim.state.terrain.contains(t) || !test(t, at(sim.state, t))) continue;
        found.push_back({e.d2, t});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.d2 < b.d2; });
    std::vector<Tile> tiles;
    tiles.reserve(found.size());
    for (const Found& f : found)
        tiles.push_back(f.tile);
    return tiles;
}

// The tiles of the disc around the anchor on the map, in disc order, without the footprint and the flag.
std::vector<Tile> tilesAround(const Simulation& sim, Tile anchor, std::int64_t radius,
                              const std::vector<Tile>& footprint, Tile flag) {
    std::vector<Tile> tiles;
    for (const DiscEntry& e : HexGrid::disc(radius)) {
        const Tile t = anchor + e.off;
        if (!sim.state.terrain.contains(t) || t == flag) continue;
        if (std::find(footprint.begin(), footprint.end(), t) != footprint.end()) continue;
        tiles.push_back(t);
    }
    return tiles;
}

StaffFieldKinds::Spot spotAt(Tile t, std::string_view walk) {
    return {t, t, true, std::string(walk) + t.description()};
}

// Free ground a forester may plant on.
bool plantable(const Simulation& sim, Tile t, std::size_t i) {
    const WorldState& s = sim.state;
    const Biome biome = s.terrain.biome[i];
    if (biome != Biome::meadow && biome != Biome::forest && biome != Biome::rocky) return false;
    return sim.isOwned(t) && s.flora[i].kind == FloraKind::none && bare(s, i) &&
           !Walls::wallBlocks(sim, static_cast<std::int64_t>(i), false);
}

// A walkable tile next to water with nothing on it, where clay can be dug.
bool clayBank(const Simulation& sim, Tile t, std::size_t i) {
    const WorldState& s = sim.state;
    if (!sim.isWalkable(static_cast<std::int64_t>(i)) || s.flora[i].kind != FloraKind::none || !bare(s, i))
        return false;
    for (const Tile& n : t.neighbors())
        if (s.terrain.contains(n) && isWater(s.terrain.biomeAt(n))) return true;
    return false;
}

// The first walkable neighbour of a water tile without a building, where a fisher stands.
std::optional<Tile> bankOf(const Simulation& sim, Tile water) {
    const WorldState& s = sim.state;
    for (const Tile& n : water.neighbors()) {
        if (!s.terrain.contains(n)) continue;
        const std::size_t i = at(s, n);
        if (sim.isWalkable(static_cast<std::int64_t>(i)) && s.buildingAt[i] == 0) return n;
    }
    return std::nullopt;
}

// The deer of the herd nearest to the point within `reach` world units; none when there is none.
std::optional<std::size_t> deerNear(const WorldState& s, Vec2 point, double reach) {
    if (!s.herd) return std::nullopt;
    std::optional<std::size_t> best;
    double bestDistance = reach;
    for (std::size_t k = 0; k < s.herd->deer.size(); ++k) {
        const double d = s.herd->deer[k].pos.distance(point);
        if (d <= bestDistance && (!best || d < bestDistance)) {
            best = k;
            bestDistance = d;
        }
    }
    return best;
}

StaffFieldKinds::Search searchTrees(const Simulation& sim, const Building& b, std::int64_t r) {
    const WorldState& s = sim.state;
    StaffFieldKinds::Search out{{}, BuildingStatus::waiting(within(text(NoneInReach::matureTrees), r))};
    for (const Tile& t : nearest(sim, b.tile, r, [&](Tile tile, std::size_t i) {
             const Flora& f = s.flora[i];
             return f.isMatureTree() && f.reservedBy == 0 && !sim.isForeignLand(tile);
         }))
        out.spots.push_back(spotAt(t, "Walking to a tree at "));
    return out;
}

StaffFieldKinds::Search searchRocks(const Simulation& sim, const Building& b, std::int64_t r) {
    const WorldState& s = sim.state;
    StaffFieldKinds::Search out{{}, BuildingStatus::blocked(within(text(NoneInReach::boulders), r))};
    for (const Tile& t : nearest(sim, b.tile, r, [&](Tile, std::size_t i) {
             const Flora& f = s.flora[i];
             const Biome biome = s.terrain.biome[i];
             return f.kind == FloraKind::rock && f.amount > 0 && f.reservedBy == 0 && !isWater(biome) &&
                    biome != Biome::mountain;
         }))
        out.spots.push_back(spotAt(t, "Walking to a boulder at "));
    return out;
}

// Ring 2 outward: the forester keeps the ground next to its cottage clear.
StaffFieldKinds::Search searchPlanting(const Simulation& sim, const Building& b, std::int64_t r) {
    const WorldState& s = sim.state;
    StaffFieldKinds::Search out{{}, BuildingStatus::waiting(within(text(NoneInReach::plantingGround), r))};
    std::vector<Tile> tiles;
    for (const DiscEntry& e : HexGrid::disc(r)) {
        const Tile t = b.tile + e.off;
        if (!s.terrain.contains(t) || b.tile.hexDistance(t) < 2) continue;
        const std::size_t i = at(s, t);
        if (s.flora[i].reservedBy == 0 && plantable(sim, t, i)) tiles.push_back(t);
    }
    std::stable_sort(tiles.begin(), tiles.end(),
                     [&](Tile x, Tile y) { return b.tile.hexDistance(x) < b.tile.hexDistance(y); });
    for (const Tile& t : tiles)
        out.spots.push_back(spotAt(t, "Walking to plant a sapling at "));
    return out;
}

StaffFieldKinds::Search searchFields(const Simulation& sim, const Building& b) {
    const WorldState& s = sim.state;
    const std::vector<Tile> tiles = StaffSystem::fieldRadiusTiles(sim, b);
    const std::vector<Tile> footprint = b.footprint();
    const Tile flag = b.flagTile();
    // Fields standing, and tiles this farm's workers are on their way to sow.
    std::int64_t fields = 0;
    for (const Tile& t : tiles) {
        const Flora& f = s.flora[at(s, t)];
        if (f.kind == FloraKind::field) {
            ++fields;
        } else if (f.reservedBy != 0 && std::find(b.workers.begin(), b.workers.end(),
                                                  std::int64_t{f.reservedBy}) != b.workers.end()) {
            ++fields;
        }
    }
    StaffFieldKinds::Search out;
    out.none = fields > 0
                   ? BuildingStatus::waiting("Waiting for the grain to ripen")
                   : BuildingStatus::blocked(within(text(NoneInReach::fieldMeadow), b.spec().workRadius));
    for (const Tile& t : tiles) {
        const Flora& f = s.flora[at(s, t)];
        if (f.isRipeField() && f.reservedBy == 0)
            out.spots.push_back(spotAt(t, "Walking to reap the field at "));
    }
    if (fields < StaffFieldKinds::fieldLimit(b)) {
        for (const Tile& t : tiles) {
            if (s.flora[at(s, t)].reservedBy == 0 && StaffSystem::canSow(sim, t, footprint, flag, false))
                out.spots.push_back(spotAt(t, "Walking to sow a field at "));
        }
    }
    return out;
}

StaffFieldKinds::Search searchWater(const Simulation& sim, const Building& b, std::int64_t r) {
    const WorldState& s = sim.state;
    bool anyWater = false;
    std::vector<StaffFieldKinds::Spot> spots;
    for (const Tile& t : nearest(sim, b.tile, r, [&](Tile, std::size_t i) {
             if (!isWater(s.terrain.biome[i])) return false;
             anyWater = true;
             const Flora& f = s.flora[i];
             return f.kind == FloraKind::none && f.amount >= 1 && f.reservedBy == 0;
         })) {
        if (const auto bank = bankOf(sim, t))
            spots.push_back({t, *bank, true, "Walking to fish at " + t.description()});
    }
    return {std::move(spots), anyWater ? BuildingStatus::waiting("Waiting for the fish to return")
                                       : BuildingStatus::blocked(within(text(NoneInReach::water), r))};
}

StaffFieldKinds::Search searchClay(const Simulation& sim, const Building& b, std::int64_t r) {
    const WorldState& s = sim.state;
    StaffFieldKinds::Search out{{}, BuildingStatus::blocked(within(text(NoneInReach::waterBank), r))};
    for (const Tile& t : nearest(sim, b.tile, r, [&](Tile tile, std::size_t i) {
             return s.flora[i].reservedBy == 0 && clayBank(sim, tile, i);
         }))
        out.spots.push_back(spotAt(t, "Walking to dig clay at "));
    return out;
}

// Deer whose tile lies within the radius, nearest to the camp first; their tiles are not reserved.
StaffFieldKinds::Search searchDeer(const Simulation& sim, const Building& b, std::int64_t r) {
    const WorldState& s = sim.state;
    StaffFieldKinds::Search out{{}, BuildingStatus::waiting(within(text(NoneInReach::deer), r))};
    if (!s.herd) return out;
    struct Found {
        double distance;
        Tile tile;
    };
    std::vector<Found> found;
    const Vec2 camp = b.tile.center();
    for (const Deer& deer : s.herd->deer) {
        const Tile t = deer.pos.tile();
        if (s.terrain.contains(t) && b.tile.hexDistance(t) <= r)
            found.push_back({deer.pos.distance(camp), t});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& x, const Found& y) { return x.distance < y.distance; });
    for (const Found& f : found)
        out.spots.push_back({f.tile, f.tile, false, "Stalking a deer near " + f.tile.description()});
    return out;
}

// A paver's road or a mason's wall tile, claimed by the planner of that work.
StaffFieldKinds::Search searchPlanned(Simulation& sim, Worker& w, Building& b) {
    const bool paving = b.spec().production.kind == Case::paving;
    const std::optional<StaffSystem::Trip> trip =
        paving ? StaffSystem::planPaving(sim, w, b) : StaffSystem::planWalling(sim, w, b);
    StaffFieldKinds::Search out{{}, b.status};
    if (!trip) return out;
    std::string walk = paving && w.pavingSegment ? "Walking to pave road #" + std::to_string(*w.pavingSegment)
                                                 : "Walking to raise the wall at " + trip->to.description();
    out.spots.push_back({trip->to, trip->to, false, std::move(walk)});
    return out;
}

std::optional<StaffFieldKinds::Work> workAt(Simulation& sim, Worker& w, const Building& b) {
    const BuildingSpec& spec = b.spec();
    const std::int64_t ticks = spec.workTicks;
    const ProductionKind& production = spec.production;
    switch (production.kind) {
    case Case::gather:
        if (production.flora == FloraKind::tree)
            return StaffFieldKinds::Work{ticks, Activity::chop, "Felling a tree"};
        return StaffFieldKinds::Work{ticks, Activity::hammer, "Cutting stone"};
    case Case::plant:
        return StaffFieldKinds::Work{ticks, Activity::plant, "Planting a sapling"};
    case Case::farm: {
        const auto i = w.targetTile ? sim.state.tileIndex(*w.targetTile) : std::nullopt;
        if (i && sim.state.flora[*i].isRipeField())
            return StaffFieldKinds::Work{ticks, Activity::reap, "Reaping grain"};
        return StaffFieldKinds::Work{ticks, Activity::plant, "Sowing a field"};
    }
    case Case::fish:
        return StaffFieldKinds::Work{ticks, Activity::fish, "Fishing"};
    case Case::clay:
        return StaffFieldKinds::Work{ticks, Activity::dig, "Digging clay"};
    case Case::hunt:
        if (!deerNear(sim.state, w.pos, deerInSight)) return std::nullopt;
        return StaffFieldKinds::Work{ticks, Activity::aim, "Hunting a deer"};
    case Case::paving: {
        // Each tile of the road takes one work step.
        std::int64_t tiles = 1;
        std::string intent = "Paving the road";
        if (w.pavingSegment) {
            intent = "Paving road #" + std::to_string(*w.pavingSegment);
            if (const RoadSegment* road = sim.state.segments.find(*w.pavingSegment))
                tiles = std::max<std::int64_t>(1, static_cast<std::int64_t>(road->tiles.size()));
        }
        return StaffFieldKinds::Work{ticks * tiles, Activity::hammer, std::move(intent)};
    }
    case Case::walling: {
        // Each unit of material laid takes one work step.
        const std::int64_t units =
            w.wallMaterials ? std::max<std::int64_t>(1, static_cast<std::int64_t>(w.wallMaterials->size()))
                            : 1;
        std::string intent = "Raising the wall";
        if (w.targetTile) intent += " at " + w.targetTile->description();
        return StaffFieldKinds::Work{ticks * units, Activity::hammer, std::move(intent)};
    }
    default:
        return std::nullopt;
    }
}

} // namespace

namespace StaffFieldKinds {

bool shows(const BuildingStatus& status, NoneInReach reason) {
    const std::string_view what = text(reason);
    const std::string_view detail = status.detail;
    return status.kind != BuildingStatus::Kind::working && detail.starts_with(what) &&
           detail.substr(what.size()).starts_with(" within ");
}

bool isFieldKind(const Building& building) {
    switch (building.spec().production.kind) {
    case Case::gather:
    case Case::plant:
    case Case::farm:
    case Case::fish:
    case Case::clay:
    case Case::hunt:
    case Case::paving:
    case Case::walling:
        return true;
    default:
        return false;
    }
}

std::int64_t fieldLimit(const Building& farm) {
    return BuildingCatalog::maxFieldsPerFarm *
           (1 + std::min<std::int64_t>(std::max<std::int64_t>(farm.level, 0), 1));
}

Search search(Simulation& sim, Worker& worker, Building& building) {
    const BuildingSpec& spec = building.spec();
    const std::int64_t r = spec.workRadius;
    switch (spec.production.kind) {
    case Case::gather:
        return spec.production.flora == FloraKind::tree ? searchTrees(sim, building, r)
                                                        : searchRocks(sim, building, r);
    case Case::plant:
        return searchPlanting(sim, building, r);
    case Case::farm:
        return searchFields(sim, building);
    case Case::fish:
        return searchWater(sim, building, r);
    case Case::clay:
        return searchClay(sim, building, r);
    case Case::hunt:
        return searchDeer(sim, building, r);
    case Case::paving:
    case Case::walling:
        return searchPlanned(sim, worker, building);
    default:
        return {{}, building.status};
    }
}

void abandon(Simulation& sim, Worker& worker, Building& building) {
    if (worker.pavingSegment) {
        RoadSegment* road = sim.state.segments.find(*worker.pavingSegment);
        if (road && road->paver == worker.id) road->paver.reset();
        worker.pavingSegment.reset();
    }
    if (building.spec().production.kind == Case::walling) {
        worker.wallQueue.reset();
        worker.wallMaterials.reset();
    }
}

std::optional<Work> arrive(Simulation& sim, Worker& worker, Building& building) {
    return workAt(sim, worker, building);
}

std::vector<Good> finish(Simulation& sim, Worker& w, Building& b) {
    WorldState& s = sim.state;
    const ProductionKind production = b.spec().production;
    const std::optional<std::size_t> i = w.targetTile ? s.tileIndex(*w.targetTile) : std::nullopt;

    switch (production.kind) {
    case Case::gather: {
        if (!i) return {};
        Flora& f = sim.plantAt(*i);
        if (!freeFor(f, w)) return {};
        if (production.flora == FloraKind::tree) {
            if (!f.isMatureTree()) return {};
            StaffSystem::finishHarvest(sim, w, b);
            return {Good::log};
        }
        const Biome biome = s.terrain.biome[*i];
        if (f.kind != FloraKind::rock || f.amount == 0 || isWater(biome) || biome == Biome::mountain)
            return {};
        f.amount = static_cast<std::uint8_t>(f.amount - 1);
        if (f.amount == 0) f = Flora::empty;
        return {Good::stone};
    }
    case Case::plant: {
        if (!i || !freeFor(s.flora[*i], w) || !plantable(sim, *w.targetTile, *i)) return {};
        const std::uint64_t h = hash2(w.targetTile->x, w.targetTile->y, s.terrain.seed);
        const Biome biome = s.terrain.biome[*i];
        const std::uint64_t variant = biome == Biome::rocky    ? (h & 1)
                                      : biome == Biome::meadow ? 2 + (h & 1)
                                                               : (h & 3);
        Flora sapling;
        sapling.kind = FloraKind::tree;
        sapling.variant = static_cast<std::uint8_t>(variant);
        sim.plantAt(*i) = sapling;
        b.producedCount += 1;
        return {};
    }
    case Case::farm: {
        if (!i || !freeFor(s.flora[*i], w)) return {};
        Flora& f = sim.plantAt(*i);
        if (f.isRipeField()) {
            f = Flora::empty;
            return {Good::grain};
        }
        const std::vector<Tile> footprint = b.footprint();
        if (StaffSystem::canSow(sim, *w.targetTile, footprint, b.flagTile(), false)) {
            Flora field;
            field.kind = FloraKind::field;
            field.variant =
                static_cast<std::uint8_t>(hash2(w.targetTile->x, w.targetTile->y, s.terrain.seed) & 3);
            f = field;
        }
        return {};
    }
    case Case::fish: {
        if (!i || !isWater(s.terrain.biome[*i])) return {};
        Flora& f = sim.plantAt(*i);
        if (!freeFor(f, w) || f.kind != FloraKind::none || f.amount == 0) return {};
        f.amount = static_cast<std::uint8_t>(f.amount - 1);
        return {Good::fish};
    }
    case Case::clay:
        if (!i || !freeFor(s.flora[*i], w) || !clayBank(sim, *w.targetTile, *i)) return {};
        return {Good::clay};
    case Case::hunt: {
        const std::optional<std::size_t> k = deerNear(s, w.pos, deerInReach);
        if (!k) return {};
        s.herd->deer.erase(s.herd->deer.begin() + static_cast<std::ptrdiff_t>(*k));
        return {Good::leather, Good::venison};
    }
    case Case::paving: {
        // The road must still be there and still be this paver's.
        const auto ownRoad = [&]() -> RoadSegment* {
            RoadSegment* road = w.pavingSegment ? s.segments.find(*w.pavingSegment) : nullptr;
            return road && road->paver == w.id ? road : nullptr;
        };
        if (ownRoad()) StaffSystem::finishPaving(sim, w, b);
        if (RoadSegment* road = ownRoad()) road->paver.reset(); // not raised: free for the next paver
        w.pavingSegment.reset();
        return {};
    }
    case Case::walling:
        if (w.wallQueue && !w.wallQueue->empty()) StaffSystem::raiseWallTile(sim, w, b);
        w.wallQueue.reset();
        w.wallMaterials.reset();
        return {};
    default:
        return {};
    }
}

} // namespace StaffFieldKinds

namespace StaffSystem {

void finishHarvest(Simulation& sim, Worker& worker, Building& building) {
    WorldState& s = sim.state;
    const ProductionKind production = building.spec().production;
    if (production.kind == Case::paving) {
        if (!worker.pavingSegment) return;
        const std::int64_t segment = *worker.pavingSegment;
        if (RoadSegment* road = s.segments.find(segment)) {
            road->upgradeOrdered.reset();
            road->paver.reset();
            sim.upgradeSegment(segment);
        }
        worker.pavingSegment.reset();
        return;
    }
    if (production.kind != Case::gather || production.flora != FloraKind::tree || !worker.targetTile) return;
    const std::optional<std::size_t> i = s.tileIndex(*worker.targetTile);
    if (!i) return;
    Flora& tree = sim.plantAt(*i);
    if (!tree.isMatureTree()) return;
    tree.kind = FloraKind::fallingTree;
    tree.timer = fallingTreeTicks;
    s.fallingTrees.push_back(static_cast<std::int64_t>(*i));
}

std::vector<Tile> fieldRadiusTiles(const Simulation& sim, Tile at, std::int64_t size, std::int64_t radius,
                                   Facing facing) {
    std::vector<Tile> footprint{at};
    if (size >= 2) {
        const Facing back = opposite(facing);
        footprint = {at, at + step(back), at + step(turnedLeft(back)), at + step(turnedRight(back))};
    }
    return tilesAround(sim, at, radius, footprint, at + step(facing));
}

std::vector<Tile> fieldRadiusTiles(const Simulation& sim, const Building& building) {
    return tilesAround(sim, building.tile, building.spec().workRadius, building.footprint(),
                       building.flagTile());
}

bool canPlant(const Simulation& sim, Tile tile) {
    return sim.state.terrain.contains(tile) && plantable(sim, tile, at(sim.state, tile));
}

bool canSow(const Simulation& sim, Tile tile, std::span<const Tile> footprint, Tile flagTile,
            bool allowField) {
    const WorldState& s = sim.state;
    if (!s.terrain.contains(tile) || !sim.isOwned(tile)) return false;
    if (tile == flagTile || std::find(footprint.begin(), footprint.end(), tile) != footprint.end())
        return false;
    const std::size_t i = at(s, tile);
    if (s.terrain.biome[i] != Biome::meadow) return false;
    const FloraKind kind = s.flora[i].kind;
    if (kind != FloraKind::none && !(allowField && kind == FloraKind::field)) return false;
    if (!bare(s, i)) return false;
    for (const Tile& n : tile.neighbors())
        if (s.terrain.contains(n) && s.nodeAt[at(s, n)] != 0) return false;
    return true;
}

} // namespace StaffSystem
} // namespace om
