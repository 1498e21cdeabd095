// Mood factors, the popularity they draw toward, and what popularity does to work, newcomers and the
// supper forecast.
#include "OstrelCore/Systems/Contentment/Contentment.hpp"
#include "OstrelCore/Systems/TomorrowsPromise/TomorrowsPromise.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"
#include "OstrelCoreTests/Systems/ContentmentFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::quietRealm;
using test::store;

// The line of the factor with that name; none when it is not listed.
std::optional<MoodFactor> factor(const Simulation& sim, std::string_view name) {
    for (const MoodFactor& f : Contentment::factors(sim))
        if (f.name == name) return f;
    return std::nullopt;
}

// A finished building of the type at the tile, with one worker of its own in the given phase.
std::int64_t staffedBuilding(Simulation& sim, BuildingType type, Tile at, WorkerPhase phase) {
    const std::int64_t id = sim.placeBuildingUnchecked(type, at, true, Facing::south);
    sim.state.buildings.find(sim.state.hall)->population += 1;
    const std::int64_t worker = test::settler(sim, WorkerJob::staff(id));
    sim.state.workers.find(worker)->phase = phase;
    sim.state.buildings.find(id)->workers.push_back(worker);
    return id;
}

TEST(ContentmentFactors, ANewRealmHasOnlyItsRations) {
    const auto sim = test::meadowRealm();
    const std::vector<MoodFactor> lines = Contentment::factors(*sim);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (MoodFactor{"Rations", 0, "Normal"}));
    EXPECT_EQ(Contentment::targetPopularity(*sim), 50.0);
}

TEST(ContentmentFactors, EveryLineInDisplayOrder) {
    const auto sim = quietRealm(30);
    WorldState& s = sim->state;
    s.rations = Rations::extra;
    s.starving = true;
    // Four carriers and the two keepers want a home, one has it: round(−6 + 10 × 1 ÷ 6) = −4.
    for (int i = 0; i < 4; ++i)
        test::settler(*sim, WorkerJob::carrier(1));
    s.workers.find(s.workers.liveIds().front())->home = 50;
    staffedBuilding(*sim, BuildingType::tavern, {14, 8}, WorkerPhase::crafting);
    staffedBuilding(*sim, BuildingType::shrine, {18, 8}, WorkerPhase::inside);
    for (const Tile at : {Tile{4, 14}, Tile{6, 14}, Tile{8, 14}, Tile{10, 14}})
        sim->placeBuildingUnchecked(BuildingType::garden, at, true, Facing::south);
    sim->placeBuildingUnchecked(BuildingType::statue, {12, 14}, true, Facing::south);
    sim->placeBuildingUnchecked(BuildingType::statue, {14, 14}, false, Facing::south); // a site counts not
    sim->placeBuildingUnchecked(BuildingType::cottage, {16, 14}, true, Facing::south);
    store(*sim, Good::pottery, 5);
    store(*sim, Good::cider, 1);
    s.festival = WorldState::Festival{1, 0, Simulation::festivalTicks};
    s.tithe = Tithe::fair;
    s.promiseOutcome = PromiseOutcome{Rations::normal, 1, true, 0, 14400, std::nullopt};
    s.wolves.emplace();
    for (int i = 0; i < 2; ++i)
        s.wolves->insert([](std::int64_t id) {
            Wolf w;
            w.id = id;
            w.pos = Tile{20, 20}.center();
            return w;
        });

    // Settlers: 26 left in the hall + 6 workers.
    ASSERT_EQ(Contentment::settlers(*sim), 32);
    const std::vector<MoodFactor> expected = {
        {"Rations", 8, "Extra"},
        {"Hunger", -15, "The stores ran out of food"},
        {"Homes", -4, "1 of 6 workers have a home"},
        {"Tavern", 8, "1 of 1 tavern pouring"},
        {"Shrine", 6, "1 staffed shrine"},
        {"Gardens", 6, "4 gardens"},
        {"Statue", 4, "1 statue"},
        {"Pottery", 2, "5 pots in store"},
        {"Festival", 10, "A festival is under way"},
        {"Tithe", -7, "Fair"},
        {"Promise", 4, "Promise kept on day 1 — the settlers trust you (+4 for a day)"},
        {"Wolves", -4, "2 wolves on your land"},
    };
    EXPECT_EQ(Contentment::factors(*sim), expected);
    EXPECT_EQ(Contentment::targetPopularity(*sim), 50.0 + 8 - 15 - 4 + 8 + 6 + 6 + 4 + 2 + 10 - 7 + 4 - 4);
}

TEST(ContentmentFactors, HomesCountOnlyWorkersWhoNeedOne) {
    const auto sim = quietRealm(20);
    EXPECT_FALSE(factor(*sim, "Homes"));
    const std::int64_t carrier = test::settler(*sim, WorkerJob::carrier(1));
    const std::int64_t builder = test::settler(*sim, WorkerJob::builder(1));
    const std::int64_t leaving = test::settler(*sim, WorkerJob::staff(1));
    sim->state.workers.find(leaving)->phase = WorkerPhase::goingHome;
    sim->state.workers.find(builder)->home = 3;
    EXPECT_EQ(factor(*sim, "Homes"), (MoodFactor{"Homes", -6, "0 of 1 workers have a home"}));
    sim->state.workers.find(carrier)->home = 3;
    EXPECT_EQ(factor(*sim, "Homes"), (MoodFactor{"Homes", 4, "1 of 1 workers have a home"}));
}

TEST(ContentmentFactors, TavernCiderAndShrineScaleWithPopulation) {
    const auto sim = quietRealm(79);
    // A staffed tavern whose innkeeper is not pouring is listed at 0.
    const std::int64_t inn = staffedBuilding(*sim, BuildingType::tavern, {14, 8}, WorkerPhase::inside);
    EXPECT_EQ(factor(*sim, "Tavern"), (MoodFactor{"Tavern", 0, "0 of 1 tavern pouring"}));
    // Pouring for 80 settlers: 8 × 40 ÷ 80 = 4.
    sim->state.workers.find(sim->state.buildings.find(inn)->workers.front())->phase = WorkerPhase::crafting;
    EXPECT_EQ(factor(*sim, "Tavern")->value, 4);
    EXPECT_DOUBLE_EQ(Contentment::tavernShare(*sim), 0.5);

    // 50 housed workers, 40 of them served by the tavern: 10 of 130 settlers drink at home, once cider
    // is in store; round(4 × 10 ÷ 130) = 0.
    sim->state.buildings.find(sim->state.hall)->population += 50;
    for (int i = 0; i < 50; ++i)
        sim->state.workers.find(test::settler(*sim, WorkerJob::carrier(1)))->home = 7;
    EXPECT_FALSE(factor(*sim, "Cider at home"));
    store(*sim, Good::cider, 1);
    EXPECT_EQ(factor(*sim, "Cider at home"),
              (MoodFactor{"Cider at home", 0, "10 settlers drink cider at home"}));
    // Without the tavern pouring all 50 drink at home: round(4 × 50 ÷ 130) = 2.
    sim->state.workers.find(sim->state.buildings.find(inn)->workers.front())->phase = WorkerPhase::inside;
    EXPECT_EQ(factor(*sim, "Cider at home")->value, 2);

    // A shrine serves 50 of 131 settlers: round(6 × 50 ÷ 131) = 2; an empty one is not listed.
    sim->placeBuildingUnchecked(BuildingType::shrine, {20, 14}, true, Facing::south);
    EXPECT_FALSE(factor(*sim, "Shrine"));
    staffedBuilding(*sim, BuildingType::shrine, {18, 8}, WorkerPhase::inside);
    EXPECT_EQ(factor(*sim, "Shrine")->value, 2);
}

TEST(ContentmentFactors, GiftsWithoutGoldAndCappedLines) {
    const auto sim = quietRealm(10);
    sim->state.tithe = Tithe::gifts;
    EXPECT_EQ(factor(*sim, "Tithe"), (MoodFactor{"Tithe", 0, "No gold in the hall to give"}));
    store(*sim, Good::gold, 1);
    EXPECT_EQ(factor(*sim, "Tithe"), (MoodFactor{"Tithe", 5, "Gifts"}));
    sim->state.tithe = Tithe::none;
    EXPECT_FALSE(factor(*sim, "Tithe"));

    // Statues cap at 8, pottery at 5, and pottery is listed only once a home stands.
    for (const Tile at : {Tile{4, 14}, Tile{6, 14}, Tile{8, 14}})
        sim->placeBuildingUnchecked(BuildingType::statue, at, true, Facing::south);
    EXPECT_EQ(factor(*sim, "Statue")->value, 8);
    store(*sim, Good::pottery, 13);
    EXPECT_FALSE(factor(*sim, "Pottery"));
    sim->placeBuildingUnchecked(BuildingType::cottage, {16, 14}, true, Facing::south);
    EXPECT_EQ(factor(*sim, "Pottery")->value, 5);

    // Wolves count on own land only, at most −6.
    sim->state.wolves.emplace();
    for (int i = 0; i < 5; ++i)
        sim->state.wolves->insert([i](std::int64_t id) {
            Wolf w;
            w.id = id;
            w.pos = Tile{20 + i, 20}.center();
            return w;
        });
    EXPECT_EQ(factor(*sim, "Wolves"), (MoodFactor{"Wolves", -6, "5 wolves on your land"}));
    for (int i = 0; i < 4; ++i)
        sim->state.owned[static_cast<std::size_t>(sim->state.terrain.index(Tile{20 + i, 20}))] = false;
    EXPECT_EQ(factor(*sim, "Wolves"), (MoodFactor{"Wolves", -2, "1 wolf on your land"}));
}

TEST(ContentmentFactors, PromiseOutcomeForADayAndAWalledHall) {
    const auto sim = quietRealm(10);
    sim->state.tick = 30000;
    sim->state.promiseOutcome = PromiseOutcome{Rations::extra, 3, false, 30000, 44400, std::nullopt};
    EXPECT_EQ(factor(*sim, "Promise"),
              (MoodFactor{"Promise", -4, "Promise broken — rations fell short (\u22124 for a day)"}));
    sim->state.tick = 44400;
    EXPECT_FALSE(factor(*sim, "Promise"));

    EXPECT_FALSE(factor(*sim, "Walls"));
    const Tile hall = sim->hall()->tile;
    for (const Tile t : hall.ring(4))
        Walls::setWall(*sim, sim->state.terrain.index(t), WallTile{WallKind::palisade, true, false});
    ASSERT_TRUE(Walls::hallEnclosed(*sim));
    EXPECT_EQ(factor(*sim, "Walls"), (MoodFactor{"Walls", 3, "The hall is walled in"}));
}

TEST(ContentmentPopularity, MovesTowardItsTargetEachPeriod) {
    struct Case {
        const char* name;
        Rations rations;
        double target;
    };
    for (const Case& c : {Case{"extra rations", Rations::extra, 58}, Case{"no rations", Rations::none, 30}}) {
        SCOPED_TRACE(c.name);
        const auto sim = quietRealm(10);
        sim->systems = &test::contentmentOnly();
        store(*sim, Good::bread, 20);
        sim->setRations(c.rations);
        EXPECT_FALSE(sim->state.popularity);
        sim->run(30); // the first period comes at tick 29
        double p = 60 + (c.target - 60) * 0.35 / 12;
        EXPECT_DOUBLE_EQ(*sim->state.popularity, p);
        sim->run(2400);
        for (int i = 0; i < 24; ++i)
            p += (c.target - p) * 0.35 / 12;
        EXPECT_DOUBLE_EQ(*sim->state.popularity, p);
        EXPECT_LT(std::abs(*sim->state.popularity - c.target), std::abs(60 - c.target) * 0.6);
        EXPECT_EQ(Contentment::targetPopularity(*sim), c.target);
    }
}

TEST(ContentmentPopularity, TargetStaysWithinZeroAndHundred) {
    const auto sim = quietRealm(10);
    sim->setRations(Rations::none);
    sim->state.starving = true;
    sim->state.tithe = Tithe::heavy;
    sim->state.promiseOutcome = PromiseOutcome{Rations::normal, 1, false, 0, 14400, std::string("x")};
    sim->state.wolves.emplace();
    for (int i = 0; i < 3; ++i)
        sim->state.wolves->insert([](std::int64_t id) {
            Wolf w;
            w.id = id;
            w.pos = Tile{20, 20}.center();
            return w;
        });
    // 50 − 20 − 15 − 12 − 4 − 6 = −7.
    EXPECT_EQ(Contentment::targetPopularity(*sim), 0.0);
}

TEST(ContentmentWork, BonusByPopularityAndTick) {
    struct Case {
        std::optional<double> popularity;
        std::int64_t tick;
        std::int64_t bonus;
    };
    const Case cases[] = {
        {std::nullopt, 0, 0}, {std::nullopt, 6, 0}, {80, 6, 1},   {80, 7, 0},  {100, 0, 1},   {79.9, 6, 0},
        {50, 10, 0},          {49.9, 10, -1},       {35, 20, -1}, {35, 21, 0}, {34.9, 8, -1}, {20, 4, -1},
        {20, 6, 0},           {19.9, 9, -1},        {0, 3, -1},   {0, 4, 0},
    };
    const auto sim = quietRealm(0);
    for (const Case& c : cases) {
        sim->state.popularity = c.popularity;
        sim->state.tick = c.tick;
        EXPECT_EQ(Contentment::workBonusTick(*sim), c.bonus) << c.popularity.value_or(-1) << " at " << c.tick;
    }
    // Over a long stretch the pace matches the panel's work line: 7/6, 0.9, 0.75 and 2/3.
    const std::pair<double, std::int64_t> paces[] = {{90, 70}, {60, 60}, {40, 54}, {30, 45}, {10, 40}};
    for (const auto& [popularity, work] : paces) {
        sim->state.popularity = popularity;
        std::int64_t sum = 0;
        for (std::int64_t t = 0; t < 60; ++t) {
            sim->state.tick = t;
            sum += sim->workStep();
        }
        EXPECT_EQ(sum, work) << popularity;
    }
}

TEST(ContentmentMigration, PaceAndIntervalByPopularity) {
    const std::pair<std::optional<double>, MigrationPace> cases[] = {
        {std::nullopt, MigrationPace::arriving},
        {50, MigrationPace::arriving},
        {49.9, MigrationPace::slow},
        {35, MigrationPace::slow},
        {34.9, MigrationPace::trickle},
        {0, MigrationPace::trickle},
    };
    const auto sim = quietRealm(0);
    for (const auto& [popularity, pace] : cases) {
        sim->state.popularity = popularity;
        EXPECT_EQ(Contentment::migration(*sim), pace) << popularity.value_or(-1);
    }
    EXPECT_EQ(interval(MigrationPace::arriving), 1);
    EXPECT_EQ(interval(MigrationPace::slow), 2);
    EXPECT_EQ(interval(MigrationPace::trickle), 3);
}

TEST(ContentmentSupper, ForecastOfTheStores) {
    const auto sim = quietRealm(22);
    store(*sim, Good::bread, 3);
    store(*sim, Good::fruit, 3);
    store(*sim, Good::mead, 4);
    test::settler(*sim, WorkerJob::carrier(1));
    test::settler(*sim, WorkerJob::soldier(1)); // soldiers keep their own upkeep
    SupperForecast f = Contentment::supperForecast(*sim);
    EXPECT_EQ(f.meals, 4); // 3 + 1½, the half rounded down
    EXPECT_EQ(f.population, 21);
    EXPECT_EQ(f.rations, Rations::normal);
    EXPECT_DOUBLE_EQ(f.perMinute, 21.0 / 15.0);
    EXPECT_EQ(f.summary(), "4 meals · 21 settlers eat 1.4/min · lasts about 3 min if nothing more is made");
    sim->setRations(Rations::none);
    f = Contentment::supperForecast(*sim);
    EXPECT_EQ(f.perMinute, 0.0);
    EXPECT_EQ(f.summary(), "Food is not being issued — 4 meals stay in store");
}

// The lines written over kept ones (more of them, with longer notes) read as the realm's own.
TEST(ContentmentFactors, LinesWrittenOverKeptOnes) {
    const auto busy = quietRealm(10);
    busy->state.tick = 30000;
    busy->state.starving = true;
    busy->state.promiseOutcome = PromiseOutcome{Rations::extra, 3, false, 30000, 44400, std::nullopt};
    std::vector<MoodFactor> kept;
    Contentment::factors(*busy, kept);
    EXPECT_EQ(kept, Contentment::factors(*busy));
    ASSERT_GE(kept.size(), 3u);
    const auto calm = quietRealm(10);
    Contentment::factors(*calm, kept);
    EXPECT_EQ(kept, Contentment::factors(*calm));
}

TEST(ContentmentSupper, SummaryTexts) {
    const std::pair<SupperForecast, std::string> cases[] = {
        {{1, 10, Rations::none, 0}, "Food is not being issued — 1 meal stay in store"},
        {{0, 0, Rations::normal, 0}, "Food is not being issued — 0 meals stay in store"},
        {{0, 30, Rations::normal, 2.0}, "No free food in store — 30 settlers need 2.0 a minute"},
        {{0, 1, Rations::half, 1.0 / 30}, "No free food in store — 1 settlers need 0.0 a minute"},
        {{12, 30, Rations::normal, 2.0},
         "12 meals · 30 settlers eat 2.0/min · lasts about 6 min if nothing more is made"},
        {{1, 30, Rations::normal, 2.0},
         "1 meal · 30 settlers eat 2.0/min · lasts under a minute if nothing more is made"},
        {{2, 30, Rations::normal, 2.0},
         "2 meals · 30 settlers eat 2.0/min · lasts about 1 min if nothing more is made"},
        {{5, 20, Rations::extra, 2.0},
         "5 meals · 20 settlers eat 2.0/min · lasts about 3 min if nothing more is made"},
        {{7, 22, Rations::normal, 22.0 / 15},
         "7 meals · 22 settlers eat 1.5/min · lasts about 5 min if nothing more is made"},
        {{100, 95, Rations::extra, 9.5},
         "100 meals · 95 settlers eat 9.5/min · lasts about 11 min if nothing more is made"},
    };
    std::string kept; // each text written over the one before, as the mood card keeps it
    for (const auto& [forecast, text] : cases) {
        EXPECT_EQ(forecast.summary(), text);
        forecast.summary(kept);
        EXPECT_EQ(kept, text);
    }
}

} // namespace
} // namespace om
