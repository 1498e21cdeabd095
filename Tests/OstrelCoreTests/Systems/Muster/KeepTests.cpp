// The Ostrelward Keep: its stages by steps done and their goods, the one-keep rule, pausing a site,
// the demands of an empty keep, posting a garrison, and the meal, grace and stop sequence.
#include "OstrelCore/Systems/OstrelwardKeep/KeepSystem.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/OstrelwardKeep.hpp"
#include "OstrelCore/Systems/WorldSystems/StagedConstruction.hpp"

#include "MusterFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using G = Good;
using P = Profession;
using Goods_ = std::vector<GoodAmount>;

class Keep : public ::testing::Test {
  protected:
    std::unique_ptr<Simulation> sim = test::meadowRealm(64, 64, {20, 20});
    std::int64_t barracks = test::barracksAt(*sim, {24, 20});
    std::int64_t keep =
        sim->placeBuildingUnchecked(BuildingType::ostrelwardKeep, {30, 30}, true, Facing::south);

    std::int64_t soldier(Tile at) { return sim->debugSpawnSoldier(P::swordsman, at, barracks); }
    Building& building(std::int64_t id) { return *sim->state.buildings.find(id); }
    BuildingStatus status() { return KeepSystem::status(*sim, building(keep)); }
    void serveAt(std::int64_t tick) {
        sim->state.tick = tick;
        KeepSystem::serve(*sim, keep);
    }
};

TEST_F(Keep, StagesByStepsDoneAndTheirGoods) {
    const Goods_ stage0{{G::stone, 16}, {G::plank, 4}};
    const Goods_ stage1{{G::stone, 28}, {G::plank, 10}, {G::bricks, 8}};
    const Goods_ total{{G::stone, 28}, {G::plank, 16}, {G::bricks, 8}, {G::iron, 2}, {G::cloth, 2}};
    EXPECT_EQ(OstrelwardKeep::totalCost(), total);
    EXPECT_EQ(BuildingCatalog::spec(BuildingType::ostrelwardKeep).cost, total);
    EXPECT_EQ(OstrelwardKeep::stages()[2].czech, "Ochoz a zázemí");

    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::ostrelwardKeep, {44, 44}, false, Facing::south);
    const struct {
        std::int64_t stepsDone;
        std::optional<std::int64_t> stored;
        std::int64_t stage;
        const Goods_& allowed;
    } cases[] = {
        {0, std::nullopt, 0, stage0},  {19, std::nullopt, 0, stage0},
        {20, std::nullopt, 1, stage1}, {45, std::nullopt, 1, stage1},
        {46, std::nullopt, 2, total},  {56, std::nullopt, 2, total},
        {80, std::nullopt, 2, total},  {0, 5, 2, total},
        {30, -1, 0, stage0},
    };
    const StagedConstruction::Stages& stages =
        *BuildingCatalog::constructionStages(BuildingType::ostrelwardKeep);
    for (const auto& c : cases) {
        ConstructionState& state = *building(site).construction;
        state.stepsDone = c.stepsDone;
        state.stage = c.stored;
        EXPECT_EQ(StagedConstruction::stage(stages, state), c.stage) << c.stepsDone;
        EXPECT_EQ(StagedConstruction::allowed(building(site), state), c.allowed) << c.stepsDone;
    }
    ConstructionState& state = *building(site).construction;
    state.stage = 1;
    state.used = {{G::stone, 16}, {G::plank, 4}};
    test::stock(*sim, site, {G::stone, G::stone, G::stone, G::stone, G::stone, G::bricks, G::bricks});
    EXPECT_EQ(StagedConstruction::stageMissing(*sim, building(site)),
              (Goods_{{G::stone, 7}, {G::plank, 6}, {G::bricks, 6}}));
    EXPECT_TRUE(StagedConstruction::stageMissing(*sim, building(keep)).empty());
}

TEST_F(Keep, OneKeepPerSettlement) {
    const std::string refusal = "Only one Ostrelward Keep per settlement — finish or cancel the one you have";
    EXPECT_EQ(sim->keepLimitBlocker(std::nullopt), refusal);
    EXPECT_EQ(sim->keepLimitBlocker(keep), std::nullopt);
    building(keep).construction = ConstructionState{};
    building(keep).construction->isBlueprint = true;
    EXPECT_EQ(sim->keepLimitBlocker(std::nullopt), std::nullopt);
    building(keep).construction->isBlueprint = false;
    EXPECT_EQ(sim->keepLimitBlocker(std::nullopt), refusal);
}

TEST_F(Keep, PausingAndResumingASite) {
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::ostrelwardKeep, {44, 44}, false, Facing::south);
    const std::int64_t blueprint =
        sim->placeBuildingUnchecked(BuildingType::sawmill, {40, 20}, false, Facing::south);
    building(blueprint).construction->isBlueprint = true;
    const std::int64_t builder = test::settler(*sim, WorkerJob::builder(site), P::builder);
    building(site).construction->builder = builder;
    building(site).construction->stepsDone = 7;

    EXPECT_EQ(sim->pauseConstruction(keep), "Nothing is being built here");
    EXPECT_EQ(sim->pauseConstruction(999), "Nothing is being built here");
    EXPECT_EQ(sim->pauseConstruction(blueprint), "A blueprint isn't started yet");
    EXPECT_EQ(sim->resumeConstruction(site), "Construction isn't paused");
    EXPECT_EQ(sim->pauseConstruction(site), std::nullopt);
    EXPECT_EQ(sim->pauseConstruction(site), "Construction is already paused");
    EXPECT_FALSE(building(site).construction->builder);
    EXPECT_EQ(building(site).construction->stepsDone, 7);
    EXPECT_EQ(building(site).status, BuildingStatus::idle("Construction paused"));
    EXPECT_EQ(sim->state.workers.find(builder)->intent, "Construction paused — walking home");

    EXPECT_EQ(sim->resumeConstruction(site), std::nullopt);
    EXPECT_FALSE(building(site).construction->paused);
    EXPECT_EQ(building(site).status, BuildingStatus::waiting("Waiting for a builder"));
}

TEST_F(Keep, AnEmptyKeepAsksForMealsAndDrinks) {
    std::vector<EconomySystem::Request> asked;
    KeepSystem::requests(*sim, building(keep), asked);
    const std::pair<G, std::int64_t> wanted[] = {{G::bread, 12},   {G::fish, 12},   {G::meat, 12},
                                                 {G::venison, 12}, {G::cheese, 12}, {G::fruit, 24},
                                                 {G::beer, 12},    {G::cider, 8}};
    ASSERT_EQ(asked.size(), std::size(wanted));
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].good, wanted[i].first);
        EXPECT_EQ(asked[i].missing, wanted[i].second) << i;
        EXPECT_EQ(asked[i].score, 50.0);
        EXPECT_EQ(asked[i].cap, 8);
        EXPECT_EQ(asked[i].category, i < 6 ? PriorityCategory::food : PriorityCategory::equipment);
    }
    // Twelve bread fill the meals; one beer takes the bonus off the drinks.
    for (int k = 0; k < 12; ++k)
        test::stockItem(*sim, keep, G::bread);
    test::stockItem(*sim, keep, G::beer);
    asked.clear();
    KeepSystem::requests(*sim, building(keep), asked);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].good, G::beer);
    EXPECT_EQ(asked[0].missing, 11);
    EXPECT_EQ(asked[0].score, 44.0);
    EXPECT_EQ(asked[1].good, G::cider);
    EXPECT_EQ(asked[1].missing, 8);
}

TEST_F(Keep, PostingTheGarrison) {
    std::vector<std::int64_t> six;
    for (int k = 0; k < 6; ++k)
        six.push_back(soldier({36 + k, 20}));
    const OrderReport report = sim->garrisonKeep(six, keep);
    EXPECT_EQ(report.message, "4 soldiers posted at the keep · garrison 4/4 · 2 refused — the keep holds 4");
    EXPECT_EQ(report.moving, std::vector(six.begin(), six.begin() + 4));
    EXPECT_EQ(report.full, std::vector(six.begin() + 4, six.end()));
    EXPECT_EQ(sim->keepGarrison(keep), report.moving);
    EXPECT_EQ(sim->garrisonKeep({six[0]}, keep).message, "Already posted here · garrison 4/4");
    EXPECT_EQ(sim->garrisonKeep({}, keep).message, "No soldiers selected");
    sim->state.workers.find(six[5])->soldier->thirsty = true;
    EXPECT_EQ(sim->garrisonKeep({six[5]}, keep).message, "1 thirsty — no beer, they won't move");

    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::ostrelwardKeep, {44, 44}, false, Facing::south);
    EXPECT_EQ(sim->garrisonKeep({six[4]}, site).message,
              "The keep isn't finished — soldiers can be posted once the walkway is built");
    EXPECT_EQ(sim->garrisonKeep({six[4]}, barracks).message, "That is not a Ostrelward Keep");
    EXPECT_EQ(sim->garrisonKeep({six[4]}, 999).message, "That is not a Ostrelward Keep");

    // A march elsewhere takes a soldier out of the garrison; the demolition stands the rest down.
    sim->orderSoldiers({six[0]}, {50, 50});
    EXPECT_EQ(sim->keepGarrison(keep).size(), 3u);
    sim->demolishBuilding(keep);
    EXPECT_TRUE(sim->keepGarrison(keep).empty());
    EXPECT_TRUE(sim->state.workers.find(six[1])->soldier->post);
}

TEST_F(Keep, MealsGraceAndStop) {
    using K = BuildingStatus::Kind;
    const std::int64_t a = soldier({36, 20});
    sim->garrisonKeep({a}, keep);
    // Manned for the first time with nothing in stock: stopped at once, no grace, no drink.
    serveAt(1000);
    EXPECT_EQ(status(),
              BuildingStatus::waiting("Garrison 1/4 · waiting for meals before the service starts"));
    test::stockItem(*sim, keep, G::beer);
    EXPECT_FALSE(KeepSystem::drink(*sim, keep, "Ada"));

    sim->garrisonKeep({soldier({37, 20})}, keep);
    test::stock(*sim, keep, {G::bread, G::bread, G::bread});
    serveAt(1020);
    EXPECT_EQ(building(keep).keep, (KeepState{2220, std::nullopt, std::nullopt, 1}));
    EXPECT_EQ(building(keep).status.kind, K::working);
    EXPECT_EQ(sim->state.counters.eaten["bread"], 1);
    for (std::int64_t t = 1040; t < 2220; t += 20)
        serveAt(t);
    EXPECT_EQ(sim->units(building(keep).inputs, Goods::meals), 4);
    serveAt(2220);
    EXPECT_EQ(sim->units(building(keep).inputs, Goods::meals), 2);
    EXPECT_EQ(sim->state.counters.eaten["bread"], 2);

    // One fruit is half a meal: the grace runs; the keep still pours.
    sim->takeUnit(building(keep).inputs, Goods::meals);
    test::stockItem(*sim, keep, G::fruit);
    serveAt(3420);
    EXPECT_EQ(sim->keepService(keep), KeepService::grace(4320));
    EXPECT_EQ(building(keep).status,
              BuildingStatus::waiting("Garrison 2/4 · out of meals — supply stops in 45 s"));
    EXPECT_TRUE(KeepSystem::drink(*sim, keep, "Ada"));
    serveAt(4300);
    EXPECT_EQ(building(keep).status.kind, K::waiting);
    serveAt(4320);
    EXPECT_EQ(building(keep).status,
              BuildingStatus::blocked("Garrison 2/4 · supply stopped — no meals; soldiers "
                                      "drink from the barracks"));
    test::stockItem(*sim, keep, G::beer);
    EXPECT_FALSE(KeepSystem::drink(*sim, keep, "Ada"));
    // A second fruit makes a meal together with the first.
    test::stockItem(*sim, keep, G::fruit);
    serveAt(4340);
    EXPECT_EQ(sim->keepService(keep), KeepService::of(KeepService::Kind::supplied));
    EXPECT_EQ(building(keep).keep->mealsEaten, 3);

    // Standing down clears the posts and the record.
    sim->standDownKeep(keep);
    EXPECT_TRUE(sim->keepGarrison(keep).empty());
    EXPECT_EQ(building(keep).keep, KeepState{});
}

} // namespace
} // namespace om
