// The rules derived from a placed building: names, tiers, enlargements, staff, land, facing and flag.
#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

Building placed(BuildingType type, std::int64_t level = 0, Tile at = {6, 6}) {
    Building b;
    b.id = 1;
    b.type = type;
    b.tile = at;
    b.flagNode = 2;
    b.level = level;
    return b;
}

std::string costText(const std::optional<std::vector<GoodAmount>>& cost) {
    return cost ? json::encode(*cost) : "none";
}

TEST(BuildingRecords, DwellingTiers) {
    using T = BuildingType;
    const struct {
        BuildingType type;
        std::int64_t level;
        std::string_view shown;
        std::int64_t housing;
        std::optional<std::string_view> next;
        std::string cost;
    } cases[] = {
        {T::cottage, 0, "Cottage", 8, "Family House",
         R"([{"good":"plank","count":3},{"good":"stone","count":2}])"},
        {T::cottage, 1, "Family House", 13, "Manor House",
         R"([{"good":"bricks","count":3},{"good":"plank","count":2},{"good":"stone","count":2}])"},
        {T::cottage, 2, "Manor House", 18, std::nullopt, "none"},
        {T::cottage, 5, "Manor House", 18, std::nullopt, "none"},
        // A level below 0 (only a damaged save holds one) counts as level 0.
        {T::cottage, -3, "Cottage", 8, "Family House",
         R"([{"good":"plank","count":3},{"good":"stone","count":2}])"},
        {T::longhouse, 0, "Longhouse", 20, "Great Longhouse",
         R"([{"good":"bricks","count":4},{"good":"plank","count":4},{"good":"stone","count":3}])"},
        {T::longhouse, 2, "Ostrelstead", 32, std::nullopt, "none"},
    };
    for (const auto& c : cases) {
        const Building b = placed(c.type, c.level);
        SCOPED_TRACE(std::string(rawValue(c.type)) + " level " + std::to_string(c.level));
        EXPECT_EQ(b.displayName(), c.shown);
        ASSERT_NE(b.homeTier(), nullptr);
        EXPECT_EQ(b.homeTier()->name, c.shown);
        EXPECT_EQ(b.housing(), c.housing);
        EXPECT_EQ(b.upgradeName(), c.next);
        EXPECT_EQ(b.nextHomeTier() ? std::optional<std::string_view>(b.nextHomeTier()->name) : std::nullopt,
                  c.next);
        EXPECT_EQ(costText(b.upgradeCost()), c.cost);
        EXPECT_TRUE(b.isDwelling());
        EXPECT_EQ(b.staffWanted(), 1);
    }
    EXPECT_EQ(placed(BuildingType::storehouse).homeTier(), nullptr);
    EXPECT_EQ(placed(BuildingType::storehouse).housing(),
              BuildingCatalog::spec(BuildingType::storehouse).housing);
    EXPECT_FALSE(placed(BuildingType::storehouse).isDwelling());
}

TEST(BuildingRecords, EnlargementsStaffAndLand) {
    using T = BuildingType;
    const auto radius = [](BuildingType t) { return BuildingCatalog::spec(t).territoryRadius; };
    const auto hallName = BuildingCatalog::spec(T::ostrelHall).name;
    const std::string hallCost = json::encode(BuildingCatalog::greatHallCost());
    const struct {
        BuildingType type;
        std::int64_t level;
        std::string_view shown;
        std::optional<std::string_view> next;
        std::string cost;
        std::int64_t staff;
        std::int64_t territory;
    } cases[] = {
        {T::ostrelHall, 0, hallName, "Great Hall", hallCost, 2, radius(T::ostrelHall)},
        {T::ostrelHall, 1, "Great Hall", std::nullopt, "none", 3, radius(T::ostrelHall) + 3},
        {T::watchtower, 0, "Lookout Tower", "Stone Watchtower",
         R"([{"good":"stone","count":8},{"good":"plank","count":3}])", 1, radius(T::watchtower)},
        {T::watchtower, 1, "Stone Watchtower", std::nullopt, "none", 1, radius(T::watchtower) + 6},
        {T::farm, 0, BuildingCatalog::spec(T::farm).name, "Large Farmstead",
         R"([{"good":"plank","count":5},{"good":"stone","count":3}])", 1, radius(T::farm)},
        {T::farm, 1, "Large Farmstead", std::nullopt, "none", 2, radius(T::farm)},
        {T::farm, 4, "Large Farmstead", std::nullopt, "none", 2, radius(T::farm)},
        {T::pigFarm, 0, BuildingCatalog::spec(T::pigFarm).name, "Large Pig Farm",
         R"([{"good":"plank","count":5},{"good":"stone","count":4}])", 1, radius(T::pigFarm)},
        {T::pigFarm, 1, "Large Pig Farm", std::nullopt, "none", 2, radius(T::pigFarm)},
        {T::cattlePasture, 1, "Large Cattle Pasture", std::nullopt, "none", 2, radius(T::cattlePasture)},
        {T::woodcutter, 0, BuildingCatalog::spec(T::woodcutter).name, std::nullopt, "none", 1,
         radius(T::woodcutter)},
        {T::woodcutter, 3, BuildingCatalog::spec(T::woodcutter).name, std::nullopt, "none", 1,
         radius(T::woodcutter)},
    };
    for (const auto& c : cases) {
        const Building b = placed(c.type, c.level);
        SCOPED_TRACE(std::string(rawValue(c.type)) + " level " + std::to_string(c.level));
        EXPECT_EQ(b.displayName(), c.shown);
        EXPECT_EQ(b.upgradeName(), c.next);
        EXPECT_EQ(costText(b.upgradeCost()), c.cost);
        EXPECT_EQ(b.staffWanted(), c.staff);
        EXPECT_EQ(b.territoryRadius(), c.territory);
        EXPECT_EQ(b.homeTier(), nullptr);
    }
}

TEST(BuildingRecords, StoppingWorkAndWorkSettings) {
    using T = BuildingType;
    Building site = placed(T::woodcutter);
    site.construction = ConstructionState{};
    site.construction->stepsTotal = 4;
    const std::pair<Building, bool> cases[] = {
        {placed(T::woodcutter), true},  {site, false},
        {placed(T::ostrelHall), false}, {placed(T::cottage), false},
        {placed(T::storehouse), false}, {placed(T::garden), false},
    };
    for (auto [b, can] : cases) {
        EXPECT_EQ(b.canStopWork(), can) << rawValue(b.type);
        b.workStopped = true;
        EXPECT_EQ(b.showsStoppedBadge(), can) << rawValue(b.type);
        EXPECT_TRUE(b.isWorkStopped());
    }

    Building garden = placed(T::garden);
    EXPECT_FALSE(garden.takesWorkPriority());
    garden.upgrade = ConstructionState{};
    EXPECT_TRUE(garden.takesWorkPriority());
    EXPECT_TRUE(garden.hasUpgradeUnderway());
    EXPECT_TRUE(site.takesWorkPriority());
    EXPECT_FALSE(site.isConstructed());
    EXPECT_TRUE(placed(T::woodcutter).takesWorkPriority());

    Building b = placed(T::farm);
    EXPECT_EQ(b.workRate(), WorkRate::full);
    EXPECT_EQ(b.workPriority(), WorkPriority::normal);
    EXPECT_FALSE(b.isWorkStopped());
    EXPECT_FALSE(b.isHeldByEnemy());
    b.workRateSetting = WorkRate::quarter;
    b.workPrioritySetting = WorkPriority::high;
    b.heldByEnemy = true;
    EXPECT_EQ(b.workRate(), WorkRate::quarter);
    EXPECT_EQ(b.workPriority(), WorkPriority::high);
    EXPECT_TRUE(b.isHeldByEnemy());

    EXPECT_EQ(b.policy(Good::plank), StoragePolicy::accept);
    b.policies["plank"] = StoragePolicy::reject;
    EXPECT_EQ(b.policy(Good::plank), StoragePolicy::reject);
    EXPECT_EQ(b.policy(Good::stone), StoragePolicy::accept);
}

TEST(BuildingRecords, FacingAndFlag) {
    Building b = placed(BuildingType::cottage);
    EXPECT_EQ(b.facing(), Facing::south);
    for (const std::int64_t raw : {7, -1, 0}) {
        b.facingRaw = raw;
        EXPECT_EQ(b.facing(), Facing::south) << raw;
    }
    b.setFacing(Facing::northEast);
    EXPECT_EQ(b.facingRaw, 2);
    EXPECT_EQ(b.facing(), Facing::northEast);
    b.setFacing(Facing::south);
    EXPECT_EQ(b.facingRaw, std::nullopt);

    // Without `flagAt` the flag is on the south neighbour, on even and odd columns alike.
    for (const Tile at : {Tile{6, 6}, Tile{7, 6}}) {
        Building c = placed(BuildingType::cottage, 0, at);
        EXPECT_EQ(c.flagTile(), Tile(at.x, at.y + 1));
        for (const Facing f : allCases<Facing>()) {
            c.setFacing(f);
            EXPECT_EQ(c.flagAtDoor(), f == Facing::south) << name(f);
        }
    }
    b.setFacing(Facing::north);
    b.flagAt = b.tile + step(Facing::north);
    EXPECT_EQ(b.flagTile(), Tile(6, 5));
    EXPECT_TRUE(b.flagAtDoor());
    EXPECT_EQ(Building::flagTile(BuildingType::ostrelHall, {7, 3}, Facing::southEast),
              Tile(7, 3) + step(Facing::southEast));
    EXPECT_EQ(Building::flagOffset(BuildingType::woodcutter, Facing::northWest), step(Facing::northWest));
}

TEST(BuildingRecords, FootprintAndModelCentre) {
    const BuildingType small = BuildingType::cottage;
    const BuildingType large = BuildingType::ostrelHall;
    ASSERT_EQ(BuildingCatalog::spec(small).size, 1);
    ASSERT_EQ(BuildingCatalog::spec(large).size, 2);
    for (const Tile t : {Tile{6, 6}, Tile{7, 6}}) {
        SCOPED_TRACE(t.description());
        for (const Facing f : allCases<Facing>()) {
            EXPECT_EQ(Building::footprint(small, t, f), std::vector<Tile>{t});
            EXPECT_EQ(Building::modelCenter(small, t, f), t.center());
        }
        const auto n = [&](Facing f) { return t.neighbor(rawValue(f)); };
        using F = Facing;
        EXPECT_EQ(Building::footprint(large, t, F::south),
                  (std::vector<Tile>{t, n(F::north), n(F::northEast), n(F::northWest)}));
        EXPECT_EQ(Building::footprint(large, t, F::north),
                  (std::vector<Tile>{t, n(F::south), n(F::southWest), n(F::southEast)}));
        EXPECT_EQ(Building::footprint(large, t, F::southWest),
                  (std::vector<Tile>{t, n(F::northEast), n(F::southEast), n(F::north)}));
        const Vec2 mid = Building::modelCenter(large, t, F::south);
        EXPECT_DOUBLE_EQ(mid.x, (t.center().x + n(F::north).center().x) / 2);
        EXPECT_DOUBLE_EQ(mid.y, (t.center().y + n(F::north).center().y) / 2);
    }
    Building hall = placed(large);
    hall.setFacing(Facing::northWest);
    EXPECT_EQ(hall.footprint(), Building::footprint(large, hall.tile, Facing::northWest));
    EXPECT_EQ(hall.modelCenter(), Building::modelCenter(large, hall.tile, Facing::northWest));
}

} // namespace
} // namespace om
