// The AI's food, tower, survey and mine orders: which type is tried, what pauses it, whether the frontier
// is pushed with the hands the realm has to spare, what the survey remembers, and how many seams one mine
// order tries.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Economy/Goods/Priorities.hpp"
#include "OstrelCore/Rival/EconomyScaling/EconomyScaling.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainMilitary.hpp"
#include "OstrelCoreTests/Rival/RivalBrain/BrainFixture.hpp"
#include "OstrelCoreTests/Rival/RivalBrain/BrainGroundFixture.hpp"
#include "OstrelCoreTests/Rival/RivalBrain/MilitaryFixture.hpp"
#include "Support/TilePaths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace om {
namespace {

using T = BuildingType;
constexpr Tile ordersHall{16, 20};

// Water on the bottom rows, within reach of the hall, owned shore above it.
void lake(Simulation& sim) {
    for (std::int64_t y = 30; y < 40; ++y)
        for (std::int64_t x = 0; x < 32; ++x)
            test::setBiome(sim, {x, y}, Biome::water);
}

TEST(BrainFood, AFarmFirstThenAFisheryWhileTheFarmWaits) {
    const auto sim = test::handRealm();
    test::toolsInHall(*sim);
    lake(*sim);
    RivalHand hand(*sim, *sim);
    RivalBrainState m;
    ASSERT_TRUE(RivalBrain::buildFood(hand, m, ordersHall));
    EXPECT_EQ(hand.count(T::farm), 1);
    EXPECT_EQ(hand.count(T::fishery), 0);

    RivalBrain::retryLater(T::farm, hand, m);
    ASSERT_TRUE(RivalBrain::buildFood(hand, m, ordersHall));
    EXPECT_EQ(hand.count(T::farm), 1);
    EXPECT_EQ(hand.count(T::fishery), 1) << "the farm is paused: straight to the fishery";
}

TEST(BrainFood, AFisheryWithoutShoreIsSkippedWithoutAPause) {
    const auto sim = test::handRealm();
    RivalHand hand(*sim, *sim);
    RivalBrainState m;
    RivalBrain::retryLater(T::farm, hand, m);
    EXPECT_FALSE(RivalBrain::buildFood(hand, m, ordersHall));
    EXPECT_FALSE(RivalBrain::retrying(T::fishery, hand, m));
    EXPECT_EQ(m.retryAfter.size(), 1u);
}

TEST(BrainFood, NoMeadowNoFarmAndNoPause) {
    const auto sim = test::handRealm();
    for (std::int64_t y = 0; y < 40; ++y)
        for (std::int64_t x = 0; x < 32; ++x)
            if (Tile{x, y}.hexDistance(ordersHall) > 1) test::setBiome(*sim, {x, y}, Biome::rocky);
    RivalHand hand(*sim, *sim);
    RivalBrainState m;
    EXPECT_FALSE(RivalBrain::buildFood(hand, m, ordersHall));
    EXPECT_TRUE(m.retryAfter.empty());
}

TEST(BrainFood, ARealmWhoseStoresRunDrySowsTheMeadowsBeyondItsNearOnes) {
    // A realm whose ground is rock out to a distance of its hall and open meadow beyond: whether a farm is
    // placed, by that distance and by what its stores hold.
    enum class Larder { fed, halfRations, bare };
    const struct {
        std::int64_t rockTo;
        Larder larder;
        bool placed;
    } cases[] = {
        {4, Larder::fed, true},           // meadow near the hall
        {4, Larder::bare, true},          // and the stores empty
        {24, Larder::fed, false},         // the near meadows gone, the people fed: no long carry
        {24, Larder::halfRations, false}, // half rations to save the bread still in store
        {24, Larder::bare, true},         // the stores empty: the meadow farther off
        {34, Larder::bare, false},        // no meadow within the farther reach either
    };
    constexpr Tile hall{40, 40};
    for (const auto& c : cases) {
        const auto sim = test::flatMeadowRealm(80, 80, hall, 11);
        auto& storage = sim->state.buildings.find(sim->state.hall)->storage;
        std::erase_if(storage, [&](std::int64_t id) {
            const Good g = sim->state.items.find(id)->good;
            return isFood(g);
        });
        test::toolsInHall(*sim);
        if (c.larder != Larder::bare) test::stock(*sim, Good::bread, 200);
        if (c.larder == Larder::halfRations) sim->setRations(Rations::half);
        for (std::int64_t y = 0; y < 80; ++y)
            for (std::int64_t x = 0; x < 80; ++x) {
                const std::int64_t d = Tile{x, y}.hexDistance(hall);
                if (d > 1 && d <= c.rockTo) test::setBiome(*sim, {x, y}, Biome::rocky);
            }
        RivalHand hand(*sim, *sim);
        RivalBrainState m;
        const auto label = [&] {
            return std::to_string(c.rockTo) + " " + std::to_string(static_cast<int>(c.larder));
        };
        EXPECT_EQ(RivalBrain::buildFood(hand, m, hall), c.placed) << label();
        EXPECT_EQ(hand.count(T::farm), c.placed ? 1 : 0) << label();
        for (const RivalHand::Site& s : hand.sites()) {
            if (s.type == T::farm) {
                EXPECT_GT(s.tile.hexDistance(hall), std::min<std::int64_t>(c.rockTo, 18)) << label();
            }
        }
    }
}

TEST(BrainFood, CheeseOnlyWhereNeitherFarmNorFisheryCanGrow) {
    // A crafts realm with 20 stone: what the cheese order places, by its soldiers, the scythes it has, its
    // shore, the pastures and dairies it already has (finished or not) and its planks (a pasture costs 3,
    // and 10 stay in store; a dairy costs 2).
    const struct {
        std::int64_t planks;
        bool soldier;
        bool scythe;
        bool shore;
        bool fishery;
        std::int64_t pastures;
        bool pastureFinished;
        std::int64_t dairies;
        std::optional<BuildingType> placed;
        bool meadow = true; // open meadow where a farm's fields would go, else woods all round
    } cases[] = {
        // no soldier yet: the muster first
        {20, false, false, false, false, 0, true, 0, std::nullopt},
        // no scythe, no water: the first pasture
        {20, true, false, false, false, 0, true, 0, T::cattlePasture},
        // a farm can still grow
        {20, true, true, false, false, 0, true, 0, std::nullopt},
        // a scythe to spare but no meadow for a farm's fields: the first pasture, grazing the woods
        {20, true, true, false, false, 0, true, 0, T::cattlePasture, false},
        // a fishery can still grow
        {20, true, false, true, false, 0, true, 0, std::nullopt},
        // the realm already fishes
        {20, true, false, false, true, 0, true, 0, std::nullopt},
        // its pasture is still being built
        {20, true, false, false, false, 1, false, 0, std::nullopt},
        // a pasture stands: its dairy
        {20, true, false, false, false, 1, true, 0, T::dairy},
        // a pasture stands and the realm has come to fish since: its dairy still
        {20, true, false, false, true, 1, true, 0, T::dairy},
        // one dairy takes two pastures
        {20, true, false, false, false, 1, true, 1, T::cattlePasture},
        // two pastures and a dairy: enough
        {20, true, false, false, false, 2, true, 1, std::nullopt},
        // planks short of the cost and the reserve
        {12, true, false, false, false, 0, true, 0, std::nullopt},
        // the dairy that milk waits for asks no reserve
        {12, true, false, false, false, 1, true, 0, T::dairy},
    };
    for (const auto& c : cases) {
        const auto sim = test::brainRealm(1);
        test::idle(*sim, 5);
        test::toolsInHall(*sim, 4);
        if (c.soldier) sim->debugSpawnSoldier(Profession::swordsman, Tile{20, 14}, 0);
        if (!c.scythe)
            std::erase_if(sim->state.buildings.find(sim->state.hall)->storage,
                          [&](std::int64_t id) { return sim->state.items.find(id)->good == Good::scythe; });
        test::stock(*sim, Good::plank, c.planks);
        test::stock(*sim, Good::stone, 20);
        if (c.shore) lake(*sim);
        if (!c.meadow)
            for (std::int64_t y = 0; y < 40; ++y)
                for (std::int64_t x = 0; x < 32; ++x)
                    if (Tile{x, y}.hexDistance(ordersHall) > 1) test::setBiome(*sim, {x, y}, Biome::forest);
        if (c.fishery) test::drop(*sim, T::fishery, {4, 4});
        for (std::int64_t k = 0; k < c.pastures; ++k)
            test::drop(*sim, T::cattlePasture, Tile{4 + 4 * k, 30}, c.pastureFinished);
        for (std::int64_t k = 0; k < c.dairies; ++k)
            test::drop(*sim, T::dairy, Tile{26, 4 + 3 * k});
        RivalHand hand(*sim, *sim);
        RivalBrainState m;
        const std::int64_t pastures = hand.count(T::cattlePasture);
        const std::int64_t dairies = hand.count(T::dairy);
        EXPECT_EQ(RivalBrain::buildCheese(hand, m, ordersHall), c.placed.has_value())
            << c.scythe << c.shore << c.fishery << c.pastures << c.dairies << c.meadow;
        EXPECT_EQ(hand.count(T::cattlePasture) - pastures, c.placed == T::cattlePasture ? 1 : 0);
        EXPECT_EQ(hand.count(T::dairy) - dairies, c.placed == T::dairy ? 1 : 0);
    }
}

TEST(BrainTower, ATowerStandsNearItsSpotAndAFailurePausesTheType) {
    const auto sim = test::handRealm();
    RivalHand hand(*sim, *sim);
    RivalBrainState m;
    EXPECT_FALSE(RivalBrain::placeTower(hand, m, std::nullopt));
    EXPECT_TRUE(m.retryAfter.empty()) << "no spot: nothing tried";
    EXPECT_FALSE(RivalBrain::placeTower(hand, m, Tile{-40, -40}));
    EXPECT_TRUE(m.retryAfter.empty()) << "no road reaches the spot: nothing tried";
    EXPECT_FALSE(RivalBrain::placeTower(hand, m, Tile{17, 19}));
    EXPECT_TRUE(RivalBrain::retrying(T::watchtower, hand, m)) << "no room so near the hall: tried and failed";
    m.retryAfter.clear();
    ASSERT_TRUE(RivalBrain::placeTower(hand, m, Tile{16, 8}));
    const auto sites = hand.sites();
    EXPECT_LE(sites.back().tile.hexDistance({16, 8}), 4);
}

TEST(BrainTower, TheBudgetIsAskedUnlessCheckedAndThePauseAlways) {
    const auto sim = test::handRealm();
    RivalHand hand(*sim, *sim);
    RivalBrainState m;
    RivalBrain::retryLater(T::watchtower, hand, m);
    EXPECT_FALSE(RivalBrain::buildTower(hand, m, Tile{16, 8}, true));
    EXPECT_EQ(hand.count(T::watchtower), 0);
}

// The AI at war (or, with `war` false, at peace) on day 2 with a soldier and goods enough for a tower.
void readyToPush(test::BrainMatch& match, bool war = true) {
    match.relation(war ? DiploStatus::war : DiploStatus::peace, 0);
    match.at(Simulation::dayTicks);
    match.aiSoldier(Profession::swordsman, {40, 14});
    for (const Good g : {Good::plank, Good::stone, Good::log})
        test::stock(match.ai(), g, 40);
}

// The realm's land beyond six tiles of its hall turned to water but for its border, with six settlers idle:
// no road reaches any spot of the front.
void waterBeyondSix(test::BrainMatch& match) {
    Simulation& ai = match.ai();
    ai.state.buildings.find(ai.state.hall)->population = 6;
    const Tile hall = ai.hall()->tile;
    const std::vector<Tile> border = match.hand().borderTiles();
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(ai.state.tileCount()); ++i) {
        const Tile t = ai.state.terrain.tile(i);
        if (ai.isOwned(t) && t.hexDistance(hall) > 6 && std::ranges::find(border, t) == border.end())
            test::setBiome(ai, t, Biome::water);
    }
}

TEST(BrainTower, TheFrontierIsPushedWithTwoSettlersIdleOrToComeAndItsSiteIsServedFirst) {
    // The AI at war on day 2 with a soldier, no enemy land known and goods enough for a tower: whether it
    // tries one (a site, or the pause a failed one leaves) hangs on the settlers waiting in its hall and
    // those its homes still have room for, one for the builder and one for the road. The carriers its other
    // roads lack do not hold it back: the tower's site comes first for the next settlers free.
    const struct {
        std::int64_t idle;
        std::int64_t room; // settlers still to come
        bool roadWithoutCarriers;
        bool tried;
    } cases[] = {{0, 0, false, false}, {1, 0, false, false}, {0, 1, false, false}, {2, 0, false, true},
                 {0, 2, false, true},  {1, 1, false, true},  {2, 0, true, true},   {0, 5, true, true}};
    for (const auto& c : cases) {
        test::BrainMatch match;
        readyToPush(match);
        Simulation& ai = match.ai();
        if (c.roadWithoutCarriers) {
            ASSERT_TRUE(
                std::holds_alternative<std::vector<std::int64_t>>(ai.placeRoad(test::rowTiles(4, 34, 40))));
        }
        ai.state.buildings.find(ai.state.hall)->population = c.idle;
        {
            const RivalHand before = match.hand();
            ai.state.populationCap += c.room - (before.populationCap() - before.population());
        }
        RivalHand hand = match.hand();
        ASSERT_EQ(hand.carriersShort(), c.roadWithoutCarriers ? 1 : 0);
        ASSERT_EQ(hand.handsToCome(), c.idle + c.room);
        RivalBrainState memory;
        RivalBrain::pushFrontier(hand, memory);
        const bool tried = hand.count(T::watchtower) > 0 || RivalBrain::retrying(T::watchtower, hand, memory);
        EXPECT_EQ(tried, c.tried) << c.idle << " idle, " << c.room << " to come, road without carriers "
                                  << c.roadWithoutCarriers;
        const auto sites = hand.sites();
        const auto tower = std::ranges::find(sites, T::watchtower, &RivalHand::Site::type);
        if (tower == sites.end()) continue;
        // Its builder is hired before any site or workplace of normal priority.
        EXPECT_EQ(ai.state.buildings.find(tower->id)->workPriority(), WorkPriority::high);
        EXPECT_TRUE(tower->connected);
    }
}

TEST(BrainTower, HomesGoAheadOfATimberSiteWithItsGoodsOnTheWayWhileThePushWaitsForHands) {
    // The AI at war on day 2, ready to push, with its sawmill and forester standing and a woodcutter's site
    // that still lacks its goods or has all of them built in; `idle` settlers in the hall and `room` more
    // under the cap. Homes wait for the timber site unless the push waits for hands (none idle or to come
    // past the hall's last) and the site lacks nothing: then it waits only for hands too, which only a
    // home makes.
    const struct {
        const char* name;
        bool war;
        bool goodsIn;
        std::int64_t idle;
        std::int64_t room;
        bool holds;
    } cases[] = {
        {"goods in, at the cap, none idle", true, true, 0, 0, false},
        {"goods in, at the cap, the last settler idle", true, true, 1, 0, false},
        {"goods in, one place under the cap", true, true, 0, 1, false},
        {"goods in, one idle and one to come", true, true, 1, 1, true},
        {"goods in, settlers idle at the cap", true, true, 3, 0, true},
        {"goods lacking, at the cap, none idle", true, false, 0, 0, true},
        {"goods in, at the cap, none idle, at peace", false, true, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::BrainMatch match;
        readyToPush(match, c.war);
        Simulation& ai = match.ai();
        const Tile hall = ai.hall()->tile;
        test::building(ai, T::sawmill, hall + Tile{4, -4}, true, true);
        test::building(ai, T::forester, hall + Tile{-4, 4}, true, true);
        const std::int64_t site = test::building(ai, T::woodcutter, hall + Tile{4, 4}, false);
        if (c.goodsIn) {
            const auto& cost = BuildingCatalog::spec(T::woodcutter).cost;
            ai.state.buildings.modify(
                site, [&](Building& b) { b.construction->used.assign(cost.begin(), cost.end()); });
        }
        ai.state.buildings.find(ai.state.hall)->population = c.idle;
        {
            const RivalHand before = match.hand();
            ai.state.populationCap += c.room - (before.populationCap() - before.population());
        }
        RivalHand hand = match.hand();
        RivalBrainState memory;
        ASSERT_EQ(hand.handsToCome(), c.idle + c.room);
        ASSERT_TRUE(RivalBrain::timberBuilding(hand));
        EXPECT_EQ(RivalBrain::timberHoldsHomes(hand, memory), c.holds);
    }
}

TEST(BrainTower, TheFrontierPushStopsAtItsBound) {
    // The halls lie 30 tiles apart: a steady realm's bound is its level's 4 towers and one, and one more
    // for every 8 tiles between the halls, 8 in all.
    const Tile towers[] = {{44, 1}, {44, 7}, {44, 13}, {44, 19}, {40, 1}, {40, 21}, {33, 1}, {33, 22}};
    for (const std::int64_t held : {7, 8}) {
        test::BrainMatch match;
        readyToPush(match);
        Simulation& ai = match.ai();
        for (std::int64_t k = 0; k < held; ++k)
            test::building(ai, T::watchtower, towers[k]);
        ai.state.buildings.find(ai.state.hall)->population = 5;
        RivalHand hand = match.hand();
        RivalBrainState memory;
        ASSERT_EQ(RivalBrain::pushTowerBound(hand, memory), 8);
        ASSERT_EQ(hand.count(T::watchtower), held);
        RivalBrain::pushFrontier(hand, memory);
        const bool tried =
            hand.count(T::watchtower) > held || RivalBrain::retrying(T::watchtower, hand, memory);
        EXPECT_EQ(tried, held < 8) << held << " towers held";
    }
}

TEST(BrainTower, ThePushsBoundCountsTheWayOnFootOnceThePushWentRound) {
    // Their hall lies 30 tiles from the AI's: the bound is the level's towers and one more, and one for
    // every 8 tiles. Once a push went round what walled off the straight way, the bound counts the way on
    // foot it measured toward that hall, never less than the straight one; a way toward another aim
    // counts for nothing.
    test::BrainMatch match;
    const RivalHand hand = match.hand();
    const Tile theirs = *hand.enemyHallTile();
    const std::int64_t straight = hand.hallTile()->hexDistance(theirs);
    ASSERT_EQ(straight, 30);
    const struct {
        std::optional<Tile> goal;
        std::optional<std::int64_t> length;
        std::int64_t bound;
    } cases[] = {{std::nullopt, std::nullopt, 8},
                 {theirs, 50, 11},
                 {theirs, 12, 8},
                 {Tile{theirs.x, theirs.y + 1}, 50, 8}};
    for (const auto& c : cases) {
        RivalBrainState memory;
        memory.pushWayGoal = c.goal;
        memory.pushWayLength = c.length;
        EXPECT_EQ(RivalBrain::pushTowerBound(hand, memory), c.bound) << c.length.value_or(-1);
    }
}

TEST(BrainTower, ThePushGoesOnUntilTheGroundBeforeTheirHallLiesInASiegesReachSeenOrNot) {
    // The AI's land is the tiles east of a column, and the AI has seen the whole map or only
    // its own land. Unseen ground before the enemy's hall is no siege spot: the hall itself, less the
    // few steps from it to such a spot, tells how far the siege would be.
    const struct {
        std::int64_t ownFrom;
        bool seen;
        bool inReach;
    } cases[] = {{21, true, true}, {21, false, true}, {34, true, false}, {34, false, false}};
    for (const auto& c : cases) {
        test::BrainMatch match;
        Simulation& ai = match.ai();
        ai.state.explored.assign(ai.state.tileCount(), c.seen);
        for (std::int64_t i = 0; i < static_cast<std::int64_t>(ai.state.tileCount()); ++i) {
            const auto at = static_cast<std::size_t>(i);
            ai.state.owned[at] = ai.state.terrain.tile(i).x >= c.ownFrom;
            if (ai.state.owned[at]) ai.state.explored[at] = true;
        }
        const RivalHand hand = match.hand();
        const std::optional<Tile> spot = RivalBrain::siegeSpot(hand);
        EXPECT_EQ(spot.has_value(), c.seen) << c.ownFrom;
        EXPECT_EQ(RivalBrain::hallInSiegeReach(hand), c.inReach)
            << c.ownFrom << (c.seen ? " seen" : " unseen");
    }
}

TEST(BrainTower, APushTowerGoesNearestTheEnemyPastTheSpotsThatFailedAndGoesFirst) {
    // With hands to spare, a push tower goes to the frontier spot nearest the enemy's hall, or, when that
    // spot failed since the last push tower, to the next spot along the front; a placed tower clears what was
    // passed and its site is served first.
    for (const bool passed : {false, true}) {
        test::BrainMatch match;
        readyToPush(match);
        Simulation& ai = match.ai();
        ai.state.buildings.find(ai.state.hall)->population = 6;
        RivalHand hand = match.hand();
        const std::optional<Tile> aim = hand.enemyHallTile();
        const std::optional<Tile> nearest = RivalBrain::frontierSpot(hand, aim, true, true);
        ASSERT_TRUE(aim && nearest);
        RivalBrainState memory;
        if (passed) memory.pushSkip = std::vector<Tile>{*nearest};
        ASSERT_TRUE(RivalBrain::pushFrontier(hand, memory)) << passed;
        const auto sites = hand.sites();
        const auto tower = std::ranges::find(sites, T::watchtower, &RivalHand::Site::type);
        ASSERT_NE(tower, sites.end());
        EXPECT_EQ(tower->tile.hexDistance(*nearest) <= 4, !passed) << tower->tile.description();
        EXPECT_LE(tower->tile.hexDistance(*aim), nearest->hexDistance(*aim) + (passed ? 8 : 0))
            << tower->tile.description();
        EXPECT_FALSE(memory.pushSkip) << passed;
        EXPECT_EQ(ai.state.buildings.find(tower->id)->priority, BuildingPriority::high);
    }
}

TEST(BrainTower, APushWhoseSpotsNoRoadCanReachPassesThem) {
    // The realm's land beyond six tiles of its hall is water but for its border: no road reaches any spot.
    // The push passes the spots it tried from then on, adding to those passed before.
    test::BrainMatch match;
    readyToPush(match);
    waterBeyondSix(match);
    RivalHand hand = match.hand();
    RivalBrainState memory;
    memory.pushSkip = std::vector<Tile>{{0, 0}};
    const std::optional<Tile> nearest = RivalBrain::frontierSpot(hand, hand.enemyHallTile(), true, true);
    ASSERT_TRUE(nearest);
    EXPECT_FALSE(RivalBrain::pushFrontier(hand, memory));
    EXPECT_TRUE(RivalBrain::retrying(T::watchtower, hand, memory));
    ASSERT_TRUE(memory.pushSkip);
    ASSERT_GE(memory.pushSkip->size(), 2u);
    EXPECT_EQ(memory.pushSkip->front(), (Tile{0, 0}));
    EXPECT_EQ((*memory.pushSkip)[1], *nearest);
    // The next push passes them: its tower goes round the water, well away from every spot passed, and
    // clears them.
    const std::vector<Tile> passed = *memory.pushSkip;
    memory.retryAfter.clear();
    ASSERT_TRUE(RivalBrain::pushFrontier(hand, memory));
    const auto sites = hand.sites();
    const auto tower = std::ranges::find(sites, T::watchtower, &RivalHand::Site::type);
    ASSERT_NE(tower, sites.end());
    for (const Tile spot : passed)
        EXPECT_GT(tower->tile.hexDistance(spot), 4) << spot.description();
    EXPECT_FALSE(memory.pushSkip);
}

TEST(BrainTower, APushStoppedByAWoodSendsAWoodcutterToTheEndOfTheRoadsNearestItsSpot) {
    // A wood covers the rows north of row 13; the push's spot lies in it, at the edge of the realm's land.
    // The realm has no roads yet: the hall's flag is the end of the roads. The woodcutter's site goes
    // within four tiles of it, on the side of the spot; none goes where the spot is open ground, where a
    // woodcutter already fells by the roads' end, while another is being built, without a spare axe, or
    // while its own last placement waits to be tried again. A woodcutter that failed to find ground
    // elsewhere (for the timber or the plan) does not hold it back.
    const struct {
        const char* what;
        bool wood, axes;
        std::optional<Tile> cutter;
        bool finished;
        std::optional<std::string_view> waits;
        bool placed;
    } cases[] = {
        {"a wood", true, true, std::nullopt, true, std::nullopt, true},
        {"open ground", false, true, std::nullopt, true, std::nullopt, false},
        {"a woodcutter by the roads' end", true, true, Tile{19, 24}, true, std::nullopt, false},
        {"a woodcutter being built", true, true, Tile{4, 32}, false, std::nullopt, false},
        {"no axe", true, false, std::nullopt, true, std::nullopt, false},
        {"a woodcutter failed elsewhere", true, true, std::nullopt, true, caseName(T::woodcutter), true},
        {"the clearing failed just now", true, true, std::nullopt, true, "clearing", false}};
    const Tile spot{16, 10};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sim = test::handRealm();
        if (c.wood)
            for (std::int64_t y = 0; y <= 13; ++y)
                for (std::int64_t x = 0; x < 32; ++x)
                    test::matureTree(*sim, {x, y});
        test::clearHallStore(*sim);
        test::stock(*sim, Good::plank, 20);
        test::stock(*sim, Good::stone, 20);
        if (c.axes) test::toolsInHall(*sim);
        if (c.cutter) test::drop(*sim, T::woodcutter, *c.cutter, c.finished);
        RivalHand hand(*sim, *sim);
        RivalBrainState memory;
        if (c.waits) RivalBrain::retryLater(*c.waits, hand, memory);
        const std::size_t before = hand.sites().size();

        EXPECT_EQ(RivalBrain::clearTheWay(hand, memory, spot), c.placed);
        const auto sites = hand.sites();
        ASSERT_EQ(sites.size(), before + (c.placed ? 1 : 0));
        if (!c.placed) continue;
        const RivalHand::Site& site = sites.back();
        const Tile roadEnd = sim->hall()->flagTile();
        EXPECT_EQ(site.type, T::woodcutter);
        EXPECT_LE(site.tile.hexDistance(roadEnd), 4);
        EXPECT_LT(site.tile.hexDistance(spot), roadEnd.hexDistance(spot)) << "on the side of the spot";
    }
}

// The ground between the realms. Open: as made. Strip: the realm's land beyond six tiles of its hall is
// water but for the border and a strip down from the hall and along the bottom rows (cut off the border),
// so that the way on foot west to their hall leaves along the strip. Island: water all round the hall's
// ground.
enum class Ground : std::uint8_t { open, strip, island };
void shapeGround(test::BrainMatch& match, Ground ground) {
    Simulation& ai = match.ai();
    const Tile hall = ai.hall()->tile;
    if (ground != Ground::open) waterBeyondSix(match);
    for (std::int64_t x = 24; x < test::pairWidth; ++x)
        for (std::int64_t y = 0; y < test::pairHeight; ++y) {
            const Tile t{x, y};
            if (ground == Ground::island && t.hexDistance(hall) > 6) test::setBiome(ai, t, Biome::water);
            if (ground == Ground::strip && y >= 12 && (y >= 21 || x == hall.x))
                test::setBiome(ai, t, Biome::meadow);
        }
    if (ground == Ground::strip) test::setBiome(ai, {24, 20}, Biome::water);
}

TEST(BrainTower, ThePushsWayOutIsWhereTheWayOnFootFromTheHallLeavesTheLand) {
    // Where a push that water walls off aims: the tile `past` steps beyond the realm's land along the way
    // on foot from its hall to their hall, and how long that way is. Over open ground the way runs west
    // across the border (x 24) near the hall's row; round the strip it leaves along the strip; from the
    // island there is no way.
    const struct {
        Ground ground;
        std::int64_t past;
    } cases[] = {
        {Ground::open, 0}, {Ground::open, 3}, {Ground::strip, 0}, {Ground::strip, 4}, {Ground::island, 0}};
    for (const auto& c : cases) {
        test::BrainMatch match;
        Simulation& ai = match.ai();
        const Tile hall = ai.hall()->tile;
        shapeGround(match, c.ground);
        const RivalHand hand = match.hand();
        const std::optional<Tile> theirs = hand.enemyHallTile();
        ASSERT_TRUE(theirs);
        const std::optional<RivalHand::WayOut> way = hand.wayOut(*theirs, c.past);
        const std::string name =
            std::to_string(static_cast<int>(c.ground)) + " past " + std::to_string(c.past);
        ASSERT_EQ(way.has_value(), c.ground != Ground::island) << name;
        if (!way) continue;
        // Round the water the way is longer than the straight one by the strip's detour.
        EXPECT_GE(way->length, hall.hexDistance(*theirs)) << name;
        EXPECT_EQ(way->length > hall.hexDistance(*theirs) + 8, c.ground == Ground::strip) << name;
        const Tile out = way->tile;
        EXPECT_FALSE(ai.isOwned(out)) << name;
        EXPECT_LE(out.x, 23 - c.past / 2) << name << ' ' << out.description();
        EXPECT_GE(out.x, 23 - c.past) << name << ' ' << out.description();
        if (c.ground == Ground::open) {
            EXPECT_NEAR(out.y, hall.y, 4 + c.past) << name;
        } else {
            EXPECT_GE(out.y, 20 - c.past) << name;
        }
    }
}

TEST(BrainTower, APushWhoseWayOnFootGoesRoundWaterHeadsWhereThatWayLeavesTheLand) {
    // Their hall lies 30 tiles west. With a lake west of the border over all rows but the bottom six, the
    // way on foot runs round its southern end, well longer than the straight one: the first push tower
    // goes to the front toward the bottom rows, where that way leaves the realm's land, and the way is kept
    // for the push's bound, although a tower by the lake's shore on the hall's row has a road. Over open
    // ground the tower goes straight toward their hall and no way is kept.
    for (const bool lakeAcross : {false, true}) {
        test::BrainMatch match;
        readyToPush(match);
        Simulation& ai = match.ai();
        ai.state.buildings.find(ai.state.hall)->population = 6;
        if (lakeAcross)
            for (std::int64_t x = 10; x < 24; ++x)
                for (std::int64_t y = 0; y < 18; ++y)
                    test::setBiome(ai, {x, y}, Biome::water);
        RivalHand hand = match.hand();
        const Tile theirs = *hand.enemyHallTile();
        const Tile hall = *hand.hallTile();
        const std::optional<Tile> straight = RivalBrain::frontierSpot(hand, theirs, true, true);
        ASSERT_TRUE(straight);
        ASSERT_TRUE(hand.roadsCanReach(*straight));
        RivalBrainState memory;
        ASSERT_TRUE(RivalBrain::pushFrontier(hand, memory)) << lakeAcross;
        const auto sites = hand.sites();
        const auto tower = std::ranges::find(sites, T::watchtower, &RivalHand::Site::type);
        ASSERT_NE(tower, sites.end());
        EXPECT_EQ(tower->tile.hexDistance(*straight) <= 4, !lakeAcross) << tower->tile.description();
        EXPECT_EQ(memory.pushWayGoal, lakeAcross ? std::optional(theirs) : std::nullopt);
        if (lakeAcross) {
            EXPECT_GE(tower->tile.y, 15) << tower->tile.description();
            EXPECT_GT(memory.pushWayLength.value_or(0), hall.hexDistance(theirs) * 11 / 10);
        }
    }
}

TEST(BrainTower, ATowerForTheEconomyTriesNoSpotThatNoRoadReachesSoThePushIsNotKeptWaiting) {
    // Water beyond six tiles of the hall but for the border, as above: the tower toward the nearest spot
    // is not tried and puts no tower on the wait; the push then tries its spots at once.
    test::BrainMatch match;
    readyToPush(match);
    waterBeyondSix(match);
    RivalHand hand = match.hand();
    RivalBrainState memory;
    const std::optional<Tile> spot = RivalBrain::frontierSpot(hand, hand.enemyHallTile());
    ASSERT_TRUE(spot);
    ASSERT_FALSE(hand.roadsCanReach(*spot));
    EXPECT_FALSE(RivalBrain::placeTower(hand, memory, spot));
    EXPECT_FALSE(RivalBrain::buildTower(hand, memory, hand.enemyHallTile(), false));
    EXPECT_TRUE(memory.retryAfter.empty());
    EXPECT_EQ(RivalBrain::pushHeldBy(hand, memory), RivalBrain::PushHold::none);
    EXPECT_EQ(hand.count(T::watchtower), 0);
}

TEST(BrainTower, APushTowerLeftUnfinishedADayWithItsGoodsInStoreIsGivenUpAndItsSpotPassed) {
    // A lookout tower site at war holds the push while it is being built. Once it has stood unfinished
    // for more than a day while the stores hold what it is built of, its goods are not coming: the push
    // pulls it down and passes its spot, and the next push tower goes up away from it. Short of its goods
    // in store, the realm waits for them instead. A site that goods have reached (it holds one, or a step
    // of it stands) is not cut off: its last goods may rest a night on the long road to the front, and it
    // is given a second day.
    enum Supplied { none, holding, stepBuilt };
    const struct {
        std::int64_t age;
        std::int64_t stone;
        Supplied supplied;
        bool givenUp;
    } cases[] = {{Simulation::dayTicks + 1, 40, none, true},
                 {Simulation::dayTicks, 40, none, false},
                 {Simulation::dayTicks / 2, 40, none, false},
                 {Simulation::dayTicks + 1, 2, none, false},
                 {Simulation::dayTicks + 1, 40, holding, false},
                 {Simulation::dayTicks + 1, 40, stepBuilt, false},
                 {2 * Simulation::dayTicks, 40, holding, false},
                 {2 * Simulation::dayTicks + 1, 40, holding, true},
                 {2 * Simulation::dayTicks + 1, 40, stepBuilt, true},
                 {2 * Simulation::dayTicks + 1, 2, stepBuilt, false}};
    for (const auto& c : cases) {
        test::BrainMatch match;
        readyToPush(match);
        Simulation& ai = match.ai();
        ai.state.buildings.find(ai.state.hall)->population = 6;
        std::erase_if(ai.state.buildings.find(ai.state.hall)->storage,
                      [&](std::int64_t id) { return ai.state.items.find(id)->good == Good::stone; });
        test::stock(ai, Good::stone, c.stone);
        const Tile stalled{40, 10};
        const std::int64_t site = test::building(ai, T::watchtower, stalled, false);
        ai.state.buildings.find(site)->placedTick = ai.state.tick - c.age;
        if (c.supplied == holding) test::itemIn(ai, site, Good::plank, ItemSlot::input);
        if (c.supplied == stepBuilt) ai.state.buildings.find(site)->construction->stepsDone = 1;
        RivalHand hand = match.hand();
        RivalBrainState memory;
        ASSERT_EQ(RivalBrain::pushHeldBy(hand, memory), RivalBrain::PushHold::towerUnderWay);
        EXPECT_EQ(RivalBrain::giveUpStalledPush(hand, memory), c.givenUp)
            << c.age << " " << c.stone << " " << c.supplied;
        EXPECT_EQ(ai.state.buildings.find(site) == nullptr, c.givenUp)
            << c.age << " " << c.stone << " " << c.supplied;
        EXPECT_EQ(memory.pushSkip == std::optional(std::vector<Tile>{stalled}), c.givenUp) << c.age;
        if (!c.givenUp) continue;
        RivalHand after = match.hand();
        ASSERT_TRUE(RivalBrain::pushFrontier(after, memory));
        const auto sites = after.sites();
        const auto tower = std::ranges::find(sites, T::watchtower, &RivalHand::Site::type);
        ASSERT_NE(tower, sites.end());
        EXPECT_GT(tower->tile.hexDistance(stalled), 4) << tower->tile.description();
    }
}

TEST(BrainTower, APushWhoseFrontNoShortRoadReachesLaysALongOneForTheSettlersStillToCome) {
    // Water cuts the realm's land between its hall and the front but for a way round below it: every road
    // to the front winds round the water and asks more carriers than the two a push tower's road takes of
    // the settlers to come. With two settlers idle and none to come the push waits; with homes that still
    // have room, the tower goes up by the front all the same, its long road manned by those settlers first,
    // unless the stores hold no more planks than the tower's and the reserve beside them.
    const struct {
        std::int64_t room; // settlers still to come
        std::int64_t planks;
        bool placed;
    } cases[] = {{0, 40, false}, {1, 40, false}, {8, 40, true}, {8, 13, true}, {8, 12, false}};
    for (const auto& c : cases) {
        test::BrainMatch match;
        readyToPush(match);
        Simulation& ai = match.ai();
        for (std::int64_t y = 0; y < 18; ++y)
            for (std::int64_t x = 31; x <= 33; ++x)
                test::setBiome(ai, {x, y}, Biome::water);
        ai.state.buildings.find(ai.state.hall)->population = 2;
        std::erase_if(ai.state.buildings.find(ai.state.hall)->storage,
                      [&](std::int64_t id) { return ai.state.items.find(id)->good == Good::plank; });
        test::stock(ai, Good::plank, c.planks);
        {
            const RivalHand before = match.hand();
            ai.state.populationCap += c.room - (before.populationCap() - before.population());
        }
        RivalHand hand = match.hand();
        ASSERT_EQ(hand.handsToCome(), 2 + c.room);
        ASSERT_EQ(hand.stored(Good::plank), c.planks);
        const std::optional<Tile> nearest = RivalBrain::frontierSpot(hand, hand.enemyHallTile(), true, true);
        ASSERT_TRUE(nearest && nearest->x < 31) << "the front lies beyond the water";
        RivalBrainState memory;
        const std::string name = std::to_string(c.room) + " to come, " + std::to_string(c.planks) + " planks";
        EXPECT_EQ(RivalBrain::pushFrontier(hand, memory), c.placed) << name;
        EXPECT_EQ(RivalBrain::retrying(T::watchtower, hand, memory), !c.placed) << name;
        const auto sites = hand.sites();
        const auto tower = std::ranges::find(sites, T::watchtower, &RivalHand::Site::type);
        EXPECT_EQ(tower != sites.end(), c.placed) << name;
        if (tower == sites.end()) continue;
        EXPECT_LT(tower->tile.x, 31) << tower->tile.description();
        EXPECT_TRUE(tower->connected);
        EXPECT_TRUE(hand.goodsCanReach(tower->id));
        EXPECT_GT(hand.carriersShort(), RivalHand::firstRoadCarriers) << "the road round the water is long";
    }
}

TEST(BrainTower, APushTowerIsNotLeftOnRoadsGoodsCannotTake) {
    // Water cuts the realm's land between its hall and the front; a waterway crosses it from the hall's
    // roads to a road on the far shore that runs up to the front. No carrier can walk to that road, so no
    // goods go over it: a tower joined to it is taken down again and its spot passed. With a road round
    // the water to the far shore's road as well, the tower goes up by the front.
    for (const bool roundTheWater : {false, true}) {
        test::BrainMatch match;
        readyToPush(match);
        Simulation& ai = match.ai();
        ai.state.buildings.find(ai.state.hall)->population = 6;
        for (std::int64_t y = 0; y < (roundTheWater ? 16 : test::pairHeight); ++y)
            for (std::int64_t x = 31; x <= 33; ++x)
                test::setBiome(ai, {x, y}, Biome::water);
        const std::optional<Tile> nearest =
            RivalBrain::frontierSpot(match.hand(), match.hand().enemyHallTile(), true, true);
        ASSERT_TRUE(nearest);
        const Tile hallFlag = ai.state.nodes.find(ai.hall()->flagNode)->tile;
        const auto lay = [&](Tile from, Tile to) {
            const std::optional<std::vector<Tile>> path = ai.planRoad(from, to);
            ASSERT_TRUE(path) << from.description() << " to " << to.description();
            ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(ai.placeRoad(*path)));
        };
        lay(hallFlag, {34, 10});
        std::vector<Tile> crossing;
        for (std::int64_t x = 30; x <= 34; ++x)
            crossing.emplace_back(x, 10);
        ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(ai.buildWaterway(crossing)));
        lay({30, 10}, *nearest + Tile{2, 3});
        if (roundTheWater) lay(hallFlag, {30, 20});
        if (roundTheWater) lay({30, 20}, {30, 10});
        RivalHand hand = match.hand();
        RivalBrainState memory;
        EXPECT_EQ(RivalBrain::pushFrontier(hand, memory), roundTheWater) << nearest->description();
        for (const RivalHand::Site& s : hand.sites()) {
            if (s.type == T::watchtower) {
                EXPECT_TRUE(hand.goodsCanReach(s.id)) << s.tile.description();
            }
        }
        if (roundTheWater) continue;
        ASSERT_TRUE(memory.pushSkip);
        EXPECT_NE(std::ranges::find(*memory.pushSkip, *nearest), memory.pushSkip->end());
    }
}

TEST(BrainTower, APushThatCanPlaceNoTowerEnlargesItsFrontTower) {
    // Two finished lookout towers joined to the roads, one at the front toward the enemy's hall and one
    // behind the hall. While the push can place no tower (its last placement failed, or it holds its
    // bound), the front tower is enlarged in stone, never the one behind; a tower under way anywhere,
    // stores that could not also pay the next push tower, or peace leave both as they are.
    enum class Under : std::uint8_t { none, ahead, aside };
    const struct {
        const char* name;
        Under under;
        bool atBound;
        std::int64_t stone;
        bool peace;
        bool enlarged;
    } cases[] = {{"placement failed", Under::none, false, 40, false, true},
                 {"at its bound", Under::none, true, 40, false, true},
                 {"a tower under way aside", Under::aside, false, 40, false, false},
                 {"a tower under way ahead", Under::ahead, false, 40, false, false},
                 {"stone for the enlargement only", Under::none, false, 10, false, false},
                 {"at peace", Under::none, false, 40, true, false}};
    for (const auto& c : cases) {
        test::BrainMatch match;
        readyToPush(match);
        if (c.peace) match.relation(DiploStatus::peace, 0);
        Simulation& ai = match.ai();
        ai.state.buildings.find(ai.state.hall)->population = 6;
        RivalBrainState memory;
        std::int64_t front = 0;
        std::int64_t back = 0;
        {
            RivalHand hand = match.hand();
            ASSERT_TRUE(RivalBrain::placeTower(hand, memory, Tile{31, 12})) << c.name;
            ASSERT_TRUE(RivalBrain::placeTower(hand, memory, Tile{45, 12})) << c.name;
            for (const RivalHand::Site& s : hand.sites())
                if (s.type == T::watchtower) {
                    ASSERT_TRUE(s.connected) << c.name;
                    (s.tile.x < 38 ? front : back) = s.id;
                }
        }
        ASSERT_TRUE(front != 0 && back != 0) << c.name;
        for (const std::int64_t id : {front, back})
            ai.state.buildings.modify(id, [](Building& b) { b.construction.reset(); });
        const Tile frontTile = ai.state.buildings.find(front)->tile;
        const std::optional<Tile> enemyHall = match.hand().enemyHallTile();
        ASSERT_TRUE(enemyHall) << c.name;
        const Tile aim = *enemyHall;
        if (c.under == Under::ahead) {
            const Tile ahead{25, frontTile.y};
            ASSERT_LT(ahead.hexDistance(aim), frontTile.hexDistance(aim) - 3) << c.name;
            test::building(ai, T::watchtower, ahead, false);
        }
        if (c.under == Under::aside) {
            const Tile aside{frontTile.x + 2, 2};
            ASSERT_GE(aside.hexDistance(aim), frontTile.hexDistance(aim)) << c.name;
            test::building(ai, T::watchtower, aside, false);
        }
        if (c.atBound) {
            const Tile more[] = {{44, 1}, {44, 22}, {40, 1}, {40, 21}, {46, 5}, {46, 18}};
            for (const Tile t : more)
                test::building(ai, T::watchtower, t);
        }
        std::erase_if(ai.state.buildings.find(ai.state.hall)->storage,
                      [&](std::int64_t id) { return ai.state.items.find(id)->good == Good::stone; });
        test::stock(ai, Good::stone, c.stone);
        RivalHand hand = match.hand();
        if (c.under == Under::none && !c.atBound) RivalBrain::retryLater(T::watchtower, hand, memory);
        if (c.atBound) {
            ASSERT_EQ(RivalBrain::pushHeldBy(hand, memory), RivalBrain::PushHold::atBound) << c.name;
        }
        EXPECT_EQ(RivalBrain::enlargeFrontTower(hand, memory), c.enlarged) << c.name;
        EXPECT_EQ(ai.state.buildings.find(front)->upgrade.has_value(), c.enlarged) << c.name;
        EXPECT_FALSE(ai.state.buildings.find(back)->upgrade.has_value()) << c.name;
        // One enlargement at a time.
        if (c.enlarged) {
            EXPECT_FALSE(RivalBrain::enlargeFrontTower(hand, memory)) << c.name;
        }
    }
}

TEST(BrainSurvey, AGeologistGoesToTheNearestRockAndAFailedSendIsSkippedForGood) {
    const auto sim = test::handRealm();
    test::setBiome(*sim, ordersHall + Tile{0, 3}, Biome::rocky);
    test::setBiome(*sim, ordersHall + Tile{0, 5}, Biome::rocky);
    RivalHand hand(*sim, *sim);
    RivalBrainState m;
    Building& h = *sim->state.buildings.find(sim->state.hall);
    const std::int64_t settlers = h.population;
    h.population = 0; // nobody to send
    RivalBrain::survey(hand, m, ordersHall, 8, true);
    EXPECT_EQ(m.surveySkip, (std::vector<Tile>{ordersHall + Tile{0, 3}}));
    RivalBrain::survey(hand, m, ordersHall, 8, true);
    EXPECT_EQ(m.surveySkip, (std::vector<Tile>{ordersHall + Tile{0, 3}, ordersHall + Tile{0, 5}}));
    RivalBrain::survey(hand, m, ordersHall, 8, true);
    EXPECT_EQ(m.surveySkip->size(), 2u) << "nothing left to try";

    sim->state.buildings.find(sim->state.hall)->population = settlers;
    test::setBiome(*sim, ordersHall + Tile{0, -4}, Biome::rocky);
    RivalBrain::survey(hand, m, ordersHall, 8, true);
    EXPECT_EQ(hand.geologistsOut(), 1);
    EXPECT_EQ(m.surveySkip->size(), 2u);
}

TEST(BrainMine, AtMostEightSeamsAreTriedAndNearbySeamsCountAsOne) {
    const Tile good{16, 4};
    // Seams off the map, three apart, fail; a rocky patch at `good` takes the mine.
    std::vector<Tile> failing;
    for (std::int64_t i = 0; i < 12; ++i)
        failing.push_back({-100 - 3 * i, -100});
    const struct {
        const char* name;
        std::vector<Tile> seams;
        bool placed;
    } cases[] = {
        {"the ninth distinct seam is never tried", {failing.begin(), failing.begin() + 8}, false},
        {"the eighth distinct seam is tried", {failing.begin(), failing.begin() + 7}, true},
        {"seams next to a tried one are skipped without counting", {}, true},
    };
    for (const auto& c : cases) {
        const auto sim = test::handRealm();
        sim->state.chapter = 1; // mines open with crafts
        for (const Tile t : good.within(3))
            test::setBiome(*sim, t, Biome::rocky);
        RivalHand hand(*sim, *sim);
        std::vector<Tile> seams = c.seams;
        if (seams.empty()) {
            seams = {failing.begin(), failing.begin() + 7};
            seams.insert(seams.begin() + 1, {failing[0] + Tile{1, 0}, failing[0] + Tile{0, 2}, failing[0]});
        }
        seams.push_back(good);
        EXPECT_EQ(RivalBrain::buildMine(T::coalMine, seams, hand), c.placed) << c.name;
        EXPECT_EQ(hand.count(T::coalMine), c.placed ? 1 : 0) << c.name;
    }
}

TEST(BrainPaver, LeavesThePushItsStoneAndRestsForGoodOnceNoRockIsLeft) {
    // A finished paver at work or resting, with or without rock left round the hall and with or without
    // war. While the frontier push goes on it rests below two towers' stone in store and starts again only
    // with a paver's fill beyond that; with no rock left and no granite mine it rests whatever the store
    // holds, for the last stone goes to buildings and towers. At peace with rock, it works on a little stone.
    const struct {
        const char* name;
        bool war;
        bool rock;
        bool resting;
        std::int64_t stone;
        bool rests;
    } cases[] = {
        {"pushing, under two towers' stone", true, true, false, 5, true},
        {"pushing, stone to spare", true, true, false, 40, false},
        {"pushing, resting, under a fill beyond the push's stone", true, true, true, 10, true},
        {"pushing, resting, a fill beyond the push's stone", true, true, true, 40, false},
        {"at peace, a little stone", false, true, false, 5, false},
        {"at peace, no rock left", false, false, false, 40, true},
        {"at peace, resting, no rock left", false, false, true, 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::BrainMatch match;
        readyToPush(match, c.war);
        Simulation& ai = match.ai();
        const Tile hall = ai.hall()->tile;
        if (c.rock) test::rocks(ai, hall + Tile{-4, 4}, 4, 20);
        std::erase_if(ai.state.buildings.find(ai.state.hall)->storage,
                      [&](std::int64_t id) { return ai.state.items.find(id)->good == Good::stone; });
        test::stock(ai, Good::stone, c.stone);
        const std::int64_t paver = test::building(ai, T::paver, hall + Tile{4, -4}, true, true);
        ai.state.buildings.find(paver)->workStopped = c.resting;
        RivalHand hand = match.hand();
        RivalBrainState memory;
        ASSERT_EQ(EconomyScaling::stoneSourceGone(hand), !c.rock);
        ASSERT_EQ(RivalBrain::pushHeldBy(hand, memory) == RivalBrain::PushHold::notAtWar, !c.war);
        EconomyScaling::restPaverForChapter(hand, memory);
        EXPECT_EQ(ai.state.buildings.find(paver)->isWorkStopped(), c.rests);
    }
}

} // namespace
} // namespace om
