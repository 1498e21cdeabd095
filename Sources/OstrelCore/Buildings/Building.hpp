// Building: the record of one building placed in a realm (site, workplace, dwelling, hall, store
// or defence), with the rules derived from it and its catalog entry, and the placement geometry.
#pragma once

#include "OstrelCore/Buildings/BuildVocabulary.hpp"
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Buildings/BuildingSpec.hpp"
#include "OstrelCore/Buildings/BuildingStatus.hpp"
#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/ConstructionState.hpp"
#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Economy/Goods/Priorities.hpp"
#include "OstrelCore/Systems/Lodge/LodgeState.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/KeepState.hpp"
#include "OstrelCore/Workers/Profession.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace om {

struct Building {
    // Where the flag of a record without `flagAt` stands, from the anchor: its south neighbour.
    static constexpr Tile legacyFlagOffset{0, 1};
    static constexpr Tile doorFront{0, 1};
    static constexpr std::string_view stoppedBadgeText = "Stopped";

    // Fixed when the record is made.
    std::int64_t id = 0;
    BuildingType type = BuildingType::ostrelHall;
    Tile tile; // the anchor tile
    std::int64_t flagNode = 0;
    std::int64_t placedTick = 0;

    BuildingPriority priority = BuildingPriority::normal;
    std::optional<ConstructionState> construction; // present while a site
    std::vector<std::int64_t> workers;
    std::vector<std::int64_t> inputs;
    std::vector<std::int64_t> outputs;
    std::vector<std::int64_t> storage;
    std::vector<std::int64_t> incoming;            // items on their way here
    std::map<std::string, StoragePolicy> policies; // by the good's case name
    std::int64_t population = 0;                   // settlers at home and free to be sent out
    std::int64_t level = 0;                        // completed enlargements
    std::optional<ConstructionState> upgrade;      // an enlargement under way
    bool lastArrivalFed = false;
    double efficiency = 0.0; // running share of time the staff was busy, 0 to 1
    BuildingStatus status;
    std::optional<std::int64_t> completedTick;
    std::int64_t producedCount = 0;     // completed work cycles
    std::optional<Profession> training; // barracks: the recruit in drill
    std::optional<std::vector<Profession>> trains;
    std::optional<Profession> hire; // barracks: hired and waiting for the drillmaster
    std::optional<std::vector<Good>> makes;
    std::optional<LodgeState> lodge;
    std::optional<KeepState> keep;
    std::optional<bool> workStopped;
    std::optional<std::vector<Good>> hiredTools; // given back when work stops or the building goes
    std::optional<WorkRate> workRateSetting;
    std::optional<WorkPriority> workPrioritySetting;
    std::optional<std::int64_t> herdStalls;
    std::optional<std::int64_t> herdHungry;
    std::optional<std::int64_t> trough;
    std::optional<std::int64_t> facingRaw; // absent for south
    std::optional<bool> heldByEnemy;
    std::optional<std::int64_t> heldBySeat; // a holder in seat 0 is stored as absent
    std::optional<Tile> flagAt;

    const BuildingSpec& spec() const { return BuildingCatalog::spec(type); }
    std::string_view name() const { return spec().name; }
    // The name shown: the tier name of a dwelling, the enlarged name of an enlarged building, else the
    // type's.
    std::string_view displayName() const;
    // The tier a cottage or longhouse lives at; null for every other type.
    const BuildingCatalog::HomeTier* homeTier() const;
    // The tier the next enlargement of a cottage or longhouse reaches; null at the last tier and for other
    // types.
    const BuildingCatalog::HomeTier* nextHomeTier() const;
    // Settlers housed: the tier's housing for a cottage or longhouse, else the catalog's.
    std::int64_t housing() const;
    // The goods and the name of the next enlargement; none when the building cannot be enlarged further.
    std::optional<std::vector<GoodAmount>> upgradeCost() const;
    // The same goods, read in place from the catalog.
    std::optional<std::span<const GoodAmount>> upgradeCostView() const;
    std::optional<std::string_view> upgradeName() const;

    // Houses settlers and employs nobody.
    bool isDwelling() const;
    bool isConstructed() const { return !construction.has_value(); }
    bool hasUpgradeUnderway() const { return upgrade.has_value(); }
    bool isWorkStopped() const { return workStopped.value_or(false); }
    bool isHeldByEnemy() const { return heldByEnemy.value_or(false); }
    // A standing workplace other than the hall, dwellings and stores.
    bool canStopWork() const;
    bool showsStoppedBadge() const { return canStopWork() && isWorkStopped(); }
    // The land claimed: the catalog's radius, grown by each enlargement of the hall and the watchtower.
    std::int64_t territoryRadius() const;
    WorkRate workRate() const { return workRateSetting.value_or(WorkRate::full); }
    WorkPriority workPriority() const { return workPrioritySetting.value_or(WorkPriority::normal); }
    // Sites, enlargements and staffed buildings compete for settlers by work priority.
    bool takesWorkPriority() const;
    // The workers the building employs at its level.
    std::int64_t staffWanted() const;

    // South when `facingRaw` is absent or no facing.
    Facing facing() const;
    // Stores south as absent.
    void setFacing(Facing f);
    // `flagAt`, or the anchor's south neighbour when absent.
    Tile flagTile() const;
    // Whether the flag stands on the door-side neighbour.
    bool flagAtDoor() const;
    std::vector<Tile> footprint() const { return footprint(type, tile, facing()); }
    Vec2 modelCenter() const { return modelCenter(type, tile, facing()); }
    // The stance toward a good; accept when the good has no entry.
    StoragePolicy policy(Good good) const;

    // The tiles a building of the type covers: the anchor alone for size 1; for size 2 the anchor and
    // its neighbours in directions back, back − 1 and back + 1, in that order.
    static std::vector<Tile> footprint(BuildingType type, Tile at, Facing facing);
    // The same tiles written into a fixed room, with their count (1 or 4), for callers that keep nothing.
    using FootprintTiles = std::array<Tile, 4>;
    static std::size_t footprint(BuildingType type, Tile at, Facing facing, FootprintTiles& into);
    // Where the model stands: the anchor's centre for size 1, else midway to the neighbour behind.
    static Vec2 modelCenter(BuildingType type, Tile at, Facing facing);
    // The door-side neighbour, where a new building's flag goes.
    static Tile flagTile(BuildingType type, Tile at, Facing facing);
    static Tile flagOffset(BuildingType type, Facing facing);

    friend bool operator==(const Building&, const Building&) = default;

    static constexpr auto jsonFields() {
        using B = Building;
        return json::Fields{
            json::field("id", &B::id),
            json::field("type", &B::type),
            json::field("tile", &B::tile),
            json::field("flagNode", &B::flagNode),
            json::field("placedTick", &B::placedTick),
            json::field("priority", &B::priority),
            json::field("construction", &B::construction),
            json::field("workers", &B::workers),
            json::field("inputs", &B::inputs),
            json::field("outputs", &B::outputs),
            json::field("storage", &B::storage),
            json::field("incoming", &B::incoming),
            json::field("policies", &B::policies),
            json::field("population", &B::population),
            json::field("level", &B::level),
            json::field("upgrade", &B::upgrade),
            json::field("lastArrivalFed", &B::lastArrivalFed),
            json::field("efficiency", &B::efficiency),
            json::field("status", &B::status),
            json::field("completedTick", &B::completedTick),
            json::field("producedCount", &B::producedCount),
            json::field("training", &B::training),
            json::field("trains", &B::trains),
            json::field("hire", &B::hire),
            json::field("makes", &B::makes),
            json::field("lodge", &B::lodge),
            json::field("keep", &B::keep),
            json::field("workStopped", &B::workStopped),
            json::field("hiredTools", &B::hiredTools),
            json::field("workRateSetting", &B::workRateSetting),
            json::field("workPrioritySetting", &B::workPrioritySetting),
            json::field("herdStalls", &B::herdStalls),
            json::field("herdHungry", &B::herdHungry),
            json::field("trough", &B::trough),
            json::field("facingRaw", &B::facingRaw),
            json::field("heldByEnemy", &B::heldByEnemy),
            json::field("heldBySeat", &B::heldBySeat),
            json::field("flagAt", &B::flagAt),
        };
    }
};

} // namespace om
