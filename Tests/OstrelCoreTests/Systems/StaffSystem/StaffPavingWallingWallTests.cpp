// Masons: the material a wall tile costs, the materials masons hold, which tile a mason raises next
// and the wall raised with the materials at the end of the work.
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"

#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <variant>

namespace om {
namespace {

// A mason's lodge at (20, 20) on a meadow with one mason inside.
struct WallRealm {
    std::shared_ptr<Simulation> sim = test::meadowRealm(48, 48, {6, 6});
    std::int64_t lodge = sim->placeBuildingUnchecked(BuildingType::masonry, {20, 20}, true, Facing::south);
    std::int64_t mason = staff();

    std::int64_t staff() {
        sim->state.buildings.find(sim->state.hall)->population += 1;
        const std::int64_t id = test::settler(*sim, WorkerJob::staff(lodge), Profession::mason);
        sim->state.buildings.find(lodge)->workers.push_back(id);
        return id;
    }
    Building& building() { return *sim->state.buildings.find(lodge); }
    Worker& worker(std::int64_t id) { return *sim->state.workers.find(id); }
    std::int64_t index(Tile t) const { return sim->state.terrain.index(t); }
    std::vector<std::int64_t> stock(Good good, std::int64_t count) {
        std::vector<std::int64_t> ids;
        for (std::int64_t k = 0; k < count; ++k)
            ids.push_back(test::stockItem(*sim, lodge, good));
        return ids;
    }
    void plan(Tile t, WallKind kind) { ASSERT_EQ(Walls::planWall(*sim, {t}, kind), 1); }
    void built(Tile t, WallKind kind) { Walls::setWall(*sim, index(t), WallTile{kind, true, false}); }
    std::uint8_t byte(Tile t) const { return (*sim->state.walls)[static_cast<std::size_t>(index(t))]; }
    std::optional<StaffSystem::Trip> planFor(std::int64_t who) {
        return StaffSystem::planWalling(*sim, worker(who), building());
    }
    void raise(std::int64_t who) { StaffSystem::raiseWallTile(*sim, worker(who), building()); }
};

TEST(StaffPavingWalling, AWallTileCostsDoubleWhereARoadOrFlagCrossesIt) {
    WallRealm r;
    const auto laid = r.sim->buildRoad({{24, 24}, {25, 24}, {26, 24}});
    ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(laid));
    struct Case {
        const char* name;
        Tile tile;
        WallKind kind;
        std::int64_t cost;
    };
    const Case cases[] = {
        {"palisade on open ground", {30, 30}, WallKind::palisade, 1},
        {"stone on open ground", {30, 30}, WallKind::stone, 2},
        {"palisade across a road", {25, 24}, WallKind::palisade, 2},
        {"stone across a road", {25, 24}, WallKind::stone, 4},
        {"palisade on a flag", {24, 24}, WallKind::palisade, 2},
        {"stone on a building's flag", r.building().flagTile(), WallKind::stone, 4},
        {"off the map", {-3, 5}, WallKind::stone, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StaffSystem::wallCost(*r.sim, c.tile, c.kind), c.cost);
    }
}

TEST(StaffPavingWalling, WallMaterialsOutCountsWhatTheBuildingsMasonsHold) {
    WallRealm r;
    const std::vector<std::int64_t> logs = r.stock(Good::log, 3);
    const std::vector<std::int64_t> stone = r.stock(Good::stone, 2);
    const auto out = [&](std::vector<Good> goods) {
        return StaffSystem::wallMaterialsOut(*r.sim, r.building(), goods);
    };
    EXPECT_EQ(out({Good::log, Good::stone}), 0);
    r.worker(r.mason).wallMaterials = std::vector<std::int64_t>{logs[0], logs[1], stone[0], 9999};
    const std::int64_t second = r.staff();
    r.worker(second).wallMaterials = std::vector<std::int64_t>{stone[1]};
    r.building().workers.push_back(8888); // a worker record that no longer exists
    EXPECT_EQ(out({Good::log}), 2);
    EXPECT_EQ(out({Good::stone}), 2);
    EXPECT_EQ(out({Good::log, Good::stone}), 4);
    EXPECT_EQ(out({Good::plank}), 0);
    r.building().workers.clear();
    EXPECT_EQ(out({Good::log, Good::stone}), 0);
}

TEST(StaffPavingWalling, AMasonTakesTheNearestWallNoOtherMasonIsBoundFor) {
    WallRealm r;
    const std::vector<std::int64_t> logs = r.stock(Good::log, 3);
    r.built({21, 20}, WallKind::palisade); // built and not ordered up: no work
    r.plan({26, 20}, WallKind::palisade);
    r.plan({23, 20}, WallKind::palisade);

    const std::optional<StaffSystem::Trip> first = r.planFor(r.mason);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->to, Tile(23, 20));
    EXPECT_EQ(first->workTicks, 40);
    EXPECT_EQ(r.worker(r.mason).wallQueue, std::vector<std::int64_t>{r.index({23, 20})});
    EXPECT_EQ(r.worker(r.mason).wallMaterials, std::vector<std::int64_t>{logs[0]});
    EXPECT_EQ(r.building().status, BuildingStatus::working());
    EXPECT_EQ(r.building().inputs.size(), 3u); // materials stay in the lodge until the wall is raised

    const std::int64_t second = r.staff();
    const std::optional<StaffSystem::Trip> next = r.planFor(second);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->to, Tile(26, 20));
    EXPECT_EQ(r.worker(second).wallMaterials, std::vector<std::int64_t>{logs[1]});

    const std::int64_t third = r.staff();
    EXPECT_FALSE(r.planFor(third));
    EXPECT_EQ(r.building().status, BuildingStatus::idle("No walls to raise within 14 tiles"));
    EXPECT_EQ(r.worker(third).wallQueue, std::nullopt);
    EXPECT_EQ(r.worker(third).wallMaterials, std::nullopt);
}

TEST(StaffPavingWalling, AMasonWaitsForTheMaterialOfTheNearestWall) {
    struct Case {
        const char* name;
        std::function<void(WallRealm&)> prepare;
        std::optional<BuildingStatus> status; // none: the mason sets off
        std::int64_t units = 0;
    };
    const Case cases[] = {
        {"nothing planned", [](WallRealm&) {}, BuildingStatus::idle("No walls to raise within 14 tiles")},
        {"a wall beyond reach",
         [](WallRealm& r) {
             r.plan({20, 35}, WallKind::palisade);
         },
         BuildingStatus::idle("No walls to raise within 14 tiles")},
        {"a palisade without logs",
         [](WallRealm& r) {
             r.plan({23, 20}, WallKind::palisade);
             r.plan({25, 20}, WallKind::stone);
             r.stock(Good::stone, 2);
         },
         BuildingStatus::waiting("Waiting for logs")},
        {"a stone wall with one stone",
         [](WallRealm& r) {
             r.plan({23, 20}, WallKind::stone);
             r.stock(Good::stone, 1);
             r.stock(Good::log, 4);
         },
         BuildingStatus::waiting("Waiting for stone")},
        {"a palisade ordered up to stone",
         [](WallRealm& r) {
             r.built({23, 20}, WallKind::palisade);
             r.plan({23, 20}, WallKind::stone);
             r.stock(Good::log, 2);
             r.stock(Good::stone, 2);
         },
         std::nullopt, 2},
        {"a palisade across a road",
         [](WallRealm& r) {
             ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(
                 r.sim->buildRoad({{22, 20}, {23, 20}, {24, 20}})));
             r.plan({23, 20}, WallKind::palisade);
             r.stock(Good::log, 2);
         },
         std::nullopt, 2},
        {"materials another mason holds",
         [](WallRealm& r) {
             r.plan({23, 20}, WallKind::palisade);
             const std::vector<std::int64_t> logs = r.stock(Good::log, 1);
             r.worker(r.staff()).wallMaterials = logs;
         },
         BuildingStatus::waiting("Waiting for logs")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WallRealm r;
        c.prepare(r);
        const std::optional<StaffSystem::Trip> trip = r.planFor(r.mason);
        if (c.status) {
            EXPECT_FALSE(trip);
            EXPECT_EQ(r.building().status, *c.status);
            EXPECT_EQ(r.worker(r.mason).wallQueue, std::nullopt);
        } else {
            ASSERT_TRUE(trip);
            EXPECT_EQ(trip->workTicks, 40 * c.units);
            EXPECT_EQ(static_cast<std::int64_t>(r.worker(r.mason).wallMaterials->size()), c.units);
        }
    }
}

TEST(StaffPavingWalling, RaisingAWallUsesUpTheMaterialsHeldForIt) {
    struct Case {
        const char* name;
        std::function<void(WallRealm&)> prepare;
        std::uint8_t byte;
        std::int64_t consumed;
    };
    const Case cases[] = {
        {"a planned palisade",
         [](WallRealm& r) {
             r.plan({23, 20}, WallKind::palisade);
         },
         0x11, 1},
        {"a planned stone wall",
         [](WallRealm& r) {
             r.plan({23, 20}, WallKind::stone);
         },
         0x12, 2},
        {"a palisade ordered up to stone",
         [](WallRealm& r) {
             r.built({23, 20}, WallKind::palisade);
             r.plan({23, 20}, WallKind::stone);
             (*r.sim->state.wallDamage)[r.index({23, 20})] = 30;
         },
         0x12, 2},
        {"a palisade across a road",
         [](WallRealm& r) {
             ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(
                 r.sim->buildRoad({{22, 20}, {23, 20}, {24, 20}})));
             r.plan({23, 20}, WallKind::palisade);
         },
         0x11, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WallRealm r;
        if (!r.sim->state.wallDamage) r.sim->state.wallDamage.emplace();
        c.prepare(r);
        const std::vector<std::int64_t> logs = r.stock(Good::log, 3);
        const std::vector<std::int64_t> stone = r.stock(Good::stone, 3);
        ASSERT_TRUE(r.planFor(r.mason));
        const std::vector<std::int64_t> held = *r.worker(r.mason).wallMaterials;
        r.raise(r.mason);

        EXPECT_EQ(r.byte({23, 20}), c.byte);
        EXPECT_EQ(r.worker(r.mason).wallQueue, std::nullopt);
        EXPECT_EQ(r.worker(r.mason).wallMaterials, std::nullopt);
        EXPECT_EQ(static_cast<std::int64_t>(held.size()), c.consumed);
        for (const std::int64_t id : held) {
            EXPECT_FALSE(r.sim->state.items.find(id));
            EXPECT_EQ(std::ranges::count(r.building().inputs, id), 0);
        }
        EXPECT_EQ(static_cast<std::int64_t>(r.building().inputs.size()), 6 - c.consumed);
        EXPECT_FALSE(r.sim->state.wallDamage->contains(r.index({23, 20})));
    }
}

TEST(StaffPavingWalling, RaisingLeavesATileThatNoLongerWaitsOrLacksTheMaterials) {
    struct Case {
        const char* name;
        std::function<void(WallRealm&)> meanwhile;
        std::optional<WallTile> wall; // the wall left on (23, 20)
    };
    const Case cases[] = {
        {"the wall was taken away",
         [](WallRealm& r) {
             Walls::removeWall(*r.sim, {{23, 20}});
         },
         std::nullopt},
        {"the wall stands already",
         [](WallRealm& r) {
             r.built({23, 20}, WallKind::palisade);
         },
         WallTile{WallKind::palisade, true, false}},
        {"a road crossed it since",
         [](WallRealm& r) {
             ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(
                 r.sim->buildRoad({{22, 20}, {23, 20}, {24, 20}})));
         },
         WallTile{WallKind::palisade, false, false}},
        {"the log left the lodge",
         [](WallRealm& r) { r.building().inputs.erase(r.building().inputs.begin()); },
         WallTile{WallKind::palisade, false, false}},
        {"the queue names no tile of the map",
         [](WallRealm& r) { r.worker(r.mason).wallQueue = std::vector<std::int64_t>{-7}; },
         WallTile{WallKind::palisade, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WallRealm r;
        r.plan({23, 20}, WallKind::palisade);
        const std::vector<std::int64_t> logs = r.stock(Good::log, 1);
        ASSERT_TRUE(r.planFor(r.mason));
        c.meanwhile(r);
        r.raise(r.mason);
        EXPECT_EQ(Walls::wall(*r.sim, {23, 20}), c.wall);
        EXPECT_TRUE(r.sim->state.items.find(logs[0]));
        EXPECT_EQ(r.worker(r.mason).wallQueue, std::nullopt);
        EXPECT_EQ(r.worker(r.mason).wallMaterials, std::nullopt);
    }
}

TEST(StaffPavingWalling, TheLodgeAsksForMoreWhileItsMasonsHoldMaterials) {
    WallRealm r;
    const std::vector<std::int64_t> logs = r.stock(Good::log, 8);
    const auto logsAsked = [&] {
        for (const EconomySystem::Request& q : EconomySystem::requests(*r.sim))
            if (q.building == r.lodge && q.good == Good::log) return q.missing;
        return std::int64_t{0};
    };
    EXPECT_EQ(logsAsked(), 4); // 8 + half of 8 in flight − 8 held
    r.worker(r.mason).wallMaterials = std::vector<std::int64_t>{logs[0], logs[1]};
    EXPECT_EQ(logsAsked(), 6);
}

} // namespace
} // namespace om
