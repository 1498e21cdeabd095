// The AI's growth: when a settled realm expands, its survey and mines, the chain buildings it adds
// once each; and what a homestead realm adds while it saves for the crafts chapter.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "OstrelCoreTests/Rival/RivalBrain/BrainGroundFixture.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace om {
namespace {

using T = BuildingType;
constexpr Tile growthHall{16, 20};

void staff(Simulation& sim, std::int64_t id) { sim.state.buildings.find(id)->workers.push_back(1); }

// A fed realm of the chapter with settlers idle in the hall and goods to build with.
std::unique_ptr<Simulation> realm(std::int64_t chapter, std::int64_t idle = 5) {
    auto sim = test::handRealm();
    sim->state.chapter = chapter;
    sim->state.buildings.find(sim->state.hall)->population = idle;
    test::clearHallStore(*sim);
    test::toolsInHall(*sim);
    test::stock(*sim, Good::fish, 120);
    test::stock(*sim, Good::plank, 60);
    test::stock(*sim, Good::stone, 60);
    return sim;
}

// A surveyed coal seam at the tile on a rocky patch, the only surveyed tile of the map.
void coalSeam(Simulation& sim, Tile seam) {
    for (const Tile t : seam.within(3))
        test::setBiome(sim, t, Biome::rocky);
    const auto index = static_cast<std::size_t>(sim.state.terrain.index(seam));
    sim.state.deposits[index] = Deposit{DepositKind::coal, 50};
    sim.state.surveyed.assign(sim.state.tileCount(), false);
    sim.state.surveyed[index] = true;
}

bool expandOnce(Simulation& sim, RivalBrainState& m) {
    RivalHand hand(sim, sim);
    return RivalBrain::expand(hand, m, growthHall);
}

TEST(BrainExpand, TheCommunityChapterOpensEvenWhenNothingIsBuilt) {
    const auto sim = realm(1, 0);
    for (const GoodAmount& line : CivicChapters::cost(CivicChapter::community))
        test::stock(*sim, line.good, line.count);
    RivalBrainState m;
    EXPECT_FALSE(expandOnce(*sim, m));
    EXPECT_EQ(RivalHand(*sim, *sim).chapter(), CivicChapter::community);
}

TEST(BrainExpand, OnlyASettledRealmExpands) {
    const struct {
        const char* name;
        std::function<void(Simulation&)> set;
        bool grows;
    } cases[] = {
        {"settled", [](Simulation&) {}, true},
        {"homestead", [](Simulation& s) { s.state.chapter = 0; }, false},
        {"two idle", [](Simulation& s) { s.state.buildings.find(s.state.hall)->population = 2; }, false},
        {"a site open",
         [](Simulation& s) {
             test::drop(s, T::well, {28, 36}, false);
         },
         false},
        {"an unstaffed workplace",
         [](Simulation& s) {
             test::drop(s, T::well, {28, 36});
         },
         false},
    };
    for (const auto& c : cases) {
        const auto sim = realm(2);
        c.set(*sim);
        RivalBrainState m;
        EXPECT_EQ(expandOnce(*sim, m), c.grows) << c.name;
    }
}

TEST(BrainExpand, TheFirstChainBuildingIsThePaverAndEachChainTypeIsBuiltOnce) {
    const auto sim = realm(2);
    RivalBrainState m;
    ASSERT_TRUE(expandOnce(*sim, m));
    RivalHand hand(*sim, *sim);
    EXPECT_EQ(hand.count(T::paver), 1);
    const std::int64_t placed = hand.sites().back().id;
    sim->state.buildings.find(placed)->construction.reset();
    staff(*sim, placed);
    // The next entries need a well and a farm, or forage, or have none: never a second paver.
    expandOnce(*sim, m);
    EXPECT_EQ(RivalHand(*sim, *sim).count(T::paver), 1);
}

TEST(BrainExpand, AMineNeedsAKnownSeamOnOwnLandAndForeignSeamsSetNoPause) {
    const auto sim = realm(2);
    const Tile seam{4, 4};
    coalSeam(*sim, seam);
    sim->state.owned[static_cast<std::size_t>(sim->state.terrain.index(seam))] = false;
    RivalBrainState m;
    ASSERT_TRUE(expandOnce(*sim, m));
    RivalHand hand(*sim, *sim);
    EXPECT_EQ(hand.count(T::coalMine), 0);
    EXPECT_FALSE(RivalBrain::retrying(T::coalMine, hand, m));
    EXPECT_EQ(hand.count(T::paver), 1) << "the chains went on";
}

TEST(BrainExpand, ARealmWithCoalAndGoldMinesSendsNoGeologist) {
    const auto sim = realm(2);
    test::setBiome(*sim, growthHall + Tile{0, 4}, Biome::rocky);
    for (const T mine : {T::coalMine, T::goldMine})
        staff(*sim, test::drop(*sim, mine, {4, 4 + 6 * static_cast<std::int64_t>(mine == T::goldMine)}));
    RivalBrainState m;
    expandOnce(*sim, m);
    EXPECT_EQ(RivalHand(*sim, *sim).geologistsOut(), 0);

    const auto without = realm(2);
    test::setBiome(*without, growthHall + Tile{0, 4}, Biome::rocky);
    expandOnce(*without, m);
    EXPECT_EQ(RivalHand(*without, *without).geologistsOut(), 1);
}

TEST(BrainExpand, TheWeaponsmithWaitsForAWorkedIronChain) {
    const auto sim = realm(2);
    RivalBrainState m;
    {
        const RivalHand hand(*sim, *sim);
        for (const T type :
             {T::paver, T::donkeyFarm, T::roadwatchLodge, T::goldsmith, T::pigFarm, T::butcher,
              T::cattlePasture, T::dairy, T::clayPit, T::brickKiln, T::sheepfold, T::weaver, T::apiary,
              T::meadery, T::tavern, T::shrine, T::ostrelwardKeep, T::coalMine, T::goldMine})
            RivalBrain::retryLater(type, hand, m);
    }
    staff(*sim, test::drop(*sim, T::charcoalBurner, {4, 4}));
    staff(*sim, test::drop(*sim, T::smelter, {10, 4}));
    const std::int64_t iron = test::drop(*sim, T::ironMine, {4, 34});
    EXPECT_FALSE(expandOnce(*sim, m)) << "the iron mine has no worker";
    staff(*sim, iron);
    EXPECT_TRUE(expandOnce(*sim, m));
    EXPECT_EQ(RivalHand(*sim, *sim).count(T::weaponsmith), 1);
}

TEST(BrainSaving, OnlyAHomesteadSaves) {
    for (const std::int64_t chapter : {1, 2}) {
        const auto sim = realm(chapter);
        RivalHand hand(*sim, *sim);
        RivalBrainState m;
        EXPECT_FALSE(RivalBrain::growWhileSaving(hand, m, growthHall)) << chapter;
        EXPECT_EQ(hand.openSites(), 0);
    }
}

// The hall's store while the realm saves for the crafts chapter: tools and fish to spare, planks short
// of the chapter's 20, and a mature tree for a woodcutter to fell.
void stockWhileSaving(Simulation& sim) {
    test::clearHallStore(sim);
    test::toolsInHall(sim, 4);
    test::stock(sim, Good::fish, 120);
    test::stock(sim, Good::plank, 10);
    test::stock(sim, Good::stone, 30);
    test::matureTree(sim, {16, 30});
}

TEST(BrainSaving, WoodcuttersForAPlankShortageUpToTheLevelsCount) {
    for (const RivalDifficulty level : {RivalDifficulty::steady, RivalDifficulty::bold}) {
        const auto sim = realm(0);
        for (int i = 0; i < 3; ++i)
            staff(*sim, test::drop(*sim, T::woodcutter, {4 + 4 * i, 4}));
        // Two foresters stand too: only woodcutters could be added.
        staff(*sim, test::drop(*sim, T::forester, {4, 34}));
        staff(*sim, test::drop(*sim, T::forester, {10, 34}));
        stockWhileSaving(*sim);
        RivalHand hand(*sim, *sim);
        RivalBrainState m(level);
        for (const T type : {T::quarry, T::farm, T::watchtower})
            RivalBrain::retryLater(type, hand, m);
        RivalBrain::growWhileSaving(hand, m, growthHall);
        EXPECT_EQ(hand.count(T::woodcutter), level == RivalDifficulty::bold ? 4 : 3) << caseName(level);
    }
}

TEST(BrainSaving, NoWoodcutterBeyondThePlansBeforeAForesterStands) {
    // Two woodcutters with axes to spare and planks short of the chapter's: a third only with a forester
    // planting, else it takes the axe the forester waits for.
    const struct {
        const char* name;
        bool forester;
        std::int64_t woodcutters;
    } cases[] = {{"a forester stands", true, 3}, {"no forester", false, 2}};
    for (const auto& c : cases) {
        const auto sim = realm(0);
        for (int i = 0; i < 2; ++i)
            staff(*sim, test::drop(*sim, T::woodcutter, {4 + 4 * i, 4}));
        if (c.forester) staff(*sim, test::drop(*sim, T::forester, {4, 34}));
        stockWhileSaving(*sim);
        RivalHand hand(*sim, *sim);
        RivalBrainState m(RivalDifficulty::steady);
        for (const T type : {T::quarry, T::farm, T::watchtower, T::forester})
            RivalBrain::retryLater(type, hand, m);
        RivalBrain::growWhileSaving(hand, m, growthHall);
        EXPECT_EQ(hand.count(T::woodcutter), c.woodcutters) << c.name;
    }
}

// A homestead realm whose hall holds the stone given, short of the chapter's 15, with planks, tools and
// fish to spare and rock to quarry by the hall.
std::unique_ptr<Simulation> shortOfStone(std::int64_t stone) {
    auto sim = realm(0);
    test::clearHallStore(*sim);
    test::toolsInHall(*sim);
    test::stock(*sim, Good::fish, 120);
    test::stock(*sim, Good::plank, 30);
    test::stock(*sim, Good::stone, stone);
    test::rockAt(*sim, {16, 28}, 40);
    return sim;
}

TEST(BrainSaving, AQuarryForAStoneShortageUnlessStoneIsPlentyInTheStores) {
    for (const std::int64_t stored : {59, 60}) {
        // Little free stone in the hall, the rest in a storehouse.
        const auto sim = shortOfStone(5);
        const std::int64_t store = test::drop(*sim, T::storehouse, {4, 36});
        for (std::int64_t i = 5; i < stored; ++i)
            test::itemIn(*sim, store, Good::stone);
        RivalHand hand(*sim, *sim);
        ASSERT_EQ(hand.stored(Good::stone), stored);
        RivalBrainState m;
        for (const T type : {T::farm, T::watchtower})
            RivalBrain::retryLater(type, hand, m);
        RivalBrain::growWhileSaving(hand, m, growthHall);
        EXPECT_EQ(hand.count(T::quarry), stored < 60 ? 1 : 0) << stored;
    }
}

// Stone that lies at a full flag on its way to a store is short for want of roads: while it and the
// hall's stone cover the chapter's, no further quarry piles more onto them; one comes while the flag has
// room or the stone there is bound for a site.
TEST(BrainSaving, NoQuarryWhileTheStoneTheHallLacksWaitsAtAFullFlagOnItsWay) {
    const struct {
        const char* name;
        std::int64_t lying;
        bool forSite;
        std::int64_t quarries;
    } cases[] = {{"eight at a full flag, bound for the hall", 8, false, 0},
                 {"seven, the flag has room", 7, false, 1},
                 {"eight at a full flag, bound for a site", 8, true, 1}};
    for (const auto& c : cases) {
        const auto sim = shortOfStone(8);
        const std::int64_t flag =
            sim->state.buildings.find(test::drop(*sim, T::woodcutter, {6, 30}))->flagNode;
        const std::int64_t site = test::drop(*sim, T::cottage, {26, 30}, false);
        for (std::int64_t i = 0; i < c.lying; ++i) {
            const std::int64_t id = sim->createItem(Good::stone, std::nullopt, ItemLocation::node(flag));
            sim->putAtNode(id, flag);
            sim->state.items.find(id)->destination = c.forSite ? site : sim->state.hall;
        }
        RivalHand hand(*sim, *sim);
        RivalBrainState m;
        for (const T type : {T::farm, T::watchtower})
            RivalBrain::retryLater(type, hand, m);
        RivalBrain::growWhileSaving(hand, m, growthHall);
        EXPECT_EQ(hand.count(T::quarry), c.quarries) << c.name;
    }
}

TEST(BrainSaving, ATowerLeavesTheChaptersGoodsUnlessPaidFromSavings) {
    RivalBrainState m;
    const std::vector<GoodAmount>& crafts = CivicChapters::cost(CivicChapter::crafts);
    // Stores hold the tower's cost but not that and the chapter's goods as well.
    auto bare = test::handRealm();
    test::clearHallStore(*bare);
    test::toolsInHall(*bare);
    RivalHand bareHand(*bare, *bare);
    for (const GoodAmount& line : BuildingCatalog::spec(T::watchtower).cost)
        test::stock(*bare, line.good, line.count);
    const bool chapterNeedsTowerGoods = std::any_of(crafts.begin(), crafts.end(), [](const GoodAmount& c) {
        const auto& cost = BuildingCatalog::spec(T::watchtower).cost;
        return std::any_of(cost.begin(), cost.end(), [&](const GoodAmount& l) { return l.good == c.good; });
    });
    EXPECT_TRUE(RivalBrain::payable(T::watchtower, true, bareHand, m));
    EXPECT_EQ(RivalBrain::payable(T::watchtower, false, bareHand, m), !chapterNeedsTowerGoods);
    RivalBrain::retryLater(T::watchtower, bareHand, m);
    EXPECT_FALSE(RivalBrain::payable(T::watchtower, true, bareHand, m)) << "paused";
}

TEST(BrainTimber, WoodcuttersComeBeforeASawmillForTheRealmsSizeAndForestersFollowTheWoodcutters) {
    using RivalBrain::TimberMakers;
    const struct {
        std::int64_t population;
        TimberMakers have;
        std::vector<BuildingType> due;
    } cases[] = {
        {59, {1, 2, 1, 0}, {}},                          // the plan's first timber serves a small realm
        {60, {1, 2, 1, 0}, {T::woodcutter, T::sawmill}}, // a second sawmill from sixty settlers
        {60, {1, 2, 1, 1}, {T::woodcutter, T::sawmill}}, // a burner wants its own woodcutter too
        {130, {2, 3, 2, 0}, {T::woodcutter}},            // no third sawmill while two lack woodcutters
        {130, {2, 4, 1, 0}, {T::woodcutter, T::sawmill, T::forester}}, // four woodcutters want two foresters
        {130, {3, 5, 3, 1}, {T::woodcutter}}, // enough sawmills for 130; woodcutters lag
        {180, {3, 7, 4, 1}, {T::woodcutter, T::sawmill}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RivalBrain::timberDue(c.population, c.have), c.due)
            << c.population << " settlers, " << c.have.sawmills << " sawmills, " << c.have.woodcutters
            << " woodcutters, " << c.have.foresters << " foresters, " << c.have.burners << " burners";
}

TEST(BrainTimber, WoodcuttersFollowTheSawmillsTheRealmsSizeCallsForBeforeTheyStand) {
    using RivalBrain::TimberMakers;
    // Two sawmills standing, foresters enough and no burner: whether a realm of the size wants one more
    // woodcutter than it has.
    const struct {
        std::int64_t population;
        std::int64_t woodcutters;
        bool woodcutterDue;
    } cases[] = {
        {119, 3, true},   // two sawmills' woodcutters for a realm of two sawmills
        {119, 4, false},  // and no more
        {120, 4, true},   // a third sawmill is due: its woodcutters come before it stands
        {168, 5, true},   // the bold rival's 168 settlers want six woodcutters, not four
        {168, 6, false},  // six serve three sawmills
        {240, 9, true},   // five sawmills due: ten woodcutters
        {240, 10, false}, // and no more
    };
    for (const auto& c : cases) {
        const std::vector<BuildingType> due =
            RivalBrain::timberDue(c.population, TimberMakers{2, c.woodcutters, 5, 0});
        EXPECT_EQ(std::find(due.begin(), due.end(), T::woodcutter) != due.end(), c.woodcutterDue)
            << c.population << " settlers, " << c.woodcutters << " woodcutters";
    }
}

TEST(BrainTimber, AnArmedRealmPlacesItsDueWoodcutterBeforeThePlanksAreInStoreAndHurriesIt) {
    const struct {
        const char* name;
        bool armed;
        std::int64_t open;
        bool placed;
        bool fallen = false;
    } cases[] = {{"armed", true, 0, true},
                 {"unarmed", false, 0, false},
                 {"sites at the limit", true, 3, false},
                 {"every soldier fallen: the timber grows on", false, 0, true, true}};
    for (const auto& c : cases) {
        const auto sim = realm(1);
        test::clearHallStore(*sim);
        test::toolsInHall(*sim);
        test::stock(*sim, Good::fish, 120);
        test::stock(*sim, Good::stone, 60);
        test::drop(*sim, T::sawmill, growthHall + Tile{4, -1});
        test::drop(*sim, T::forester, growthHall + Tile{-6, 6});
        for (std::int64_t i = 0; i < 6; ++i)
            test::matureTree(*sim, growthHall + Tile{-8 + i, 8});
        if (c.armed) sim->debugSpawnSoldier(Profession::archer, growthHall + Tile{2, 4}, 0);
        if (c.fallen) sim->state.counters.soldiersFallen = 3;
        RivalBrainState m;
        RivalHand hand(*sim, *sim);
        std::int64_t open = c.open;
        EXPECT_EQ(RivalBrain::growTimber(hand, m, growthHall, open, 3), c.placed) << c.name;
        const auto sites = hand.sites();
        const auto site = std::find_if(sites.begin(), sites.end(), [](const RivalHand::Site& s) {
            return s.type == T::woodcutter && !s.constructed;
        });
        ASSERT_EQ(site != sites.end(), c.placed) << c.name;
        EXPECT_EQ(RivalBrain::timberBuilding(hand), c.placed)
            << c.name << ": homes wait while it stands unbuilt";
        if (!c.placed) continue;
        EXPECT_EQ(open, c.open + 1);
        RivalBrain::growTimber(hand, m, growthHall, open, 3);
        EXPECT_EQ(sim->state.buildings.find(site->id)->priority, BuildingPriority::high)
            << "a timber site gets its materials first";
    }
}

TEST(BrainTimber, LogsPilingInStorePlaceTheDueSawmillOnePastTheSiteLimit) {
    // Sixty settlers want a second sawmill; one stands with its two woodcutters and no axe is spare for a
    // third. Whether the sawmill is placed with `open` sites already open and a limit of three.
    const struct {
        const char* name;
        std::int64_t logs;
        std::int64_t planks;
        std::int64_t open;
        bool placed;
    } cases[] = {
        {"below the limit", 0, 60, 2, true},
        {"at the limit, logs piling and planks short", 12, 9, 3, true},
        {"at the limit, a few logs", 11, 0, 3, false},
        {"at the limit, logs piling and planks in store", 12, 10, 3, false},
        {"one past the limit already", 12, 0, 4, false},
    };
    for (const auto& c : cases) {
        const auto sim = realm(1, 60);
        test::clearHallStore(*sim);
        for (const Good tool : Goods::toolKinds)
            test::stock(*sim, tool, tool == Good::axe ? 0 : 2);
        test::stock(*sim, Good::fish, 120);
        if (c.planks > 0) test::stock(*sim, Good::plank, c.planks);
        test::stock(*sim, Good::stone, 60);
        if (c.logs > 0) test::stock(*sim, Good::log, c.logs);
        staff(*sim, test::drop(*sim, T::sawmill, growthHall + Tile{4, -1}));
        staff(*sim, test::drop(*sim, T::forester, growthHall + Tile{-6, 6}));
        for (std::int64_t i = 0; i < 2; ++i)
            staff(*sim, test::drop(*sim, T::woodcutter, growthHall + Tile{-6 + 3 * i, 10}));
        sim->debugSpawnSoldier(Profession::archer, growthHall + Tile{2, 4}, 0);
        RivalBrainState m;
        RivalHand hand(*sim, *sim);
        std::int64_t open = c.open;
        EXPECT_EQ(RivalBrain::growTimber(hand, m, growthHall, open, 3), c.placed) << c.name;
        EXPECT_EQ(hand.count(T::sawmill), c.placed ? 2 : 1) << c.name;
        EXPECT_EQ(open, c.open + (c.placed ? 1 : 0)) << c.name;
    }
}

TEST(BrainTimber, AnArmedRealmKeepsItsLastSpareAxeForItsDueWoodcutter) {
    const struct {
        const char* name;
        bool armed;
        std::int64_t axes;
        std::int64_t woodcutters;
        std::int64_t logs;
        bool hunterCamp;
    } cases[] = {
        {"a woodcutter due and one axe", true, 1, 0, 0, false},
        {"a woodcutter due and two axes", true, 2, 0, 0, true},
        {"unarmed", false, 1, 0, 0, true},
        {"the sawmill and the burner have their woodcutters", true, 1, 3, 0, true},
        // Soldiers trained with kits from elsewhere: while logs lie in store the muster's kit maker comes
        // before a further woodcutter.
        {"a woodcutter due, one axe and logs in store", true, 1, 0, 5, true},
        {"a woodcutter due, one axe and a few logs", true, 1, 0, 4, false},
    };
    for (const auto& c : cases) {
        const auto sim = realm(1);
        test::clearHallStore(*sim);
        for (const Good tool : Goods::toolKinds)
            test::stock(*sim, tool, tool == Good::axe ? c.axes : 2);
        test::stock(*sim, Good::plank, 60);
        test::stock(*sim, Good::stone, 60);
        if (c.logs > 0) test::stock(*sim, Good::log, c.logs);
        staff(*sim, test::drop(*sim, T::sawmill, growthHall + Tile{4, -1}));
        staff(*sim, test::drop(*sim, T::forester, growthHall + Tile{-6, 6}));
        staff(*sim, test::drop(*sim, T::charcoalBurner, growthHall + Tile{8, 4}));
        for (std::int64_t i = 0; i < c.woodcutters; ++i)
            staff(*sim, test::drop(*sim, T::woodcutter, growthHall + Tile{-6 + 3 * i, 10}));
        if (c.armed) sim->debugSpawnSoldier(Profession::archer, growthHall + Tile{2, 4}, 0);
        const RivalHand hand(*sim, *sim);
        EXPECT_EQ(RivalBrain::canBuild(T::hunterCamp, hand), c.hunterCamp) << c.name;
        EXPECT_TRUE(RivalBrain::canBuild(T::woodcutter, hand)) << c.name << ": the woodcutter takes it";
    }
}

// A realm of the first chapter whose hall holds the axes and goods for a few timber sites, and no other
// tool.
std::unique_ptr<Simulation> woodcuttersRealm(std::int64_t axes) {
    auto sim = realm(1);
    test::clearHallStore(*sim);
    test::stock(*sim, Good::axe, axes);
    test::stock(*sim, Good::plank, 20);
    test::stock(*sim, Good::stone, 20);
    return sim;
}

TEST(BrainTimber, WoodcuttersThatFelledTheirWoodsBareHandAnAxeToTheForesterTheRealmLacks) {
    // Staffed woodcutters, the first `felling` of them with trees in reach and the rest bare; whether one
    // hands back its axe, and whether a forester's site is placed with its work first.
    const struct {
        const char* name;
        std::int64_t axes;
        bool forester;
        std::int64_t woodcutters;
        bool oneGoes;
        bool placed;
        bool armed = true;
        bool bare = true;
        bool foresterStaffed = true;
        std::int64_t felling = 0; // woodcutters that still have trees in reach
    } cases[] = {
        {"no axe free, every woodcutter bare: one goes", 0, false, 3, true, false},
        {"no axe free, one still fells: the forester's site first, the bare keep their axes", 0, false, 3,
         false, true, true, true, true, 1},
        {"the woods still stand", 1, false, 3, false, false, true, false},
        {"an axe free: the forester", 1, false, 3, false, true},
        {"a forester at work", 0, true, 3, false, false},
        {"a forester waits for an axe: a bare woodcutter goes", 0, true, 3, true, false, true, true, false},
        {"the last woodcutter stays", 0, false, 1, false, false},
        {"unarmed: the muster's axes come first", 1, false, 3, false, false, false},
    };
    for (const auto& c : cases) {
        const auto sim = woodcuttersRealm(c.axes);
        for (std::int64_t i = 0; i < c.woodcutters; ++i) {
            const std::int64_t id = test::drop(*sim, T::woodcutter, growthHall + Tile{-6 + 3 * i, 10});
            staff(*sim, id);
            if (c.bare && i >= c.felling)
                sim->state.buildings.find(id)->status =
                    BuildingStatus::waiting("No mature trees within 7 tiles");
        }
        if (c.forester) {
            const std::int64_t forester = test::drop(*sim, T::forester, growthHall + Tile{-6, 6});
            if (c.foresterStaffed) staff(*sim, forester);
        }
        if (c.armed) sim->debugSpawnSoldier(Profession::archer, growthHall + Tile{2, 4}, 0);
        RivalBrainState m;
        RivalHand hand(*sim, *sim);
        std::int64_t open = 0;
        EXPECT_EQ(RivalBrain::plantBareWoods(hand, m, growthHall, open, 3), c.placed) << c.name;
        EXPECT_EQ(hand.count(T::woodcutter), c.woodcutters - (c.oneGoes ? 1 : 0)) << c.name;
        if (c.oneGoes) {
            EXPECT_EQ(hand.freeInHall(Good::axe), 1) << c.name << ": its axe is back in the hall";
        }
        EXPECT_EQ(open, c.placed ? 1 : 0) << c.name;
        const auto sites = hand.sites();
        const auto site = std::find_if(sites.begin(), sites.end(), [](const RivalHand::Site& s) {
            return s.type == T::forester && !s.constructed;
        });
        ASSERT_EQ(site != sites.end(), c.placed) << c.name;
        if (c.placed) {
            EXPECT_EQ(sim->state.buildings.find(site->id)->priority, BuildingPriority::high) << c.name;
        }
    }
}

TEST(BrainTimber, ABareWoodcutterWithNoAxeFreeMovesToAGroveOfGrownTrees) {
    // A staffed woodcutter by the hall's south side, bare or not, and a grove of grown trees north-east of
    // the hall of the given size: whether a new woodcutter's site goes up by the grove and the bare one is
    // pulled down.
    const struct {
        const char* name;
        std::int64_t axes;
        std::int64_t grove;
        bool bare;
        std::int64_t open;
        bool moved;
    } cases[] = {
        {"bare, no axe free, a grove: it moves", 0, 16, true, 0, true},
        {"an axe free: a new woodcutter needs none of its", 1, 16, true, 0, false},
        {"no grove of twelve trees", 0, 8, true, 0, false},
        {"still felling", 0, 16, false, 0, false},
        {"sites at the limit", 0, 16, true, 3, false},
    };
    for (const auto& c : cases) {
        const auto sim = woodcuttersRealm(c.axes);
        const std::int64_t bare = test::drop(*sim, T::woodcutter, growthHall + Tile{-4, 8});
        staff(*sim, bare);
        if (c.bare)
            sim->state.buildings.find(bare)->status =
                BuildingStatus::waiting("No mature trees within 7 tiles");
        for (std::int64_t i = 0; i < c.grove; ++i)
            test::matureTree(*sim, growthHall + Tile{4 + i % 4, -7 + i / 4});
        RivalBrainState m;
        RivalHand hand(*sim, *sim);
        std::int64_t open = c.open;
        EXPECT_EQ(RivalBrain::moveBareWoodcutter(hand, m, growthHall, open, 3), c.moved) << c.name;
        EXPECT_EQ(open, c.open + (c.moved ? 1 : 0)) << c.name;
        EXPECT_EQ(sim->state.buildings.find(bare) == nullptr, c.moved) << c.name;
        const auto sites = hand.sites();
        const auto site = std::find_if(sites.begin(), sites.end(), [](const RivalHand::Site& s) {
            return s.type == T::woodcutter && !s.constructed;
        });
        ASSERT_EQ(site != sites.end(), c.moved) << c.name;
        if (!c.moved) continue;
        EXPECT_GE(hand.matureTreesInReach(site->tile), 12) << c.name << " " << site->tile.description();
        EXPECT_EQ(sim->state.buildings.find(site->id)->priority, BuildingPriority::high) << c.name;
    }
}

TEST(BrainTimber, AnUnmannedBurnerHoldsBackItsAxeFromEveryTypeWhetherStoppedOrNot) {
    // One axe in the hall and a finished charcoal burner without a worker: stopped, it takes the axe back
    // when it works again, so the axe is no more spare than for a running one.
    const struct {
        const char* name;
        bool burnerStopped;
        bool sawmillHasLogs;
        std::int64_t spare;
    } cases[] = {
        {"the burner stopped, the sawmill without logs", true, false, 0},
        {"the burner stopped, the sawmill at work", true, true, 0},
        {"the burner running waits for the axe", false, false, 0},
    };
    for (const auto& c : cases) {
        const auto sim = realm(1);
        test::clearHallStore(*sim);
        test::stock(*sim, Good::axe, 1);
        const std::int64_t sawmill = test::drop(*sim, T::sawmill, growthHall + Tile{4, -1});
        staff(*sim, sawmill);
        sim->state.buildings.find(sawmill)->status =
            c.sawmillHasLogs ? BuildingStatus::working() : BuildingStatus::waiting("Waiting for logs");
        const std::int64_t burner = test::drop(*sim, T::charcoalBurner, growthHall + Tile{8, 4});
        sim->state.buildings.find(burner)->workStopped = c.burnerStopped;
        const RivalHand hand(*sim, *sim);
        for (const T type : {T::woodcutter, T::charcoalBurner, T::hunterCamp, T::bowyer})
            EXPECT_EQ(hand.spareToolsFor(type), c.spare) << c.name << ", " << caseName(type);
    }
}

TEST(BrainToolMines, AnArmedRealmDigsCoalWhenOrePilesAtItsSmelterAndItsGrowthWaitsForTools) {
    const Tile seam{4, 4};
    const struct {
        const char* name;
        std::function<void(Simulation&, RivalBrainState&)> set;
        bool placed;
        bool armed = true;
        std::int64_t ore = 6;
        bool smelter = true;
        std::int64_t planks = 60;
    } cases[] = {
        {"ore waits, no coal, an axe wanted", [](Simulation&, RivalBrainState&) {}, true},
        {"unarmed", [](Simulation&, RivalBrainState&) {}, false, false},
        {"coal in store", [](Simulation& s, RivalBrainState&) { test::stock(s, Good::coal, 2); }, false},
        {"too little ore", [](Simulation&, RivalBrainState&) {}, false, true, 5},
        {"no smelter stands", [](Simulation&, RivalBrainState&) {}, false, true, 6, false},
        // The axes and scythes that end a plank shortage wait on its coal: no plank reserve is kept back.
        {"its cost in store, nothing beyond", [](Simulation&, RivalBrainState&) {}, true, true, 6, true, 3},
        {"a plank short of its cost", [](Simulation&, RivalBrainState&) {}, false, true, 6, true, 2},
        {"the axes are in store", [](Simulation& s, RivalBrainState&) { test::stock(s, Good::axe, 4); },
         false},
        {"a coal mine stands",
         [&](Simulation& s, RivalBrainState&) {
             test::drop(s, T::coalMine, {8, 30});
         },
         false},
        {"the tool chain is mothballed", [](Simulation&, RivalBrainState& m) { m.toolsMothballed = true; },
         false},
        {"the seam is foreign",
         [&](Simulation& s, RivalBrainState&) {
             s.state.owned[static_cast<std::size_t>(s.state.terrain.index(seam))] = false;
         },
         false},
    };
    for (const auto& c : cases) {
        const auto sim = realm(1);
        test::clearHallStore(*sim);
        for (const Good tool : Goods::toolKinds)
            if (tool != Good::axe) test::stock(*sim, tool, 2);
        test::stock(*sim, Good::plank, c.planks);
        test::stock(*sim, Good::stone, 60);
        test::stock(*sim, Good::ironOre, c.ore);
        test::drop(*sim, T::sawmill, growthHall + Tile{4, -1});
        test::drop(*sim, T::forester, growthHall + Tile{-6, 6});
        if (c.smelter) test::drop(*sim, T::smelter, growthHall + Tile{6, 4});
        coalSeam(*sim, seam);
        if (c.armed) sim->debugSpawnSoldier(Profession::archer, growthHall + Tile{2, 4}, 0);
        RivalBrainState m;
        c.set(*sim, m);
        RivalHand hand(*sim, *sim);
        EXPECT_EQ(RivalBrain::digCoalForTools(hand, m, growthHall), c.placed) << c.name;
        EXPECT_EQ(hand.count(T::coalMine) > 0, c.placed || std::string(c.name) == "a coal mine stands")
            << c.name;
        EXPECT_FALSE(RivalBrain::retrying(T::coalMine, hand, m)) << c.name << ": no failed placement";
    }
}

} // namespace
} // namespace om
