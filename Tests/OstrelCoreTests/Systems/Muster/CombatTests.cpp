// Combat numbers: hit points, blows and wall blows by kind and rank, rank names, wall hit points,
// damage and breaking, and a soldier's fall.
#include "OstrelCore/Systems/Combat/Combat.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include "MusterFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using P = Profession;

TEST(CombatTables, HitPointsAndWallBlowsByKindAndRank) {
    struct Row {
        Profession kind;
        std::int64_t hp[3];
        std::int64_t wall[3];
    };
    const Row rows[] = {
        {P::swordsman, {100, 130, 160}, {5, 6, 8}}, {P::spearman, {90, 117, 144}, {3, 4, 5}},
        {P::crossbowman, {70, 91, 112}, {2, 3, 3}}, {P::ostrelguard, {150, 195, 240}, {8, 10, 12}},
        {P::archer, {60, 78, 96}, {1, 1, 2}},       {P::carrier, {60, 78, 96}, {1, 1, 2}},
    };
    for (const Row& row : rows) {
        for (std::int64_t tier = 0; tier <= 2; ++tier) {
            SCOPED_TRACE(std::string(name(row.kind)) + " rank " + std::to_string(tier));
            EXPECT_EQ(Combat::maxHP(row.kind, tier), row.hp[tier]);
            EXPECT_EQ(Combat::wallDamage(row.kind, tier), row.wall[tier]);
        }
    }
}

TEST(CombatTables, BlowsAgainstSoldiers) {
    EXPECT_EQ(Combat::damage(P::spearman, 0, P::swordsman), 9.0);
    EXPECT_EQ(Combat::damage(P::spearman, 0, P::archer), 6.0);
    EXPECT_EQ(Combat::damage(P::spearman, 0), 6.0);
    EXPECT_EQ(Combat::damage(P::spearman, 2, P::ostrelguard), 13.5);
    EXPECT_EQ(Combat::damage(P::crossbowman, 1, P::swordsman), 12.5);
    EXPECT_EQ(Combat::damage(P::swordsman, 0, P::swordsman), 8.0);
}

TEST(CombatTables, RankNamesCostsAndWallHitPoints) {
    EXPECT_EQ(Combat::tierName(-1), "I");
    EXPECT_EQ(Combat::tierName(1), "II");
    EXPECT_EQ(Combat::tierName(7), "III");
    EXPECT_EQ(Combat::upgradeCost(1), 2);
    EXPECT_EQ(Combat::upgradeCost(2), 4);
    EXPECT_EQ(Combat::upgradeCost(5), 4);
    EXPECT_EQ(Combat::wallMaxHP(WallKind::palisade), 60);
    EXPECT_EQ(Combat::wallMaxHP(WallKind::stone), 160);
}

TEST(CombatTables, WorkerViewsReadTheSoldierPart) {
    Worker w;
    w.profession = P::spearman;
    EXPECT_EQ(Combat::tier(w), 0);
    EXPECT_EQ(Combat::hp(w), 90);
    w.soldier = SoldierState(std::nullopt, 0);
    w.soldier->tier = 1;
    EXPECT_EQ(Combat::maxHP(w), 117);
    EXPECT_EQ(Combat::hp(w), 117);
    w.soldier->hp = 40;
    EXPECT_EQ(Combat::hp(w), 40);
}

class WallDamage : public ::testing::Test {
  protected:
    std::unique_ptr<Simulation> sim = test::meadowRealm();
    Tile at{12, 12};
    std::int64_t index() const { return sim->state.terrain.index(at); }
    void build(WallKind kind, bool toStone = false) {
        Walls::setWall(*sim, index(), WallTile{kind, true, toStone});
    }
};

TEST_F(WallDamage, AStoneWallBreaksAtItsFullHitPoints) {
    build(WallKind::stone);
    EXPECT_FALSE(sim->damageWall(index(), 150));
    const std::int64_t version = sim->state.topologyVersion;
    EXPECT_TRUE(sim->damageWall(index(), 10));
    EXPECT_EQ(Walls::wall(*sim, at), (WallTile{WallKind::stone, false, false}));
    EXPECT_TRUE(sim->damagedWalls().empty());
    EXPECT_FALSE(sim->wallHP(at));
    EXPECT_EQ(sim->state.topologyVersion, version + 1);
}

TEST_F(WallDamage, ABlowShortOfTheFullKeepsItStanding) {
    build(WallKind::stone);
    sim->damageWall(index(), 150);
    EXPECT_FALSE(sim->damageWall(index(), 9));
    EXPECT_EQ(sim->wallDamage(index()), 159);
    EXPECT_EQ(sim->wallHP(at), (std::pair<std::int64_t, std::int64_t>{1, 160}));
}

TEST_F(WallDamage, APalisadeOrderedUpToStoneBreaksIntoAStonePlan) {
    build(WallKind::palisade, true);
    EXPECT_TRUE(sim->damageWall(index(), 60));
    EXPECT_EQ(Walls::wall(*sim, at), (WallTile{WallKind::stone, false, false}));
}

TEST_F(WallDamage, NothingIsRecordedForNoWallOrNoBlow) {
    EXPECT_FALSE(sim->damageWall(index(), 5)); // no wall grid yet
    Walls::setWall(*sim, index(), WallTile{WallKind::palisade, false, false});
    EXPECT_FALSE(sim->damageWall(index(), 5)); // a plan, not built
    build(WallKind::palisade);
    EXPECT_FALSE(sim->damageWall(index(), 0));
    EXPECT_FALSE(sim->damageWall(-1, 5));
    EXPECT_FALSE(sim->state.wallDamage);
    sim->debugDamageWall({-3, 4}, 5);
    EXPECT_FALSE(sim->state.wallDamage);
}

TEST_F(WallDamage, DamagedWallsComeInNumericOrder) {
    for (const std::int64_t i : {10, 9, 100}) {
        Walls::setWall(*sim, i, WallTile{WallKind::stone, true, false});
        sim->damageWall(i, 3);
    }
    EXPECT_EQ(sim->damagedWalls(), (std::vector<std::int64_t>{9, 10, 100}));
    Walls::setWall(*sim, 9, WallTile{WallKind::stone, true, false});
    EXPECT_EQ(sim->damagedWalls(), (std::vector<std::int64_t>{10, 100}));
}

TEST(SoldierFalls, CountsTheFallAndTheLootOnce) {
    auto sim = test::meadowRealm();
    const std::int64_t id = sim->debugSpawnSoldier(P::swordsman, {10, 10}, 0);
    sim->state.workers.find(id)->soldier->loot = Good::meat;
    sim->soldierFalls(id);
    EXPECT_FALSE(sim->state.workers.contains(id));
    EXPECT_EQ(sim->state.counters.soldiersFallen, 1);
    EXPECT_EQ(sim->state.counters.goodsLost, 1);
    sim->soldierFalls(id);
    EXPECT_EQ(sim->state.counters.soldiersFallen, 1);
    const std::int64_t settler = test::settler(*sim);
    sim->soldierFalls(settler);
    EXPECT_TRUE(sim->state.workers.contains(settler));
}

TEST(CombatPops, TheDebugPopIsStampedWithTheTick) {
    auto sim = test::meadowRealm();
    sim->run(3);
    sim->debugCombatPop({1, 2}, 7, true, false);
    ASSERT_EQ(sim->combatPops.size(), 1u);
    EXPECT_EQ(sim->combatPops[0], (CombatPop{3, {1, 2}, 7, true, false}));
}

} // namespace
} // namespace om
