// Geologists: the survey order and its refusals, the route of spots around the centre, a survey walked
// from the hall and back, and the survey markers that show for fifteen minutes.
#include "OstrelCore/Systems/GeologistSystem/GeologistMarker.hpp"
#include "OstrelCore/Systems/GeologistSystem/GeologistSystem.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"

#include "../Simulation/RealmFixture.hpp"
#include "Support/TileIndex.hpp"

#include <gtest/gtest.h>

#include <string>

namespace om {
namespace {

using test::setBiome;
using test::tileIndex;

const Worker& onlyGeologist(const Simulation& sim) {
    const Worker* found = nullptr;
    sim.state.workers.forEach([&](std::int64_t, const Worker& w) {
        if (w.profession == Profession::geologist) found = &w;
    });
    EXPECT_TRUE(found);
    return *found;
}

TEST(Geologists, SurveyOrderRefusalsInOrderAndNothingChanges) {
    auto sim = test::meadowRealm();
    setBiome(*sim, {20, 20}, Biome::water);
    sim->state.explored[tileIndex(*sim, {25, 25})] = false;
    // A meadow tile ringed by water: no way to walk there.
    for (const Tile& t : Tile{12, 24}.within(2))
        if (t != Tile{12, 24}) setBiome(*sim, t, Biome::deepWater);

    Building& hall = *sim->state.buildings.find(sim->state.hall);
    const std::int64_t settlers = hall.population;
    struct Case {
        Tile at;
        bool emptyHall;
        const char* refusal;
    };
    const Case cases[] = {
        {{-1, 5}, false, "Outside the map"},
        {{5, 32}, true, "Outside the map"},
        {{20, 20}, true, "No free settler to send"},
        {{25, 25}, true, "No free settler to send"},
        {{20, 20}, false, "Can't survey water"},
        {{25, 25}, false, "That land is still unexplored"},
        {{12, 24}, false, "No walkable way to get there"},
    };
    for (const Case& c : cases) {
        hall.population = c.emptyHall ? 0 : settlers;
        EXPECT_EQ(GeologistSystem::sendGeologist(*sim, c.at), std::optional<std::string>(c.refusal))
            << c.at.description();
        EXPECT_EQ(sim->state.workers.count(), 0) << c.at.description();
    }
    EXPECT_EQ(hall.population, settlers);

    const std::int64_t hallId = sim->state.hall;
    sim->state.hall = 0;
    EXPECT_EQ(GeologistSystem::sendGeologist(*sim, {16, 16}),
              std::optional<std::string>("No free settler to send"));
    sim->state.hall = hallId;

    sim->state.explored.clear(); // an open map: nothing counts as unexplored
    EXPECT_EQ(GeologistSystem::sendGeologist(*sim, {25, 25}), std::nullopt);
    EXPECT_EQ(hall.population, settlers - 1);
    const Worker& w = onlyGeologist(*sim);
    EXPECT_EQ(w.job, WorkerJob::geologist({25, 25}));
    EXPECT_EQ(w.phase, WorkerPhase::goingToPost);
    EXPECT_EQ(w.intent, "Walking to survey around (25,25)");
    EXPECT_EQ(w.destination(), Tile(25, 25).center());
}

TEST(Geologists, RouteIsTheCentreThenRockyGroundThenTheTableCutToNine) {
    struct Case {
        const char* name;
        Tile center;
        std::vector<std::pair<Tile, Biome>> ground;
        std::vector<Tile> route;
    };
    const Case cases[] = {
        {"open meadow",
         {16, 16},
         {},
         {{16, 16}, {18, 16}, {16, 18}, {14, 16}, {16, 14}, {18, 18}, {14, 18}, {18, 14}, {14, 14}}},
        {"rocky and mountain spots first",
         {16, 16},
         {{{14, 14}, Biome::rocky},
          {{16, 20}, Biome::mountain},
          {{20, 18}, Biome::rocky},
          {{14, 16}, Biome::forest}},
         {{16, 16}, {14, 14}, {16, 20}, {20, 18}, {18, 16}, {16, 18}, {14, 16}, {16, 14}, {18, 18}}},
        {"map corner, water dropped",
         {1, 1},
         {{{3, 3}, Biome::water}},
         {{1, 1}, {3, 1}, {1, 3}, {5, 1}, {1, 5}, {5, 3}}},
    };
    for (const Case& c : cases) {
        auto sim = test::meadowRealm();
        for (const auto& [t, b] : c.ground)
            setBiome(*sim, t, b);
        ASSERT_EQ(GeologistSystem::sendGeologist(*sim, c.center), std::nullopt) << c.name;
        EXPECT_EQ(onlyGeologist(*sim).tasks, c.route) << c.name;
    }
}

TEST(Geologists, SurveyWalksOutTapsEachSpotFor48TicksAndComesHome) {
    auto sim = test::meadowRealm();
    const Tile center{16, 16};
    setBiome(*sim, center, Biome::mountain);
    setBiome(*sim, {14, 14}, Biome::rocky);
    ASSERT_EQ(GeologistSystem::sendGeologist(*sim, center), std::nullopt);
    const std::int64_t id = onlyGeologist(*sim).id;
    // It stands on the first walkable neighbour of the mountain centre.
    EXPECT_EQ(onlyGeologist(*sim).destination(), center.neighbors()[0].center());

    std::int64_t surveyingFrom = -1, markedAt = -1;
    std::vector<std::string> intents;
    for (std::int64_t k = 0; k < 20000 && sim->state.workers.contains(id); ++k) {
        WorkerSystem::update(*sim);
        const Worker* w = sim->state.workers.find(id);
        if (w && (intents.empty() || intents.back() != w->intent)) intents.push_back(w->intent);
        if (w && w->phase == WorkerPhase::surveying && surveyingFrom < 0) surveyingFrom = sim->state.tick;
        if (markedAt < 0 && sim->state.surveyed[tileIndex(*sim, center)]) {
            markedAt = sim->state.tick;
            EXPECT_EQ(sim->state.counters.surveys, 1);
            for (const Tile& t : center.within(1))
                EXPECT_TRUE(sim->state.surveyed[tileIndex(*sim, t)]);
            EXPECT_FALSE(sim->state.surveyed[tileIndex(*sim, {14, 14})]);
        }
        sim->state.tick += 1;
    }
    EXPECT_EQ(markedAt - surveyingFrom, GeologistSystem::surveyTicks);
    EXPECT_FALSE(sim->state.workers.contains(id)); // back in the hall
    EXPECT_EQ(sim->state.buildings.find(sim->state.hall)->population, 22);
    EXPECT_EQ(sim->state.counters.surveys, 9); // once per spot, not per tile marked
    ASSERT_GE(intents.size(), 4u);
    EXPECT_EQ(intents[0], "Walking to survey around (16,16)");
    EXPECT_EQ(intents[1], "Walking to survey (16,16)");
    EXPECT_EQ(intents[2], "Tapping the rock at (16,16)");
    EXPECT_EQ(intents[3], "Walking to survey (14,14)");
    EXPECT_EQ(intents.back(), "Survey done — walking home");
}

TEST(Geologists, AGeologistWithAnotherJobIsLeftAlone) {
    auto sim = test::meadowRealm();
    ASSERT_EQ(GeologistSystem::sendGeologist(*sim, {16, 16}), std::nullopt);
    Worker& w = *sim->state.workers.find(onlyGeologist(*sim).id);
    w.job = WorkerJob::none();
    const Worker before = w;
    GeologistSystem::update(*sim, w.id);
    EXPECT_EQ(w, before);
    GeologistSystem::update(*sim, 999);
}

TEST(Geologists, MarkersShowFifteenMinutesWhileDepositsStayRevealed) {
    auto sim = test::meadowRealm();
    WorldState& s = sim->state;
    const Tile t{5, 6};
    const auto i = static_cast<std::int64_t>(tileIndex(*sim, t));
    s.deposits[static_cast<std::size_t>(i)] = Deposit{DepositKind::iron, 30};
    EXPECT_EQ(GeologistSystem::deposit(*sim, t), std::nullopt);
    EXPECT_FALSE(s.surveyMarkerVisible(i));

    s.tick = 5000;
    s.markSurveyed(i);
    EXPECT_EQ((*s.surveyedAt)[static_cast<std::size_t>(i)], 5000);
    s.tick = 5000 + 17999;
    EXPECT_TRUE(s.surveyMarkerVisible(i));
    s.tick = 5000 + 18000;
    EXPECT_FALSE(s.surveyMarkerVisible(i));
    EXPECT_EQ(GeologistSystem::deposit(*sim, t), (Deposit{DepositKind::iron, 30}));
    EXPECT_EQ(GeologistSystem::deposit(*sim, {-1, 0}), std::nullopt);
    EXPECT_FALSE(GeologistMarker::isVisible(0, 18000));
    EXPECT_TRUE(GeologistMarker::isVisible(0, 99, 100));

    // A save from before survey ticks were kept: surveyed tiles show their markers until the next
    // survey stamps every tile with its tick.
    s.surveyedAt.reset();
    s.tick = 900000;
    EXPECT_TRUE(s.surveyMarkerVisible(i));
    const auto other = static_cast<std::int64_t>(tileIndex(*sim, {9, 9}));
    s.markSurveyed(other);
    ASSERT_TRUE(s.surveyedAt);
    EXPECT_EQ(s.surveyedAt->size(), s.surveyed.size());
    s.tick = 900000 + 17999;
    EXPECT_TRUE(s.surveyMarkerVisible(i));
    s.tick = 900000 + 18000;
    EXPECT_FALSE(s.surveyMarkerVisible(i));
    EXPECT_FALSE(s.surveyMarkerVisible(other));
    EXPECT_FALSE(s.surveyMarkerVisible(-1));
    s.markSurveyed(static_cast<std::int64_t>(s.surveyed.size())); // off the list: ignored
}

} // namespace
} // namespace om
