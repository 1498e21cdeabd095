// The placement rules (where a building may stand and why not), and placing buildings, roads and
// wayposts for a player, each placement recorded for undo.
#include "OstrelCore/Economy/Waterways/Waterways.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"

#include <algorithm>
#include <limits>

namespace om {

namespace {

// The spread of corner heights a footprint may have.
constexpr double mineSlopeLimit = 1.6;
constexpr double slopeLimit = 0.45;

} // namespace

std::string PlacementError::description() const {
    switch (kind) {
    case Kind::locked:
        return "Unlocks in " + std::string(name(chapter)) + " — advance the settlement from the Ostrel Hall";
    case Kind::outOfBounds:
        return "Outside the map";
    case Kind::outsideTerritory:
        return "Outside your land — build a Lookout Tower to expand";
    case Kind::badGround:
        return "Can't build on this ground";
    case Kind::occupied:
        return "Something is already here";
    case Kind::vegetation:
        return "Trees or rocks are in the way";
    case Kind::tooSteep:
        return "The ground is too steep";
    case Kind::badFlag:
        return "No room for the building's flag";
    case Kind::notRock:
        return "Mines must be dug into rocky ground or mountainside";
    case Kind::unexplored:
        return "That land is still unexplored";
    case Kind::onePerSettlement:
        return "Only one Ostrelward Keep per settlement — finish or cancel the one you have";
    case Kind::needsTradeFlag:
        return "A Trade Post stands at a trade flag — plant one on your border first";
    case Kind::needsWater:
        return "A Shipwright's Yard must stand by the water";
    }
    return {};
}

std::optional<PlacementError> Simulation::checkPlacement(BuildingType type, Tile at, Facing facing) const {
    using K = PlacementError::Kind;
    if (!CivicChapters::isUnlocked(*this, type)) return PlacementError::locked(CivicChapters::chapter(type));

    if (type == BuildingType::tradePost) {
        const std::optional<std::int64_t> flag = nodeID(at + om::step(facing));
        const RoadNode* node = flag ? state.nodes.find(*flag) : nullptr;
        if (!node || !isTradeFlag(*flag) || node->building) return K::needsTradeFlag;
    }

    const std::vector<Tile> footprint = Building::footprint(type, at, facing);
    if (const auto refused = checkFootprint(type, footprint, std::nullopt)) return refused;
    if (type == BuildingType::shipwright && !Waterways::isByWater(*this, footprint)) return K::needsWater;

    const MineSiteReshape moved = isMine(type) ? mineSiteReshape(at) : MineSiteReshape{};
    return checkFlag(type, at, footprint, facing, true, std::nullopt, moved);
}

std::optional<PlacementError> Simulation::checkFootprint(BuildingType type,
                                                         const std::vector<Tile>& footprint,
                                                         std::optional<std::int64_t> ignoring) const {
    using K = PlacementError::Kind;
    const bool mine = isMine(type);
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    for (const Tile& t : footprint) {
        const std::optional<std::size_t> i = state.tileIndex(t);
        if (!i) return K::outOfBounds;
        if (!isOwned(t)) return K::outsideTerritory;
        const Biome biome = state.terrain.biome[*i];
        if (mine && biome != Biome::rocky && biome != Biome::mountain) return K::notRock;
        if (!mine && !isBuildable(biome)) return K::badGround;
        const bool walled = state.walls && (*state.walls)[*i] != 0;
        const bool built = state.buildingAt[*i] != 0 && state.buildingAt[*i] != ignoring.value_or(0);
        if (built || state.nodeAt[*i] != 0 || state.roadAt[*i] != 0 || walled) return K::occupied;
        if (state.flora[*i].blocksConstruction()) return K::vegetation;
        for (const float h : state.terrain.heights(t)) {
            lowest = std::min(lowest, static_cast<double>(h));
            highest = std::max(highest, static_cast<double>(h));
        }
    }
    if (highest - lowest > (mine ? mineSlopeLimit : slopeLimit)) return K::tooSteep;
    return std::nullopt;
}

std::optional<PlacementError> Simulation::checkFlag(BuildingType type, Tile at,
                                                    const std::vector<Tile>& footprint, Facing facing,
                                                    bool limit, std::optional<std::int64_t> ignoring,
                                                    std::span<const CornerHeight> moved) const {
    using K = PlacementError::Kind;
    const FlagSite site = flagSite(type, at, facing, footprint, ignoring);
    if (!site.share) {
        const Tile flag = site.tile;
        if (!state.tileIndex(flag) || !isOwned(flag)) return K::badFlag;
        if (state.terrain.biome[*state.tileIndex(flag)] == Biome::mountain &&
            !mineFlagHasWayDown(flag, footprint, moved))
            return K::badFlag;
        if (const auto existing = nodeID(flag)) {
            const RoadNode* node = state.nodes.find(*existing);
            if (node && node->building) return K::badFlag;
        } else if (const auto road = segmentID(flag)) {
            const RoadSegment* segment = state.segments.find(*road);
            if (segment && segment->waterway.value_or(false)) return K::badFlag;
        } else if (!isRoadFree(flag, moved)) {
            return K::badFlag;
        }
    }
    if (limit && type == BuildingType::ostrelwardKeep && keepLimitBlocker(std::nullopt))
        return K::onePerSettlement;
    return std::nullopt;
}

std::optional<std::string> Simulation::keepLimitBlocker(std::optional<std::int64_t> excluding) const {
    for (const std::int64_t id : state.buildings.liveIds()) {
        const Building& b = *state.buildings.find(id);
        if (b.type != BuildingType::ostrelwardKeep || id == excluding) continue;
        if (b.construction && b.construction->isBlueprint) continue;
        return "Only one " + std::string(BuildingCatalog::spec(BuildingType::ostrelwardKeep).name) +
               " per settlement — finish or cancel the one you have";
    }
    return std::nullopt;
}

std::variant<std::int64_t, PlacementError> Simulation::placeBuilding(BuildingType type, Tile at,
                                                                     bool blueprint, Facing facing) {
    if (const auto refused = checkPlacement(type, at, facing)) {
        if (!(blueprint && refused->kind == PlacementError::Kind::onePerSettlement)) return *refused;
    }
    if (isMine(type)) reshapeMineSite(at);
    const std::int64_t id = placeBuildingUnchecked(type, at, false, facing);
    if (blueprint) {
        Building& b = *state.buildings.find(id);
        b.construction->isBlueprint = true;
        b.status = BuildingStatus::idle("Blueprint — not yet started");
    }
    recordUndo(UndoEntry::Building{id}, "Place " + std::string(BuildingCatalog::spec(type).name));
    return id;
}

std::variant<std::vector<std::int64_t>, RoadError> Simulation::placeRoad(const std::vector<Tile>& path) {
    auto built = buildRoad(path);
    if (const auto* segments = std::get_if<std::vector<std::int64_t>>(&built))
        recordUndo(UndoEntry::Roads{*segments}, "Build road");
    return built;
}

std::optional<std::vector<Tile>> Simulation::planRoad(Tile from, Tile to) {
    return std::as_const(*this).planRoad(from, to, caches.pathfinder);
}

std::optional<std::vector<Tile>> Simulation::planRoad(Tile from, Tile to, TerrainPathfinder& scratch) const {
    constexpr std::int64_t landLength = 60;
    constexpr std::int64_t waterLength = 17;
    std::optional<std::vector<Tile>> land = scratch.planRoad(*this, from, to, landLength, false);

    bool yard = false;
    for (const std::int64_t id : state.buildings.liveIds()) {
        const Building& b = *state.buildings.find(id);
        if (b.type == BuildingType::shipwright && b.isConstructed()) {
            yard = true;
            break;
        }
    }
    const auto onLand = [&](Tile t) {
        const auto i = state.tileIndex(t);
        return i && !isWater(state.terrain.biome[*i]);
    };
    if (!yard || !onLand(from) || !onLand(to)) return land;

    std::optional<std::vector<Tile>> water = scratch.planRoad(*this, from, to, waterLength, true);
    if (!water) return land;
    if (!land) return water;
    return water->size() < land->size() ? water : land;
}

bool Simulation::placeWaypost(Tile at) {
    const std::optional<std::int64_t> segment = segmentID(at);
    return segment && splitSegment(*segment, at).has_value();
}

} // namespace om
