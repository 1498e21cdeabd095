// The economy step and a road with no carrier that goods at a full flag wait on: in a realm at its cap
// whose hall keeps back its last settler, such a road would never be manned, the flag stays full and every
// road into it stands still. After half a day of waiting its work comes first, and the last settler
// carries on it; a realm with hands to spare, or goods that have not waited long, leave it as it was. A
// finished push tower whose work still comes first while it waits for a warden's weapons would keep the
// last settler back from that road all the same: at the cap its work goes back to normal.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace om {
namespace {

using namespace test;

// Away from the road, sample and tidy beats of the pass, and late enough for half a day of waiting.
constexpr std::int64_t passTick = 2 * 7200 + 250;

// A realm whose hall's flag holds `goods` logs for a sawmill at the far end of a road with no carrier,
// the first lying there `waited` ticks and each next one a tick less; `idle` settlers in the hall and room
// under the cap for `room` more.
struct BlockedFlag {
    std::shared_ptr<Simulation> sim = bareRealm();
    std::int64_t road = 0;
    std::int64_t firstLog = 0;

    BlockedFlag(std::int64_t goods, std::int64_t waited, std::int64_t idle, std::int64_t room) {
        sim->state.tick = passTick;
        road = lay(*sim, rowTiles(9, 8, 14)).front();
        const std::int64_t mill = place(*sim, BuildingType::sawmill, {14, 8});
        const std::int64_t flag = hallOf(*sim).flagNode;
        for (std::int64_t k = 0; k < goods; ++k) {
            const std::int64_t log = atFlag(*sim, Good::log, flag);
            sim->assign(log, mill, "For the test", 0, 0);
            sim->state.items.modify(log, [&](Item& i) { i.sinceTick = passTick - waited + k; });
            if (k == 0) firstLog = log;
        }
        hallOf(*sim).population = idle;
        sim->state.populationCap = RivalHand(*sim, *sim).population() + room;
    }
    const RoadSegment& segment() { return *sim->state.segments.find(road); }
};

TEST(BrainUnmannedRoads, ARoadAFullFlagHasWaitedOnForHalfADayComesFirstAtTheCap) {
    const struct {
        const char* what;
        std::int64_t goods;
        std::int64_t waited;
        std::int64_t idle;
        std::int64_t room;
        bool first;
    } cases[] = {
        {"full flag, half a day, last settler", Logistics::nodeCapacity, 7200, 1, 0, true},
        {"full flag, a day, no settler free", Logistics::nodeCapacity, 14400, 0, 0, true},
        {"just short of half a day", Logistics::nodeCapacity, 7199, 1, 0, false},
        {"a flag with room left", Logistics::nodeCapacity - 1, 14400, 1, 0, false},
        {"room under the cap", Logistics::nodeCapacity, 14400, 1, 1, false},
        {"two settlers free", Logistics::nodeCapacity, 14400, 2, 0, false},
    };
    for (const auto& c : cases) {
        BlockedFlag realm(c.goods, c.waited, c.idle, c.room);
        ASSERT_EQ(item(*realm.sim, realm.firstLog).nextSegment, std::optional<std::int64_t>(realm.road))
            << c.what;
        RivalHand hand(*realm.sim, *realm.sim);
        RivalBrainState m;
        RivalBrain::economy(hand, m);
        EXPECT_EQ(realm.segment().workPriority(), c.first ? WorkPriority::high : WorkPriority::normal)
            << c.what;
    }
}

TEST(BrainUnmannedRoads, TheHandFindsTheRoadAndHowLongItsGoodsHaveWaitedUntilItIsManned) {
    BlockedFlag realm(Logistics::nodeCapacity, 5000, 1, 0);
    // The goods were set down one tick apart: the longest wait counts.
    const std::vector<RivalHand::UnmannedRoad> expected{{realm.road, 5000}};
    EXPECT_EQ(RivalHand(*realm.sim, *realm.sim).unmannedRoadsAtFullFlags(), expected);
    man(*realm.sim, realm.road);
    EXPECT_TRUE(RivalHand(*realm.sim, *realm.sim).unmannedRoadsAtFullFlags().empty());
}

TEST(BrainUnmannedRoads, TheHallsLastSettlerCarriesOnTheRoadOnlyOnceItComesFirst) {
    for (const bool waitedLong : {true, false}) {
        BlockedFlag realm(Logistics::nodeCapacity, waitedLong ? 7200 : 3600, 1, 0);
        RivalHand hand(*realm.sim, *realm.sim);
        RivalBrainState m;
        RivalBrain::economy(hand, m);
        EconomySystem::assignWorkers(*realm.sim);
        EXPECT_EQ(realm.segment().carriers.size(), waitedLong ? 1u : 0u) << waitedLong;
    }
}

// A finished lookout tower beside the blocked flag's realm, its work set to come first (as the push sets
// its site's), with no warden and, when `kitted`, the warden's kit in the hall.
std::int64_t towerFirst(Simulation& sim, bool kitted) {
    const std::int64_t tower = place(sim, BuildingType::watchtower, {20, 20});
    sim.state.buildings.find(tower)->workPrioritySetting = WorkPriority::high;
    if (kitted) stockHall(sim, *BuildingCatalog::spec(BuildingType::watchtower).requires_, 1);
    return tower;
}

TEST(BrainUnmannedRoads, AFinishedTowerWaitingForKitNoLongerKeepsTheLastSettlerFromTheRoad) {
    // The fault: while the tower waits first for a warden it cannot arm, the hiring keeps the hall's one
    // settler back from the road even once the road's work comes first.
    {
        BlockedFlag realm(Logistics::nodeCapacity, 7200, 1, 0);
        towerFirst(*realm.sim, false);
        realm.sim->state.segments.find(realm.road)->workPrioritySetting = WorkPriority::high;
        EconomySystem::assignWorkers(*realm.sim);
        EXPECT_TRUE(realm.segment().carriers.empty());
    }
    const struct {
        const char* what;
        bool kitted;
        std::int64_t room;
        WorkPriority tower;
        std::size_t carriers;
    } cases[] = {
        {"no kit, at the cap", false, 0, WorkPriority::normal, 1},
        // With kit in the hall the tower is armed first; the road waits for the next settler.
        {"kit in the hall", true, 0, WorkPriority::high, 0},
        {"room under the cap", false, 1, WorkPriority::high, 0},
    };
    for (const auto& c : cases) {
        BlockedFlag realm(Logistics::nodeCapacity, 7200, 1, c.room);
        const std::int64_t tower = towerFirst(*realm.sim, c.kitted);
        RivalHand hand(*realm.sim, *realm.sim);
        RivalBrainState m;
        RivalBrain::economy(hand, m);
        EXPECT_EQ(realm.sim->state.buildings.find(tower)->workPriority(), c.tower) << c.what;
        EconomySystem::assignWorkers(*realm.sim);
        EXPECT_EQ(realm.segment().carriers.size(), c.carriers) << c.what;
    }
}

} // namespace
} // namespace om
