// Pavers: which road a paver's hut takes next, the claim and trip of the plan, and the stone laid
// into the road when the work is done.
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"

#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace om {
namespace {

// A paver's hut at (20, 20) on a wide meadow with its paver inside and stone in store.
struct PavingRealm {
    std::shared_ptr<Simulation> sim = test::meadowRealm(64, 48, {6, 6});
    std::int64_t hut = sim->placeBuildingUnchecked(BuildingType::paver, {20, 20}, true, Facing::south);
    std::int64_t paver = staff(hut);

    std::int64_t staff(std::int64_t building) {
        sim->state.buildings.find(sim->state.hall)->population += 1;
        const std::int64_t id = test::settler(*sim, WorkerJob::staff(building), Profession::paver);
        sim->state.buildings.find(building)->workers.push_back(id);
        return id;
    }
    Building& building() { return *sim->state.buildings.find(hut); }
    Worker& worker(std::int64_t id) { return *sim->state.workers.find(id); }
    RoadSegment& road(std::int64_t id) { return *sim->state.segments.find(id); }
    std::vector<std::int64_t> stone(std::int64_t count) {
        std::vector<std::int64_t> ids;
        for (std::int64_t k = 0; k < count; ++k)
            ids.push_back(test::stockItem(*sim, hut, Good::stone));
        return ids;
    }
    // A trail along row y from x0 to x1 (one segment up to 7 tiles).
    std::int64_t lay(std::int64_t y, std::int64_t x0, std::int64_t x1) {
        std::vector<Tile> path;
        for (std::int64_t x = x0; x <= x1; ++x)
            path.emplace_back(x, y);
        const auto result = sim->buildRoad(path);
        EXPECT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(result));
        return std::get<std::vector<std::int64_t>>(result).front();
    }
    std::optional<std::int64_t> next() {
        return StaffSystem::findRoadToPave(*sim, worker(paver), building());
    }
};

TEST(StaffPavingWalling, APaverTakesOrderedRoadsFirstThenBusyOnes) {
    PavingRealm r;
    r.stone(12);
    const std::int64_t quiet = r.lay(22, 18, 24);
    EXPECT_EQ(r.next(), std::nullopt);

    const std::int64_t busy = r.lay(24, 18, 24);
    r.road(busy).traffic = 5.0;
    EXPECT_EQ(r.next(), busy);

    const std::int64_t ordered = r.lay(34, 18, 24); // farther than the busy road
    r.sim->orderRoadUpgrade(ordered, true);
    EXPECT_EQ(r.next(), ordered);

    const std::int64_t nearer = r.lay(28, 18, 24);
    r.sim->orderRoadUpgrade(nearer, true);
    EXPECT_EQ(r.next(), nearer); // among ordered roads the nearest

    r.sim->orderRoadUpgrade(nearer, false);
    r.sim->orderRoadUpgrade(ordered, false);
    r.road(busy).traffic = 4.99;
    r.road(quiet).traffic = 5.0;
    EXPECT_EQ(r.next(), quiet);
}

TEST(StaffPavingWalling, AmongBusyRoadsAPaverRaisesTheBusiestFirstTheNearerOnATie) {
    PavingRealm r;
    r.stone(12);
    const std::int64_t near = r.lay(23, 18, 24);
    const std::int64_t far = r.lay(30, 18, 24);
    r.road(near).traffic = 5.0;
    r.road(far).traffic = 12.7;
    EXPECT_EQ(r.next(), far); // the busier road although it lies farther

    r.road(near).traffic = 12.7;
    EXPECT_EQ(r.next(), near);
}

TEST(StaffPavingWalling, APaverSkipsRoadsOutOfReachForeignClaimedOrBeyondItsStone) {
    struct Case {
        const char* name;
        std::function<void(PavingRealm&, std::int64_t road)> prepare;
        bool taken;
    };
    const Case cases[] = {
        {"a busy trail", [](PavingRealm&, std::int64_t) {}, true},
        {"one stone short", [](PavingRealm& r, std::int64_t) { r.building().inputs.pop_back(); }, false},
        {"another paver at work on it",
         [](PavingRealm& r, std::int64_t road) {
             const std::int64_t other = r.staff(r.hut);
             r.road(road).paver = other;
             r.worker(other).pavingSegment = road;
         },
         false},
        {"a paver's claim he has given up",
         [](PavingRealm& r, std::int64_t road) { r.road(road).paver = r.staff(r.hut); }, true},
        {"its own paver's claim", [](PavingRealm& r, std::int64_t road) { r.road(road).paver = r.paver; },
         true},
        {"a road at the default limit already",
         [](PavingRealm& r, std::int64_t road) { r.sim->upgradeSegment(road); }, false},
        {"a road with the limit raised",
         [](PavingRealm& r, std::int64_t road) {
             r.sim->upgradeSegment(road);
             r.sim->setAutoPave(RoadLevel::paved);
             r.stone(2); // a road needs twice the stone of a trail
         },
         true},
        {"a waterway", [](PavingRealm& r, std::int64_t road) { r.road(road).waterway = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PavingRealm r;
        const std::int64_t road = r.lay(24, 18, 24); // 7 tiles: 2 stone for a trail
        r.road(road).traffic = 50;
        r.stone(2);
        c.prepare(r, road);
        EXPECT_EQ(r.next(), c.taken ? std::optional(road) : std::nullopt);
    }

    PavingRealm far;
    far.stone(12);
    const std::int64_t edge = far.lay(20, 45, 51); // middle (48, 20): √588 ≈ 24.2 away
    far.road(edge).traffic = 50;
    EXPECT_EQ(far.next(), edge);
    const std::int64_t beyond = far.lay(26, 46, 52); // middle (49, 26): √673 ≈ 25.9 away
    far.sim->orderRoadUpgrade(beyond, true);
    EXPECT_EQ(far.next(), edge);
}

TEST(StaffPavingWalling, PlanningClaimsTheRoadAndWalksToItsMiddle) {
    PavingRealm r;
    r.stone(2);
    const std::int64_t road = r.lay(24, 18, 24);
    r.sim->orderRoadUpgrade(road, true);
    const std::optional<StaffSystem::Trip> trip =
        StaffSystem::planPaving(*r.sim, r.worker(r.paver), r.building());
    ASSERT_TRUE(trip);
    EXPECT_EQ(trip->to, Tile(21, 24));
    EXPECT_EQ(trip->workTicks, 30 * 7);
    EXPECT_EQ(r.road(road).paver, r.paver);
    EXPECT_EQ(r.worker(r.paver).pavingSegment, road);
    EXPECT_EQ(r.building().status, BuildingStatus::working());

    // A second paver finds the road taken and nothing else to do.
    const std::int64_t second = r.staff(r.hut);
    EXPECT_FALSE(StaffSystem::planPaving(*r.sim, r.worker(second), r.building()));
    EXPECT_EQ(r.building().status, BuildingStatus::idle("No road to pave within 25 tiles"));
    EXPECT_EQ(r.worker(second).pavingSegment, std::nullopt);
    EXPECT_EQ(r.road(road).paver, r.paver);
}

TEST(StaffPavingWalling, FinishingLaysTheStoneAndRaisesTheRoad) {
    PavingRealm r;
    const std::vector<std::int64_t> stone = r.stone(3);
    const std::int64_t road = r.lay(24, 18, 24);
    r.sim->orderRoadUpgrade(road, true);
    ASSERT_TRUE(StaffSystem::planPaving(*r.sim, r.worker(r.paver), r.building()));
    const std::int64_t version = r.sim->state.topologyVersion;
    StaffSystem::finishPaving(*r.sim, r.worker(r.paver), r.building());

    EXPECT_EQ(r.road(road).level, RoadLevel::road);
    EXPECT_EQ(r.road(road).upgradeOrdered, std::nullopt);
    EXPECT_EQ(r.road(road).paver, std::nullopt);
    EXPECT_EQ(r.worker(r.paver).pavingSegment, std::nullopt);
    EXPECT_EQ(r.building().inputs, std::vector<std::int64_t>{stone[2]});
    EXPECT_FALSE(r.sim->state.items.find(stone[0]));
    EXPECT_FALSE(r.sim->state.items.find(stone[1]));
    EXPECT_GT(r.sim->state.topologyVersion, version);
}

TEST(StaffPavingWalling, FinishingLaysNothingOnARoadNoLongerItsOwnOrWithoutTheStone) {
    {
        SCOPED_TRACE("the claim was lost");
        PavingRealm r;
        r.stone(2);
        const std::int64_t road = r.lay(24, 18, 24);
        r.sim->orderRoadUpgrade(road, true);
        ASSERT_TRUE(StaffSystem::planPaving(*r.sim, r.worker(r.paver), r.building()));
        r.road(road).paver = 999;
        StaffSystem::finishPaving(*r.sim, r.worker(r.paver), r.building());
        EXPECT_EQ(r.road(road).level, RoadLevel::trail);
        EXPECT_EQ(r.road(road).upgradeOrdered, true);
        EXPECT_EQ(r.building().inputs.size(), 2u);
        EXPECT_EQ(r.worker(r.paver).pavingSegment, std::nullopt);
    }
    {
        SCOPED_TRACE("the stone went missing");
        PavingRealm r;
        const std::vector<std::int64_t> stone = r.stone(2);
        const std::int64_t road = r.lay(24, 18, 24);
        r.sim->orderRoadUpgrade(road, true);
        ASSERT_TRUE(StaffSystem::planPaving(*r.sim, r.worker(r.paver), r.building()));
        r.sim->state.items.remove(stone[0]);
        StaffSystem::finishPaving(*r.sim, r.worker(r.paver), r.building());
        EXPECT_EQ(r.road(road).level, RoadLevel::trail);
        EXPECT_EQ(r.road(road).paver, std::nullopt);
        EXPECT_TRUE(r.sim->state.items.find(stone[1]));
        EXPECT_EQ(r.worker(r.paver).pavingSegment, std::nullopt);
    }
    {
        SCOPED_TRACE("the road is gone");
        PavingRealm r;
        r.stone(2);
        const std::int64_t road = r.lay(24, 18, 24);
        r.sim->orderRoadUpgrade(road, true);
        ASSERT_TRUE(StaffSystem::planPaving(*r.sim, r.worker(r.paver), r.building()));
        r.sim->removeSegment(road);
        StaffSystem::finishPaving(*r.sim, r.worker(r.paver), r.building());
        EXPECT_EQ(r.building().inputs.size(), 2u);
        EXPECT_EQ(r.worker(r.paver).pavingSegment, std::nullopt);
    }
}

} // namespace
} // namespace om
