// The rules derived from a placed building and its catalog entry, and the placement geometry.
#include "OstrelCore/Buildings/Building.hpp"

#include "OstrelCore/Systems/LookoutWatch/LookoutWatch.hpp"

#include <algorithm>

namespace om {
namespace {

// The tier list of a cottage or longhouse at `level`: the last tier past the end; a level below 0,
// which only a damaged save can hold, counts as 0.
const BuildingCatalog::HomeTier* tierAt(BuildingType type, std::int64_t level) {
    const std::vector<BuildingCatalog::HomeTier>* tiers = BuildingCatalog::homeTiers(type);
    if (!tiers || tiers->empty()) return nullptr;
    const std::int64_t last = static_cast<std::int64_t>(tiers->size()) - 1;
    return &(*tiers)[static_cast<std::size_t>(std::clamp<std::int64_t>(level, 0, last))];
}

const BuildingCatalog::HomeTier* nextTierAt(BuildingType type, std::int64_t level) {
    const std::vector<BuildingCatalog::HomeTier>* tiers = BuildingCatalog::homeTiers(type);
    if (!tiers) return nullptr;
    const std::int64_t next = std::max<std::int64_t>(level, 0) + 1;
    if (next >= static_cast<std::int64_t>(tiers->size())) return nullptr;
    return &(*tiers)[static_cast<std::size_t>(next)];
}

bool isEnlargedWorkplace(BuildingType type) {
    return type == BuildingType::farm || type == BuildingType::pigFarm || type == BuildingType::cattlePasture;
}

// The name a hall, watchtower or workplace takes once enlarged; none for types that cannot be.
std::optional<std::string_view> enlargedName(BuildingType type) {
    switch (type) {
    case BuildingType::ostrelHall:
        return "Great Hall";
    case BuildingType::watchtower:
        return "Stone Watchtower";
    default:
        break;
    }
    if (isEnlargedWorkplace(type))
        if (const BuildingCatalog::WorkplaceUpgrade* enlarged = BuildingCatalog::workplaceUpgrade(type))
            return std::string_view(enlarged->name);
    return std::nullopt;
}

} // namespace

std::string_view Building::displayName() const {
    if (const BuildingCatalog::HomeTier* tier = homeTier()) return tier->name;
    if (level <= 0) return name();
    return enlargedName(type).value_or(name());
}

const BuildingCatalog::HomeTier* Building::homeTier() const { return tierAt(type, level); }

const BuildingCatalog::HomeTier* Building::nextHomeTier() const { return nextTierAt(type, level); }

std::int64_t Building::housing() const {
    if (const BuildingCatalog::HomeTier* tier = homeTier()) return tier->housing;
    return spec().housing;
}

std::optional<std::vector<GoodAmount>> Building::upgradeCost() const {
    const std::optional<std::span<const GoodAmount>> cost = upgradeCostView();
    if (!cost) return std::nullopt;
    return std::vector<GoodAmount>(cost->begin(), cost->end());
}

std::optional<std::span<const GoodAmount>> Building::upgradeCostView() const {
    if (BuildingCatalog::homeTiers(type)) {
        if (const BuildingCatalog::HomeTier* next = nextHomeTier()) return next->cost;
        return std::nullopt;
    }
    if (level != 0) return std::nullopt;
    switch (type) {
    case BuildingType::ostrelHall:
        return BuildingCatalog::greatHallCost();
    case BuildingType::watchtower:
        return LookoutWatch::stoneCost;
    default:
        break;
    }
    if (isEnlargedWorkplace(type))
        if (const BuildingCatalog::WorkplaceUpgrade* enlarged = BuildingCatalog::workplaceUpgrade(type))
            return enlarged->cost;
    return std::nullopt;
}

std::optional<std::string_view> Building::upgradeName() const {
    if (BuildingCatalog::homeTiers(type)) {
        if (const BuildingCatalog::HomeTier* next = nextHomeTier()) return std::string_view(next->name);
        return std::nullopt;
    }
    if (level != 0) return std::nullopt;
    return enlargedName(type);
}

bool Building::isDwelling() const {
    const BuildingSpec& s = spec();
    return s.housing > 0 && !s.profession;
}

bool Building::canStopWork() const {
    const BuildingSpec& s = spec();
    return isConstructed() && type != BuildingType::ostrelHall && s.profession && !isDwelling() &&
           !s.isStorage;
}

std::int64_t Building::territoryRadius() const {
    const std::int64_t base = spec().territoryRadius;
    switch (type) {
    case BuildingType::ostrelHall:
        return base + 3 * level;
    case BuildingType::watchtower:
        return base + 6 * level;
    default:
        return base;
    }
}

bool Building::takesWorkPriority() const {
    return construction.has_value() || upgrade.has_value() || spec().profession.has_value();
}

std::int64_t Building::staffWanted() const {
    if (type == BuildingType::ostrelHall) return level + 2;
    if (isEnlargedWorkplace(type)) return 1 + std::min<std::int64_t>(level, 1);
    return 1;
}

Facing Building::facing() const {
    if (!facingRaw) return Facing::south;
    return enumFromRawInteger<Facing>(*facingRaw).value_or(Facing::south);
}

void Building::setFacing(Facing f) {
    if (f == Facing::south)
        facingRaw.reset();
    else
        facingRaw = rawValue(f);
}

Tile Building::flagTile() const { return flagAt ? *flagAt : tile + legacyFlagOffset; }

bool Building::flagAtDoor() const { return flagTile() == tile + step(facing()); }

StoragePolicy Building::policy(Good good) const {
    // A handful of entries at most: compared in place, without making a key.
    const std::string_view key = caseName(good);
    for (const auto& [name, policy] : policies)
        if (name == key) return policy;
    return StoragePolicy::accept;
}

std::vector<Tile> Building::footprint(BuildingType type, Tile at, Facing facing) {
    FootprintTiles tiles;
    const std::size_t count = footprint(type, at, facing, tiles);
    return {tiles.begin(), tiles.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::size_t Building::footprint(BuildingType type, Tile at, Facing facing, FootprintTiles& into) {
    into[0] = at;
    if (BuildingCatalog::spec(type).size < 2) return 1;
    const Facing back = opposite(facing);
    into[1] = at + step(back);
    into[2] = at + step(turnedLeft(back));
    into[3] = at + step(turnedRight(back));
    return 4;
}

Vec2 Building::modelCenter(BuildingType type, Tile at, Facing facing) {
    const Vec2 c0 = at.center();
    if (BuildingCatalog::spec(type).size < 2) return c0;
    const Vec2 c1 = (at + step(opposite(facing))).center();
    return c0 + (c1 - c0) * 0.5;
}

Tile Building::flagTile(BuildingType, Tile at, Facing facing) { return at + step(facing); }

Tile Building::flagOffset(BuildingType, Facing facing) { return step(facing); }

} // namespace om
