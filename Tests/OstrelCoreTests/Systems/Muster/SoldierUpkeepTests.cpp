// Soldier upkeep and sorties: the supply running down abroad and filling at home, the recall, the
// drain of resolve and laying down the kit, the drink and thirst, healing, loot, and the intent lines.
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include "MusterFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using P = Profession;
namespace SS = SoldierSystem;

TEST(SortieRules, ReachAndReturnTime) {
    EXPECT_NEAR(SS::sortieReach(1500, 0.0484), 30.1155, 1e-4);
    EXPECT_EQ(SS::sortieReach(100, 0.0484), 0.0);
    EXPECT_EQ(SS::sortieReach(40, 5.0), 0.0);
    EXPECT_EQ(SS::returnTicks(0, 0.0484), 100);
    EXPECT_EQ(SS::returnTicks(10, 0.0484), 358);
    EXPECT_GT(SS::returnTicks(10, 0), 0);
    EXPECT_EQ(SS::reach(P::archer, false), 6.0);
    EXPECT_EQ(SS::reach(P::archer, true), 10.0);
    EXPECT_EQ(SS::reach(P::crossbowman, false), 7.0);
    EXPECT_EQ(SS::reach(P::spearman, true), 4.0);
    EXPECT_EQ(SS::reach(P::ostrelguard, false), 2.5);
    EXPECT_EQ(SS::reach(P::ostrelguard, true), 4.0);
}

class Upkeep : public ::testing::Test {
  protected:
    Upkeep() { test::ownNearHall(*sim, 6); }
    std::unique_ptr<Simulation> sim = test::meadowRealm(64, 64, {20, 20});
    std::int64_t barracks = test::barracksAt(*sim, {24, 20});
    std::int64_t soldier(Tile at, P kind = P::swordsman) {
        return sim->debugSpawnSoldier(kind, at, barracks);
    }
    Worker& worker(std::int64_t id) { return *sim->state.workers.find(id); }
    SoldierState& state(std::int64_t id) { return *worker(id).soldier; }
    void tick(std::int64_t id) {
        SS::update(*sim, id, barracks);
        sim->state.tick += 1;
    }
};

TEST_F(Upkeep, SupplyRunsDownAbroadAndFillsAtHome) {
    const std::int64_t out = soldier({20, 40});
    tick(out);
    EXPECT_EQ(state(out).supply, 1499);
    EXPECT_TRUE(state(out).homeTile);
    const std::int64_t home = soldier({22, 20});
    state(home).supply = 1490;
    tick(home);
    EXPECT_EQ(state(home).supply, 1494);
    state(home).supply = 1498;
    tick(home);
    EXPECT_EQ(state(home).supply, std::nullopt);
}

TEST_F(Upkeep, RecalledWhenTheWayHomeTakesTheSupplyLeft) {
    const std::int64_t id = soldier({20, 34});
    const Tile home = *sim->nearestOwnStand({20, 34}, 90);
    const std::int64_t need = SS::returnTicks(home.center().distance(Tile{20, 34}.center()), SS::speed);
    state(id).supply = need + 2;
    tick(id);
    EXPECT_FALSE(state(id).recalled);
    tick(id);
    EXPECT_EQ(state(id).recalled, true);
    EXPECT_EQ(state(id).post, home);
    EXPECT_EQ(worker(id).intent, "Supplies low — heading back to our land");
    EXPECT_FALSE(sim->withinSortie(id, {20, 22}, 0));
    // Walked home, he is supplied again and the recall clears once he stands still.
    for (int i = 0; i < 400 && state(id).recalled; ++i)
        tick(id);
    EXPECT_FALSE(state(id).recalled);
    EXPECT_TRUE(sim->isOwned(worker(id).pos.tile()));
}

// A soldier already out has walked part of the way on the supply he has left: an order on from where he
// stands costs the rest of the way and the way home, not the whole way out again. At home the reach of
// his supply decides as before.
TEST_F(Upkeep, ReachOfAnOrderCountsFromWhereTheSoldierStands) {
    struct Case {
        Tile at;
        std::int64_t supply;
        Tile to;
        bool within;
    };
    // Own land ends about row 26; 800 ticks reach about 15 beyond it from home.
    const Case cases[] = {
        {{20, 38}, 800, {20, 42}, true},  // 4 on, 16 beyond: more than the reach, yet the supply carries it
        {{20, 38}, 800, {20, 50}, false}, // 12 on and 24 home again: more than 800 ticks
        {{20, 38}, 300, {20, 40}, false}, // too little left to go on at all
        {{20, 24}, 800, {20, 42}, false}, // at home: 16 beyond is past the reach
        {{20, 24}, 800, {20, 40}, true},  // at home: 14 beyond is within it
        {{20, 38}, 1500, {20, 55}, true}, // a full supply out there goes on farther than from home
    };
    for (const Case& c : cases) {
        const std::int64_t id = soldier(c.at);
        state(id).supply = c.supply;
        const Tile stand = *sim->nearestOwnStand(c.to, 90);
        const double beyond = stand.center().distance(c.to.center());
        EXPECT_EQ(sim->withinSortie(id, c.to, beyond), c.within)
            << c.at.y << " supply " << c.supply << " to " << c.to.y << " beyond " << beyond;
    }
}

TEST_F(Upkeep, WithoutSupplyResolveDrainsAndTheTwoHundredthTickYields) {
    std::fill(sim->state.owned.begin(), sim->state.owned.end(), false);
    const std::int64_t id = soldier({20, 40});
    state(id).supply = 1;
    state(id).loot = Good::meat;
    tick(id);
    EXPECT_EQ(state(id).supply, 0);
    EXPECT_EQ(state(id).resolve, 0.995);
    for (int i = 1; i < 199; ++i)
        tick(id);
    ASSERT_TRUE(worker(id).soldier);
    EXPECT_GT(*state(id).resolve, 0.0);
    tick(id);
    EXPECT_FALSE(worker(id).soldier);
    EXPECT_EQ(worker(id).intent, "Out of supplies far from home — laid down the kit, walking home");
    EXPECT_EQ(worker(id).phase, WorkerPhase::goingHome);
    EXPECT_EQ(sim->state.counters.soldiersYielded, 1);
    EXPECT_EQ(sim->state.counters.goodsLost, 1);
}

TEST_F(Upkeep, HealsEveryTenTicksAtHomeWhenCalm) {
    const std::int64_t id = soldier({22, 20}, P::archer);
    state(id).hp = 58;
    state(id).resolve = 0.5;
    for (int i = 0; i < 20; ++i)
        tick(id);
    EXPECT_EQ(state(id).hp, std::nullopt);
    EXPECT_NEAR(*state(id).resolve, 0.52, 1e-9);
    state(id).hp = 10;
    state(id).engagedTick = sim->state.tick;
    for (int i = 0; i < 20; ++i)
        tick(id);
    EXPECT_EQ(state(id).hp, 10);
}

TEST_F(Upkeep, LootIsSetDownAtAFlagNearHome) {
    const std::int64_t id = soldier({20, 22});
    state(id).loot = Good::venison;
    const std::int64_t items = sim->state.items.count();
    tick(id);
    EXPECT_FALSE(state(id).loot);
    ASSERT_EQ(sim->state.items.count(), items + 1);
    const Item& item = *sim->state.items.find(sim->state.items.liveIds().back());
    EXPECT_EQ(item.good, Good::venison);
    EXPECT_EQ(item.history.back().text, "Brought back from a raid by " + worker(id).name);
}

TEST_F(Upkeep, DrinksAtHisBarracksThenAnotherAndNeverAtASite) {
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::barracks, {26, 16}, false, Facing::south);
    test::stock(*sim, site, {Good::beer});
    const std::int64_t other = test::barracksAt(*sim, {28, 20});
    test::stock(*sim, other, {Good::cider, Good::beer});
    const std::int64_t id = soldier({22, 20});
    state(id).beerDue = sim->state.tick;
    const std::int64_t at = sim->state.tick;
    tick(id);
    EXPECT_EQ(state(id).lastBeerTick, at);
    EXPECT_EQ(state(id).beerDue, at + 14400);
    EXPECT_EQ(sim->state.buildings.find(site)->inputs.size(), 1u);
    EXPECT_EQ(sim->state.buildings.find(other)->inputs.size(), 1u);
    EXPECT_EQ(sim->state.counters.eaten.at("beer"), 1);
}

TEST_F(Upkeep, ThirstStopsHimAndIsTriedAgainLater) {
    const std::int64_t id = soldier({22, 20});
    sim->march(id, {28, 24});
    state(id).beerDue = sim->state.tick;
    const std::int64_t at = sim->state.tick;
    tick(id);
    EXPECT_TRUE(state(id).thirsty);
    EXPECT_TRUE(worker(id).path.empty());
    EXPECT_EQ(state(id).beerDue, at + 200);
    EXPECT_EQ(worker(id).intent, "Thirsty — no beer or cider at the barracks, won't take orders");
    EXPECT_EQ(worker(id).activity, Activity::sit);
    EXPECT_EQ(sim->orderSoldiers({id}, {28, 24}).thirsty, std::vector{id});
    test::stock(*sim, barracks, {Good::beer});
    while (sim->state.tick < at + 200)
        tick(id);
    EXPECT_TRUE(state(id).thirsty);
    tick(id);
    EXPECT_FALSE(state(id).thirsty);
    EXPECT_EQ(state(id).lastBeerTick, at + 200);
}

TEST_F(Upkeep, AbroadTheDrinkWaitsForHome) {
    const std::int64_t id = soldier({20, 30});
    test::stock(*sim, barracks, {Good::beer});
    state(id).beerDue = sim->state.tick;
    tick(id);
    EXPECT_FALSE(state(id).thirsty);
    EXPECT_FALSE(state(id).lastBeerTick);
    sim->march(id, {20, 24});
    for (int i = 0; i < 200 && !state(id).lastBeerTick; ++i)
        tick(id);
    EXPECT_TRUE(state(id).lastBeerTick);
    EXPECT_TRUE(sim->isOwned(worker(id).pos.tile()));
}

TEST_F(Upkeep, ANewSoldierWithoutARecordDrinksAtOnce) {
    test::stock(*sim, barracks, {Good::beer});
    const std::int64_t id = soldier({22, 20});
    worker(id).soldier.reset();
    const std::int64_t at = sim->state.tick;
    tick(id);
    EXPECT_EQ(state(id).lastBeerTick, at);
    EXPECT_EQ(state(id).beerDue, at + 14400);
    EXPECT_EQ(state(id).post, (Tile{22, 20}));
}

TEST_F(Upkeep, IntentLines) {
    Walls::setWall(*sim, sim->state.terrain.index({22, 24}), WallTile{WallKind::palisade, true, false});
    const std::int64_t archer = soldier({22, 24}, P::archer);
    const std::int64_t bolt = soldier({22, 24}, P::crossbowman);
    const std::int64_t sword = soldier({22, 24});
    tick(archer);
    tick(bolt);
    tick(sword);
    EXPECT_EQ(worker(archer).intent, "Manning the wall — bow ready");
    EXPECT_EQ(worker(bolt).intent, "Manning the wall — crossbow ready");
    EXPECT_EQ(worker(sword).intent, "Holding the wall");
    EXPECT_TRUE(sim->isGarrisoned(sword));

    const std::int64_t climber = soldier({18, 18});
    sim->march(climber, {22, 24});
    tick(climber);
    EXPECT_EQ(worker(climber).intent, "Climbing onto the wall at (22,24)");
    EXPECT_EQ(worker(climber).phase, WorkerPhase::goingToPost);
    const std::int64_t lost = soldier({18, 18});
    state(lost).post.reset();
    worker(lost).path = {Tile{18, 21}.center()};
    tick(lost);
    EXPECT_EQ(worker(lost).intent, "Marching to the muster");

    const std::int64_t guard = soldier({23, 22});
    tick(guard);
    EXPECT_EQ(worker(guard).intent, "Standing guard");
    const std::int64_t beyond = soldier({20, 30});
    tick(beyond);
    EXPECT_EQ(worker(beyond).intent, "Holding ground beyond our land");
}

TEST_F(Upkeep, AimsForAWhileAfterAShot) {
    const std::int64_t id = soldier({23, 22}, P::archer);
    state(id).shotTick = sim->state.tick - 23;
    state(id).shotAt = worker(id).pos + Vec2{-3, 0};
    tick(id);
    EXPECT_EQ(worker(id).activity, Activity::aim);
    EXPECT_EQ(worker(id).facing, -1.0);
    state(id).shotTick = sim->state.tick - 24;
    tick(id);
    EXPECT_EQ(worker(id).activity, Activity::idle);
    state(id).engagedTick = sim->state.tick - 29;
    tick(id);
    EXPECT_EQ(worker(id).activity, Activity::aim);
}

TEST_F(Upkeep, SoldierLists) {
    const std::int64_t home = soldier({22, 20});
    const std::int64_t posted = soldier({22, 21});
    state(posted).post = Tile{20, 40};
    const std::int64_t carrier = test::settler(*sim, WorkerJob::soldier(barracks), P::carrier);
    worker(carrier).soldier = SoldierState(std::nullopt, 0);
    EXPECT_EQ(sim->soldierIDs(), (std::vector{home, posted}));
    EXPECT_EQ(sim->soldiersAbroad(), std::vector{posted});
    EXPECT_EQ(Barracks::soldiers(*sim, barracks), (std::vector{home, posted, carrier}));
    // A soldier kind with a soldier record counts whatever its job; each list sees every change at once.
    const std::int64_t loose = test::settler(*sim, WorkerJob::none(), P::archer);
    EXPECT_EQ(sim->soldierIDs(), (std::vector{home, posted}));
    worker(loose).soldier = SoldierState(std::nullopt, 0);
    EXPECT_EQ(sim->soldierIDs(), (std::vector{home, posted, loose}));
    sim->soldierFalls(home);
    sim->dismissSoldier(loose);
    EXPECT_EQ(sim->soldierIDs(), std::vector{posted});
    EXPECT_EQ(Barracks::soldiers(*sim, barracks), (std::vector{posted, carrier}));
}

} // namespace
} // namespace om
