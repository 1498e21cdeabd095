// Roadwatch lodges: posting soldiers and its limits, the status line in both languages through every
// service, the meal, grace and stop sequence, and the supply ring with its drink.
#include "OstrelCore/Systems/Lodge/Lodge.hpp"

#include "MusterFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace om {
namespace {

using G = Good;
using P = Profession;
using Tone = Lodge::Tone;

class Lodges : public ::testing::Test {
  protected:
    std::unique_ptr<Simulation> sim = test::meadowRealm(64, 64, {20, 20});
    std::int64_t barracks = test::barracksAt(*sim, {24, 20});
    std::int64_t lodge =
        sim->placeBuildingUnchecked(BuildingType::roadwatchLodge, {30, 30}, true, Facing::south);

    std::int64_t soldier(Tile at, P kind = P::spearman) { return sim->debugSpawnSoldier(kind, at, barracks); }
    Building& building() { return *sim->state.buildings.find(lodge); }
    Lodge::StatusLine line() { return Lodge::statusLine(*sim, building()); }
    void updateAt(std::int64_t tick) {
        sim->state.tick = tick;
        Lodge::update(*sim);
    }
    void keeper() { building().workers.push_back(999); }
    // A refusal: no soldier posted, only the message.
    static LodgePostReport refusal(std::string message) {
        LodgePostReport report;
        report.message = std::move(message);
        return report;
    }
};

TEST_F(Lodges, PostingAndItsLimits) {
    const std::int64_t a = soldier({34, 30});
    const std::int64_t b = soldier({35, 30});
    const std::int64_t c = soldier({36, 30});
    const LodgePostReport report = sim->postToLodge({a, b, c}, lodge);
    EXPECT_EQ(report.message,
              "2 posted to Roadwatch Lodge · garrison 2/2 · 1 refused — a lodge keeps only 2 soldiers");
    EXPECT_EQ(report.posted, (std::vector{a, b}));
    EXPECT_EQ(report.full, std::vector{c});
    EXPECT_EQ(Lodge::posted(*sim, lodge), (std::vector{a, b}));
    EXPECT_EQ(sim->state.workers.find(a)->soldier->post, building().flagTile());
    EXPECT_EQ(sim->postToLodge({a}, lodge), refusal("Already posted here"));
    EXPECT_EQ(sim->postToLodge({test::settler(*sim)}, lodge).message, "1 not soldiers");

    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::roadwatchLodge, {40, 40}, false, Facing::south);
    EXPECT_EQ(sim->postToLodge({c}, site), refusal("The lodge isn't built yet"));
    EXPECT_EQ(sim->postToLodge({c}, barracks).message, "Not a Roadwatch Lodge");
    EXPECT_EQ(sim->postToLodge({c}, 999).message, "Not a Roadwatch Lodge");

    sim->unpostFromLodge(a);
    EXPECT_EQ(Lodge::posted(*sim, lodge), std::vector{b});
    EXPECT_EQ(sim->postToLodge({c}, lodge).posted, std::vector{c});
    sim->releaseLodge(lodge);
    EXPECT_TRUE(Lodge::posted(*sim, lodge).empty());
}

TEST_F(Lodges, TheStatusLineThroughEveryService) {
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::roadwatchLodge, {40, 40}, false, Facing::south);
    EXPECT_EQ(Lodge::statusLine(*sim, *sim->state.buildings.find(site)),
              (Lodge::StatusLine{"Under construction", "Ve výstavbě", Tone::dim}));
    sim->postToLodge({soldier({34, 30}), soldier({35, 30})}, lodge);
    EXPECT_EQ(line(),
              (Lodge::StatusLine{"Garrison 2/2 · no keeper yet", "Posádka 2/2 · chybí správce", Tone::warn}));
    keeper();
    EXPECT_EQ(line(), (Lodge::StatusLine{"Garrison 2/2 · supplied", "Posádka 2/2 · zásobena", Tone::good}));
    sim->releaseLodge(lodge);
    EXPECT_EQ(line(), (Lodge::StatusLine{"Garrison 0/2 · post soldiers from a Barracks",
                                         "Posádka 0/2 · přidělte vojáky z kasáren", Tone::dim}));
    sim->postToLodge({soldier({36, 30})}, lodge);
    sim->state.tick = 5000;
    const std::pair<std::int64_t, const char*> graces[] = {{3600, "3:00"}, {1210, "1:00"}, {19, "0:00"}};
    for (const auto& [left, clock] : graces) {
        building().lodge = LodgeState{std::nullopt, 5000 + left, std::nullopt, 1};
        EXPECT_EQ(Lodge::service(*sim, building()), Lodge::Service::grace(left));
        EXPECT_EQ(line().en,
                  "Out of meals — grace " + std::string(clock) + ", then the lodge stops extending supply");
        EXPECT_EQ(line().tone, Tone::warn);
    }
    building().lodge = LodgeState{std::nullopt, std::nullopt, true, 1};
    EXPECT_EQ(line(), (Lodge::StatusLine{
                          "Garrison 1/2 · stopped for lack of food — soldiers are supplied from home only",
                          "Posádka 1/2 · zastaveno pro nedostatek jídla", Tone::bad}));
}

TEST_F(Lodges, MealsGraceAndStop) {
    keeper();
    sim->postToLodge({soldier({34, 30}), soldier({35, 30})}, lodge);
    test::stock(*sim, lodge, {G::bread, G::bread, G::bread});
    updateAt(7);
    EXPECT_EQ(building().lodge, (LodgeState{1207, std::nullopt, std::nullopt, 1}));
    for (std::int64_t t = 27; t < 1207; t += 20)
        updateAt(t);
    EXPECT_EQ(Lodge::meals(*sim, building()), 2);
    updateAt(1207);
    EXPECT_EQ(Lodge::meals(*sim, building()), 1);
    sim->takeUnit(building().inputs, Goods::meals);

    // One fruit is half a meal: the grace starts and runs out; a second fruit brings the supply back.
    test::stockItem(*sim, lodge, G::fruit);
    updateAt(2407);
    EXPECT_EQ(Lodge::service(*sim, building()), Lodge::Service::grace(3600));
    EXPECT_EQ(line().en, "Out of meals — grace 3:00, then the lodge stops extending supply");
    updateAt(6007);
    EXPECT_EQ(Lodge::service(*sim, building()), Lodge::Service::of(Lodge::Service::Kind::stopped));
    EXPECT_TRUE(building().lodge->stopped.value_or(false));
    test::stockItem(*sim, lodge, G::fruit);
    updateAt(6027);
    EXPECT_EQ(building().lodge, (LodgeState{7227, std::nullopt, std::nullopt, 3}));

    // Unmanned, the record keeps what it has but the meal due; an empty record goes.
    sim->releaseLodge(lodge);
    updateAt(6047);
    EXPECT_EQ(building().lodge, (LodgeState{std::nullopt, std::nullopt, std::nullopt, 3}));
    building().lodge = LodgeState{100, std::nullopt, std::nullopt, std::nullopt};
    updateAt(6067);
    EXPECT_FALSE(building().lodge);
}

TEST_F(Lodges, TheSupplyRingAndTheDrink) {
    keeper();
    const std::int64_t a = soldier({34, 30});
    sim->postToLodge({a}, lodge);
    test::stock(*sim, lodge, {G::bread, G::cider, G::cider});
    const SoldierState s = *sim->state.workers.find(a)->soldier;
    const Tile inside{30, 35};
    const Tile outside{30, 36};
    EXPECT_EQ(Lodge::ringDistance(building(), inside), 0.0);
    EXPECT_DOUBLE_EQ(Lodge::ringDistance(building(), outside), 1.0);
    EXPECT_TRUE(Lodge::supplies(*sim, s, inside));
    EXPECT_FALSE(Lodge::supplies(*sim, s, outside));
    EXPECT_FALSE(Lodge::drink(*sim, s, outside, "Ada"));
    EXPECT_EQ(Lodge::beer(*sim, building()), 1);
    EXPECT_TRUE(Lodge::drink(*sim, s, inside, "Ada"));
    EXPECT_EQ(Lodge::beer(*sim, building()), 0);
    EXPECT_FALSE(Lodge::drink(*sim, s, inside, "Ada"));
    // Without its keeper the lodge supplies nobody.
    building().workers.clear();
    EXPECT_FALSE(Lodge::supplies(*sim, s, inside));
    EXPECT_EQ(line().en, "Garrison 1/2 · no keeper yet");
}

} // namespace
} // namespace om
