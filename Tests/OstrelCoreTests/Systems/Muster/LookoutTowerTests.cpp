// Lookout towers: posting archers and its refusals, taking a slot on the platform, reach and elevation
// aboard, where the crew is drawn, losing and leaving a post, and the stone enlargement.
#include "OstrelCore/Systems/LookoutWatch/LookoutWatch.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"

#include "MusterFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using P = Profession;

class LookoutTowers : public ::testing::Test {
  protected:
    std::unique_ptr<Simulation> sim = test::meadowRealm(64, 64, {20, 20});
    std::int64_t barracks = test::barracksAt(*sim, {24, 20});
    std::int64_t tower = sim->placeBuildingUnchecked(BuildingType::watchtower, {30, 30}, true, Facing::south);

    std::int64_t soldier(Tile at, P kind = P::archer) { return sim->debugSpawnSoldier(kind, at, barracks); }
    Worker& worker(std::int64_t id) { return *sim->state.workers.find(id); }
    Building& building(std::int64_t id) { return *sim->state.buildings.find(id); }
    Vec2 centre() { return building(tower).tile.center(); }
    // The soldier has walked to the tower's flag; his next tick takes him up.
    void arrive(std::int64_t id) {
        Worker& w = worker(id);
        w.pos = building(tower).flagTile().center();
        w.path.clear();
        w.pathIndex = 0;
        SoldierSystem::update(*sim, id, barracks);
    }
};

TEST_F(LookoutTowers, ThreeArchersOntoAnEmptyTowerTwoClimbOneIsRefused) {
    const std::int64_t a = soldier({34, 30});
    const std::int64_t b = soldier({35, 30});
    const std::int64_t c = soldier({36, 30});
    const OrderReport report = sim->garrisonTower({c, a, b}, tower);
    EXPECT_EQ(report.message,
              "2 archers climbing the Lookout Tower · 2/2 · 1 refused — the Lookout Tower holds 2");
    EXPECT_EQ(report.moving, (std::vector{a, b}));
    EXPECT_EQ(report.full, std::vector{c});
    EXPECT_EQ(sim->towerGarrison(tower), (std::vector{a, b}));
    EXPECT_EQ(worker(a).soldier->post, building(tower).flagTile());
    EXPECT_FALSE(worker(c).soldier->tower);

    EXPECT_EQ(sim->garrisonTower({a, b}, tower).message, "Already posted here · 2/2");
    EXPECT_EQ(sim->garrisonTower({}, tower), (OrderReport{.message = "No soldiers selected"}));
}

TEST_F(LookoutTowers, RefusalsAndTheSortingOfTheSelection) {
    const std::int64_t unfinished =
        sim->placeBuildingUnchecked(BuildingType::watchtower, {40, 40}, false, Facing::south);
    const std::int64_t held =
        sim->placeBuildingUnchecked(BuildingType::watchtower, {40, 20}, true, Facing::south);
    building(held).heldByEnemy = true;
    const std::int64_t archer = soldier({34, 30});
    const struct {
        std::int64_t tower;
        const char* message;
    } refusals[] = {
        {barracks, "That is not a Lookout Tower"},
        {999, "That is not a Lookout Tower"},
        {unfinished, "The tower isn't finished — archers can climb up once it stands"},
        {held, "Enemy archers hold the Lookout Tower — win it back first"},
    };
    for (const auto& r : refusals)
        EXPECT_EQ(sim->garrisonTower({archer}, r.tower), (OrderReport{.message = r.message})) << r.tower;

    const std::int64_t sword = soldier({35, 30}, P::swordsman);
    const std::int64_t thirsty = soldier({36, 30});
    worker(thirsty).soldier->thirsty = true;
    const OrderReport report = sim->garrisonTower({sword, thirsty, archer, 777}, tower);
    EXPECT_EQ(report.message, "1 archer climbing the Lookout Tower · 1/2 · 1 can't shoot from a tower — "
                              "archers and crossbowmen only · 1 thirsty — no beer, they won't move");
    EXPECT_EQ(report.notArchers, std::vector{sword});
    EXPECT_EQ(report.thirsty, std::vector{thirsty});
    EXPECT_EQ(report.moving, std::vector{archer});
}

TEST_F(LookoutTowers, AboardTheArcherTakesHisSlotReachesFartherAndStandsHigh) {
    const std::int64_t a = soldier({34, 30});
    const std::int64_t b = soldier({35, 30}, P::crossbowman);
    sim->garrisonTower({a, b}, tower);
    arrive(a);
    EXPECT_EQ(worker(a).pos, (centre() + Vec2{-0.1, -0.1}));
    EXPECT_EQ(worker(a).prevPos, worker(a).pos);
    EXPECT_EQ(sim->towerAboard(worker(a)), &building(tower));
    EXPECT_EQ(sim->soldierReach(worker(a)), 11.0);
    EXPECT_TRUE(sim->soldierElevated(worker(a)));
    EXPECT_EQ(sim->towerAboardCount(tower), 1);

    // At the flag, not yet up, the crossbowman strikes as on the ground.
    Worker& second = worker(b);
    second.pos = building(tower).flagTile().center();
    second.path.clear();
    EXPECT_EQ(sim->soldierReach(second), SoldierSystem::reach(P::crossbowman, false));
    EXPECT_FALSE(sim->soldierElevated(second));
    SoldierSystem::update(*sim, b, barracks);
    EXPECT_EQ(worker(b).pos, (centre() + Vec2{0.1, 0.1}));

    // A Stone Watchtower: farther, and the pair is drawn on its first two perches.
    building(tower).level = 1;
    EXPECT_EQ(sim->soldierReach(worker(a)), 14.0);
    EXPECT_EQ(sim->soldierReach(worker(b)), 14.0);
    EXPECT_EQ(sim->towerPerch(worker(a)), (centre() + Vec2{0.17, -0.17}));
    EXPECT_EQ(sim->towerPerch(worker(b)), (centre() + Vec2{-0.17, 0.17}));
    EXPECT_EQ(sim->towerAboardCount(tower), 2);
    EXPECT_EQ(LookoutWatch::capacity(1), 4);
    EXPECT_EQ(LookoutWatch::platformHeight(1), 1.12);
}

TEST_F(LookoutTowers, APostLapsesWhenTheSoldierStopsElsewhereOrTheTowerGoes) {
    const std::int64_t a = soldier({34, 30});
    const std::int64_t b = soldier({35, 30});
    sim->garrisonTower({a, b}, tower);
    // Stopped 1.6 from the flag's centre and far from the tower: the post is gone.
    Worker& w = worker(a);
    w.pos = building(tower).flagTile().center() + Vec2{0, 1.6};
    w.path.clear();
    SoldierSystem::update(*sim, a, barracks);
    EXPECT_FALSE(worker(a).soldier->tower);
    EXPECT_EQ(sim->towerGarrison(tower), std::vector{b});

    // A swordsman with a tower post loses it on his next tick.
    const std::int64_t sword = soldier({36, 30}, P::swordsman);
    worker(sword).soldier->tower = tower;
    SoldierSystem::update(*sim, sword, barracks);
    EXPECT_FALSE(worker(sword).soldier->tower);

    // The tower demolished: the archer aboard is set down at its flag and loses his post.
    arrive(b);
    const Vec2 flag = building(tower).flagTile().center();
    sim->demolishBuilding(tower);
    EXPECT_EQ(worker(b).pos, flag);
    EXPECT_FALSE(worker(b).soldier->tower);
}

TEST_F(LookoutTowers, StandingDownSetsTheCrewDownAtTheFlag) {
    const std::int64_t a = soldier({34, 30});
    const std::int64_t b = soldier({35, 30});
    sim->garrisonTower({a, b}, tower);
    arrive(a);
    sim->standDownTower(tower);
    EXPECT_EQ(worker(a).pos, building(tower).flagTile().center());
    EXPECT_FALSE(worker(a).soldier->tower);
    EXPECT_FALSE(worker(b).soldier->tower);
    EXPECT_TRUE(sim->towerGarrison(tower).empty());
    // A march elsewhere takes a posted soldier off the tower too.
    sim->garrisonTower({a}, tower);
    sim->orderSoldiers({a}, {40, 30});
    EXPECT_TRUE(sim->towerGarrison(tower).empty());
}

TEST_F(LookoutTowers, TheStoneEnlargement) {
    const std::int64_t unfinished =
        sim->placeBuildingUnchecked(BuildingType::watchtower, {40, 40}, false, Facing::south);
    EXPECT_EQ(sim->towerUpgradeBlocker(barracks),
              "Only a Lookout Tower can be enlarged into a Stone Watchtower");
    EXPECT_EQ(sim->towerUpgradeBlocker(unfinished), "The tower isn't finished yet");
    EXPECT_EQ(sim->startTowerUpgrade(unfinished), "The tower isn't finished yet");
    EXPECT_EQ(sim->cancelTowerUpgrade(tower), "The tower is not being enlarged");
    EXPECT_EQ(sim->cancelTowerUpgrade(barracks), "Not a tower");

    EXPECT_EQ(sim->startTowerUpgrade(tower), std::nullopt);
    EXPECT_EQ(building(tower).upgrade->stepsTotal, 11);
    EXPECT_EQ(sim->startTowerUpgrade(tower), "Already being enlarged");
    EXPECT_EQ(sim->cancelTowerUpgrade(tower), std::nullopt);
    EXPECT_FALSE(building(tower).upgrade);
    building(tower).level = 1;
    EXPECT_EQ(sim->towerUpgradeBlocker(tower), "This is already a Stone Watchtower");
    EXPECT_EQ(building(tower).displayName(), LookoutWatch::stoneName);
}

} // namespace
} // namespace om
