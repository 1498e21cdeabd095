// The bench kinds of the staff cycle: every workshop, mine, apiary, orchard, pasture, the tavern,
// the village green and the stables make what they should from what they are given.
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Economy/Waterways/Waterways.hpp"
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"
#include "OstrelCore/Systems/GeologistSystem/GeologistSystem.hpp"
#include "OstrelCoreTests/Systems/StaffSystem/StaffFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace om {
namespace {

using test::StaffRealm;

// The goods the building holds in its outputs, by good.
std::map<Good, std::int64_t> outputGoods(StaffRealm& realm, std::int64_t b) {
    std::map<Good, std::int64_t> goods;
    for (const std::int64_t id : realm.building(b).outputs)
        goods[realm.item(id).good] += 1;
    return goods;
}

// Puts a deposit of the kind under the tile.
void depositAt(StaffRealm& realm, Tile t, DepositKind kind, std::uint8_t amount) {
    realm.s().state.deposits[static_cast<std::size_t>(realm.s().state.terrain.index(t))] = {kind, amount};
}

struct WorkshopCase {
    BuildingType type;
    std::vector<GoodAmount> inputs;
    Good made;
    std::int64_t count;
};

TEST(StaffBenchTest, EveryWorkshopMakesItsGoodFromItsRecipe) {
    const std::vector<WorkshopCase> cases = {
        {BuildingType::sawmill, {{Good::log, 1}}, Good::plank, 1},
        {BuildingType::windmill, {{Good::grain, 1}}, Good::flour, 1},
        {BuildingType::bakery, {{Good::flour, 1}, {Good::water, 1}}, Good::bread, 1},
        {BuildingType::pigFarm, {{Good::grain, 1}, {Good::water, 1}}, Good::pig, 2},
        {BuildingType::butcher, {{Good::pig, 1}}, Good::meat, 1},
        {BuildingType::dairy, {{Good::milk, 2}}, Good::cheese, 1},
        {BuildingType::smelter, {{Good::ironOre, 1}, {Good::coal, 1}}, Good::iron, 1},
        // No demand for either choice: the first is made.
        {BuildingType::goldsmith, {{Good::goldOre, 1}, {Good::coal, 1}}, Good::gold, 1},
        // The empty hall keeps 3 hand tools and fewer of every other tool.
        {BuildingType::toolmaker, {{Good::iron, 1}, {Good::plank, 1}}, Good::tools, 1},
        {BuildingType::weaponsmith, {{Good::iron, 1}, {Good::coal, 1}}, Good::weapons, 1},
        {BuildingType::brickKiln, {{Good::clay, 1}, {Good::log, 1}}, Good::bricks, 1},
        {BuildingType::potter, {{Good::clay, 2}}, Good::pottery, 1},
        {BuildingType::charcoalBurner, {{Good::log, 2}}, Good::coal, 1},
        {BuildingType::meadery, {{Good::honey, 1}, {Good::grain, 1}}, Good::mead, 1},
        {BuildingType::weaver, {{Good::wool, 2}}, Good::cloth, 1},
        {BuildingType::cidery, {{Good::fruit, 2}}, Good::cider, 1},
        {BuildingType::well, {}, Good::water, 1},
        {BuildingType::brewery, {{Good::grain, 2}}, Good::beer, 1},
        {BuildingType::bowyer, {{Good::plank, 1}, {Good::leather, 1}}, Good::bow, 1},
        {BuildingType::leatherworks, {{Good::leather, 1}}, Good::leatherArmor, 1},
    };
    for (const WorkshopCase& c : cases) {
        SCOPED_TRACE(std::string(caseName(c.type)));
        StaffRealm realm;
        const std::int64_t b = realm.place(c.type, test::benchSite);
        const std::int64_t w = realm.staff(b);
        for (const GoodAmount& in : c.inputs)
            realm.stock(b, in.good, in.count);

        realm.update(w, b);
        const BuildingSpec& spec = BuildingCatalog::spec(c.type);
        EXPECT_EQ(realm.worker(w).phase, WorkerPhase::crafting);
        EXPECT_EQ(realm.worker(w).timer, spec.workTicks);
        EXPECT_EQ(realm.worker(w).intent, spec.craftVerb);
        EXPECT_EQ(realm.worker(w).activity, spec.craftActivity);
        EXPECT_EQ(realm.worker(w).visible, spec.craftVisible);
        EXPECT_TRUE(realm.building(b).inputs.empty()) << "the recipe is used up at the start";

        ASSERT_TRUE(realm.runUntil(w, [&] { return realm.building(b).producedCount == 1; }));
        EXPECT_EQ(outputGoods(realm, b), (std::map<Good, std::int64_t>{{c.made, c.count}}));
        EXPECT_EQ(realm.s().state.counters.produced[std::string(caseName(c.made))], c.count);
        EXPECT_EQ(realm.worker(w).phase, WorkerPhase::inside);
        EXPECT_EQ(realm.worker(w).timer, spec.restTicks);
        EXPECT_EQ(realm.worker(w).intent, "Resting");
    }
}

TEST(StaffBenchTest, AWorkshopWaitsForTheLinesItLacks) {
    StaffRealm realm;
    const std::int64_t bakery = realm.place(BuildingType::bakery, test::benchSite);
    const std::int64_t w = realm.staff(bakery);
    realm.update(w, bakery);
    EXPECT_EQ(realm.building(bakery).status, BuildingStatus::waiting("Waiting for flour and water"));
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::inside);
    EXPECT_EQ(realm.worker(w).timer, 20);

    // Two baskets of fruit make one meal unit for the green; a single basket does not.
    const std::int64_t green = realm.place(BuildingType::villageGreen, {26, 12});
    const std::int64_t host = realm.staff(green);
    realm.stock(green, Good::cloth);
    realm.stock(green, Good::bread);
    realm.stock(green, Good::fruit);
    realm.update(host, green);
    EXPECT_EQ(realm.building(green).status, BuildingStatus::waiting("Waiting for mead and meals"));
    EXPECT_EQ(realm.building(green).inputs.size(), 3u) << "nothing is taken before the whole recipe is there";
}

TEST(StaffBenchTest, TheBakeryBakesOneThenTwoLoaves) {
    StaffRealm realm;
    const std::int64_t bakery = realm.place(BuildingType::bakery, test::benchSite);
    const std::int64_t w = realm.staff(bakery);
    std::vector<std::int64_t> batches;
    for (std::int64_t cycle = 1; cycle <= 4; ++cycle) {
        realm.stock(bakery, Good::flour);
        realm.stock(bakery, Good::water);
        ASSERT_TRUE(realm.runUntil(w, [&] { return realm.building(bakery).producedCount == cycle; }));
        batches.push_back(static_cast<std::int64_t>(realm.building(bakery).outputs.size()));
        for (const std::int64_t id : realm.building(bakery).outputs)
            realm.s().consumeItem(id, "Eaten by the test");
        realm.building(bakery).outputs.clear();
    }
    EXPECT_EQ(batches, (std::vector<std::int64_t>{1, 2, 1, 2}));
    EXPECT_EQ(realm.s().state.counters.produced["bread"], 6);
}

TEST(StaffBenchTest, ABatchThatWouldOverfillTheOutputsIsNotStarted) {
    StaffRealm realm;
    const std::int64_t pigs = realm.place(BuildingType::pigFarm, test::benchSite);
    const std::int64_t w = realm.staff(pigs);
    realm.stock(pigs, Good::pig, 3, ItemSlot::output);
    for (std::int64_t k = 0; k < 8; ++k)
        realm.atFlag(realm.building(pigs).flagNode);
    realm.stock(pigs, Good::grain);
    realm.stock(pigs, Good::water);

    realm.update(w, pigs);
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::inside);
    EXPECT_EQ(realm.building(pigs).status, BuildingStatus::waiting("Output full — waiting for carriers"));
    EXPECT_EQ(realm.building(pigs).inputs.size(), 2u);
}

TEST(StaffBenchTest, AMineDigsOneUnitOfItsDepositForAMeal) {
    StaffRealm realm;
    const std::int64_t mine = realm.place(BuildingType::coalMine, test::benchSite);
    const std::int64_t w = realm.staff(mine);
    const Tile seam{21, 21};
    depositAt(realm, seam, DepositKind::coal, 3);
    realm.stock(mine, Good::fruit, 2); // two baskets of fruit stand for one meal

    realm.update(w, mine);
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::crafting);
    EXPECT_FALSE(realm.worker(w).visible);
    EXPECT_EQ(realm.worker(w).intent, "Digging underground");
    EXPECT_EQ(GeologistSystem::deposit(realm.s(), seam), std::nullopt) << "the seam was never surveyed";
    EXPECT_EQ(realm.s().state.deposits[static_cast<std::size_t>(realm.s().state.terrain.index(seam))].amount,
              2);
    EXPECT_TRUE(realm.building(mine).inputs.empty());

    ASSERT_TRUE(realm.runUntil(w, [&] { return realm.building(mine).producedCount == 1; }));
    EXPECT_EQ(outputGoods(realm, mine), (std::map<Good, std::int64_t>{{Good::coal, 1}}));

    const std::int64_t quarry = realm.place(BuildingType::graniteMine, {12, 24});
    const std::int64_t miner = realm.staff(quarry);
    depositAt(realm, {13, 24}, DepositKind::granite, 1);
    realm.stock(quarry, Good::cheese);
    ASSERT_TRUE(realm.runUntil(miner, [&] { return realm.building(quarry).producedCount == 1; }));
    EXPECT_EQ(outputGoods(realm, quarry), (std::map<Good, std::int64_t>{{Good::stone, 1}}));
}

TEST(StaffBenchTest, AMineWithoutADepositSaysWhetherToSurveyOrThatItIsWorkedOut) {
    struct Case {
        const char* what;
        std::uint8_t amount;
        bool surveyed;
        bool foreign;
        bool meal;
        BuildingStatus status;
    };
    const std::vector<Case> cases = {
        {"nothing known", 0, false, false, true,
         BuildingStatus::waiting("Survey the ground — no known iron here")},
        {"surveyed and empty", 0, true, false, true, BuildingStatus::blocked("The iron is worked out")},
        {"ore on another realm's land", 4, true, true, true,
         BuildingStatus::blocked("The iron is worked out")},
        {"ore but no meal", 4, false, false, false, BuildingStatus::waiting("Waiting for meals")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaffRealm realm;
        const std::int64_t mine = realm.place(BuildingType::ironMine, test::benchSite);
        const std::int64_t w = realm.staff(mine);
        const Tile ore{22, 20};
        const auto index = static_cast<std::size_t>(realm.s().state.terrain.index(ore));
        depositAt(realm, ore, DepositKind::iron, c.amount);
        if (c.surveyed) realm.s().state.surveyed[index] = true;
        if (c.foreign) {
            realm.s().state.foreign.emplace(realm.s().state.tileCount(), std::uint8_t{0});
            (*realm.s().state.foreign)[index] = 1;
        }
        if (c.meal) realm.stock(mine, Good::bread);

        realm.update(w, mine);
        EXPECT_EQ(realm.worker(w).phase, WorkerPhase::inside);
        EXPECT_EQ(realm.building(mine).status, c.status);
        EXPECT_EQ(realm.s().state.deposits[index].amount, c.amount);
    }
}

// Leaves exactly `open` tiles of the building's work disc (its own tiles and flag aside) as meadow;
// the rest of the map turns to water.
void openLand(StaffRealm& realm, std::int64_t b, std::int64_t open) {
    WorldState& s = realm.s().state;
    std::fill(s.terrain.biome.begin(), s.terrain.biome.end(), Biome::water);
    const Building& building = realm.building(b);
    const std::vector<Tile> own = building.footprint();
    for (const DiscEntry& e : HexGrid::disc(building.spec().workRadius)) {
        const Tile t = building.tile + e.off;
        if (open == 0) break;
        if (std::find(own.begin(), own.end(), t) != own.end() || t == building.flagTile()) continue;
        s.terrain.biome[static_cast<std::size_t>(s.terrain.index(t))] = Biome::meadow;
        open -= 1;
    }
}

TEST(StaffBenchTest, LandAroundSetsTheCycleOfApiariesOrchardsAndPastures) {
    struct Case {
        BuildingType type;
        std::int64_t open;
        std::int64_t ticks; // 0: no cycle starts
        Good made;
        Activity activity;
        BuildingStatus refused;
    };
    const std::vector<Case> cases = {
        {BuildingType::apiary, 3, 533, Good::honey, Activity::plant, {}}, // 200 × 8 ÷ 3
        {BuildingType::apiary, 20, 200, Good::honey, Activity::plant, {}},
        {BuildingType::apiary, 0, 0, Good::honey, Activity::plant,
         BuildingStatus::blocked("No open meadow for the bees within 4 tiles")},
        {BuildingType::orchard, 5, 432, Good::fruit, Activity::reap, {}}, // 180 × 12 ÷ 5
        {BuildingType::orchard, 0, 0, Good::fruit, Activity::reap,
         BuildingStatus::blocked("No open meadow for fruit trees within 4 tiles")},
        {BuildingType::sheepfold, 7, 411, Good::wool, Activity::knead, {}}, // 240 × 12 ÷ 7
        {BuildingType::sheepfold, 5, 0, Good::wool, Activity::knead,
         BuildingStatus::blocked("Needs 6 open grass tiles within 4 — has 5")},
        {BuildingType::cattlePasture, 16, 200, Good::milk, Activity::knead, {}},
        {BuildingType::cattlePasture, 7, 0, Good::milk, Activity::knead,
         BuildingStatus::blocked("Needs 8 open grass tiles within 4 — has 7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(caseName(c.type)) + " with " + std::to_string(c.open) + " open tiles");
        StaffRealm realm;
        const std::int64_t b = realm.place(c.type, test::benchSite);
        const std::int64_t w = realm.staff(b);
        openLand(realm, b, c.open);

        realm.update(w, b);
        if (c.ticks == 0) {
            EXPECT_EQ(realm.worker(w).phase, WorkerPhase::inside);
            EXPECT_EQ(realm.building(b).status, c.refused);
            continue;
        }
        EXPECT_EQ(realm.worker(w).phase, WorkerPhase::crafting);
        EXPECT_EQ(realm.worker(w).timer, c.ticks);
        EXPECT_EQ(realm.worker(w).activity, c.activity);
        EXPECT_TRUE(realm.worker(w).visible);
        EXPECT_EQ(realm.worker(w).pos, StaffSystem::workSpot(realm.building(b)));
        ASSERT_TRUE(realm.runUntil(w, [&] { return realm.building(b).producedCount == 1; }));
        EXPECT_EQ(outputGoods(realm, b), (std::map<Good, std::int64_t>{{c.made, 1}}));
    }
}

TEST(StaffBenchTest, GrazingCountsMeadowAndForestFloorButNotFlagsRoadsOrTrees) {
    StaffRealm realm;
    const std::int64_t fold = realm.place(BuildingType::sheepfold, test::benchSite);
    const Building& b = realm.building(fold);
    openLand(realm, fold, 10);
    EXPECT_EQ(StaffSystem::grazingAround(realm.s(), b), 10);
    EXPECT_EQ(StaffSystem::meadowAround(realm.s(), b), 10);

    WorldState& s = realm.s().state;
    const std::vector<Tile> own = b.footprint();
    std::vector<Tile> open;
    for (const DiscEntry& e : HexGrid::disc(4))
        if (const Tile t = b.tile + e.off;
            s.terrain.biomeAt(t) == Biome::meadow && std::find(own.begin(), own.end(), t) == own.end())
            open.push_back(t);
    ASSERT_GE(open.size(), 3u);
    s.terrain.biome[static_cast<std::size_t>(s.terrain.index(open[0]))] = Biome::forest;
    s.flora[static_cast<std::size_t>(s.terrain.index(open[1]))] = Flora{FloraKind::tree, 0, 1000, 0, 0, 0};
    s.flora[static_cast<std::size_t>(s.terrain.index(open[2]))] = Flora{FloraKind::field, 0, 10, 0, 0, 0};
    EXPECT_EQ(StaffSystem::grazingAround(realm.s(), b), 9)
        << "forest floor grazes, a tree does not, a field does";
    EXPECT_EQ(StaffSystem::meadowAround(realm.s(), b), 8) << "only meadow counts for flowers and fruit";

    // A flag on open grass is no pasture, though the bees still fly over it.
    s.nodeAt[static_cast<std::size_t>(s.terrain.index(open[2]))] = 99;
    EXPECT_EQ(StaffSystem::grazingAround(realm.s(), b), 8);
    EXPECT_EQ(StaffSystem::meadowAround(realm.s(), b), 8);
    EXPECT_EQ(StaffSystem::pastureMinGrazing(BuildingType::cattlePasture), 8);
    EXPECT_EQ(StaffSystem::pastureMinGrazing(BuildingType::sheepfold), 6);
}

TEST(StaffBenchTest, TheTavernPoursADrinkAndMakesNoGoods) {
    StaffRealm realm;
    const std::int64_t tavern = realm.place(BuildingType::tavern, test::benchSite);
    const std::int64_t w = realm.staff(tavern);
    realm.update(w, tavern);
    EXPECT_EQ(realm.building(tavern).status, BuildingStatus::waiting("Waiting for drinks"));

    realm.stock(tavern, Good::cider);
    realm.update(w, tavern);
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::crafting);
    EXPECT_EQ(realm.worker(w).timer, 900);
    EXPECT_FALSE(realm.worker(w).visible);
    ASSERT_TRUE(realm.runUntil(w, [&] { return realm.building(tavern).producedCount == 1; }));
    EXPECT_TRUE(realm.building(tavern).outputs.empty());
    EXPECT_TRUE(realm.s().state.counters.produced.empty());
}

TEST(StaffBenchTest, AVillageGreenHoldsAFestivalAndWaitsWhileOneIsUnderWay) {
    StaffRealm realm;
    realm.s().state.tick = 500;
    StaffSystem::startFestival(realm.s(), 77);
    ASSERT_TRUE(realm.s().state.festival);
    EXPECT_EQ(*realm.s().state.festival, (WorldState::Festival{77, 500, 4100}));
    EXPECT_EQ(realm.s().state.counters.festivals, 1);
    realm.s().state.festival.reset();

    const std::int64_t green = realm.place(BuildingType::villageGreen, test::benchSite);
    const std::int64_t other = realm.place(BuildingType::villageGreen, {26, 12});
    const std::int64_t host = realm.staff(green);
    const std::int64_t idleHost = realm.staff(other);
    realm.stock(green, Good::cloth);
    realm.stock(green, Good::mead);
    realm.stock(green, Good::fruit, 2);
    realm.stock(green, Good::fish);

    realm.update(host, green);
    EXPECT_EQ(realm.worker(host).phase, WorkerPhase::crafting);
    EXPECT_EQ(realm.worker(host).timer, 400);
    EXPECT_EQ(realm.worker(host).activity, Activity::stretch);
    EXPECT_TRUE(realm.building(green).inputs.empty());
    ASSERT_TRUE(realm.runUntil(host, [&] { return realm.s().festivalActive(); }));
    EXPECT_EQ(realm.s().state.festival->green, green);
    EXPECT_EQ(realm.s().state.festival->endTick,
              realm.s().state.festival->startTick + Simulation::festivalTicks);
    EXPECT_EQ(realm.s().state.counters.festivals, 2);
    EXPECT_EQ(realm.building(green).producedCount, 1);

    realm.stock(other, Good::cloth);
    realm.stock(other, Good::mead);
    realm.stock(other, Good::bread, 2);
    realm.update(idleHost, other);
    EXPECT_EQ(realm.worker(idleHost).phase, WorkerPhase::inside);
    EXPECT_EQ(realm.building(other).status, BuildingStatus::idle("Festival under way"));
    realm.worker(host).timer = 0;
    realm.update(host, green);
    EXPECT_EQ(realm.building(green).status, BuildingStatus::working()) << "the green that holds it is busy";
}

TEST(StaffBenchTest, TheDonkeyFarmFeedsOnlyWhileTheHerdOrTroughIsShort) {
    StaffRealm realm;
    const std::int64_t farm = realm.place(BuildingType::donkeyFarm, test::benchSite);
    const std::int64_t w = realm.staff(farm);
    realm.stock(farm, Good::grain);
    realm.stock(farm, Good::water);
    realm.update(w, farm);
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::crafting);
    EXPECT_EQ(realm.worker(w).timer, 480);
    ASSERT_TRUE(realm.runUntil(w, [&] { return realm.building(farm).producedCount == 1; }));
    EXPECT_EQ(realm.building(farm).herdStalls, 5);
    EXPECT_EQ(realm.building(farm).trough, 5);
    EXPECT_EQ(realm.building(farm).status, BuildingStatus::working());

    realm.building(farm).herdStalls = 25;
    realm.building(farm).trough = 25;
    realm.stock(farm, Good::grain);
    realm.stock(farm, Good::water);
    realm.worker(w).timer = 0;
    realm.update(w, farm);
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::inside);
    EXPECT_EQ(realm.building(farm).status, BuildingStatus::idle("Herd and trough are full"));
    EXPECT_EQ(realm.building(farm).inputs.size(), 2u);
}

TEST(StaffBenchTest, TheShipwrightBuildsSkiffsUpToSixAYard) {
    StaffRealm realm;
    const std::int64_t yard = realm.place(BuildingType::shipwright, test::benchSite);
    const std::int64_t w = realm.staff(yard);
    realm.stock(yard, Good::plank, 2);
    realm.s().state.skiffs = 5;
    realm.update(w, yard);
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::crafting);
    EXPECT_EQ(realm.worker(w).timer, 400);
    EXPECT_TRUE(realm.building(yard).inputs.empty());
    ASSERT_TRUE(realm.runUntil(w, [&] { return realm.building(yard).producedCount == 1; }));
    EXPECT_EQ(realm.s().state.skiffs, 6);

    realm.stock(yard, Good::plank, 2);
    realm.worker(w).timer = 0;
    realm.update(w, yard);
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::inside);
    EXPECT_EQ(realm.building(yard).status,
              BuildingStatus::idle("All 6 skiffs built — draw a waterway to use them"));

    // A second finished yard raises the limit; a yard still being built does not.
    test::place(realm.s(), BuildingType::shipwright, {26, 12}, false);
    realm.update(w, yard);
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::inside);
    realm.place(BuildingType::shipwright, {12, 26});
    realm.worker(w).timer = 0;
    realm.update(w, yard);
    EXPECT_EQ(realm.worker(w).phase, WorkerPhase::crafting);
}

} // namespace
} // namespace om
