// Field work of foresters and farms: where saplings go, the farm's field tiles and the sowing test, sowing
// then reaping, and the farm's field limit, with the statuses when there is nothing to do.
#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "StaffFieldFixture.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace om {
namespace {

namespace field = test::field;

using field::buildingOf;
using field::workerOf;
using test::floraAt;

constexpr Tile farmSite{20, 20};

// Shore (where nothing is planted or sown) over the disc around the tile.
void shoreAround(Simulation& sim, Tile center, std::int64_t radius) {
    for (const DiscEntry& e : HexGrid::disc(radius))
        test::setBiome(sim, center + e.off, Biome::shore);
}

TEST(StaffFieldPlant, ForesterPlantsOnTheNearestFreeGroundFromTheSecondRingOn) {
    auto sim = test::meadowRealm();
    const field::Workplace p = field::workplace(*sim, BuildingType::forester, farmSite);
    Tile expected{};
    for (const DiscEntry& e : HexGrid::disc(6)) {
        if (farmSite.hexDistance(farmSite + e.off) == 2) {
            expected = farmSite + e.off;
            break;
        }
    }

    ASSERT_TRUE(field::startTrip(*sim, p));
    EXPECT_EQ(workerOf(*sim, p.worker).targetTile, expected);
    EXPECT_EQ(floraAt(*sim, expected).reservedBy, p.worker);
    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::harvesting));
    EXPECT_EQ(workerOf(*sim, p.worker).intent, "Planting a sapling");
    EXPECT_EQ(workerOf(*sim, p.worker).activity, Activity::plant);
    EXPECT_EQ(workerOf(*sim, p.worker).timer, 60);

    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::returningInside));
    const Flora& sapling = floraAt(*sim, expected);
    EXPECT_EQ(sapling.kind, FloraKind::tree);
    EXPECT_EQ(sapling.growth, 0);
    EXPECT_TRUE(sapling.variant == 2 || sapling.variant == 3) << int(sapling.variant);
    EXPECT_EQ(sapling.reservedBy, 0);
    EXPECT_EQ(buildingOf(*sim, p.building).producedCount, 1);

    field::finishTrip(*sim, p);
    EXPECT_EQ(workerOf(*sim, p.worker).phase, WorkerPhase::inside);
    EXPECT_EQ(workerOf(*sim, p.worker).timer, 80);
    EXPECT_TRUE(buildingOf(*sim, p.building).outputs.empty());
    EXPECT_TRUE(sim->state.counters.produced.empty());
}

TEST(StaffFieldPlant, GroundTheForesterPlantsOnOrPassesOver) {
    const Tile spot{20, 23}; // the only meadow within reach, three tiles out
    struct Case {
        const char* what;
        void (*setUp)(Simulation&);
        bool plants;
        int lowVariant;
        int highVariant;
    };
    const Case cases[] = {
        {"meadow", [](Simulation&) {}, true, 2, 3},
        {"forest floor",
         [](Simulation& sim) {
             test::setBiome(sim, {20, 23}, Biome::forest);
         },
         true, 0, 3},
        {"rocky ground",
         [](Simulation& sim) {
             test::setBiome(sim, {20, 23}, Biome::rocky);
         },
         true, 0, 1},
        {"shore",
         [](Simulation& sim) {
             test::setBiome(sim, {20, 23}, Biome::shore);
         },
         false, 0, 0},
        {"not our land",
         [](Simulation& sim) {
             sim.state.owned[static_cast<std::size_t>(sim.state.terrain.index({20, 23}))] = false;
         },
         false, 0, 0},
        {"a stump",
         [](Simulation& sim) {
             floraAt(sim, {20, 23}).kind = FloraKind::stump;
         },
         false, 0, 0},
        {"reserved",
         [](Simulation& sim) {
             floraAt(sim, {20, 23}).reservedBy = 5;
         },
         false, 0, 0},
        {"a road",
         [](Simulation& sim) {
             sim.state.roadAt[static_cast<std::size_t>(sim.state.terrain.index({20, 23}))] = 9;
         },
         false, 0, 0},
        {"a built wall",
         [](Simulation& sim) {
             Walls::setWall(sim, sim.state.terrain.index({20, 23}),
                            WallTile{WallKind::palisade, true, false});
         },
         false, 0, 0},
    };
    for (const Case& c : cases) {
        auto sim = test::meadowRealm();
        shoreAround(*sim, farmSite, 7);
        test::setBiome(*sim, spot, Biome::meadow);
        c.setUp(*sim);
        const field::Workplace p = field::workplace(*sim, BuildingType::forester, farmSite);
        ASSERT_EQ(field::startTrip(*sim, p), c.plants) << c.what;
        if (!c.plants) {
            EXPECT_EQ(buildingOf(*sim, p.building).status,
                      BuildingStatus::waiting("No free ground to plant within 6 tiles"))
                << c.what;
            continue;
        }
        field::finishTrip(*sim, p);
        const Flora& sapling = floraAt(*sim, spot);
        EXPECT_EQ(sapling.kind, FloraKind::tree) << c.what;
        EXPECT_EQ(sapling.growth, 0) << c.what;
        EXPECT_GE(sapling.variant, c.lowVariant) << c.what;
        EXPECT_LE(sapling.variant, c.highVariant) << c.what;
    }
}

TEST(StaffFieldFarm, FieldTilesAreTheDiscWithoutTheFootprintAndTheFlag) {
    auto sim = test::meadowRealm();
    const std::int64_t farm = sim->placeBuildingUnchecked(BuildingType::farm, farmSite, true, Facing::south);
    const Building& b = buildingOf(*sim, farm);
    const std::vector<Tile> tiles = StaffSystem::fieldRadiusTiles(*sim, b);
    EXPECT_EQ(tiles, StaffSystem::fieldRadiusTiles(*sim, farmSite, 2, 4, Facing::south));
    EXPECT_EQ(tiles.size(), HexGrid::disc(4).size() - 5);
    for (const Tile& t : b.footprint())
        EXPECT_EQ(std::count(tiles.begin(), tiles.end(), t), 0) << t.description();
    EXPECT_EQ(std::count(tiles.begin(), tiles.end(), b.flagTile()), 0);
    // In disc order.
    EXPECT_EQ(tiles.front(), farmSite + HexGrid::disc(4)[0].off);
    EXPECT_EQ(tiles.back(), farmSite + HexGrid::disc(4)[HexGrid::disc(4).size() - 1].off);

    // A size-1 footprint facing north leaves out one tile and the flag above it; off the map nothing is
    // listed.
    const std::vector<Tile> corner = StaffSystem::fieldRadiusTiles(*sim, {0, 0}, 1, 2, Facing::north);
    for (const Tile& t : corner)
        EXPECT_TRUE(sim->state.terrain.contains(t)) << t.description();
    EXPECT_EQ(std::count(corner.begin(), corner.end(), Tile(0, 0)), 0);
    EXPECT_FALSE(corner.empty());
}

TEST(StaffFieldFarm, SowingTest) {
    auto sim = test::meadowRealm();
    const std::vector<Tile> footprint = Building::footprint(BuildingType::farm, farmSite, Facing::south);
    const Tile flag = Building::flagTile(BuildingType::farm, farmSite, Facing::south);
    const auto index = [&](Tile t) { return static_cast<std::size_t>(sim->state.terrain.index(t)); };
    sim->state.nodeAt[index({14, 14})] = 3; // a flag somewhere
    sim->state.roadAt[index({16, 23})] = 4;
    sim->state.buildingAt[index({17, 23})] = 5;
    sim->state.owned[index({18, 23})] = false;
    test::setBiome(*sim, {19, 23}, Biome::forest);
    floraAt(*sim, {21, 23}).kind = FloraKind::field;
    floraAt(*sim, {22, 23}).kind = FloraKind::stump;
    struct Case {
        Tile tile;
        bool allowField;
        bool sows;
    };
    const Case cases[] = {
        {{20, 24}, false, true},      {{-1, 3}, false, false},  {flag, false, false},
        {footprint[1], false, false}, {{14, 15}, false, false}, // next to a flag
        {{14, 14}, false, false},     {{16, 23}, false, false}, {{17, 23}, false, false},
        {{18, 23}, false, false},     {{19, 23}, false, false}, {{21, 23}, false, false},
        {{21, 23}, true, true},       {{22, 23}, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaffSystem::canSow(*sim, c.tile, footprint, flag, c.allowField), c.sows)
            << c.tile.description() << " allowField " << c.allowField;
}

std::int64_t fieldsAround(Simulation& sim, const Building& farm) {
    std::int64_t n = 0;
    for (const Tile& t : StaffSystem::fieldRadiusTiles(sim, farm))
        n += floraAt(sim, t).kind == FloraKind::field ? 1 : 0;
    return n;
}

TEST(StaffFieldFarm, FarmerSowsAFieldAndReapsItWhenRipe) {
    auto sim = test::meadowRealm();
    const field::Workplace p = field::workplace(*sim, BuildingType::farm, farmSite);
    const Building& b = buildingOf(*sim, p.building);
    Tile first{};
    for (const Tile& t : StaffSystem::fieldRadiusTiles(*sim, b)) {
        if (StaffSystem::canSow(*sim, t, b.footprint(), b.flagTile(), false)) {
            first = t;
            break;
        }
    }

    ASSERT_TRUE(field::startTrip(*sim, p));
    EXPECT_EQ(workerOf(*sim, p.worker).targetTile, first);
    EXPECT_EQ(workerOf(*sim, p.worker).intent, "Walking to sow a field at " + first.description());
    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::harvesting));
    EXPECT_EQ(workerOf(*sim, p.worker).activity, Activity::plant);
    EXPECT_EQ(workerOf(*sim, p.worker).intent, "Sowing a field");
    field::finishTrip(*sim, p);
    EXPECT_EQ(floraAt(*sim, first).kind, FloraKind::field);
    EXPECT_EQ(floraAt(*sim, first).growth, 0);
    EXPECT_EQ(floraAt(*sim, first).reservedBy, 0);
    EXPECT_TRUE(b.outputs.empty());
    EXPECT_EQ(b.producedCount, 0);

    floraAt(*sim, first).growth = Flora::mature;
    ASSERT_TRUE(field::startTrip(*sim, p));
    EXPECT_EQ(workerOf(*sim, p.worker).targetTile, first);
    ASSERT_TRUE(field::stepUntil(*sim, p, WorkerPhase::harvesting));
    EXPECT_EQ(workerOf(*sim, p.worker).activity, Activity::reap);
    EXPECT_EQ(workerOf(*sim, p.worker).intent, "Reaping grain");
    field::finishTrip(*sim, p);
    EXPECT_EQ(floraAt(*sim, first), Flora::empty);
    EXPECT_EQ(field::outputGoods(*sim, p.building), std::vector<Good>{Good::grain});
    EXPECT_EQ(field::produced(*sim, Good::grain), 1);
    EXPECT_EQ(b.producedCount, 1);
}

TEST(StaffFieldFarm, AFarmNeverSowsMoreThanItsFieldLimit) {
    for (const std::int64_t level : {0, 1, 2}) {
        auto sim = test::meadowRealm();
        const field::Workplace p = field::workplace(*sim, BuildingType::farm, farmSite);
        buildingOf(*sim, p.building).level = level;
        const std::int64_t limit = level == 0 ? 8 : 16;
        for (int trip = 0; trip < 20; ++trip) {
            if (!field::startTrip(*sim, p)) break;
            field::finishTrip(*sim, p);
        }
        EXPECT_EQ(fieldsAround(*sim, buildingOf(*sim, p.building)), limit) << "level " << level;
        EXPECT_FALSE(field::startTrip(*sim, p));
        EXPECT_EQ(buildingOf(*sim, p.building).status,
                  BuildingStatus::waiting("Waiting for the grain to ripen"));
    }
}

TEST(StaffFieldFarm, TwoFarmersCountTheFieldBeingSownTowardTheLimit) {
    auto sim = test::meadowRealm();
    const field::Workplace first = field::workplace(*sim, BuildingType::farm, farmSite);
    buildingOf(*sim, first.building).level = 1;
    const field::Workplace second{first.building, field::staffInside(*sim, first.building)};
    for (int trip = 0; trip < 15; ++trip) {
        ASSERT_TRUE(field::startTrip(*sim, first));
        field::finishTrip(*sim, first);
    }
    ASSERT_EQ(fieldsAround(*sim, buildingOf(*sim, first.building)), 15);

    EXPECT_TRUE(field::startTrip(*sim, first));
    EXPECT_FALSE(field::startTrip(*sim, second));
    field::finishTrip(*sim, first);
    EXPECT_EQ(fieldsAround(*sim, buildingOf(*sim, first.building)), 16);

    // A ripe field is reaped by whichever farmer is free, never by both.
    const Tile ripe = StaffSystem::fieldRadiusTiles(*sim, buildingOf(*sim, first.building)).front();
    ASSERT_EQ(floraAt(*sim, ripe).kind, FloraKind::field);
    floraAt(*sim, ripe).growth = Flora::mature;
    EXPECT_TRUE(field::startTrip(*sim, second));
    EXPECT_EQ(workerOf(*sim, second.worker).targetTile, ripe);
    EXPECT_FALSE(field::startTrip(*sim, first));
}

TEST(StaffFieldFarm, AFarmWithoutMeadowIsBlocked) {
    auto sim = test::meadowRealm();
    for (const DiscEntry& e : HexGrid::disc(5))
        test::setBiome(*sim, farmSite + e.off, Biome::forest);
    const field::Workplace p = field::workplace(*sim, BuildingType::farm, farmSite);
    EXPECT_FALSE(field::startTrip(*sim, p));
    EXPECT_EQ(buildingOf(*sim, p.building).status,
              BuildingStatus::blocked("No free meadow for fields within 4 tiles"));
}

} // namespace
} // namespace om
