// Construction: a builder raising a site or an enlargement one good per step, the waiting texts,
// the keep's stages, and what finishing a site or an enlargement changes.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"
#include "OstrelCore/Systems/WorldSystems/ConstructionSystem.hpp"
#include "OstrelCore/Systems/WorldSystems/StagedConstruction.hpp"
#include "OstrelCore/Systems/WorldSystems/TerritorySystem.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

#include <variant>

namespace om {
namespace {

using test::meadowRealm;
using test::stockItem;

// One tick of the dispatcher alone, so that no other system touches the site.
void tick(Simulation& sim) {
    WorkerSystem::update(sim);
    sim.state.tick += 1;
}

Building& siteBuilding(Simulation& sim, std::int64_t id) { return *sim.state.buildings.find(id); }
Worker& siteWorker(Simulation& sim, std::int64_t id) { return *sim.state.workers.find(id); }

// A builder standing at the site's work spot, waiting for materials.
std::int64_t builderAt(Simulation& sim, std::int64_t site) {
    const std::int64_t id =
        *sim.spawnWorker(Profession::builder, WorkerJob::builder(site), sim.state.hall, {}, "Hired");
    Worker& w = siteWorker(sim, id);
    w.pos = ConstructionSystem::workSpot(siteBuilding(sim, site));
    w.phase = WorkerPhase::waitingForMaterials;
    return id;
}

// Lays a road along a row between two flags.
void roadAlongRow(Simulation& sim, std::int64_t y, std::int64_t x0, std::int64_t x1) {
    std::vector<Tile> path;
    for (std::int64_t x = x0;; x += x0 <= x1 ? 1 : -1) {
        path.emplace_back(x, y);
        if (x == x1) break;
    }
    const auto result = sim.buildRoad(path);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(result));
}

// A construction or enlargement record with the progress given.
ConstructionState siteProgress(std::int64_t stepsDone, std::int64_t stepsTotal, std::int64_t stepProgress = 0,
                               std::vector<GoodAmount> used = {},
                               std::optional<std::int64_t> stage = std::nullopt) {
    ConstructionState state;
    state.stepsDone = stepsDone;
    state.stepsTotal = stepsTotal;
    state.stepProgress = stepProgress;
    state.used = std::move(used);
    state.stage = stage;
    return state;
}

std::string statusText(Simulation& sim, std::int64_t id) {
    return std::string(siteBuilding(sim, id).status.text());
}

TEST(ConstructionSystem, ASiteBesideTheHallIsRaisedStepByStepAndFinished) {
    auto sim = meadowRealm(32, 32, {8, 8});
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::storehouse, {14, 8}, false, Facing::south);
    EXPECT_EQ(statusText(*sim, site), "Waiting for a builder");
    roadAlongRow(*sim, 9, 14, 8);
    EXPECT_TRUE(ConstructionSystem::roadConnected(*sim, siteBuilding(*sim, site)));

    // Goods delivered: the cost (planks 4, stone 3) and one plank too many; two more on their way.
    for (const Good g : {Good::stone, Good::plank, Good::plank, Good::stone, Good::plank, Good::plank,
                         Good::stone, Good::plank})
        stockItem(*sim, site, g);
    const std::int64_t leftover = siteBuilding(*sim, site).inputs.back();
    const std::int64_t onTheWay =
        sim->createItem(Good::stone, std::nullopt, ItemLocation::building(1, ItemSlot::storage));
    sim->assign(onTheWay, site, "Construction material", 10, 1);
    EXPECT_EQ(siteBuilding(*sim, site).incoming, std::vector<std::int64_t>{onTheWay});

    // The builder walks over the roads to the work spot.
    std::vector<Vec2> path = *sim->roadPath(sim->state.hall, siteBuilding(*sim, site).flagNode);
    path.push_back(ConstructionSystem::workSpot(siteBuilding(*sim, site)));
    const std::int64_t builder = *sim->spawnWorker(Profession::builder, WorkerJob::builder(site),
                                                   sim->state.hall, path, "Off to build");
    const std::string firstName =
        siteWorker(*sim, builder).name.substr(0, siteWorker(*sim, builder).name.find(' '));
    tick(*sim);
    EXPECT_EQ(siteBuilding(*sim, site).status,
              BuildingStatus::waiting("Builder " + firstName + " is on the way"));
    EXPECT_EQ(siteWorker(*sim, builder).activity, Activity::walk);
    std::int64_t started = -1;
    for (int k = 0; k < 1000 && started < 0; ++k) {
        tick(*sim);
        if (siteWorker(*sim, builder).phase == WorkerPhase::constructing) started = sim->state.tick - 1;
    }
    ASSERT_GE(started, 0);
    EXPECT_EQ(siteWorker(*sim, builder).pos, ConstructionSystem::workSpot(siteBuilding(*sim, site)));
    EXPECT_EQ(siteWorker(*sim, builder).intent, "Building with stone");
    EXPECT_EQ(siteWorker(*sim, builder).timer, 44);
    EXPECT_EQ(siteBuilding(*sim, site).status, BuildingStatus::working());
    EXPECT_EQ(siteBuilding(*sim, site).inputs.size(), 7u);

    // 44 ticks of work per step, then the next good on the tick after.
    std::vector<std::int64_t> takes{started};
    std::optional<ConstructionState> last;
    while (siteBuilding(*sim, site).construction && sim->state.tick < started + 400) {
        last = siteBuilding(*sim, site).construction;
        const std::int64_t before = static_cast<std::int64_t>(siteBuilding(*sim, site).inputs.size());
        tick(*sim);
        if (siteBuilding(*sim, site).construction &&
            static_cast<std::int64_t>(siteBuilding(*sim, site).inputs.size()) < before)
            takes.push_back(sim->state.tick - 1);
    }
    const std::int64_t finished = sim->state.tick - 1;
    EXPECT_EQ(finished, started + 6 * 45 + 44);
    ASSERT_EQ(takes.size(), 7u);
    for (std::size_t k = 1; k < takes.size(); ++k)
        EXPECT_EQ(takes[k] - takes[k - 1], 45);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->stepsDone, 6);
    EXPECT_EQ(last->used, (std::vector<GoodAmount>{{Good::stone, 3}, {Good::plank, 4}}));

    // Finished: status, statistics, population cap, the leftover plank at the flag, the stone withdrawn.
    const Building& done = siteBuilding(*sim, site);
    EXPECT_FALSE(done.construction);
    EXPECT_EQ(done.completedTick, finished);
    EXPECT_EQ(done.status, BuildingStatus::waiting("Waiting for a settler to move in"));
    EXPECT_EQ(sim->state.counters.buildingsCompleted, 1);
    EXPECT_EQ(sim->state.populationCap, WorldState::startingPopulationCap + 10);
    EXPECT_TRUE(done.inputs.empty());
    EXPECT_TRUE(done.incoming.empty());
    const Item& set = *sim->state.items.find(leftover);
    EXPECT_EQ(set.location, ItemLocation::node(done.flagNode));
    EXPECT_EQ(set.history.back().text, "Set down at the flag: Construction finished before delivery");
    const Item& withdrawn = *sim->state.items.find(onTheWay);
    EXPECT_FALSE(withdrawn.destination);
    EXPECT_EQ(withdrawn.history.back().text, "Construction finished before delivery");

    const Worker& home = siteWorker(*sim, builder);
    EXPECT_EQ(home.phase, WorkerPhase::goingHome);
    EXPECT_EQ(home.intent, "Finished Storehouse — walking home");
    EXPECT_TRUE(home.job.is<WorkerJob::None>());
}

TEST(ConstructionSystem, TheWaitingTextSaysWhatTheSiteLacks) {
    auto sim = meadowRealm(32, 32, {8, 8});
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::storehouse, {14, 8}, false, Facing::south);
    const std::int64_t builder = builderAt(*sim, site);

    tick(*sim);
    EXPECT_EQ(siteBuilding(*sim, site).status, BuildingStatus::waiting("Not connected to the road network"));
    EXPECT_EQ(siteWorker(*sim, builder).intent, "Waiting for materials");
    EXPECT_EQ(siteWorker(*sim, builder).phase, WorkerPhase::waitingForMaterials);
    EXPECT_EQ(siteWorker(*sim, builder).idleTicks, 1);

    roadAlongRow(*sim, 9, 14, 8);
    tick(*sim);
    EXPECT_EQ(siteBuilding(*sim, site).status,
              BuildingStatus::waiting("Waiting for materials (7 still needed)"));

    for (int k = 0; k < 2; ++k) {
        const std::int64_t item = sim->createItem(Good::plank, std::nullopt,
                                                  ItemLocation::building(sim->state.hall, ItemSlot::storage));
        sim->assign(item, site, "Construction material", 10, 1);
    }
    tick(*sim);
    EXPECT_EQ(siteBuilding(*sim, site).status,
              BuildingStatus::waiting("Waiting for materials — 2 on the way"));
    EXPECT_EQ(siteWorker(*sim, builder).activity, Activity::idle);
}

TEST(ConstructionSystem, AFasterPaceStillTakesNoMoreThanOneGoodPer45Ticks) {
    auto sim = meadowRealm(32, 32, {8, 8});
    sim->state.festival = WorldState::Festival{1, 0, 100000};
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::woodcutter, {14, 8}, false, Facing::south);
    for (const GoodAmount& cost : siteBuilding(*sim, site).spec().cost)
        for (std::int64_t k = 0; k < cost.count; ++k)
            stockItem(*sim, site, cost.good);
    const std::int64_t builder = builderAt(*sim, site);
    std::vector<std::int64_t> takes;
    std::int64_t stepDone = -1;
    while (siteBuilding(*sim, site).construction && sim->state.tick < 1000) {
        const std::size_t before = siteBuilding(*sim, site).inputs.size();
        const std::int64_t doneBefore = siteBuilding(*sim, site).construction->stepsDone;
        tick(*sim);
        if (!siteBuilding(*sim, site).construction) break;
        if (siteBuilding(*sim, site).inputs.size() < before) takes.push_back(sim->state.tick - 1);
        if (stepDone < 0 && siteBuilding(*sim, site).construction->stepsDone > doneBefore)
            stepDone = sim->state.tick - 1;
    }
    ASSERT_GE(takes.size(), 2u);
    EXPECT_LT(stepDone - takes[0], 44); // the festival's double work ends the step early
    EXPECT_EQ(siteWorker(*sim, builder).phase, WorkerPhase::goingHome);
    for (std::size_t k = 1; k < takes.size(); ++k)
        EXPECT_EQ(takes[k] - takes[k - 1], 45);
}

TEST(ConstructionSystem, FinishingHomesAndWorkplaces) {
    struct Case {
        BuildingType type;
        std::int64_t housing;
        bool home;
    };
    const Case cases[] = {{BuildingType::cottage, 8, true},
                          {BuildingType::longhouse, 20, true},
                          {BuildingType::woodcutter, 0, false},
                          {BuildingType::storehouse, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(caseName(c.type));
        auto sim = meadowRealm(32, 32, {8, 8});
        const std::int64_t site = sim->placeBuildingUnchecked(c.type, {14, 8}, false, Facing::south);
        siteBuilding(*sim, site).construction.reset();
        ConstructionSystem::complete(*sim, site);
        EXPECT_EQ(sim->state.populationCap, 60 + c.housing);
        EXPECT_EQ(sim->state.counters.buildingsCompleted, 1);
        const Building& b = siteBuilding(*sim, site);
        if (c.home)
            EXPECT_EQ(b.status, BuildingStatus::idle(std::string(b.displayName()) + " — room for " +
                                                     std::to_string(c.housing) + " settlers"));
        else
            EXPECT_EQ(b.status, BuildingStatus::waiting("Waiting for a settler to move in"));
    }
    auto sim = meadowRealm();
    ConstructionSystem::complete(*sim, 99);
    EXPECT_EQ(sim->state.counters.buildingsCompleted, 0);
}

TEST(ConstructionSystem, ABuilderWhoseSiteIsGoneWalksHome) {
    auto sim = meadowRealm(32, 32, {8, 8});
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::woodcutter, {14, 8}, false, Facing::south);
    const std::int64_t builder = builderAt(*sim, site);
    const std::int64_t standing = builderAt(*sim, sim->state.hall); // the hall has no enlargement under way
    sim->state.buildings.remove(site);
    tick(*sim);
    EXPECT_EQ(siteWorker(*sim, builder).intent, "Construction finished or cancelled — walking home");
    EXPECT_EQ(siteWorker(*sim, builder).phase, WorkerPhase::goingHome);
    EXPECT_EQ(siteWorker(*sim, standing).intent, "Construction finished or cancelled — walking home");
    ConstructionSystem::update(*sim, 999, site); // no such worker: nothing happens
}

TEST(ConstructionSystem, AWorkplaceEnlargementLeavesTheWorkingGoodsAlone) {
    auto sim = meadowRealm(32, 32, {8, 8});
    const std::int64_t farm =
        sim->placeBuildingUnchecked(BuildingType::pigFarm, {14, 8}, true, Facing::south);
    ConstructionState upgrade;
    upgrade.stepsTotal = 9;
    upgrade.used = {{Good::plank, 5}, {Good::stone, 3}};
    upgrade.stepsDone = 8;
    siteBuilding(*sim, farm).upgrade = upgrade;
    const std::int64_t grain = stockItem(*sim, farm, Good::grain);
    stockItem(*sim, farm, Good::plank); // planks already all built in
    const std::int64_t stone = stockItem(*sim, farm, Good::stone);
    const std::int64_t builder = builderAt(*sim, farm);

    tick(*sim);
    EXPECT_EQ(siteWorker(*sim, builder).intent, "Building with stone");
    EXPECT_FALSE(sim->state.items.find(stone));
    EXPECT_EQ(siteBuilding(*sim, farm).inputs.size(), 2u);
    EXPECT_EQ(siteBuilding(*sim, farm).inputs.front(), grain);
    EXPECT_EQ(siteBuilding(*sim, farm).upgrade->used.back(), (GoodAmount{Good::stone, 4}));

    // Finished after its 44 ticks: the level rises and the grain stays for the farm's work.
    for (int k = 0; k < 44; ++k)
        tick(*sim);
    const Building& done = siteBuilding(*sim, farm);
    EXPECT_FALSE(done.upgrade);
    EXPECT_EQ(done.level, 1);
    EXPECT_EQ(siteWorker(*sim, builder).intent,
              "The " + std::string(done.displayName()) + " is finished — walking home");
    EXPECT_NE(std::find(done.inputs.begin(), done.inputs.end(), grain), done.inputs.end());
    EXPECT_EQ(sim->state.counters.buildingsCompleted, 0);

    // While the builder waits on such an enlargement, the farm goes on working.
    auto waiting = meadowRealm(32, 32, {8, 8});
    const std::int64_t other =
        waiting->placeBuildingUnchecked(BuildingType::pigFarm, {14, 8}, true, Facing::south);
    siteBuilding(*waiting, other).upgrade = siteProgress(0, 9);
    stockItem(*waiting, other, Good::grain);
    builderAt(*waiting, other);
    tick(*waiting);
    EXPECT_EQ(siteBuilding(*waiting, other).status, BuildingStatus::working());
    EXPECT_EQ(siteBuilding(*waiting, other).upgrade->used.size(), 0u);
}

TEST(ConstructionSystem, AHomeEnlargementSaysWhatItWaitsFor) {
    auto sim = meadowRealm(32, 32, {8, 8});
    const std::int64_t home =
        sim->placeBuildingUnchecked(BuildingType::cottage, {14, 8}, true, Facing::south);
    const std::string next(*siteBuilding(*sim, home).upgradeName());
    siteBuilding(*sim, home).upgrade = siteProgress(0, 5);
    builderAt(*sim, home);
    tick(*sim);
    EXPECT_EQ(statusText(*sim, home), "Enlarging into a " + next + " — not connected to the road network");
    roadAlongRow(*sim, 9, 14, 8);
    tick(*sim);
    EXPECT_EQ(statusText(*sim, home),
              "Enlarging into a " + next + " — waiting for materials (5 still needed)");

    // Once finished, the home houses more settlers and says so.
    siteBuilding(*sim, home).upgrade = siteProgress(0, 1, 43, {{Good::plank, 1}});
    const std::int64_t cap = sim->state.populationCap;
    for (int k = 0; k < 3; ++k)
        tick(*sim);
    const Building& done = siteBuilding(*sim, home);
    EXPECT_EQ(done.level, 1);
    EXPECT_EQ(sim->state.populationCap, cap + 13 - 8);
    EXPECT_EQ(done.status, BuildingStatus::idle(next + " — room for 13 settlers"));
}

TEST(ConstructionSystem, AnInterruptedEnlargementStepIsCarriedOn) {
    // The builder took the last good and left before finishing the step: the next builder carries
    // the step on instead of waiting for a good that will never come.
    auto sim = meadowRealm(32, 32, {8, 8});
    const std::int64_t tower =
        sim->placeBuildingUnchecked(BuildingType::watchtower, {20, 20}, true, Facing::south);
    TerritorySystem::recompute(*sim);
    EXPECT_FALSE(sim->isOwned({20, 30}));
    siteBuilding(*sim, tower).upgrade = siteProgress(10, 11, 20, {{Good::stone, 8}, {Good::plank, 3}});
    const std::int64_t builder = builderAt(*sim, tower);
    tick(*sim);
    EXPECT_EQ(siteWorker(*sim, builder).phase, WorkerPhase::constructing);
    EXPECT_EQ(siteWorker(*sim, builder).intent, "Carrying on with the building");
    EXPECT_EQ(siteBuilding(*sim, tower).status, BuildingStatus::working());
    for (int k = 0; k < 24; ++k)
        tick(*sim);
    const Building& done = siteBuilding(*sim, tower);
    EXPECT_FALSE(done.upgrade);
    EXPECT_EQ(done.level, 1);
    // The enlarged tower claims its wider land at once.
    EXPECT_TRUE(sim->isOwned({20, 30}));
    EXPECT_EQ(siteWorker(*sim, builder).intent,
              "The " + std::string(done.displayName()) + " is finished — walking home");
}

TEST(ConstructionSystem, TheHallIsEnlargedWithTheGoodsItStores) {
    auto sim = meadowRealm(32, 32, {8, 8});
    const auto cost = *sim->hall()->upgradeCost();
    siteBuilding(*sim, sim->state.hall).upgrade = siteProgress(0, 40);
    const std::int64_t builder = builderAt(*sim, sim->state.hall);
    const std::size_t stored = sim->hall()->storage.size();
    tick(*sim);
    const Building hall = *sim->hall();
    EXPECT_EQ(hall.storage.size(), stored - 1);
    EXPECT_TRUE(hall.inputs.empty());
    EXPECT_EQ(siteWorker(*sim, builder).phase, WorkerPhase::constructing);
    ASSERT_EQ(hall.upgrade->used.size(), 1u);
    EXPECT_EQ(hall.upgrade->used[0].count, 1);
    EXPECT_NE(std::find_if(cost.begin(), cost.end(),
                           [&](const GoodAmount& a) { return a.good == hall.upgrade->used[0].good; }),
              cost.end());
}

TEST(ConstructionSystem, TheKeepRisesStageByStage) {
    const StagedConstruction::Stages& stages =
        *BuildingCatalog::constructionStages(BuildingType::ostrelwardKeep);
    EXPECT_EQ(StagedConstruction::steps(stages, 0), 20);
    EXPECT_EQ(StagedConstruction::steps(stages, 1), 46);
    EXPECT_EQ(StagedConstruction::steps(stages, -1), 0);
    EXPECT_EQ(StagedConstruction::budget(stages, 1),
              (std::vector<GoodAmount>{{Good::stone, 28}, {Good::plank, 10}, {Good::bricks, 8}}));
    EXPECT_EQ(StagedConstruction::stage(stages, siteProgress(19, 56)), 0);
    EXPECT_EQ(StagedConstruction::stage(stages, siteProgress(20, 56)), 1);
    EXPECT_EQ(StagedConstruction::stage(stages, siteProgress(56, 56)), 2);
    EXPECT_EQ(StagedConstruction::stage(stages, siteProgress(0, 56, 0, {}, 7)), 2);

    auto sim = meadowRealm(32, 32, {8, 8});
    const std::int64_t keep =
        sim->placeBuildingUnchecked(BuildingType::ostrelwardKeep, {16, 16}, false, Facing::south);
    ConstructionState& site = *siteBuilding(*sim, keep).construction;
    site.stepsDone = 19;
    site.used = {{Good::stone, 16}, {Good::plank, 3}};
    const std::int64_t bricks = stockItem(*sim, keep, Good::bricks);
    const std::int64_t builder = builderAt(*sim, keep);

    // Stage 0 admits no bricks: the builder waits, and the status lists what the stage still lacks.
    tick(*sim);
    EXPECT_EQ(statusText(*sim, keep), "Foundations: 1 planks missing");
    const std::int64_t plank = stockItem(*sim, keep, Good::plank);
    tick(*sim);
    EXPECT_FALSE(sim->state.items.find(plank));
    EXPECT_TRUE(sim->state.items.find(bricks));
    EXPECT_EQ(siteWorker(*sim, builder).intent, "Building with planks");
    for (int k = 0; k < 44; ++k)
        tick(*sim);
    EXPECT_EQ(siteBuilding(*sim, keep).construction->stage, 1);
    EXPECT_EQ(siteBuilding(*sim, keep).construction->stepsDone, 20);
    // Stage 1 admits the bricks.
    for (int k = 0; k < 2; ++k)
        tick(*sim);
    EXPECT_FALSE(sim->state.items.find(bricks));
    EXPECT_EQ(siteWorker(*sim, builder).intent, "Building with bricks");
    for (int k = 0; k < 44; ++k)
        tick(*sim);
    EXPECT_EQ(statusText(*sim, keep), "Keep body: 12 stone, 6 planks, 7 bricks missing");
    EXPECT_EQ(ConstructionSystem::stageName(siteBuilding(*sim, keep), *siteBuilding(*sim, keep).construction),
              "Keep body");
}

TEST(ConstructionSystem, TheWorkSpotLiesBetweenTheBuildingAndItsFlag) {
    auto sim = meadowRealm(32, 32, {8, 8});
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::woodcutter, {13, 8}, false, Facing::south);
    const Building& b = siteBuilding(*sim, site);
    const Vec2 a = b.tile.center(), f = b.flagTile().center();
    const Vec2 spot = ConstructionSystem::workSpot(b);
    EXPECT_DOUBLE_EQ(spot.x, (a.x + f.x) / 2 + 0.25);
    EXPECT_DOUBLE_EQ(spot.y, (a.y + f.y) / 2 - 0.25);
    EXPECT_FALSE(ConstructionSystem::stageName(b, *b.construction));
}

} // namespace
} // namespace om
