// Skirmishes: whom a fighter strikes, cover, fire from manned towers, the crossbowman's reload, blows on
// walls summed per tile, broken walls and fallen soldiers with their news.
#include "OstrelCore/Systems/Conflict/Skirmish.hpp"

#include "ConflictFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using P = Profession;
using test::builtWall;
using test::soldierAt;

constexpr std::int64_t boutTick = 40;

// A point on A's land and one on B's, both tile centres.
const Vec2 west = Tile(20, 8).center();
const Vec2 east = Tile(30, 8).center();

std::int64_t hpOf(Simulation& sim, std::int64_t worker) {
    return Combat::hp(*sim.state.workers.find(worker));
}

FrontierState bout(test::TwoRealms& pair, std::int64_t at = boutTick) {
    std::vector<Frontier::Fighter> all = test::fightersOf(pair);
    FrontierState fs = pair.record();
    Frontier::skirmish(pair.sims(), all, fs, at);
    return fs;
}

TEST(Skirmish, CoverFactors) {
    struct Row {
        bool onWall, home, thirsty;
        double k;
        std::int64_t fromTen; // hit points lost to 10 gathered damage
    };
    const Row rows[] = {
        {true, true, false, 0.425, 4},  {true, false, false, 0.5, 5},  {false, true, false, 0.85, 9},
        {false, false, false, 1.0, 10}, {true, true, true, 0.6375, 6}, {false, false, true, 1.5, 15},
    };
    for (const Row& row : rows) {
        Frontier::Fighter f;
        f.onWall = row.onWall;
        f.home = row.home;
        f.thirsty = row.thirsty;
        EXPECT_DOUBLE_EQ(Frontier::coverFactor(f), row.k);
        EXPECT_EQ(static_cast<std::int64_t>(std::round(10.0 * Frontier::coverFactor(f))), row.fromTen);
    }
}

TEST(Skirmish, DamageTakenOnOwnWallAtHomeInTheOpenAndThirsty) {
    struct Case {
        const char* name;
        Vec2 at;
        bool wall, thirsty;
        std::int64_t lost; // of a swordsman's blow of 8
    };
    const Case cases[] = {
        {"own wall at home", west, true, false, 3}, // 8 × 0.425 = 3.4
        {"at home", west, false, false, 7},         // 8 × 0.85 = 6.8
        {"open field", east, false, false, 8},
        {"thirsty at home", west, false, true, 10}, // 8 × 0.85 × 1.5 = 10.2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TwoRealms pair = test::twoRealms();
        if (c.wall) builtWall(pair.a(), c.at.tile());
        const std::int64_t defender = soldierAt(pair.a(), P::spearman, c.at);
        pair.a().state.workers.find(defender)->soldier->thirsty = c.thirsty;
        const std::int64_t raider = soldierAt(pair.b(), P::swordsman, {c.at.x, c.at.y + 2.0});
        bout(pair);
        EXPECT_EQ(hpOf(pair.a(), defender), 90 - c.lost);
        // The spearman strikes back unless thirsty: 9 against a swordsman, who stands on A's land or in
        // the open beyond his own.
        const bool raiderHome = pair.b().isOwned(Vec2{c.at.x, c.at.y + 2.0}.tile());
        EXPECT_EQ(hpOf(pair.b(), raider), c.thirsty ? 100 : 100 - (raiderHome ? 8 : 9));
        const SoldierState& s = *pair.a().state.workers.find(defender)->soldier;
        EXPECT_EQ(s.hurtTick, boutTick);
        EXPECT_EQ(s.engagedTick, boutTick);
    }
}

TEST(Skirmish, TowerFireReachesStrictlyWithinSeven) {
    struct Case {
        double dy;
        std::int64_t lost;
    };
    for (const Case c : {Case{6.99, 4}, Case{7.0, 0}}) {
        SCOPED_TRACE(c.dy);
        test::TwoRealms pair = test::twoRealms();
        const Vec2 tower = Tile(36, 2).center();
        test::towerAt(pair.b(), {36, 2}, true);
        test::towerAt(pair.b(), {40, 2}, false); // nobody on its crew
        pair.b().state.buildings.find(test::towerAt(pair.b(), {32, 2}, true))->heldByEnemy = true; // taken
        const std::int64_t archer = soldierAt(pair.a(), P::archer, {tower.x, tower.y + c.dy});
        bout(pair);
        EXPECT_EQ(hpOf(pair.a(), archer), 60 - c.lost);
    }
}

TEST(Skirmish, TwoMannedTowersAddUp) {
    test::TwoRealms pair = test::twoRealms();
    test::towerAt(pair.b(), {34, 2}, true);
    test::towerAt(pair.b(), {36, 2}, true);
    const std::int64_t archer = soldierAt(pair.a(), P::archer, Tile(35, 6).center());
    bout(pair);
    EXPECT_EQ(hpOf(pair.a(), archer), 60 - 8);
}

TEST(Skirmish, CrossbowmenReloadOnEveryOtherStretchOfTenTicks) {
    EXPECT_FALSE(Combat::reloading(P::crossbowman, 7, 30));
    EXPECT_TRUE(Combat::reloading(P::crossbowman, 7, 40));
    EXPECT_TRUE(Combat::reloading(P::crossbowman, 7, 49));
    EXPECT_FALSE(Combat::reloading(P::crossbowman, 8, 40));
    EXPECT_FALSE(Combat::reloading(P::archer, 7, 40));
    for (const std::int64_t at : {30, 40, 50}) {
        SCOPED_TRACE(at);
        test::TwoRealms pair = test::twoRealms();
        const std::int64_t bow = soldierAt(pair.a(), P::crossbowman, east);
        const std::int64_t target =
            soldierAt(pair.b(), P::archer, {east.x, east.y + 5.0}); // out of its reach
        bout(pair, at);
        const bool reloads = (bow + at / 10) % 2 == 1;
        EXPECT_EQ(hpOf(pair.b(), target), reloads ? 60 : 51); // 10 × 0.85 at home = 8.5
        const SoldierState& s = *pair.a().state.workers.find(bow)->soldier;
        EXPECT_EQ(s.shotTick.has_value(), !reloads);
        if (!reloads) {
            EXPECT_EQ(s.shotAt, (Vec2{east.x, east.y + 5.0}));
        }
    }
}

TEST(Skirmish, NearestEnemyStrictlyInReachEarlierInTheListOnTies) {
    test::TwoRealms pair = test::twoRealms();
    soldierAt(pair.a(), P::swordsman, east);
    const std::int64_t first = soldierAt(pair.b(), P::archer, {east.x, east.y + 2.0});
    const std::int64_t second = soldierAt(pair.b(), P::archer, {east.x, east.y - 2.0});
    const std::int64_t atReach = soldierAt(pair.b(), P::archer, {east.x + 2.5, east.y});
    // The archers all shoot the swordsman; only the first of the two at 2.0 is struck back, at home.
    bout(pair);
    EXPECT_EQ(hpOf(pair.b(), first), 60 - 7);
    EXPECT_EQ(hpOf(pair.b(), second), 60);
    EXPECT_EQ(hpOf(pair.b(), atReach), 60);
}

TEST(Skirmish, AWallBetweenStopsBladesButNotBows) {
    for (const P kind : {P::swordsman, P::archer}) {
        SCOPED_TRACE(std::string(name(kind)));
        test::TwoRealms pair = test::twoRealms();
        const Vec2 at = Tile(30, 10).center();
        soldierAt(pair.a(), kind, at);
        const std::int64_t behindWall = soldierAt(pair.b(), P::spearman, Tile(30, 8).center());
        const std::int64_t inTheOpen = soldierAt(pair.b(), P::spearman, {at.x, at.y + 2.2});
        builtWall(pair.b(), {30, 9});
        bout(pair);
        const bool blade = kind == P::swordsman;
        // Both spearmen stand on their own land: blows of 4 and 8 cost 3 and 7.
        EXPECT_EQ(hpOf(pair.b(), behindWall), blade ? 90 : 90 - 3);
        EXPECT_EQ(hpOf(pair.b(), inTheOpen), blade ? 90 - 7 : 90);
    }
}

TEST(Skirmish, BlowsOnOneWallTileAreSummedIntoOneNumber) {
    test::TwoRealms pair = test::twoRealms();
    builtWall(pair.b(), {30, 9});
    const Vec2 wall = Tile(30, 9).center();
    soldierAt(pair.a(), P::swordsman, {wall.x, wall.y - 1.0});
    soldierAt(pair.a(), P::swordsman, {wall.x, wall.y + 1.0});
    const std::int64_t walking = soldierAt(pair.a(), P::ostrelguard, {wall.x - 0.5, wall.y - 1.0});
    pair.a().state.workers.find(walking)->path = {Tile(2, 2).center()};
    const FrontierState fs = bout(pair);
    const std::int64_t index = pair.b().state.terrain.index({30, 9});
    EXPECT_EQ(pair.b().wallDamage(index), 10);
    ASSERT_EQ(pair.b().combatPops.size(), 1u);
    EXPECT_EQ(pair.b().combatPops[0], (CombatPop{boutTick, wall, 10, true, false}));
    EXPECT_TRUE(fs.notes.empty());
    EXPECT_TRUE(pair.a().state.workers.find(walking)->soldier->engagedTick == std::nullopt);
}

TEST(Skirmish, ABrokenWallBecomesAPlanAndBothRealmsHearOfIt) {
    test::TwoRealms pair = test::twoRealms();
    const Tile at{20, 9};
    builtWall(pair.a(), at, WallKind::stone);
    const std::int64_t index = pair.a().state.terrain.index(at);
    pair.a().damageWall(index, 155);
    const std::int64_t topology = pair.a().state.topologyVersion;
    soldierAt(pair.b(), P::ostrelguard, {at.center().x, at.center().y + 1.0});
    const FrontierState fs = bout(pair);
    const std::optional<WallTile> wall = Walls::wall(pair.a(), at);
    ASSERT_TRUE(wall);
    EXPECT_FALSE(wall->built);
    EXPECT_EQ(wall->kind, WallKind::stone);
    EXPECT_EQ(pair.a().wallDamage(index), 0);
    EXPECT_GT(pair.a().state.topologyVersion, topology);
    EXPECT_EQ(pair.a().combatPops.back(), (CombatPop{boutTick, at.center(), 8, true, true}));
    ASSERT_EQ(fs.notes.size(), 1u);
    EXPECT_EQ(
        fs.notes[0].text,
        "Raiders from Fernhollow broke through your stone wall at (20,9) — the masons will raise it again");
    EXPECT_TRUE(fs.notes[0].alarm);
    ASSERT_TRUE(fs.mirrored);
    EXPECT_EQ((*fs.mirrored)[0].text, "Your soldiers broke a stretch of Oakmere's stone wall");
    EXPECT_FALSE((*fs.mirrored)[0].alarm);
}

TEST(Skirmish, ASoldierLeftWithNoHitPointsFallsAndBothRealmsHearOfIt) {
    test::TwoRealms pair = test::twoRealms();
    const std::int64_t striker = soldierAt(pair.a(), P::spearman, east);
    const std::int64_t victim = soldierAt(pair.b(), P::ostrelguard, {east.x, east.y + 2.0});
    pair.b().state.workers.find(victim)->soldier->hp = 8; // 9 from a spearman, × 0.85 at home
    const FrontierState fs = bout(pair);
    EXPECT_EQ(pair.b().state.workers.find(victim), nullptr);
    EXPECT_EQ(pair.b().state.counters.soldiersFallen, 1);
    EXPECT_EQ(pair.b().combatPops.back(), (CombatPop{boutTick, {east.x, east.y + 2.0}, 8, false, true}));
    // He struck in the bout he fell in: 10 on the spearman in the open.
    EXPECT_EQ(hpOf(pair.a(), striker), 90 - 10);
    EXPECT_EQ(test::texts(fs.notes),
              std::vector<std::string>{"A ostrelguard from Fernhollow fell in a skirmish"});
    EXPECT_EQ(test::mirroredTexts(fs),
              std::vector<std::string>{"One of your ostrelguards fell in a skirmish"});
    EXPECT_FALSE(fs.notes[0].alarm);
    EXPECT_TRUE((*fs.mirrored)[0].alarm);
}

TEST(Skirmish, OldCombatNumbersGoAndAnEmptyBoutChangesNothingElse) {
    test::TwoRealms pair = test::twoRealms();
    pair.a().combatPops = {{boutTick - 29, {}, 1, false, false}, {boutTick - 28, {}, 2, false, false}};
    pair.b().combatPops = {{boutTick - 100, {}, 3, false, false}};
    const FrontierState fs = bout(pair);
    ASSERT_EQ(pair.a().combatPops.size(), 1u);
    EXPECT_EQ(pair.a().combatPops[0].amount, 2);
    EXPECT_TRUE(pair.b().combatPops.empty());
    EXPECT_EQ(fs, pair.record());
}

} // namespace
} // namespace om
