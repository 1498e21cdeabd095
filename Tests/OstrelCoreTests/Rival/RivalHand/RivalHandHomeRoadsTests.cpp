// The rival hand's view of the roads a home's goods wait on: at the population cap the hall keeps its
// last settler back from a road whose work does not come first, so a home's site whose goods wait on a
// road with no carrier is never built; the hand finds that road and how long the goods have waited on it
// and, by its work priority, gets it a carrier; the same is asked for any site whose road should come
// first. With no settler idle at all, the brain frees one for it.
#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCoreTests/Economy/EconomyFixture.hpp"
#include "OstrelCoreTests/Rival/RivalBrain/BrainFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using namespace test;

// A realm with one free settler, a road from the hall's flag to a cottage's site with its builder, and a
// plank for the site waiting at the hall's flag.
struct HomeRoad {
    std::shared_ptr<Simulation> sim = bareRealm();
    std::int64_t road = 0;
    std::int64_t site = 0;
    std::int64_t plank = 0;

    explicit HomeRoad(BuildingType type = BuildingType::cottage) {
        road = lay(*sim, rowTiles(9, 8, 14)).front();
        site = place(*sim, type, {14, 8}, false);
        building(*sim, site).construction->builder = 9100; // already at work
        hallOf(*sim).population = 1;
        hallOf(*sim).workers = {9001, 9002}; // its porters
        plank = atFlag(*sim, Good::plank, hallOf(*sim).flagNode);
        sim->assign(plank, site, "For the test", 0, 0);
    }
    RivalHand hand() { return RivalHand(*sim, *sim); }
    const RoadSegment& segment() { return *sim->state.segments.find(road); }
};

TEST(RivalHandHomeRoads, TheLastSettlerCarriesForAHomeOnlyOnceItsRoadComesFirst) {
    HomeRoad realm;
    ASSERT_EQ(building(*realm.sim, realm.site).flagNode, flagAt(*realm.sim, {14, 9}));
    ASSERT_EQ(item(*realm.sim, realm.plank).nextSegment, std::optional<std::int64_t>(realm.road));

    // The fault: the hall keeps its one settler back, and the plank never moves.
    EconomySystem::assignWorkers(*realm.sim);
    EXPECT_TRUE(realm.segment().carriers.empty());
    EXPECT_EQ(hallOf(*realm.sim).population, 1);

    EXPECT_EQ(realm.hand().carrierlessHomeRoads(), std::vector<std::int64_t>{realm.road});
    EXPECT_TRUE(realm.hand().servedHighRoads().empty());
    realm.hand().setRoadWorkPriority(realm.road, WorkPriority::high);
    EXPECT_EQ(realm.segment().workPriority(), WorkPriority::high);
    EconomySystem::assignWorkers(*realm.sim);
    EXPECT_EQ(realm.segment().carriers.size(), 1u);
    EXPECT_TRUE(realm.hand().carrierlessHomeRoads().empty());
    EXPECT_EQ(realm.hand().servedHighRoads(), std::vector<std::int64_t>{realm.road});
}

TEST(RivalHandHomeRoads, OnlySitesThatMakeRoomForSettlersCount) {
    const struct {
        BuildingType type;
        bool counts;
    } cases[] = {
        {BuildingType::cottage, true}, {BuildingType::longhouse, true}, {BuildingType::sawmill, false}};
    for (const auto& c : cases) {
        HomeRoad realm(c.type);
        EXPECT_EQ(realm.hand().carrierlessHomeRoads().empty(), !c.counts) << caseName(c.type);
    }
}

TEST(RivalHandHomeRoads, HowLongAHomesGoodsHaveWaitedForARoadWithoutACarrier) {
    // The plank has lain at the hall's flag since it was put there; a sawmill's goods do not count, and
    // once the road has its carrier nothing waits.
    const struct {
        BuildingType type;
        bool manned;
        std::int64_t waited;
    } cases[] = {{BuildingType::cottage, false, 500},
                 {BuildingType::sawmill, false, 0},
                 {BuildingType::cottage, true, 0}};
    for (const auto& c : cases) {
        HomeRoad realm(c.type);
        realm.sim->state.tick = item(*realm.sim, realm.plank).sinceTick + 500;
        if (c.manned) {
            realm.hand().setRoadWorkPriority(realm.road, WorkPriority::high);
            EconomySystem::assignWorkers(*realm.sim);
        }
        EXPECT_EQ(realm.hand().homeRoadsWaited(), c.waited)
            << caseName(c.type) << (c.manned ? " manned" : "");
    }
}

TEST(RivalHandHomeRoads, AtItsCapWithNoneIdleTheBrainFreesAHandEachQuarterDayAHomesGoodsWait) {
    // No settler idle and the cap at the population (none); a staffed quarry with stone to spare is what
    // `freeAHand` pulls down. The plank has waited `waited` ticks at the hall's flag.
    const struct {
        std::int64_t waited;
        bool frees;
    } cases[] = {{RivalBrain::homeRoadPatience, true},
                 {2 * RivalBrain::homeRoadPatience + 50, true},
                 {RivalBrain::homeRoadPatience + 100, false},
                 {RivalBrain::homeRoadPatience - 100, false}};
    for (const auto& c : cases) {
        HomeRoad realm;
        hallOf(*realm.sim).population = 0;
        realm.sim->state.populationCap = 0;
        const std::int64_t quarry = test::building(*realm.sim, BuildingType::quarry, {24, 20}, true, true);
        test::rocks(*realm.sim, {22, 23}, 4);
        test::stock(*realm.sim, Good::stone, 40);
        realm.sim->state.tick = item(*realm.sim, realm.plank).sinceTick + c.waited;
        RivalHand hand = realm.hand();
        ASSERT_EQ(hand.population(), hand.populationCap());
        ASSERT_EQ(hand.homeRoadsWaited(), c.waited);
        RivalBrainState m;
        EXPECT_EQ(RivalBrain::freeAHandForHomes(hand, m), c.frees) << c.waited;
        EXPECT_EQ(realm.sim->state.buildings.find(quarry) == nullptr, c.frees) << c.waited;
    }
}

TEST(RivalHandHomeRoads, AnySitesWaitingGoodsCanHaveTheirRoadComeFirst) {
    // A lookout tower's site in the cottage's place: its road is none of a home's, but asked for that site
    // the hand sets it to come first, and the hall's last settler carries on it. Asked for a building whose
    // goods wait on no road (the hall), it leaves the road as it was.
    for (const bool forTheSite : {true, false}) {
        HomeRoad realm(BuildingType::watchtower);
        EXPECT_TRUE(realm.hand().carrierlessHomeRoads().empty());
        realm.hand().hurryRoadsTo(forTheSite ? realm.site : realm.sim->state.hall);
        EXPECT_EQ(realm.segment().workPriority(), forTheSite ? WorkPriority::high : WorkPriority::normal);
        EconomySystem::assignWorkers(*realm.sim);
        EXPECT_EQ(realm.segment().carriers.size(), forTheSite ? 1u : 0u);
    }
}

} // namespace
} // namespace om
