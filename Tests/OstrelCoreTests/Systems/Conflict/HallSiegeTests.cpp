// The hall siege: meters rising and falling per contact, the towers that hold a hall, the lines that
// begin and end a siege, the outcome, and captured towers given back.
#include "OstrelCore/Systems/Conflict/HallSiege.hpp"

#include "ConflictFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using P = Profession;
using test::soldierAt;

const Vec2 hallOfB = test::hallB.center();
const Vec2 hallOfA = test::hallA.center();

// Runs `contacts` sieges, 10 ticks apart, starting at tick 1000.
void besiege(test::TwoRealms& pair, FrontierState& fs, std::int64_t contacts, std::int64_t from = 1000) {
    for (std::int64_t i = 0; i < contacts; ++i) {
        const std::vector<Frontier::Fighter> all = test::fightersOf(pair);
        Frontier::siege(pair.a(), pair.b(), all, fs, from + i * 10);
    }
}

TEST(HallSiege, WhoBesiegesAndWhoRelieves) {
    struct Case {
        const char* name;
        double dy;
        bool thirstyAttacker = false;
        bool wall = false;
        std::optional<double> guard; // a defender this far from the hall
        bool thirstyGuard = false;
        std::int64_t meter;
    };
    const Case cases[] = {
        {"5.9 away", 5.9, false, false, std::nullopt, false, 10},
        {"6.0 away", 6.0, false, false, std::nullopt, false, 0},
        {"thirsty", 5.9, true, false, std::nullopt, false, 0},
        {"behind a wall", 5.9, false, true, std::nullopt, false, 0},
        {"a guard at 7.9", 5.9, false, false, 7.9, false, 0},
        {"a thirsty guard", 5.9, false, false, 7.9, true, 10},
        {"a guard at 8.0", 5.9, false, false, 8.0, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TwoRealms pair = test::twoRealms();
        const std::int64_t attacker = soldierAt(pair.a(), P::swordsman, {hallOfB.x, hallOfB.y - c.dy});
        pair.a().state.workers.find(attacker)->soldier->thirsty = c.thirstyAttacker;
        if (c.wall) test::builtWall(pair.a(), Vec2{hallOfB.x, hallOfB.y - 3.0}.tile());
        if (c.guard) {
            const std::int64_t guard = soldierAt(pair.b(), P::swordsman, {hallOfB.x, hallOfB.y + *c.guard});
            pair.b().state.workers.find(guard)->soldier->thirsty = c.thirstyGuard;
        }
        FrontierState fs = pair.record();
        besiege(pair, fs, 1);
        EXPECT_EQ(fs.rivalSiege, c.meter);
        EXPECT_EQ(fs.playerSiege, 0);
    }
}

TEST(HallSiege, ASiegeBeginsWithALineForEachSideAndFallsOnItsHundredAndTwentiethContact) {
    test::TwoRealms pair = test::twoRealms();
    soldierAt(pair.a(), P::swordsman, {hallOfB.x, hallOfB.y - 5.9});
    FrontierState fs = pair.record();
    besiege(pair, fs, 1);
    EXPECT_EQ(test::texts(fs.notes),
              std::vector<std::string>{"Your soldiers are besieging the hall of Fernhollow"});
    EXPECT_EQ(test::mirroredTexts(fs),
              std::vector<std::string>{"Oakmere is besieging your Ostrel Hall — send soldiers home!"});
    EXPECT_FALSE(fs.notes[0].alarm);
    EXPECT_TRUE((*fs.mirrored)[0].alarm);
    besiege(pair, fs, 118, 1010);
    EXPECT_EQ(fs.rivalSiege, 1190);
    EXPECT_EQ(fs.outcome, std::nullopt);
    EXPECT_EQ(fs.notes.size(), 1u);
    besiege(pair, fs, 1, 2190);
    EXPECT_EQ(fs.outcome, FrontierOutcome::victory);
    EXPECT_EQ(fs.outcomeTick, 2190);
    EXPECT_EQ(fs.rivalSiege, 0);
    EXPECT_EQ(fs.notes.back().text,
              "Your soldiers occupy the Ostrel Hall of Fernhollow — their realm is defeated.");
    EXPECT_FALSE(fs.notes.back().alarm);
    EXPECT_EQ(fs.mirrored->back().text,
              "Oakmere occupied your Ostrel Hall — the match is lost. Peace is made; "
              "the settlement carries on.");
    EXPECT_TRUE(fs.mirrored->back().alarm);
}

TEST(HallSiege, TheWorldsOwnHallFallsToDefeat) {
    test::TwoRealms pair = test::twoRealms();
    soldierAt(pair.b(), P::spearman, {hallOfA.x, hallOfA.y + 3.0});
    FrontierState fs = pair.record();
    fs.playerSiege = 1190;
    besiege(pair, fs, 1);
    EXPECT_EQ(fs.outcome, FrontierOutcome::defeat);
    EXPECT_EQ(fs.notes.back().text,
              "Fernhollow occupied your Ostrel Hall — the match is lost. Peace is made; "
              "the settlement carries on.");
    EXPECT_TRUE(fs.notes.back().alarm);
    EXPECT_EQ(fs.mirrored->back().text,
              "Your soldiers occupy the Ostrel Hall of Oakmere — their realm is defeated.");
}

TEST(HallSiege, WhenBothHallsFallTogetherVictoryRemains) {
    test::TwoRealms pair = test::twoRealms();
    soldierAt(pair.a(), P::swordsman, {hallOfB.x, hallOfB.y - 3.0});
    soldierAt(pair.b(), P::swordsman, {hallOfA.x, hallOfA.y + 3.0});
    FrontierState fs = pair.record();
    fs.playerSiege = 1190;
    fs.rivalSiege = 1190;
    besiege(pair, fs, 1);
    EXPECT_EQ(fs.outcome, FrontierOutcome::victory);
    EXPECT_EQ(fs.playerSiege, 0);
    EXPECT_EQ(fs.rivalSiege, 0);
}

TEST(HallSiege, StandingTowersHoldTheHallAndSayHowManyOnce) {
    test::TwoRealms pair = test::twoRealms();
    soldierAt(pair.a(), P::swordsman, {hallOfB.x, hallOfB.y - 5.0});
    test::towerAt(pair.b(), {30, 2}, false);
    FrontierState fs = pair.record();
    fs.rivalSiege = 50;
    besiege(pair, fs, 2);
    EXPECT_EQ(fs.rivalSiege, 30);
    EXPECT_EQ(
        test::texts(fs.notes),
        std::vector<std::string>{"1 lookout tower of Fernhollow still stands — take it before their hall"});
    EXPECT_EQ(test::mirroredTexts(fs),
              std::vector<std::string>{"Your lookout towers still stand — Oakmere cannot "
                                       "take your Ostrel Hall while one holds"});
    EXPECT_FALSE(fs.notes[0].alarm);
    EXPECT_FALSE((*fs.mirrored)[0].alarm);
    test::towerAt(pair.b(), {32, 2}, false);
    test::towerAt(pair.b(), {34, 2}, false);
    besiege(pair, fs, 1, 1100);
    EXPECT_EQ(fs.notes.back().text,
              "3 lookout towers of Fernhollow still stand — take them before their hall");
    // Towers still being built or held by the enemy protect nothing.
    test::TwoRealms open = test::twoRealms();
    soldierAt(open.a(), P::swordsman, {hallOfB.x, hallOfB.y - 5.0});
    open.b().placeBuildingUnchecked(BuildingType::watchtower, {30, 2}, false, Facing::south);
    open.b().state.buildings.find(test::towerAt(open.b(), {32, 2}, true))->heldByEnemy = true;
    FrontierState meter = open.record();
    besiege(open, meter, 1);
    EXPECT_EQ(Frontier::standingTowerCount(open.b()), 0);
    EXPECT_EQ(meter.rivalSiege, 10);
}

TEST(HallSiege, AnInterruptedSiegeLosesTenPerContactAndDoesNotBeginAgain) {
    test::TwoRealms pair = test::twoRealms();
    FrontierState fs = pair.record();
    fs.rivalSiege = 600;
    besiege(pair, fs, 30);
    EXPECT_EQ(fs.rivalSiege, 300);
    soldierAt(pair.a(), P::swordsman, {hallOfB.x, hallOfB.y - 5.0});
    besiege(pair, fs, 1, 2000);
    EXPECT_EQ(fs.rivalSiege, 310);
    EXPECT_TRUE(fs.notes.empty());
    test::TwoRealms quiet = test::twoRealms();
    FrontierState falling = quiet.record();
    falling.rivalSiege = 600;
    besiege(quiet, falling, 60);
    EXPECT_EQ(falling.rivalSiege, 0);
}

TEST(HallSiege, ARealmWithoutAHallKeepsItsMeter) {
    test::TwoRealms pair = test::twoRealms();
    soldierAt(pair.a(), P::swordsman, {hallOfB.x, hallOfB.y - 5.0});
    pair.b().state.hall = 0;
    FrontierState fs = pair.record();
    fs.rivalSiege = 500;
    besiege(pair, fs, 1);
    EXPECT_EQ(fs.rivalSiege, 500);
}

TEST(TowerRelease, AHeldTowerGoesBackWhenNobodyHoldsIt) {
    test::TwoRealms pair = test::twoRealms();
    const std::int64_t tower = test::towerAt(pair.b(), {30, 2}, false);
    const std::string tn(pair.b().state.buildings.find(tower)->displayName());
    pair.b().state.buildings.find(tower)->heldByEnemy = true; // held by seat 0
    const std::int64_t archer = soldierAt(pair.a(), P::archer, Tile(30, 2).center());
    pair.a().state.workers.find(archer)->soldier->holds = TowerHold{pair.a().holdKey(1), tower};
    pair.a().caches.postings.note(pair.a().state, archer);
    FrontierState fs = pair.record();
    Frontier::release(pair.b(), 1, pair.a(), 0, fs, 500, false);
    EXPECT_TRUE(pair.b().state.buildings.find(tower)->isHeldByEnemy());
    pair.a().soldierFalls(archer);
    Frontier::release(pair.b(), 1, pair.a(), 0, fs, 510, false);
    const Building& b = *pair.b().state.buildings.find(tower);
    EXPECT_EQ(b.heldByEnemy, std::nullopt);
    EXPECT_EQ(b.heldBySeat, std::nullopt);
    EXPECT_EQ(test::texts(fs.notes), std::vector<std::string>{"Fernhollow won back their " + tn});
    EXPECT_TRUE(fs.notes[0].alarm);
    EXPECT_EQ(test::mirroredTexts(fs), std::vector<std::string>{"You won back your " + tn});
    EXPECT_FALSE((*fs.mirrored)[0].alarm);
}

TEST(TowerRelease, TheWorldsTowerComesBackFromTheSeatThatHeldIt) {
    test::TwoRealms pair = test::twoRealms();
    const std::int64_t tower = test::towerAt(pair.a(), {16, 2}, false);
    Building& b = *pair.a().state.buildings.find(tower);
    const std::string tn(b.displayName());
    b.heldByEnemy = true;
    b.heldBySeat = 2; // another seat's capture is not this front's to give back
    FrontierState fs = pair.record();
    Frontier::release(pair.a(), 0, pair.b(), 1, fs, 500, true);
    EXPECT_TRUE(pair.a().state.buildings.find(tower)->isHeldByEnemy());
    pair.a().state.buildings.find(tower)->heldBySeat = 1;
    Frontier::release(pair.a(), 0, pair.b(), 1, fs, 510, true);
    EXPECT_FALSE(pair.a().state.buildings.find(tower)->isHeldByEnemy());
    EXPECT_EQ(test::texts(fs.notes), std::vector<std::string>{"You won back your " + tn});
    EXPECT_FALSE(fs.notes[0].alarm);
    EXPECT_EQ(test::mirroredTexts(fs), std::vector<std::string>{"Oakmere won back their " + tn});
    EXPECT_TRUE((*fs.mirrored)[0].alarm);
}

} // namespace
} // namespace om
