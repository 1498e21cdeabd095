// The AI's shared tests: the open-site budget, bread and food halves, the tool chain's staffing, the
// jam test, the chapter reserve, the retry cool-down and the building budget.
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCoreTests/Rival/RivalBrain/BrainFixture.hpp"

#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainPlan.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using namespace RivalBrain;
using B = BuildingType;
using test::brainRealm;
using test::building;
using test::stock;

// With 15 settlers at normal rations each bread in store is one minute of food.
TEST(BrainHelpers, OpenSiteLimitFollowsIdleSettlersAndTheForecast) {
    const struct {
        std::int64_t idle;
        std::int64_t bread; // -1: rations none, so no forecast
        std::int64_t limit;
    } cases[] = {{3, -1, 3}, {3, 30, 3}, {4, -1, 4}, {15, 5, 3}, {15, 6, 4}, {15, 0, 3}};
    for (const auto& c : cases) {
        const auto sim = brainRealm();
        test::idle(*sim, c.idle);
        if (c.bread < 0)
            sim->state.rations = Rations::none;
        else
            stock(*sim, Good::bread, c.bread);
        EXPECT_EQ(openSiteLimit(RivalHand(*sim, *sim)), c.limit)
            << c.idle << " idle, " << c.bread << " bread";
    }
}

TEST(BrainHelpers, TheForecastIsReadAtTheNormalRate) {
    EXPECT_EQ(normalRationMinutes(6.0, Rations::half), 3.0);
    EXPECT_EQ(normalRationMinutes(6.0, Rations::normal), 6.0);
    EXPECT_EQ(normalRationMinutes(6.0, Rations::extra), 9.0);
    EXPECT_EQ(normalRationMinutes(std::nullopt, Rations::half), std::nullopt);
}

TEST(BrainHelpers, BreadIsShortByTheForecastOrInTheHomesteadByFreeBread) {
    const struct {
        std::int64_t chapter;
        std::int64_t bread;
        bool isShort;
    } cases[] = {{0, 10, false}, {0, 9, true}, {1, 9, false}, {1, 4, true}, {2, 5, false}};
    for (const auto& c : cases) {
        const auto sim = brainRealm(c.chapter);
        test::idle(*sim, 15);
        stock(*sim, Good::bread, c.bread);
        EXPECT_EQ(breadShort(RivalHand(*sim, *sim)), c.isShort) << c.chapter << ", " << c.bread << " bread";
    }
}

TEST(BrainHelpers, FoodHalvesLeaveOutOnlyRunningFinishedFarmsWithoutAWorker) {
    const struct {
        BuildingType type;
        bool finished;
        bool staffed;
        bool stopped;
        std::int64_t halves;
    } cases[] = {
        {B::farm, true, false, false, 0},   {B::farm, true, false, true, 2},
        {B::farm, false, false, false, 2},  {B::farm, true, true, false, 2},
        {B::fishery, true, true, false, 1}, {B::fishery, true, false, false, 0},
        {B::sawmill, true, true, false, 0},
    };
    for (const auto& c : cases) {
        const auto sim = brainRealm();
        const std::int64_t id = building(*sim, c.type, {6, 30}, c.finished, c.staffed);
        if (c.stopped) sim->state.buildings.find(id)->workStopped = true;
        EXPECT_EQ(foodHalves(RivalHand(*sim, *sim)), c.halves)
            << caseName(c.type) << " " << c.finished << c.staffed << c.stopped;
    }
    const struct {
        std::int64_t population;
        std::int64_t halves;
    } wanted[] = {{0, 2}, {3, 2}, {4, 4}, {14, 4}, {15, 6}, {25, 6}, {26, 8}};
    for (const auto& w : wanted)
        EXPECT_EQ(foodHalvesWanted(w.population), w.halves) << w.population;
}

TEST(BrainHelpers, TheToolChainCanBeRestaffedWhenEachToolCoversItsNeedAndTheSpare) {
    std::int64_t needed = 0;
    for (const Good tool : Goods::toolKinds)
        needed += chainNeed(tool);
    std::int64_t requiring = 0;
    for (const BuildingType t : toolChain)
        requiring +=
            BuildingCatalog::spec(t).requires_ && isTool(*BuildingCatalog::spec(t).requires_) ? 1 : 0;
    EXPECT_EQ(needed, requiring) << "every chain worker's tool is counted once";

    for (const std::int64_t spare : {0, 1}) {
        const auto sim = brainRealm();
        for (const Good tool : Goods::toolKinds)
            stock(*sim, tool, chainNeed(tool) > 0 ? chainNeed(tool) + spare : 0);
        EXPECT_TRUE(canRestaffToolChain(RivalHand(*sim, *sim), spare)) << spare;
        EXPECT_FALSE(canRestaffToolChain(RivalHand(*sim, *sim), spare + 1) && needed > 0) << spare;
    }
}

TEST(BrainHelpers, OnlyTypesOutsideTheJamExemptionAddToPiledGoods) {
    using Goods = std::vector<Good>;
    EXPECT_FALSE(adds(Goods{Good::grain}, B::farm));
    EXPECT_FALSE(adds(Goods{Good::plank}, B::sawmill));
    EXPECT_TRUE(adds(Goods{Good::log, Good::iron}, B::smelter));
    EXPECT_FALSE(adds(Goods{Good::log}, B::smelter));
    EXPECT_FALSE(adds(Goods{}, B::smelter));
}

TEST(BrainHelpers, TheChapterReserveWaitsForTheNextChaptersProducers) {
    const auto sim = brainRealm(0);
    const RivalHand hand(*sim, *sim);
    building(*sim, B::sawmill, {6, 30});
    building(*sim, B::quarry, {10, 30}, false);
    EXPECT_TRUE(chapterReserve(hand).empty()) << "no bakery yet";
    building(*sim, B::bakery, {14, 30}, false);
    std::map<Good, std::int64_t> cost;
    for (const GoodAmount& line : CivicChapters::cost(CivicChapter::crafts))
        cost[line.good] += line.count;
    EXPECT_FALSE(cost.empty());
    EXPECT_EQ(chapterReserve(hand), cost);
    sim->state.chapter = 2;
    EXPECT_TRUE(chapterReserve(hand).empty()) << "every chapter is open";
}

TEST(BrainHelpers, AFailedTypeWaitsEighteenHundredTicksByItsCaseName) {
    const auto sim = brainRealm();
    const RivalHand hand(*sim, *sim);
    RivalBrainState m;
    sim->state.tick = 5000;
    EXPECT_FALSE(retrying(B::farm, hand, m)) << "an untried type";
    retryLater(B::farm, hand, m);
    EXPECT_EQ(m.retryAfter.at("farm"), 6800);
    for (const auto& [tick, waiting] :
         std::vector<std::pair<std::int64_t, bool>>{{6799, true}, {6800, false}}) {
        sim->state.tick = tick;
        EXPECT_EQ(retrying(B::farm, hand, m), waiting) << tick;
        EXPECT_FALSE(retrying(B::fishery, hand, m));
    }
}

TEST(BrainHelpers, EssentialsAndHomesIgnoreTheChapterSavingsOtherTypesPayOnTopOfThem) {
    const auto sim = brainRealm(0);
    const RivalHand hand(*sim, *sim);
    building(*sim, B::sawmill, {6, 30});
    building(*sim, B::quarry, {10, 30});
    building(*sim, B::bakery, {14, 30});
    ASSERT_FALSE(chapterReserve(hand).empty());
    // Exactly a well's and a cottage's cost, nothing on top.
    for (const BuildingType t : {B::well, B::cottage})
        for (const GoodAmount& line : BuildingCatalog::spec(t).cost)
            stock(*sim, line.good, line.count);
    EXPECT_TRUE(canBuild(B::cottage, hand));
    const std::map<Good, std::int64_t> saved = chapterReserve(hand);
    bool overlaps = false;
    for (const GoodAmount& line : BuildingCatalog::spec(B::well).cost)
        overlaps = overlaps || saved.count(line.good) > 0;
    ASSERT_TRUE(overlaps) << "the crafts chapter costs planks or stone";
    EXPECT_FALSE(canBuild(B::well, hand));
    // On top of the savings the well may go up.
    for (const auto& [good, count] : saved)
        stock(*sim, good, count);
    EXPECT_TRUE(canBuild(B::well, hand));
}

TEST(BrainHelpers, TheFirstEssentialBuildingWaivesTheToolHoldBack) {
    const auto sim = brainRealm(2);
    const RivalHand hand(*sim, *sim);
    const BuildingSpec& spec = BuildingCatalog::spec(B::woodcutter);
    ASSERT_TRUE(spec.requires_);
    const Good axe = BuildingCatalog::tool(B::woodcutter);
    EXPECT_EQ(reserve(B::woodcutter, hand), 0) << "no axe in the hall";
    stock(*sim, axe, 1);
    EXPECT_EQ(reserve(B::woodcutter, hand), -99);
    building(*sim, B::woodcutter, {6, 30});
    EXPECT_EQ(reserve(B::woodcutter, hand), chainNeed(axe)) << "no chain building stands yet";
    EXPECT_EQ(reserve(B::toolmaker, hand), 0);
    EXPECT_EQ(reserve(B::garden, hand), 0);
    EXPECT_EQ(hand.spareToolsFor(B::garden), std::numeric_limits<std::int64_t>::max());
    // Chain buildings still under construction count as built.
    Tile at{4, 4};
    for (const BuildingType t : toolChain) {
        building(*sim, t, at, false);
        at = at + Tile{6, 0};
    }
    EXPECT_EQ(reserve(B::woodcutter, hand), 0);
    // Mothballed, the chain's whole need is held back.
    RivalBrainState m;
    m.toolsMothballed = true;
    sim->state.brain = m;
    EXPECT_EQ(reserve(B::woodcutter, hand), chainNeed(axe));
    // ...but not from the muster, which would otherwise wait on it for good.
    EXPECT_EQ(reserve(B::hunterCamp, hand), 0);
    EXPECT_EQ(reserve(B::bowyer, hand), 0);
}

// A lookout tower's warden is armed, not given a tool, and the tower claims its land unmanned: no tool in
// the hall holds its site back, while a workplace of the same default tool still waits for one.
TEST(BrainHelpers, ALookoutTowerWaitsForNoTool) {
    const Good handTools = BuildingCatalog::tool(B::dairy);
    ASSERT_EQ(BuildingCatalog::spec(B::dairy).requires_, handTools);
    ASSERT_EQ(BuildingCatalog::spec(B::watchtower).requires_, Good::weapons);
    const struct {
        BuildingType type;
        std::int64_t tools; // hand tools in the hall
        bool waits;
    } cases[] = {
        {B::watchtower, 0, false}, {B::watchtower, 1, false}, {B::dairy, 0, true}, {B::dairy, 2, false}};
    for (const auto& c : cases) {
        const auto sim = brainRealm(2);
        stock(*sim, handTools, c.tools);
        const RivalHand hand(*sim, *sim);
        EXPECT_EQ(hand.spareToolsFor(c.type) <= reserve(c.type, hand), c.waits)
            << caseName(c.type) << " with " << c.tools << " hand tools";
    }
}

// One axe lies in the hall, the tool chain stands, and a charcoal burner without its collier holds the axe
// back: a kit maker of the muster may take it while the burner rests, and so may a woodcutter while the
// sawmill waits for logs; no other type may.
TEST(BrainHelpers, AKitMakerOrAWoodcutterForSawmillsWithoutLogsMayTakeTheToolOfAStoppedWorkplace) {
    const struct {
        const char* name;
        bool burnerStopped;
        bool mothballed;
        bool sawmillWaitsForLogs;
        BuildingType type;
        bool placeable;
    } cases[] = {
        {"a hunter's camp, the burner resting", true, false, false, B::hunterCamp, true},
        {"a bowyer, the burner resting", true, false, false, B::bowyer, true},
        {"a woodcutter, the burner resting", true, false, false, B::woodcutter, false},
        {"a woodcutter, the burner resting and the sawmill without logs", true, false, true, B::woodcutter,
         true},
        {"a forester, the burner resting and the sawmill without logs", true, false, true, B::forester,
         false},
        {"a hunter's camp, the burner waiting for its collier", false, false, false, B::hunterCamp, false},
        {"a woodcutter, the burner waiting for its collier and the sawmill without logs", false, false, true,
         B::woodcutter, false},
        {"a hunter's camp, the chain mothballed and the burner resting", true, true, false, B::hunterCamp,
         true},
        {"a woodcutter, the chain mothballed and the burner resting", true, true, false, B::woodcutter,
         false},
    };
    for (const auto& c : cases) {
        const auto sim = brainRealm(2);
        // The chain's burner stands finished; its other links are sites, which need no axe.
        Tile at{4, 4};
        for (const BuildingType t : toolChain) {
            const std::int64_t id = building(*sim, t, at, t == B::charcoalBurner);
            if (t == B::charcoalBurner) sim->state.buildings.find(id)->workStopped = c.burnerStopped;
            at = at + Tile{6, 0};
        }
        building(*sim, B::woodcutter, {6, 30}, true, true);
        const std::int64_t sawmill = building(*sim, B::sawmill, {20, 30}, true, true);
        sim->state.buildings.find(sawmill)->status =
            c.sawmillWaitsForLogs ? BuildingStatus::waiting("Waiting for logs") : BuildingStatus::working();
        stock(*sim, Good::axe, 1);
        if (c.mothballed) {
            RivalBrainState m;
            m.toolsMothballed = true;
            sim->state.brain = m;
        }
        const RivalHand hand(*sim, *sim);
        ASSERT_EQ(hand.spareTools(Good::axe), 0) << c.name;
        EXPECT_EQ(reserve(c.type, hand) < hand.spareToolsFor(c.type), c.placeable) << c.name;
    }
}

TEST(BrainHelpers, AffordableKeepsTenPlanksAndFifteenStoneBack) {
    const auto sim = brainRealm(2);
    const RivalHand hand(*sim, *sim);
    // A garden costs one plank.
    stock(*sim, Good::plank, 10);
    EXPECT_TRUE(canBuild(B::garden, hand));
    EXPECT_FALSE(affordable(B::garden, hand));
    stock(*sim, Good::plank, 1);
    EXPECT_TRUE(affordable(B::garden, hand));
    // A statue costs stone and gold.
    stock(*sim, Good::gold, 1);
    stock(*sim, Good::stone, 18);
    EXPECT_FALSE(affordable(B::statue, hand));
    stock(*sim, Good::stone, 1);
    EXPECT_TRUE(affordable(B::statue, hand));
}

TEST(BrainHelpers, AnArmedRealmKeepsItsPlankReserveBackFromAllButTimberStoneFoodTowersAndMuster) {
    // The reserve holds whether or not a tool is wanted: the sites, not the toolmaker, empty the store.
    const struct {
        bool armed;
        bool axeWanted; // the sawmill's first woodcutter waits for an axe
        BuildingType type;
        std::int64_t planksOver; // planks in store beyond the type's cost
        bool buildable;
    } cases[] = {
        {true, true, B::garden, 9, false},      {true, true, B::garden, 10, true},
        {true, false, B::garden, 9, false},     {true, false, B::garden, 10, true},
        {false, true, B::garden, 0, true},      {true, true, B::sawmill, 0, true},
        {true, true, B::quarry, 0, true},       {true, true, B::farm, 0, true},
        {true, true, B::bakery, 0, true},       {true, false, B::cottage, 9, false},
        {true, false, B::storehouse, 9, false}, {true, true, B::watchtower, 0, true},
        {true, true, B::barracks, 0, true},     {true, true, B::leatherworks, 0, true},
    };
    for (const auto& c : cases) {
        const auto sim = brainRealm(2);
        for (const Good tool : Goods::toolKinds)
            stock(*sim, tool, tool == Good::axe && c.axeWanted ? 0 : 2);
        building(*sim, B::sawmill, {6, 30});
        building(*sim, B::forester, {10, 30});
        for (const GoodAmount& line : BuildingCatalog::spec(c.type).cost)
            stock(*sim, line.good, line.count + (line.good == Good::plank ? c.planksOver : 0));
        if (c.armed) sim->debugSpawnSoldier(Profession::archer, {15, 24}, 0);
        const RivalHand hand(*sim, *sim);
        EXPECT_EQ(canBuild(c.type, hand), c.buildable)
            << caseName(c.type) << " with " << c.planksOver << " planks over" << (c.armed ? ", armed" : "")
            << (c.axeWanted ? ", an axe wanted" : "");
        const bool exempt = c.type == B::sawmill || c.type == B::quarry || c.type == B::farm ||
                            c.type == B::bakery || c.type == B::watchtower || c.type == B::barracks ||
                            c.type == B::leatherworks;
        EXPECT_EQ(plankFloor(c.type, hand), c.armed && !exempt ? plankReserve : 0) << caseName(c.type);
    }
}

TEST(BrainHelpers, AMusterWorkshopIsStockedAboveItsKitMark) {
    const struct {
        BuildingType type;
        Good good;
        std::int64_t enough;
    } cases[] = {
        {B::brewery, Good::beer, 3}, {B::bowyer, Good::bow, 2}, {B::leatherworks, Good::leatherArmor, 3}};
    for (const auto& c : cases) {
        const auto sim = brainRealm();
        const RivalHand hand(*sim, *sim);
        stock(*sim, c.good, c.enough - 1);
        EXPECT_FALSE(stockedForKit(c.type, hand)) << caseName(c.type);
        stock(*sim, c.good, 1);
        EXPECT_TRUE(stockedForKit(c.type, hand)) << caseName(c.type);
        EXPECT_FALSE(stockedForKit(B::farm, hand));
    }
}

} // namespace
} // namespace om
