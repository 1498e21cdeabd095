// The economy scaling on scripted logs: short goods, flat stocks, the bounds kept on memory read from
// outside, the sample log, the diagnosis, the scale cap, home spots and the site limit; and the memory's
// way through a save.
#include "OstrelCore/Rival/EconomyScaling/EconomyScaling.hpp"
#include "OstrelCoreTests/Rival/RivalHand/RivalHandFixture.hpp"

#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace om {
namespace {

using namespace EconomyScaling;

// A starved log of six samples, `times` of which name the good.
RivalBrainState starvedIn(Good good, std::size_t times, std::size_t entries = 6) {
    RivalBrainState m;
    m.starvedLog.emplace();
    for (std::size_t i = 0; i < entries; ++i)
        m.starvedLog->push_back(i < times ? std::vector<Good>{good} : std::vector<Good>{});
    return m;
}

std::vector<std::int64_t> stocks(std::int64_t planks) {
    std::vector<std::int64_t> row(enumCount<Good>, 0);
    row[enumIndex(Good::plank)] = planks;
    return row;
}

TEST(EconomyScaling, AGoodIsShortWhenStarvedInMoreThanThreeOfSixSamples) {
    const auto sim = test::handRealm();
    sim->state.chapter = 2; // nothing left to save for
    const RivalHand hand(*sim, *sim);
    const struct {
        std::size_t times;
        std::size_t entries;
        bool isShort;
    } cases[] = {{3, 6, false}, {4, 6, true}, {6, 6, true}, {5, 5, false}};
    for (const auto& c : cases) {
        const std::vector<Good> found = shortGoods(hand, starvedIn(Good::iron, c.times, c.entries));
        EXPECT_EQ(found == std::vector<Good>{Good::iron}, c.isShort) << c.times << " of " << c.entries;
    }
}

// Construction alone must be able to call for another maker of a material: a site under way that still
// lacks planks with none in store samples planks as starved, which the diagnosis turns into a sawmill.
TEST(EconomyScaling, ASiteLackingAMaterialWithNoneInStoreSamplesItAsStarved) {
    const struct {
        const char* name;
        std::int64_t planksInStore;
        bool paused;
        bool blueprint;
        bool starved;
    } cases[] = {{"lacking, none in store", 0, false, false, true},
                 {"planks in store", 3, false, false, false},
                 {"paused site", 0, true, false, false},
                 {"blueprint", 0, false, true, false}};
    for (const auto& c : cases) {
        const auto sim = test::handRealm();
        Building& hall = *sim->state.buildings.find(sim->state.hall);
        for (const std::int64_t id : hall.storage)
            sim->consumeItem(id, "Cleared for the test");
        hall.storage.clear();
        test::stock(*sim, Good::plank, c.planksInStore);
        const std::int64_t site =
            sim->placeBuildingUnchecked(BuildingType::cottage, {6, 30}, false, Facing::south);
        sim->state.buildings.find(site)->construction->paused = c.paused;
        sim->state.buildings.find(site)->construction->isBlueprint = c.blueprint;
        const RivalHand hand(*sim, *sim);
        EXPECT_EQ(hand.siteLacks(site, Good::plank), !c.paused && !c.blueprint) << c.name;
        RivalBrainState m;
        sampleEconomy(hand, m);
        ASSERT_TRUE(m.starvedLog) << c.name;
        const std::vector<Good>& starved = m.starvedLog->back();
        EXPECT_EQ(std::find(starved.begin(), starved.end(), Good::plank) != starved.end(), c.starved)
            << c.name;
    }
}

TEST(EconomyScaling, AStockIsFlatWhenItDidNotRiseAcrossTheLog) {
    const struct {
        std::vector<std::vector<std::int64_t>> log;
        bool flat;
    } cases[] = {
        {{}, false},
        {{stocks(5)}, true},
        {{stocks(5), stocks(9), stocks(5)}, true},
        {{stocks(9), stocks(2)}, true},
        {{stocks(2), stocks(0), stocks(3)}, false},
    };
    for (const auto& c : cases) {
        RivalBrainState m;
        m.stockLog = c.log;
        EXPECT_EQ(flat(Good::plank, m), c.flat) << c.log.size();
    }
    RivalBrainState none;
    EXPECT_FALSE(flat(Good::plank, none));
}

TEST(EconomyScaling, SamplingKeepsTheLastSixSamplesOfWholeStockRows) {
    const auto sim = test::handRealm();
    const RivalHand hand(*sim, *sim);
    RivalBrainState m;
    m.stockLog = std::vector<std::vector<std::int64_t>>{{1, 2, 3}}; // a row of another length
    for (int i = 0; i < 8; ++i)
        sampleEconomy(hand, m);
    ASSERT_TRUE(m.starvedLog && m.stockLog);
    EXPECT_EQ(m.starvedLog->size(), 6u);
    EXPECT_EQ(m.stockLog->size(), 6u);
    for (const auto& row : *m.stockLog)
        EXPECT_EQ(row.size(), enumCount<Good>);
    EXPECT_EQ(m.stockLog->back()[enumIndex(Good::plank)], hand.stored(Good::plank));
}

TEST(EconomyScaling, MemoryFromOutsideIsHeldToItsBounds) {
    RivalBrainState m = starvedIn(Good::coal, 9, 9);
    m.stockLog = std::vector<std::vector<std::int64_t>>(8, stocks(1));
    m.stockLog->push_back({4, 4});
    m.handsPaused = std::vector<std::int64_t>{9, -2, 3, 9, 0};
    m.handsRested = std::vector<std::int64_t>{0};
    bound(m);
    EXPECT_EQ(m.starvedLog->size(), 6u);
    EXPECT_EQ(m.stockLog->size(), 6u);
    EXPECT_EQ(m.stockLog->back().size(), enumCount<Good>);
    EXPECT_EQ(m.handsPaused, (std::vector<std::int64_t>{3, 9}));
    EXPECT_FALSE(m.handsRested);
}

TEST(EconomyScaling, MemoryTravelsThroughASaveAndOversizedLogsAreTrimmedOnLoading) {
    const auto sim = test::handRealm();
    RivalBrainState m = starvedIn(Good::bread, 4);
    m.stockLog = std::vector<std::vector<std::int64_t>>(6, stocks(7));
    m.handsRested = std::vector<std::int64_t>{4, 8};
    m.retryAfter["storehouse"] = 1900;
    sim->state.brain = m;
    const auto loaded = Simulation::load(WorldStateLoading::decode(json::encode(sim->saveState())));
    EXPECT_EQ(loaded->state.brain, m);

    sim->state.brain = starvedIn(Good::bread, 2, 40);
    const auto trimmed = Simulation::load(WorldStateLoading::decode(json::encode(sim->saveState())));
    ASSERT_TRUE(trimmed->state.brain && trimmed->state.brain->starvedLog);
    EXPECT_EQ(trimmed->state.brain->starvedLog->size(), 6u);
}

TEST(EconomyScaling, DiagnosisBuildsTheFirstMakerOrWaitsForOneUnderWay) {
    const auto sim = test::handRealm();
    const RivalHand hand(*sim, *sim);
    const std::vector<BuildingType> planks = makers(Good::plank);
    ASSERT_FALSE(planks.empty());
    EXPECT_EQ(diagnose(Good::plank, hand, 0), (Cause{Cause::Build{planks.front()}}));
    EXPECT_EQ(diagnose(Good::plank, hand, 5), Cause{}) << "too deep";
    sim->placeBuildingUnchecked(planks.front(), {6, 30}, false, Facing::south);
    EXPECT_EQ(diagnose(Good::plank, hand, 0), Cause{}) << "a maker is under way";
}

TEST(EconomyScaling, TheScaleCapGrowsWithThePopulation) {
    const struct {
        std::int64_t population;
        std::int64_t cap;
    } cases[] = {{0, 2}, {39, 2}, {59, 2}, {60, 3}, {100, 5}};
    const auto sim = test::handRealm();
    sim->state.workers = {};
    const RivalHand hand(*sim, *sim);
    for (const auto& c : cases) {
        sim->state.buildings.find(sim->state.hall)->population = c.population;
        EXPECT_EQ(scaleCap(hand), c.cap) << c.population;
    }
    EXPECT_LE(homeHeadroom(hand), 12);
}

TEST(EconomyScaling, HomeSpotsTurnWithEachHomeAndWidenEverySix) {
    const auto sim = test::handRealm();
    const Tile hall = sim->hall()->tile;
    const RivalHand hand(*sim, *sim);
    std::vector<Tile> first;
    for (const Tile o : homeOffsets)
        first.push_back(hall + o);
    EXPECT_EQ(homeSpots(hand, hall), first);

    sim->placeBuildingUnchecked(BuildingType::cottage, {4, 4}, true, Facing::south);
    EXPECT_EQ(homeSpots(hand, hall).front(), hall + homeOffsets[1]);
    for (std::int64_t i = 1; i < 6; ++i)
        sim->placeBuildingUnchecked(BuildingType::cottage, {4 + 3 * i, 4}, true, Facing::south);
    EXPECT_EQ(homeSpots(hand, hall).front(), (hall + Tile{-8, 5})) << "(-6, 4) scaled by 4/3";
}

TEST(EconomyScaling, ABuildCauseNeverOpensASiteBeyondTheLimit) {
    const auto sim = test::handRealm();
    RivalHand hand(*sim, *sim);
    RivalBrainState m;
    std::int64_t open = 3;
    const std::int64_t before = sim->state.buildings.count();
    EXPECT_FALSE(act({Cause::Build{BuildingType::well}}, hand, m, sim->hall()->tile, open, 3));
    EXPECT_EQ(open, 3);
    EXPECT_EQ(sim->state.buildings.count(), before);
    EXPECT_FALSE(act({}, hand, m, sim->hall()->tile, open, 5));
}

TEST(EconomyScaling, TheScalingPassSamplesOnlyInTheFirstHundredTicksOfAPeriod) {
    const auto sim = test::handRealm();
    RivalHand hand(*sim, *sim);
    RivalBrainState m;
    std::int64_t open = 0;
    sim->state.tick = 700;
    scaleEconomy(hand, m, sim->hall()->tile, open, 3);
    EXPECT_FALSE(m.starvedLog);
    sim->state.tick = 1299;
    scaleEconomy(hand, m, sim->hall()->tile, open, 3);
    EXPECT_TRUE(m.starvedLog);
    EXPECT_LE(open, 1);
}

} // namespace
} // namespace om
