// The AI's smaller decisions on scenario realms: recruiting and promotion, freeing a hand (for the muster
// or for a home at the cap), spent quarries, the wells, workplaces due to go that wait for room at their
// flags, staples, breweries, iron mines, sawmills, burners and toolmakers of the workplace upkeep,
// settlement improvement under the open-site limit, and trade left off.
#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"
#include "OstrelCoreTests/Rival/RivalBrain/BrainFixture.hpp"

#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "Support/RoadLaying.hpp"
#include "Support/TilePaths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace om {
namespace {

using namespace RivalBrain;
using B = BuildingType;
using test::brainRealm;
using test::building;
using test::stock;

bool stands(const Simulation& sim, std::int64_t id) { return sim.state.buildings.find(id) != nullptr; }

TEST(BrainRecruiting, ArchersAloneUntilAWeaponsmithOrASoldierThenEveryKind) {
    const auto sim = brainRealm(2);
    const std::int64_t barracks = building(*sim, B::barracks, {6, 30});
    RivalHand hand(*sim, *sim);
    recruit(hand);
    EXPECT_EQ(sim->state.buildings.find(barracks)->trains, (std::vector<Profession>{Profession::archer}));
    building(*sim, B::weaponsmith, {12, 30}, false);
    recruit(hand);
    const std::vector<Profession> all(Barracks::kinds.begin(), Barracks::kinds.end());
    const std::optional<std::vector<Profession>> trains = sim->state.buildings.find(barracks)->trains;
    EXPECT_EQ(trains.value_or(
                  std::vector<Profession>(Barracks::defaultKinds.begin(), Barracks::defaultKinds.end())),
              all);
}

TEST(BrainRecruiting, WithoutAnOstrelguardTwoPursesStayBackFromPromotion) {
    const struct {
        std::int64_t coins;
        bool promoted;
    } cases[] = {{3, false}, {4, true}};
    for (const auto& c : cases) {
        const auto sim = brainRealm(2);
        const std::int64_t barracks = building(*sim, B::barracks, {6, 30});
        for (std::int64_t i = 0; i < c.coins; ++i)
            test::itemIn(*sim, barracks, Good::coin, ItemSlot::input);
        const std::int64_t second = sim->debugSpawnSoldier(Profession::archer, {16, 24}, barracks);
        const std::int64_t first = sim->debugSpawnSoldier(Profession::archer, {15, 24}, barracks);
        RivalHand hand(*sim, *sim);
        recruit(hand);
        std::int64_t raised = 0;
        for (const RivalHand::SoldierInfo& s : hand.soldiers()) {
            raised += s.rank;
            if (s.rank > 0) {
                EXPECT_EQ(s.id, std::min(first, second)) << "the lowest id goes first";
            }
        }
        EXPECT_EQ(raised, c.promoted ? 1 : 0) << c.coins << " purses";
    }
}

TEST(BrainFreeHands, TheNewestStaffedStorehouseGoesFirst) {
    const auto sim = brainRealm(2);
    const std::int64_t older = building(*sim, B::storehouse, {6, 30}, true, true);
    const std::int64_t empty = building(*sim, B::storehouse, {24, 30}, true, false);
    const std::int64_t newer = building(*sim, B::storehouse, {12, 30}, true, true);
    const std::int64_t quarry = building(*sim, B::quarry, {6, 6}, true, true);
    stock(*sim, Good::stone, 40);
    RivalHand hand(*sim, *sim);
    RivalBrainState m;
    freeAHand(hand, m);
    EXPECT_FALSE(stands(*sim, newer));
    EXPECT_TRUE(stands(*sim, older));
    EXPECT_TRUE(stands(*sim, empty));
    EXPECT_TRUE(stands(*sim, quarry)) << "one demolition a call";
}

TEST(BrainFreeHands, AStorehouseWhoseStockWouldOverfillItsFlagStandsAndTheNextHandGoes) {
    // The newest staffed storehouse holding `goods`, a quarry with rock in reach and stone to spare.
    const struct {
        std::int64_t goods;
        bool storehouseGoes;
    } cases[] = {{0, true}, {Logistics::nodeCapacity, true}, {Logistics::nodeCapacity + 1, false}};
    for (const auto& c : cases) {
        const auto sim = brainRealm(2);
        const std::int64_t store = building(*sim, B::storehouse, {12, 30}, true, true);
        for (std::int64_t k = 0; k < c.goods; ++k)
            test::itemIn(*sim, store, Good::plank);
        const std::int64_t quarry = building(*sim, B::quarry, {6, 30}, true, true);
        test::rocks(*sim, {4, 33}, 4);
        stock(*sim, Good::stone, 40);
        RivalHand hand(*sim, *sim);
        ASSERT_EQ(hand.goodsHeld(store), c.goods);
        RivalBrainState m;
        freeAHand(hand, m);
        EXPECT_EQ(!stands(*sim, store), c.storehouseGoes) << c.goods << " goods";
        EXPECT_EQ(!stands(*sim, quarry), !c.storehouseGoes) << c.goods << " goods";
    }
}

TEST(BrainFreeHands, StoneDecidesBetweenTheGraniteMineAndTheQuarry) {
    const struct {
        std::int64_t stone;
        bool granite; // the realm has a granite mine
        bool mineGoes;
        bool quarryGoes;
    } cases[] = {{25, true, true, false},
                 {25, false, false, false},
                 {30, true, true, false},
                 {30, false, false, true},
                 {19, true, false, false}};
    for (const auto& c : cases) {
        const auto sim = brainRealm(2);
        const std::int64_t quarry = building(*sim, B::quarry, {6, 30}, true, true);
        test::rocks(*sim, {4, 33}, 4); // the quarry has stone in reach
        const std::int64_t mine = c.granite ? building(*sim, B::graniteMine, {12, 30}, true, true) : 0;
        stock(*sim, Good::stone, c.stone);
        RivalHand hand(*sim, *sim);
        RivalBrainState m;
        freeAHand(hand, m);
        if (c.granite) {
            EXPECT_EQ(!stands(*sim, mine), c.mineGoes) << c.stone;
        }
        EXPECT_EQ(!stands(*sim, quarry), c.quarryGoes)
            << c.stone << (c.granite ? " with a granite mine" : "");
    }
}

TEST(BrainFreeHands, AtItsCapWithNoneIdleARealmFreesAHandEachDayAHomesSiteStandsWithoutGoods) {
    // A cottage's site placed at tick 0, and a quarry with stone to spare that `freeAHand` pulls down.
    // The realm's cap is its population (none) unless a case raises it.
    const struct {
        std::int64_t tick;
        std::int64_t idle;
        std::int64_t cap;
        bool homeFinished;
        bool supplied;
        bool frees;
    } cases[] = {
        {homeSitePatience, 0, 0, false, false, true},          // a day without goods
        {2 * homeSitePatience + 50, 0, 0, false, false, true}, // and each day after, once
        {homeSitePatience + 100, 0, 0, false, false, false},   // the pass after it
        {homeSitePatience - 100, 0, 0, false, false, false},   // not yet a day
        {homeSitePatience, 1, 1, false, false, false},         // a settler is idle
        {homeSitePatience, 0, 1, false, false, false},         // below the cap, the hall sends one in time
        {homeSitePatience, 0, 0, true, false, false},          // the home stands
        {homeSitePatience, 0, 0, false, true, false},          // its goods come, if slowly
    };
    for (const auto& c : cases) {
        const auto sim = brainRealm(2);
        test::idle(*sim, c.idle);
        sim->state.populationCap = c.cap;
        const std::int64_t home = building(*sim, B::cottage, {12, 30}, c.homeFinished);
        if (c.supplied) test::itemIn(*sim, home, Good::plank, ItemSlot::input);
        const std::int64_t quarry = building(*sim, B::quarry, {6, 30}, true, true);
        test::rocks(*sim, {4, 33}, 4);
        stock(*sim, Good::stone, 40);
        sim->state.tick = c.tick;
        RivalHand hand(*sim, *sim);
        ASSERT_EQ(hand.populationCap(), c.cap);
        RivalBrainState m;
        EXPECT_EQ(freeAHandForHomes(hand, m), c.frees) << c.tick << " idle " << c.idle << " cap " << c.cap;
        EXPECT_EQ(!stands(*sim, quarry), c.frees) << c.tick << " idle " << c.idle << " cap " << c.cap;
    }
}

TEST(BrainUpkeep, TheLastStoppedWellGoesOnlyWhileAnotherWorksAndWaterIsPlenty) {
    const struct {
        std::int64_t water;
        bool workingStaffed;
        bool goes;
    } cases[] = {{16, true, true}, {15, true, false}, {20, false, false}};
    for (const auto& c : cases) {
        const auto sim = brainRealm();
        building(*sim, B::well, {6, 30}, true, c.workingStaffed);
        const std::int64_t stopped = building(*sim, B::well, {12, 30}, true, true);
        sim->state.buildings.find(stopped)->workStopped = true;
        stock(*sim, Good::water, c.water);
        RivalHand hand(*sim, *sim);
        clearWaste(hand);
        EXPECT_EQ(!stands(*sim, stopped), c.goes) << c.water;
    }
    // A single well never goes.
    const auto sim = brainRealm();
    const std::int64_t only = building(*sim, B::well, {6, 30}, true, true);
    sim->state.buildings.find(only)->workStopped = true;
    stock(*sim, Good::water, 30);
    RivalHand hand(*sim, *sim);
    clearWaste(hand);
    EXPECT_TRUE(stands(*sim, only));
}

TEST(BrainUpkeep, ASpentQuarryWaitsForItsReplacementOnlyWhileTheRealmHasHandsToSpare) {
    // The quarry has no boulder left and the realm's land no rock for another, so the replacement waits.
    const struct {
        std::int64_t idle;
        bool stands;
    } cases[] = {{5, true}, {2, true}, {1, false}, {0, false}};
    for (const auto& c : cases) {
        const auto sim = brainRealm();
        const std::int64_t quarry = building(*sim, B::quarry, {6, 30}, true, true);
        test::idle(*sim, c.idle);
        stock(*sim, Good::plank, 20);
        RivalHand hand(*sim, *sim);
        ASSERT_EQ(hand.exhaustedSites().size(), 1u);
        RivalBrainState m;
        replaceExhaustedWorkplaces(hand, m, *hand.hallTile());
        EXPECT_EQ(stands(*sim, quarry), c.stands) << c.idle << " idle";
        // Pulled down or not, the replacement is still owed.
        ASSERT_TRUE(m.replacements) << c.idle << " idle";
        EXPECT_EQ(*m.replacements, std::vector<BuildingType>{B::quarry}) << c.idle << " idle";
    }
}

// A spent quarry with no settler to spare and a stopped well with plenty of water would both go, but each
// holds four goods its flag has no room for yet: it stands through the pass and goes on the first pass
// after the flag has made room, the quarry's replacement owed all along.
TEST(BrainUpkeep, AWorkplaceDueToGoWaitsForRoomAtItsFlagForItsGoods) {
    const struct {
        const char* name;
        BuildingType type;
        Good good;
    } cases[] = {{"spent quarry", B::quarry, Good::stone}, {"stopped well", B::well, Good::water}};
    for (const auto& c : cases) {
        const auto sim = brainRealm();
        stock(*sim, Good::plank, 20);
        stock(*sim, Good::water, 20);
        building(*sim, B::well, {20, 30}, true, true);
        const std::int64_t due = building(*sim, c.type, {6, 30}, true, true);
        if (c.type == B::well) sim->state.buildings.find(due)->workStopped = true;
        const std::int64_t flag = sim->state.buildings.find(due)->flagNode;
        for (int i = 0; i < 4; ++i)
            test::itemIn(*sim, due, c.good, ItemSlot::output);
        for (int i = 0; i < 5; ++i)
            sim->putAtNode(sim->createItem(Good::log, std::nullopt, ItemLocation::node(flag)), flag);
        RivalBrainState m;
        const auto pass = [&] {
            RivalHand hand(*sim, *sim);
            if (c.type == B::quarry)
                replaceExhaustedWorkplaces(hand, m, *hand.hallTile());
            else
                clearWaste(hand);
        };
        pass();
        EXPECT_TRUE(stands(*sim, due)) << c.name;
        if (c.type == B::quarry) {
            ASSERT_TRUE(m.replacements) << c.name;
            EXPECT_EQ(*m.replacements, std::vector<BuildingType>{B::quarry});
        }
        sim->removeFromNode(sim->state.nodes.find(flag)->items.front(), flag);
        pass();
        EXPECT_FALSE(stands(*sim, due)) << c.name;
        EXPECT_EQ(sim->state.nodes.find(flag)->items.size(), 8u) << c.name;
    }
}

TEST(BrainUpkeep, ASpentQuarryGivesBackItsPickaxeWhenOnlyThePickaxeHoldsUpItsReplacement) {
    // No planks, so no replacement is placed this call; hands to spare, so only the tool decides. The
    // bare realm still owes its iron mine a pickaxe.
    const struct {
        std::int64_t pickaxes;
        bool otherRock; // own rock beyond the spent quarry's reach
        bool stands;
    } cases[] = {{0, true, false}, {1, true, false}, {2, true, true}, {0, false, true}};
    for (const auto& c : cases) {
        const auto sim = brainRealm();
        const std::int64_t quarry = building(*sim, B::quarry, {6, 30}, true, true);
        if (c.otherRock) test::rocks(*sim, {22, 12}, 4);
        test::idle(*sim, 5);
        stock(*sim, Good::pickaxe, c.pickaxes);
        RivalHand hand(*sim, *sim);
        ASSERT_EQ(hand.exhaustedSites().size(), 1u);
        ASSERT_EQ(hand.nearestRock(*hand.hallTile(), 30).has_value(), c.otherRock);
        RivalBrainState m;
        replaceExhaustedWorkplaces(hand, m, *hand.hallTile());
        EXPECT_EQ(stands(*sim, quarry), c.stands)
            << c.pickaxes << " pickaxes" << (c.otherRock ? ", rock for another" : "");
        EXPECT_EQ(hand.count(B::quarry), c.stands ? 1 : 0) << "no replacement without planks";
        ASSERT_TRUE(m.replacements) << c.pickaxes << " pickaxes";
        EXPECT_EQ(*m.replacements, std::vector<BuildingType>{B::quarry}) << c.pickaxes << " pickaxes";
    }
}

// A spent quarry by the hall and no rock left within the hall's reach: the replacement goes to own rock
// farther out, on land the realm's towers took, and a realm with no own rock at all places none.
TEST(BrainUpkeep, ASpentQuarryIsReplacedByOwnRockFarOutWhenNoneIsLeftNearTheHall) {
    const Tile hall{16, 20};
    const struct {
        const char* name;
        std::optional<Tile> rock;
    } cases[] = {
        {"rock 26 tiles out", Tile{42, 20}}, {"rock 40 tiles out", Tile{56, 20}}, {"no rock", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sim = test::flatMeadowRealm(72, 40, hall, 11);
        test::hallOf(*sim).storage.clear();
        test::idle(*sim, 30);
        building(*sim, B::quarry, {6, 30}, true, true);
        if (c.rock) test::rocks(*sim, *c.rock, 3, 30);
        stock(*sim, Good::plank, 20);
        stock(*sim, Good::pickaxe, 3);
        RivalHand hand(*sim, *sim);
        ASSERT_EQ(hand.exhaustedSites().size(), 1u);
        EXPECT_EQ(farRock(hand, hall).has_value(), c.rock.has_value());
        RivalBrainState m;
        replaceExhaustedWorkplaces(hand, m, hall);
        const auto sites = hand.sites();
        const auto placed = std::find_if(sites.begin(), sites.end(), [](const RivalHand::Site& s) {
            return s.type == B::quarry && !s.constructed;
        });
        ASSERT_EQ(placed != sites.end(), c.rock.has_value());
        if (!c.rock) continue;
        EXPECT_LE(placed->tile.hexDistance(*c.rock), 4) << "by the rock";
        EXPECT_TRUE(hand.goodsCanReach(placed->id)) << "on the road network";
    }
}

TEST(BrainUpkeep, StaplesAreSlowedOrStoppedByTheirStock) {
    const bool farmPaced = BuildingCatalog::spec(B::farm).supportsWorkRate();
    ASSERT_TRUE(farmPaced);
    const struct {
        std::int64_t grain;
        WorkRate before;
        WorkRate after;
    } farms[] = {{48, WorkRate::full, WorkRate::quarter},
                 {30, WorkRate::full, WorkRate::half},
                 {20, WorkRate::quarter, WorkRate::quarter},
                 {8, WorkRate::half, WorkRate::full}};
    for (const auto& c : farms) {
        const auto sim = brainRealm();
        const std::int64_t farm = building(*sim, B::farm, {6, 30}, true, true);
        const std::int64_t skipped = building(*sim, B::farm, {16, 30}, true, true);
        sim->setWorkRate(farm, c.before);
        sim->setWorkRate(skipped, c.before);
        sim->state.buildings.find(farm)->workStopped = true;
        stock(*sim, Good::grain, c.grain);
        RivalHand hand(*sim, *sim);
        balanceStaples(hand, std::vector<std::int64_t>{skipped});
        EXPECT_EQ(sim->state.buildings.find(farm)->workRate(), c.after) << c.grain << " grain";
        EXPECT_FALSE(sim->state.buildings.find(farm)->isWorkStopped()) << "a paced staple is never stopped";
        EXPECT_EQ(sim->state.buildings.find(skipped)->workRate(), c.before) << "a skipped farm is left alone";
    }
    if (BuildingCatalog::spec(B::well).supportsWorkRate()) return;
    // A stopped well sends its keeper away; the last well at work draws on, or a realm at its housing cap
    // would have nobody to send back when the water runs low.
    const struct {
        std::int64_t water;
        bool stoppedBefore;
        bool anotherAtWork;
        bool stoppedAfter;
    } wells[] = {{16, false, true, true},  {16, false, false, false}, {4, true, false, false},
                 {4, true, true, false},   {10, true, true, true},    {10, false, false, false},
                 {10, false, true, false}, {30, true, false, true}};
    for (const auto& c : wells) {
        const auto sim = brainRealm();
        const std::int64_t well = building(*sim, B::well, {6, 30}, true, true);
        const std::int64_t other = building(*sim, B::well, {16, 30}, true, c.anotherAtWork);
        sim->state.buildings.find(well)->workStopped = c.stoppedBefore;
        stock(*sim, Good::water, c.water);
        RivalHand hand(*sim, *sim);
        balanceStaples(hand, {});
        const std::string name = std::to_string(c.water) + " water" + (c.stoppedBefore ? ", resting" : "") +
                                 (c.anotherAtWork ? ", another at work" : ", the other empty");
        EXPECT_EQ(sim->state.buildings.find(well)->isWorkStopped(), c.stoppedAfter) << name;
        const Building& second = *sim->state.buildings.find(other);
        if (c.anotherAtWork) {
            EXPECT_FALSE(second.isWorkStopped()) << name << ": the last at work goes on";
        }
    }
}

TEST(BrainUpkeep, ToolmakersRunOnlyWhileARealmWithSoldiersIsShortOfATool) {
    for (const bool soldiers : {false, true}) {
        const auto sim = brainRealm(2);
        const std::int64_t maker = building(*sim, B::toolmaker, {6, 30}, true, true);
        if (soldiers) sim->debugSpawnSoldier(Profession::archer, {15, 24}, 0);
        for (const Good tool : Goods::toolKinds)
            stock(*sim, tool, 2);
        RivalHand hand(*sim, *sim);
        balanceStaples(hand, {});
        EXPECT_EQ(sim->state.buildings.find(maker)->isWorkStopped(), soldiers) << "every tool stocked";
    }
}

TEST(BrainUpkeep, AnArmedRealmsToolmakerForgesOnlyTheToolsAskedFor) {
    // Once the muster has a soldier the toolmaker keeps one of each kind to spare beyond the workplaces
    // that wait for one, forges only the kinds short of that and rests while none is. While the planks are
    // below the realm's reserve it forges only for a workplace that waits with no tool in the hall.
    const struct {
        const char* name;
        std::int64_t each;
        std::optional<Good> none;
        std::optional<BuildingType> waiting;
        std::int64_t planks;
        bool works;
        std::optional<std::vector<Good>> makes;
    } cases[] = {
        {"one of every kind", 1, {}, {}, 30, false, {}},
        {"no shears", 1, Good::shears, {}, 30, true, std::vector<Good>{Good::shears}},
        {"no shears, planks below the reserve", 1, Good::shears, {}, plankReserve - 1, false, {}},
        {"a bowyer waits for the only axe", 1, {}, B::bowyer, 30, true, std::vector<Good>{Good::axe}},
        {"a bowyer waits, an axe to spare", 2, {}, B::bowyer, 30, false, {}},
        {"a bowyer waits with no axe, planks below the reserve", 1, Good::axe, B::bowyer, plankReserve - 1,
         true, std::vector<Good>{Good::axe}},
    };
    for (const auto& c : cases) {
        const auto sim = brainRealm(2);
        const std::int64_t maker = building(*sim, B::toolmaker, {6, 30}, true, true);
        sim->debugSpawnSoldier(Profession::archer, {15, 24}, 0);
        for (const Good tool : Goods::toolKinds)
            stock(*sim, tool, c.none == tool ? 0 : c.each);
        stock(*sim, Good::plank, c.planks);
        if (c.waiting) building(*sim, *c.waiting, {16, 30});
        RivalHand hand(*sim, *sim);
        balanceStaples(hand, {});
        const Building& toolmaker = *sim->state.buildings.find(maker);
        EXPECT_EQ(toolmaker.isWorkStopped(), !c.works) << c.name;
        if (c.works) {
            EXPECT_EQ(toolmaker.makes, c.makes) << c.name;
        }
    }
}

TEST(BrainUpkeep, AShipwrightsYardRestsWhileTheRealmHasNoWaterway) {
    // Its skiffs serve only waterways: without one, its planks go to building.
    for (const bool waterway : {false, true}) {
        const auto sim = brainRealm(2);
        const std::int64_t yard = building(*sim, B::shipwright, {8, 30}, true, true);
        const Tile flag = sim->state.nodes.find(sim->state.buildings.find(yard)->flagNode)->tile;
        test::layRoad(*sim, test::rowTiles(flag.y, flag.x, flag.x + 3));
        if (waterway)
            for (const std::int64_t id : sim->state.segments.liveIds())
                sim->state.segments.find(id)->waterway = true;
        RivalHand hand(*sim, *sim);
        balanceStaples(hand, {});
        EXPECT_EQ(sim->state.buildings.find(yard)->isWorkStopped(), !waterway)
            << (waterway ? "a waterway" : "no waterway");
    }
}

TEST(BrainUpkeep, AHungryRealmsBreweryRestsWhileBeerIsStocked) {
    // Two sacks of grain go into a keg: while the people go short, or live on fruit with no bread, fish or
    // meat in store, and half a dozen kegs stand in store, the grain goes to the bread; the brewery brews
    // again once the muster counts its beer short, or when the realm is fed.
    enum class Larder { halfRations, fruitOnly, fed };
    const struct {
        Larder larder;
        std::int64_t beer;
        bool stoppedBefore;
        bool stoppedAfter;
    } cases[] = {
        {Larder::halfRations, 6, false, true},  // half a dozen kegs in store: it rests
        {Larder::halfRations, 5, false, false}, // fewer: a working brewery goes on
        {Larder::halfRations, 5, true, true},   // and a resting one rests on
        {Larder::halfRations, 2, true, false},  // until the kit counts its beer short
        {Larder::fruitOnly, 6, false, true},    // fruit feeds the people, but the bakery wants the grain
        {Larder::fruitOnly, 2, true, false},
        {Larder::fed, 30, true, false}, // a fed realm brews whatever its stock
        {Larder::fed, 30, false, false},
    };
    for (const auto& c : cases) {
        const auto sim = brainRealm(2);
        const std::int64_t brewery = building(*sim, B::brewery, {6, 30}, true, true);
        sim->state.buildings.find(brewery)->workStopped = c.stoppedBefore;
        if (c.larder == Larder::halfRations) sim->setRations(Rations::half);
        stock(*sim, c.larder == Larder::fed ? Good::bread : Good::fruit, 200);
        stock(*sim, Good::beer, c.beer);
        RivalHand hand(*sim, *sim);
        balanceStaples(hand, {});
        EXPECT_EQ(sim->state.buildings.find(brewery)->isWorkStopped(), c.stoppedAfter)
            << static_cast<int>(c.larder) << " larder, " << c.beer << " beer"
            << (c.stoppedBefore ? ", resting" : "");
    }
}

TEST(BrainUpkeep, TheDonkeyFarmRestsWhileTheStoresRunOutOfFood) {
    // The herd eats the grain the bread wants: the farm rests while no bread, fish or meat is left in store,
    // not while the people eat half rations with bread in store, and works again once food is stored.
    enum class Larder { fed, halfRations, fruitOnly, bare };
    const struct {
        Larder larder;
        bool stoppedBefore;
        bool stoppedAfter;
    } cases[] = {
        {Larder::fed, false, false},         // fed: it works on
        {Larder::fed, true, false},          // and a resting one works again
        {Larder::halfRations, false, false}, // half rations to save bread, with bread in store
        {Larder::fruitOnly, false, true},    // fruit only: the bread wants the grain
        {Larder::bare, false, true},         // nothing in store
        {Larder::bare, true, true},          // and a resting one rests on
    };
    for (const auto& c : cases) {
        const auto sim = brainRealm(2);
        const std::int64_t farm = building(*sim, B::donkeyFarm, {6, 30}, true, true);
        sim->state.buildings.find(farm)->workStopped = c.stoppedBefore;
        if (c.larder == Larder::halfRations) sim->setRations(Rations::half);
        if (c.larder == Larder::fed || c.larder == Larder::halfRations) stock(*sim, Good::bread, 200);
        if (c.larder == Larder::fruitOnly) stock(*sim, Good::fruit, 200);
        RivalHand hand(*sim, *sim);
        balanceStaples(hand, {});
        EXPECT_EQ(sim->state.buildings.find(farm)->isWorkStopped(), c.stoppedAfter)
            << static_cast<int>(c.larder) << " larder" << (c.stoppedBefore ? ", resting" : "");
    }
}

TEST(BrainUpkeep, AnIronMineRestsWhileThePeopleGoShortAndItsOreLiesUnsmelted) {
    // The miners eat meals: while the people eat half rations, or nothing is left in store, and eight ore
    // or more lie in store with no coal to smelt them, the mine rests and the meals go to the people; it
    // digs again once the ore is down to four, once coal comes in, or once the realm is fed. A mine another
    // rule rested is left alone.
    enum class Larder { fed, halfRations, bare };
    const struct {
        Larder larder;
        std::int64_t ore;
        std::int64_t coal;
        bool stoppedBefore;
        bool stoppedAfter;
        bool skipped = false;
    } cases[] = {
        {Larder::halfRations, 8, 0, false, true},   // ore piled up, no coal, the people short: it rests
        {Larder::bare, 8, 0, false, true},          // nothing left to eat at all
        {Larder::halfRations, 30, 1, false, false}, // coal to smelt the ore: it digs on
        {Larder::halfRations, 30, 1, true, false},
        {Larder::halfRations, 7, 0, false, false}, // less ore: a working mine goes on
        {Larder::halfRations, 5, 0, true, true},   // and a resting one rests on
        {Larder::halfRations, 4, 0, true, false},  // until the ore is nearly gone
        {Larder::fed, 30, 0, true, false},         // a fed realm digs whatever its ore
        {Larder::fed, 30, 0, false, false},
        {Larder::fed, 0, 0, true, true, true}, // rested for its hands: left alone
    };
    for (const auto& c : cases) {
        const auto sim = brainRealm(2);
        const std::int64_t mine = building(*sim, B::ironMine, {6, 30}, true, true);
        sim->state.buildings.find(mine)->workStopped = c.stoppedBefore;
        if (c.larder == Larder::halfRations) sim->setRations(Rations::half);
        if (c.larder != Larder::bare) stock(*sim, Good::bread, 200);
        stock(*sim, Good::ironOre, c.ore);
        stock(*sim, Good::coal, c.coal);
        RivalHand hand(*sim, *sim);
        balanceStaples(hand, c.skipped ? std::vector<std::int64_t>{mine} : std::vector<std::int64_t>{});
        EXPECT_EQ(sim->state.buildings.find(mine)->isWorkStopped(), c.stoppedAfter)
            << static_cast<int>(c.larder) << " larder, " << c.ore << " ore, " << c.coal << " coal"
            << (c.stoppedBefore ? ", resting" : "") << (c.skipped ? ", skipped" : "");
    }
}

// An armed realm whose timber may grow: a sawmill, a forester, a staffed charcoal burner and a toolmaker,
// no woodcutter (so one is due and waits for an axe) and no tool in store unless given.
struct TimberRealm {
    std::unique_ptr<Simulation> sim = brainRealm(1);
    std::int64_t sawmill = building(*sim, B::sawmill, {6, 30}, true, true);
    std::int64_t burner = building(*sim, B::charcoalBurner, {12, 30}, true, true);
    std::int64_t toolmaker = building(*sim, B::toolmaker, {18, 30}, true, true);
    TimberRealm(bool armed, std::int64_t planks, std::int64_t coal) {
        building(*sim, B::forester, {24, 30});
        if (armed) sim->debugSpawnSoldier(Profession::archer, {15, 24}, 0);
        stock(*sim, Good::plank, planks);
        stock(*sim, Good::coal, coal);
    }
    Building& at(std::int64_t id) const { return *sim->state.buildings.find(id); }
};

TEST(BrainUpkeep, SawmillsRestSoLogsReachTheBurnerWhileAnArmedRealmWaitsForTools) {
    const struct {
        bool armed;
        std::int64_t planks;
        std::int64_t coal;
        bool toolsInStore;
        bool stoppedBefore;
        bool stoppedAfter;
    } cases[] = {
        {true, 20, 0, false, false, true},   // planks at the burner's mark, no coal: the sawmill rests
        {true, 19, 0, false, false, false},  // below the mark a working sawmill goes on
        {true, 12, 0, false, true, true},    // and a resting one rests on until the planks run low
        {true, 9, 0, false, true, false},    // then saws again
        {true, 30, 6, false, false, false},  // coal in hand
        {true, 30, 0, true, false, false},   // the axes and scythes it waits for are in store
        {false, 30, 0, false, false, false}, // the muster's tools come first: no growth waits for any
        {false, 30, 0, false, true, false},  // and a resting sawmill wakes
    };
    for (const auto& c : cases) {
        const TimberRealm realm(c.armed, c.planks, c.coal);
        if (c.toolsInStore)
            for (const Good tool : {Good::axe, Good::scythe})
                stock(*realm.sim, tool, 5);
        realm.at(realm.sawmill).workStopped = c.stoppedBefore;
        RivalHand hand(*realm.sim, *realm.sim);
        balanceStaples(hand, {});
        EXPECT_EQ(realm.at(realm.sawmill).isWorkStopped(), c.stoppedAfter)
            << (c.armed ? "armed, " : "") << c.planks << " planks, " << c.coal << " coal"
            << (c.toolsInStore ? ", tools in store" : "") << (c.stoppedBefore ? ", resting" : "");
    }
}

TEST(BrainUpkeep, AnArmedRealmsBurnerRestsWhileItsPlanksAreNearlyGoneAlsoOnceEverySoldierHasFallen) {
    const struct {
        const char* name;
        bool armed;
        bool fallen;
        bool rests;
    } cases[] = {
        {"never armed: the muster's tools come first", false, false, false},
        {"armed", true, false, true},
        {"every soldier fallen: the planks still come first", false, true, true},
    };
    for (const auto& c : cases) {
        const TimberRealm realm(c.armed, 3, 0);
        if (c.fallen) realm.sim->state.counters.soldiersFallen = 2;
        RivalHand hand(*realm.sim, *realm.sim);
        balanceStaples(hand, {});
        EXPECT_EQ(realm.at(realm.burner).isWorkStopped(), c.rests) << c.name;
    }
}

TEST(BrainUpkeep, TheToolmakerForgesTheToolsTheRealmsGrowthWaitsFor) {
    // Below the plank reserve an armed realm's toolmaker forges only for the finished forester that waits
    // with no axe in the hall, not for the woodcutter and farm still to be placed.
    const struct {
        bool armed;
        bool axes;
        std::int64_t planks;
        std::optional<std::vector<Good>> makes;
    } cases[] = {{true, false, 30, std::vector<Good>{Good::axe, Good::scythe}},
                 {true, true, 30, std::vector<Good>{Good::scythe}},
                 {true, false, plankReserve - 1, std::vector<Good>{Good::axe}},
                 {false, false, 30, std::nullopt}};
    for (const auto& c : cases) {
        const TimberRealm realm(c.armed, c.planks, 0);
        if (c.axes) stock(*realm.sim, Good::axe, 5);
        RivalHand hand(*realm.sim, *realm.sim);
        balanceStaples(hand, {});
        EXPECT_EQ(realm.at(realm.toolmaker).makes, c.makes)
            << (c.armed ? "armed" : "unarmed") << (c.axes ? " with axes, " : ", ") << c.planks << " planks";
    }
}

TEST(BrainImprovement, ThreeOpenSitesStopEverythingTwoStillAllowAdditions) {
    for (const std::int64_t sites : {2, 3}) {
        const auto sim = brainRealm(2);
        sim->state.popularity = 40.0;
        test::idle(*sim, 4); // hands for the new road
        for (std::int64_t i = 0; i < sites; ++i)
            building(*sim, B::well, {4 + 6 * i, 34}, false);
        stock(*sim, Good::plank, 20);
        RivalHand hand(*sim, *sim);
        RivalBrainState m;
        improveSettlement(hand, m, *hand.hallTile());
        EXPECT_EQ(hand.count(B::garden), sites == 2 ? 1 : 0) << sites << " sites";
        EXPECT_EQ(hand.count(B::statue), 0) << "one addition a call";
    }
}

TEST(BrainImprovement, AnArmedRealmEnlargesAHomeOrAFarmOnlyWithItsPlankReserveLeftOver) {
    const struct {
        const char* name;
        BuildingType type;
        bool armed;
        std::int64_t planksOver; // planks in store beyond the enlargement's cost
        bool enlarged;
    } cases[] = {
        {"armed, a plank short of the reserve", B::cottage, true, plankReserve - 1, false},
        {"armed, the reserve left over", B::cottage, true, plankReserve, true},
        {"without soldiers, its cost alone", B::cottage, false, 0, true},
        // A farm's second field gang waits too while new sites take every plank.
        {"a farm, armed, a plank short of the reserve", B::farm, true, plankReserve - 1, false},
        {"a farm, armed, the reserve left over", B::farm, true, plankReserve, true},
        {"a farm without soldiers, its cost alone", B::farm, false, 0, true},
    };
    for (const auto& c : cases) {
        const auto sim = brainRealm(2);
        const std::int64_t home = building(*sim, c.type, {8, 30});
        const Tile flag = sim->state.nodes.find(sim->state.buildings.find(home)->flagNode)->tile;
        test::layRoad(*sim, test::rowTiles(flag.y, flag.x, flag.x + 3));
        const std::vector<GoodAmount> cost = sim->state.buildings.find(home)->upgradeCost().value();
        for (const GoodAmount& line : cost)
            stock(*sim, line.good, line.count + (line.good == Good::plank ? c.planksOver : 0));
        if (c.armed) sim->debugSpawnSoldier(Profession::archer, {15, 24}, 0);
        RivalHand hand(*sim, *sim);
        test::idle(*sim, hand.populationCap());
        RivalBrainState m;
        improveSettlement(hand, m, *hand.hallTile());
        EXPECT_EQ(sim->state.buildings.find(home)->hasUpgradeUnderway(), c.enlarged) << c.name;
    }
}

TEST(BrainTrade, TradeSwitchedOffChangesNothing) {
    const auto sim = brainRealm(2);
    ASSERT_FALSE(RivalHand(*sim, *sim).tradeEnabled());
    stock(*sim, Good::plank, 40);
    RivalHand hand(*sim, *sim);
    RivalBrainState m;
    const RivalBrainState before = m;
    trade(hand, m);
    EXPECT_EQ(m, before);
}

} // namespace
} // namespace om
