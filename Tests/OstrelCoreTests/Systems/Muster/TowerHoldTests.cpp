// Tower holds: the checks before occupying another realm's lookout tower in their order, the
// occupation with its capture and news, holders on the platform, and the world's and seats' forms.
#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"

#include "MusterFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using P = Profession;

class TowerHolds : public ::testing::Test {
  protected:
    std::unique_ptr<Simulation> world = test::meadowRealm(64, 64, {20, 20});
    Simulation* rival = nullptr;
    std::int64_t barracks = test::barracksAt(*world, {24, 20});
    std::int64_t tower = 0;
    Tile towerTile{40, 40};

    void SetUp() override {
        std::vector<std::unique_ptr<Simulation>> rivals;
        rivals.push_back(test::meadowRealm(64, 64, {20, 20}));
        rival = rivals[0].get();
        Frontier::attach(*world, std::move(rivals));
        tower = rival->placeBuildingUnchecked(BuildingType::watchtower, towerTile, true, Facing::south);
    }
    std::int64_t archer(Tile at, P kind = P::archer) { return world->debugSpawnSoldier(kind, at, barracks); }
    // A soldier of the rival standing at the distance east of the tower's centre.
    std::int64_t guard(double distance) {
        const std::int64_t id = rival->debugSpawnSoldier(P::swordsman, {10, 10}, 0);
        rival->state.workers.find(id)->pos = towerTile.center() + Vec2{distance, 0};
        return id;
    }
    std::int64_t archerAt(double distance) {
        const std::int64_t id = archer({10, 10});
        world->state.workers.find(id)->pos = towerTile.center() + Vec2{0, distance};
        return id;
    }
    Building& theTower() { return *rival->state.buildings.find(tower); }
    std::optional<std::string> blocker() { return world->occupyBlocker(*rival, 1, tower); }
};

TEST_F(TowerHolds, TheChecksBeforeAnOccupationInTheirOrder) {
    const std::int64_t unfinished =
        rival->placeBuildingUnchecked(BuildingType::watchtower, {50, 50}, false, Facing::south);
    EXPECT_EQ(world->occupyBlocker(*rival, 1, 999), "That is not an enemy Lookout Tower");
    EXPECT_EQ(world->occupyBlocker(*rival, 1, unfinished),
              "The Lookout Tower isn't finished — there is nothing to hold yet");

    // A decided front comes before hostility; a realm without a record is "them".
    FrontierState front("Fernhollow", RivalDifficulty::steady);
    front.outcome = FrontierOutcome::victory;
    world->setFrontierState(0, front);
    EXPECT_EQ(blocker(), "Peace is made with them — the Lookout Tower stays theirs");
    world->setFrontierState(0, FrontierState("Fernhollow", RivalDifficulty::steady));
    world->state.realm = RealmInfo{"Home", false, std::nullopt, std::nullopt, 1, std::nullopt};
    rival->state.realm =
        RealmInfo{"Fernhollow", true, RivalDifficulty::steady, std::nullopt, 1, std::nullopt};
    EXPECT_EQ(blocker(), "Your realm is not at war with Fernhollow — the Lookout Tower stays theirs");
    rival->state.realm->team = 2;

    theTower().heldByEnemy = true;
    theTower().heldBySeat = 3;
    EXPECT_EQ(blocker(), "Another player's archers hold the Lookout Tower");
    theTower().heldBySeat.reset(); // held by seat 0, this world: more archers may join
    EXPECT_EQ(blocker(), std::nullopt);
    theTower().heldByEnemy.reset();

    const std::int64_t owner = rival->debugSpawnSoldier(P::archer, {30, 30}, 0);
    EXPECT_EQ(rival->garrisonTower({owner}, tower).moving, std::vector{owner});
    EXPECT_EQ(blocker(), "1 enemy archer still on the Lookout Tower — shoot them down first");
    rival->standDownTower(tower);
    rival->state.workers.find(owner)->pos = Vec2{0, 0};

    const std::int64_t first = guard(5.9);
    const std::int64_t second = guard(5.9);
    EXPECT_EQ(blocker(), "2 enemy soldiers still guard the Lookout Tower — drive them off first");
    rival->state.workers.find(second)->pos = towerTile.center() + Vec2{6.0, 0};
    EXPECT_EQ(blocker(), "1 enemy soldier still guard the Lookout Tower — drive them off first");
    rival->state.workers.find(second)->pos = Vec2{0, 0};
    rival->state.workers.find(first)->pos = towerTile.center() + Vec2{-6.0, 0};

    const std::string secure = "Secure the Lookout Tower first — march soldiers to its foot";
    EXPECT_EQ(blocker(), secure);
    const std::int64_t thirsty = archerAt(1.0);
    world->state.workers.find(thirsty)->soldier->thirsty = true;
    const std::int64_t edge = archerAt(2.5);
    EXPECT_EQ(blocker(), secure);
    world->state.workers.find(edge)->pos = towerTile.center() + Vec2{0, 2.4};
    EXPECT_EQ(blocker(), std::nullopt);
}

TEST_F(TowerHolds, WithRelationsOnOnlyAWarOpensTheirTowers) {
    archerAt(2.0);
    world->state.diplomacy.emplace();
    const std::string refused = "Your realm is not at war with them — the Lookout Tower stays theirs";
    EXPECT_EQ(blocker(), refused); // no relation stored is peace
    EXPECT_EQ(world->signTreaty(0, 1, std::nullopt), std::nullopt);
    EXPECT_EQ(blocker(), refused);
    EXPECT_EQ(world->declareWar(0, 1), std::nullopt);
    EXPECT_EQ(blocker(), std::nullopt);
    EXPECT_EQ(world->makePeace(0, 1), std::nullopt);
    EXPECT_EQ(blocker(), refused);
}

TEST_F(TowerHolds, AnOccupationCapturesTheTowerAndHoldersClimbIt) {
    world->setFrontierState(0, FrontierState("Fernhollow", RivalDifficulty::steady));
    const std::int64_t a = archerAt(2.0);
    const std::int64_t b = archer({30, 30});
    const std::int64_t c = archer({31, 30});
    const OrderReport report = world->occupyTower({c, b, a}, 0, tower);
    EXPECT_EQ(
        report.message,
        "Tower secured · 2 archers climbing the Lookout Tower · 2/2 · 1 refused — the Lookout Tower holds 2");
    EXPECT_EQ(report.moving, (std::vector{a, b}));
    EXPECT_TRUE(theTower().isHeldByEnemy());
    EXPECT_FALSE(theTower().heldBySeat); // seat 0 is stored as absent
    const TowerHold hold{0, tower};
    EXPECT_EQ(world->heldGarrison(hold), (std::vector{a, b}));
    ASSERT_EQ(world->frontierState(0)->notes.size(), 1u);
    EXPECT_EQ(world->frontierState(0)->notes[0].text, "Your archers took a Lookout Tower of Fernhollow");
    EXPECT_EQ(rival->garrisonTower({}, tower).message,
              "Enemy archers hold the Lookout Tower — win it back first");

    // The holder's second order passes with enemies about again, without the prefix or news.
    guard(3.0);
    const OrderReport again = world->occupyTower({c}, 0, tower);
    EXPECT_EQ(again.message, "1 refused — the Lookout Tower holds 2");
    EXPECT_EQ(world->frontierState(0)->notes.size(), 1u);

    // Up on the enemy platform, by place in the hold.
    Worker& w = *world->state.workers.find(b);
    w.pos = theTower().flagTile().center();
    w.path.clear();
    SoldierSystem::update(*world, b, barracks);
    EXPECT_EQ(world->state.workers.find(b)->pos, (towerTile.center() + Vec2{0.1, 0.1}));
    EXPECT_EQ(world->towerAboard(*world->state.workers.find(b)), &theTower());
    // The mark gone, the hold lapses at the next tick.
    theTower().heldByEnemy.reset();
    SoldierSystem::update(*world, b, barracks);
    EXPECT_FALSE(world->state.workers.find(b)->soldier->holds);
}

TEST_F(TowerHolds, ArchersWhoseSupplyFallsShortAreLeftOut) {
    test::ownNearHall(*world, 6);
    const std::int64_t a = archerAt(2.0);
    const std::int64_t far = archer({22, 20});
    world->state.workers.find(far)->soldier->supply = 200;
    world->state.workers.find(a)->soldier->supply = 200;
    const OrderReport report = world->occupyTower({far}, 0, tower);
    EXPECT_EQ(report.message, "No soldiers selected · 1 can't carry supplies that far beyond your land");
    EXPECT_EQ(report.tooFar, std::vector{far});
    EXPECT_FALSE(theTower().isHeldByEnemy());
}

TEST_F(TowerHolds, TheWorldsAndTheSeatsForms) {
    const std::int64_t a = archerAt(2.0);
    EXPECT_EQ(world->occupyBlocker(1, tower), "That is not an enemy Lookout Tower");
    EXPECT_EQ(world->occupyTower({a}, 1, tower),
              (OrderReport{.message = "That is not an enemy Lookout Tower"}));
    EXPECT_EQ(world->occupyTowerAs(1, {a}, 1, tower),
              (OrderReport{.message = "That is not an enemy Lookout Tower"}));
    EXPECT_EQ(world->occupyBlockerAs(0, 5, tower), "That is not an enemy Lookout Tower");
    EXPECT_EQ(world->occupyBlockerAs(0, 1, tower), std::nullopt);
    EXPECT_EQ(world->occupyTowerAs(0, {a}, 1, tower).moving, std::vector{a});

    const std::int64_t own =
        world->placeBuildingUnchecked(BuildingType::watchtower, {10, 40}, true, Facing::south);
    EXPECT_EQ(world->enemyTowerAs(0, {10, 40}), std::nullopt);
    EXPECT_EQ(rival->enemyTowerAs(1, {10, 40}), (std::pair<std::int64_t, std::int64_t>{0, own}));
    const std::int64_t site =
        rival->placeBuildingUnchecked(BuildingType::watchtower, {50, 10}, false, Facing::south);
    EXPECT_EQ(world->enemyTowerAs(0, {50, 10}), (std::pair<std::int64_t, std::int64_t>{1, site}));
    EXPECT_EQ(world->enemyTower({50, 10}), (std::pair<std::int64_t, std::int64_t>{0, site}));
    EXPECT_EQ(world->holdKey(2), 1);
    EXPECT_EQ(rival->holdKey(2), 2);
}

} // namespace
} // namespace om
