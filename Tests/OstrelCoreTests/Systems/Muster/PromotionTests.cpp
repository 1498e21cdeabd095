// Promotion for coin: the coins counted, the refusals in their order, who pays first, hit points
// carried over, and a selection promoted lowest rank first.
#include "MusterFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using P = Profession;

class Promotion : public ::testing::Test {
  protected:
    std::unique_ptr<Simulation> sim = test::meadowRealm();
    std::int64_t barracks = test::barracksAt(*sim, {14, 8});
    std::int64_t soldier(P kind = P::archer, std::int64_t tier = 0,
                         std::optional<std::int64_t> of = std::nullopt) {
        const std::int64_t id = sim->debugSpawnSoldier(kind, {10, 12}, of.value_or(barracks));
        if (tier > 0) sim->state.workers.find(id)->soldier->tier = tier;
        return id;
    }
    void coins(std::int64_t building, int n) {
        for (int i = 0; i < n; ++i)
            test::stockItem(*sim, building, Good::coin);
    }
    const SoldierState& state(std::int64_t id) { return *sim->state.workers.find(id)->soldier; }
};

TEST_F(Promotion, TwoPursesRaiseRankZeroAndTheNextNeedsFour) {
    const std::int64_t id = soldier();
    coins(barracks, 2);
    EXPECT_EQ(sim->coinsInBarracks(), 2);
    EXPECT_EQ(sim->upgradeSoldier(id), std::nullopt);
    EXPECT_EQ(state(id).tier, 1);
    EXPECT_TRUE(sim->state.buildings.find(barracks)->inputs.empty());
    EXPECT_EQ(
        sim->upgradeSoldier(id),
        "Needs 4 purses of gold coins in a Barracks (0 there) — a Goldsmith strikes them from gold ore");
}

TEST_F(Promotion, UnfinishedBarracksNeitherCountNorPay) {
    const std::int64_t site =
        sim->placeBuildingUnchecked(BuildingType::barracks, {20, 8}, false, Facing::south);
    coins(site, 3);
    EXPECT_EQ(sim->coinsInBarracks(), 0);
    EXPECT_EQ(
        sim->upgradeSoldier(soldier()),
        "Needs 2 purses of gold coins in a Barracks (0 there) — a Goldsmith strikes them from gold ore");
}

TEST_F(Promotion, HisOwnBarracksPaysFirst) {
    const std::int64_t other = test::barracksAt(*sim, {20, 8});
    const std::int64_t id = soldier(P::archer, 1, other);
    coins(barracks, 3);
    coins(other, 1);
    const std::int64_t before = sim->state.items.count();
    EXPECT_EQ(sim->upgradeSoldier(id), std::nullopt);
    EXPECT_EQ(sim->state.items.count(), before - 4);
    EXPECT_TRUE(sim->state.buildings.find(other)->inputs.empty());
    EXPECT_TRUE(sim->state.buildings.find(barracks)->inputs.empty());
    EXPECT_EQ(state(id).tier, 2);
}

TEST_F(Promotion, RefusalsInTheirOrder) {
    coins(barracks, 4);
    EXPECT_EQ(sim->upgradeBlocker(test::settler(*sim)), "Not a soldier");
    EXPECT_EQ(sim->upgradeBlocker(soldier(P::archer, 2)), "Already rank III — the best kit there is");
    test::ownNearHall(*sim, 3);
    const std::int64_t abroad = soldier(P::swordsman, 2);
    EXPECT_EQ(sim->upgradeBlocker(abroad), "Already rank III — the best kit there is");
    sim->state.workers.find(abroad)->soldier->tier = 0;
    EXPECT_EQ(sim->upgradeBlocker(abroad), "Back on our land first — the coins are paid out at home");
}

TEST_F(Promotion, HitPointsCarryOverAndAnUnhurtSoldierStaysUnhurt) {
    coins(barracks, 4);
    const std::int64_t hurt = soldier(P::spearman);
    sim->state.workers.find(hurt)->soldier->hp = 50;
    const std::int64_t whole = soldier(P::spearman);
    sim->upgradeSoldier(hurt);
    sim->upgradeSoldier(whole);
    EXPECT_EQ(state(hurt).hp, 77);
    EXPECT_EQ(state(whole).hp, std::nullopt);
    EXPECT_EQ(Combat::hp(*sim->state.workers.find(whole)), 117);
}

TEST_F(Promotion, SelectionsGoLowestRankFirst) {
    // Workers made in id order; the selection names them 4, 9 and 2 in the game's terms.
    const std::int64_t rankOne = soldier(P::archer, 1);
    const std::int64_t a = soldier();
    const std::int64_t b = soldier();
    coins(barracks, 4);
    const auto result = sim->upgradeSoldiers({rankOne, b, a});
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(result.message, "2 soldiers took a new rank — more hit points, harder blows");
    EXPECT_EQ(state(a).tier, 1);
    EXPECT_EQ(state(b).tier, 1);
    EXPECT_EQ(state(rankOne).tier, 1);
}

TEST_F(Promotion, SelectionMessages) {
    const std::int64_t id = soldier();
    coins(barracks, 6);
    EXPECT_EQ(sim->upgradeSoldiers({id, id}),
              (Simulation::Promotions{2, "2 soldiers took a new rank — more hit points, harder blows"}));
    EXPECT_EQ(state(id).tier, 2);
    EXPECT_EQ(sim->upgradeSoldiers({id}),
              (Simulation::Promotions{0, "Already rank III — the best kit there is"}));
    EXPECT_EQ(sim->upgradeSoldiers({test::settler(*sim), 4242}),
              (Simulation::Promotions{0, "No soldiers selected"}));
    coins(barracks, 2);
    EXPECT_EQ(sim->upgradeSoldiers({soldier()}).message,
              "1 soldier took a new rank — more hit points, harder blows");
}

} // namespace
} // namespace om
