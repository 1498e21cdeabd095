// The scout's goal: the five scouting angles in turn, the trips setting out from the own ground nearest
// the enemy's hall, the 60-step walk to the border point, the reach
// floor and fog, the way round a lake across the ray, a scout's steps on his way; and tower capture: the
// first tower that may be taken, two archers at most, none at peace or without a tower known.
#include "OstrelCore/Systems/WorldSystems/TerritorySystem.hpp"
#include "OstrelCoreTests/Rival/RivalBrain/MilitaryFixture.hpp"
#include "OstrelCoreTests/Systems/Conflict/ConflictFixture.hpp"
#include "Support/FlatMeadow.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace om {
namespace {

using test::BrainMatch;

// The angle from the aim (at the map's middle unless told) to the way toward the tile, in radians, both
// seen from the hall unless told.
double turnTo(const RivalHand& hand, Tile t, std::optional<Tile> at = std::nullopt,
              std::optional<Tile> from = std::nullopt) {
    const Vec2 c = from.value_or(*hand.hallTile()).center();
    const Vec2 aim = at.value_or(Tile{hand.mapWidth() / 2, hand.mapHeight() / 2}).center() - c;
    const Vec2 v = t.center() - c;
    return std::atan2(aim.x * v.y - aim.y * v.x, aim.x * v.x + aim.y * v.y);
}

// A 64 by 64 meadow whose hall stands level with the middle at (48, 32), so that trip 0 runs due west;
// `paint` is given the realm and each tile's index, column and row to lay out water, land owned and seen.
template <typename Paint>
std::unique_ptr<Simulation> westwardRealm(Paint paint) {
    auto sim = test::flatMeadowRealm(64, 64, {48, 32}, 5);
    for (std::size_t i = 0; i < sim->state.tileCount(); ++i)
        paint(*sim, i, static_cast<std::int64_t>(i % 64), static_cast<std::int64_t>(i / 64));
    return sim;
}

TEST(Scouting, TripsAimStraightThenTwentyThenFortyDegreesToEitherSide) {
    // A realm owning the columns from 36 on of a square map within 12 rows of its hall, its hall east of the
    // middle, level with it or north of it (where an aim at half the width in world units would turn 10
    // degrees east).
    for (const Tile hall : {Tile{48, 32}, Tile{44, 16}}) {
        const auto sim = test::flatMeadowRealm(64, 64, hall, 5);
        for (std::size_t i = 0; i < sim->state.tileCount(); ++i)
            sim->state.owned[i] = i % 64 >= 36 && std::abs(static_cast<std::int64_t>(i / 64) - hall.y) <= 12;
        const RivalHand hand(*sim, *sim);
        const double angles[] = {0.0, 0.35, -0.35, 0.7, -0.7};
        for (std::int64_t trip = 0; trip < 10; ++trip) {
            const std::optional<Tile> target = RivalBrain::scoutTarget(hand, trip, 28.1);
            ASSERT_TRUE(target) << trip;
            EXPECT_NEAR(turnTo(hand, *target), angles[trip % 5], 0.06)
                << "hall " << hall.x << "," << hall.y << " trip " << trip;
            EXPECT_FALSE(hand.isOwned(*target)) << "beyond the border";
        }
    }
}

TEST(Scouting, WithAnEnemyTripsTurnAboutTheWayToTheEnemysHallFromTheNearestOwnGround) {
    // The enemy was founded due south of the hall, 45 degrees and more off the way to the middle
    // (south-west): past the widest turn of a trip aimed at the middle. The trips set out from the own
    // ground nearest the enemy's hall, the southern border due south of the hall.
    const auto sim = test::flatMeadowRealm(64, 96, {48, 32}, 5);
    for (std::size_t i = 0; i < sim->state.tileCount(); ++i)
        sim->state.owned[i] = i % 64 >= 36 && std::abs(static_cast<std::int64_t>(i / 64) - 32) <= 12;
    const auto enemy = test::flatMeadowRealm(64, 96, {48, 80}, 5);
    const RivalHand hand(*sim, *enemy);
    ASSERT_EQ(hand.enemyHallTile(), (Tile{48, 80}));
    const std::optional<Tile> spur = hand.nearestOwnStand(Tile{48, 80});
    ASSERT_TRUE(spur);
    EXPECT_EQ(spur->y, 44);
    const double angles[] = {0.0, 0.35, -0.35, 0.7, -0.7};
    for (std::int64_t trip = 0; trip < 5; ++trip) {
        const std::optional<Tile> target = RivalBrain::scoutTarget(hand, trip, 28.1);
        ASSERT_TRUE(target) << trip;
        EXPECT_NEAR(turnTo(hand, *target, Tile{48, 80}, spur), angles[trip], 0.06) << "trip " << trip;
        EXPECT_GT(target->y, 44) << "beyond the southern border";
    }
    // Without an enemy hall the middle is the aim again.
    enemy->state.hall = 0;
    const std::optional<Tile> middle = RivalBrain::scoutTarget(hand, 0, 28.1);
    ASSERT_TRUE(middle);
    EXPECT_NEAR(turnTo(hand, *middle), 0.0, 0.06);
}

TEST(Scouting, ATripSetsOutFromTheSpurOfLandPushedTowardTheEnemy) {
    // The realm owns the rows within 12 of its hall east of column 36, and a spur five columns wide pushed
    // from its south-western corner down to row 70; the enemy was founded beyond the spur's end. A trip
    // straight from the hall would leave the land at the corner, 45 rows short of the enemy's hall.
    const auto sim = test::flatMeadowRealm(64, 96, {48, 32}, 5);
    for (std::size_t i = 0; i < sim->state.tileCount(); ++i) {
        const auto x = static_cast<std::int64_t>(i % 64);
        const auto y = static_cast<std::int64_t>(i / 64);
        sim->state.owned[i] =
            (x >= 36 && std::abs(y - 32) <= 12) || (x >= 20 && x <= 24 && y >= 44 && y <= 70);
    }
    const auto enemy = test::flatMeadowRealm(64, 96, {22, 90}, 5);
    const RivalHand hand(*sim, *enemy);
    const std::optional<Tile> target = RivalBrain::scoutTarget(hand, 0, 28.1);
    ASSERT_TRUE(target);
    EXPECT_GT(target->y, 70) << "beyond the spur's end";
    EXPECT_LE(target->hexDistance(Tile{22, 90}), 6) << "at the enemy's hall, within the reach of the spur";
    EXPECT_FALSE(hand.isOwned(*target));
}

TEST(Scouting, ATripSetsOutFromTheSpurHoweverFarTheEnemysHallLiesBeyondIt) {
    // The realm owns the rows within 12 of its hall east of column 36 and a spur five columns wide pushed
    // from its south-western corner down to row 70; the enemy was founded in line with the spur, some rows
    // past its end: near, or farther than the soldiers' home search reaches (90 rings). Either way the
    // trip sets out from the spur's end: one from the hall would leave the land at the corner and end
    // some 25 rows short of the spur's end, in fog the front has long passed.
    struct Case {
        const char* name;
        std::int64_t beyond; // the rows from the spur's end to the enemy's hall
    };
    const Case cases[] = {{"near", 20}, {"past the home search", 110}, {"far past it", 150}};
    for (const Case& c : cases) {
        const std::int64_t height = 70 + c.beyond + 8;
        const auto sim = test::flatMeadowRealm(64, height, {48, 32}, 5);
        for (std::size_t i = 0; i < sim->state.tileCount(); ++i) {
            const auto x = static_cast<std::int64_t>(i % 64);
            const auto y = static_cast<std::int64_t>(i / 64);
            sim->state.owned[i] =
                (x >= 36 && std::abs(y - 32) <= 12) || (x >= 20 && x <= 24 && y >= 44 && y <= 70);
        }
        const Tile enemyHall{22, 70 + c.beyond};
        const auto enemy = test::flatMeadowRealm(64, height, enemyHall, 5);
        const RivalHand hand(*sim, *enemy);
        ASSERT_EQ(hand.enemyHallTile(), enemyHall) << c.name;
        for (std::int64_t trip = 0; trip < 5; ++trip) {
            const std::optional<Tile> target = RivalBrain::scoutTarget(hand, trip, 28.1);
            ASSERT_TRUE(target) << c.name << " trip " << trip;
            EXPECT_GT(target->y, 85) << c.name << " trip " << trip << ": well beyond the spur's end";
            EXPECT_FALSE(hand.isOwned(*target)) << c.name << " trip " << trip;
        }
        const std::optional<Vec2> goal = RivalBrain::scoutGoal(hand, 0, 28.1);
        ASSERT_TRUE(goal) << c.name;
        EXPECT_LE(goal->distance(Tile{22, 70}.center()), 31.0) << c.name << ": a reach from the spur's end";
    }
}

TEST(Scouting, AScoutOnHisWayGoesRoundWaterAcrossHisRayAndHomeWhenNoWayLeadsOn) {
    // The hall level with the middle, the realm owning the columns from 40 on, so trip 0 runs due west
    // toward a goal near column 8. The realm has seen its own land and the band three tiles either side of
    // the ray out to the scout at column 36 (or, when the case says so, everything east of the water and
    // the water itself, so that the edge of the seen ground on his way lies only past the lake's ends); he
    // sees three tiles about every tile he steps to. Water crosses the ray over the columns and rows of the
    // case, five columns wider than he sees across.
    struct Case {
        const char* name;
        std::int64_t west, east;         // the columns of the water
        std::int64_t waterFrom, waterTo; // its rows, none when the first is past the second
        bool nearShoreSeen;              // whether the ground east of the water has all been seen
        bool beyond;                     // whether he ends west of the water
        std::int64_t longestStep;        // the most rings he goes in one step
    };
    const Case cases[] = {
        {"open land: straight on", 26, 30, 1, 0, false, true, 10},
        {"a strip of water a column wide: round it", 30, 30, 26, 39, false, true, 10},
        {"a lake across the ray: round it", 26, 30, 22, 44, false, true, 10},
        {"a lake whose seen shore runs on past the rings about him: along it and round", 26, 30, 13, 51, true,
         true, 24},
        {"a sea from edge to edge: along its shore, then home again", 26, 30, 0, 63, false, false, 24},
        {"a seen shore from edge to edge: home again", 26, 30, 0, 63, true, false, 24},
    };
    constexpr double reach = 28.1;
    for (const Case& c : cases) {
        const auto sim = westwardRealm([&](Simulation& realm, std::size_t i, std::int64_t x, std::int64_t y) {
            if (x >= c.west && x <= c.east && y >= c.waterFrom && y <= c.waterTo)
                realm.state.terrain.biome[i] = Biome::water;
            realm.state.owned[i] = x >= 40;
            realm.state.explored[i] =
                (c.nearShoreSeen && x >= c.west) || (x >= 36 && (x >= 40 || std::abs(y - 32) <= 3));
        });
        const RivalHand hand(*sim, *sim);
        Tile at{36, 32};
        std::int64_t stepsTaken = 0;
        std::int64_t offTheRay = 0;        // the most rows he strays from the ray
        bool north = false, south = false; // whether he stood well off it on either side
        while (const std::optional<Tile> step = RivalBrain::scoutStep(hand, 0, reach, at)) {
            ASSERT_TRUE(hand.canStand(*step)) << c.name;
            ASSERT_LE(step->hexDistance(at), c.longestStep) << c.name;
            at = *step;
            offTheRay = std::max(offTheRay, std::abs(at.y - 32));
            north = north || at.y < 28;
            south = south || at.y > 36;
            TerritorySystem::reveal(*sim, at, 3);
            ASSERT_LT(++stepsTaken, 100) << c.name << ": he comes home in the end";
        }
        EXPECT_EQ(at.x < c.west, c.beyond) << c.name << ": ended at " << at.description();
        if (c.beyond) {
            EXPECT_LE(at.center().distance(Tile{8, 32}.center()), 4.0) << c.name << ": at his goal";
        }
        if (c.waterFrom > c.waterTo) {
            EXPECT_LE(offTheRay, 1) << c.name << ": on the straight way";
        } else if (c.beyond) {
            EXPECT_NE(north, south) << c.name << ": round by one side, without turning back to the other";
        }
    }
}

TEST(Scouting, AScoutAtHisGoalOrInTheFogHasNowhereToGo) {
    const auto sim = test::flatMeadowRealm(64, 64, {48, 32}, 5);
    for (std::size_t i = 0; i < sim->state.tileCount(); ++i)
        sim->state.owned[i] = i % 64 >= 40;
    const RivalHand hand(*sim, *sim);
    const std::optional<Tile> end = RivalBrain::scoutTarget(hand, 0, 28.1);
    ASSERT_TRUE(end);
    EXPECT_FALSE(RivalBrain::scoutStep(hand, 0, 28.1, *end));
    for (std::size_t i = 0; i < sim->state.tileCount(); ++i)
        if (!sim->state.owned[i]) sim->state.explored[i] = false;
    EXPECT_FALSE(RivalBrain::scoutStep(hand, 0, 28.1, Tile{32, 32}));
}

TEST(Scouting, ATripWhoseRayCrossesOnlyWaterGoesRoundOnSeenGround) {
    // The hall level with the middle, the realm owning the columns from 40 on, so trip 0 runs due west over
    // a lake from column 4 to 39 and row 20 to 44 that fills its whole reach; the land north of the lake has
    // been seen or lies in fog, and the realm may own the lake's eastern part, its border point then lying
    // on water ten columns short of the nearest ground a soldier of the realm can stand on.
    struct Case {
        const char* name;
        std::int64_t ownedFrom; // the realm owns the lake's columns from this one on
        bool northSeen;
        bool sent;
    };
    const Case cases[] = {
        {"seen land round the north shore", 40, true, true},
        {"its own water out to column 30", 30, true, true},
        {"fog round the lake", 40, false, false},
    };
    constexpr double reach = 28.1;
    for (const Case& c : cases) {
        const auto sim = westwardRealm([&](Simulation& realm, std::size_t i, std::int64_t x, std::int64_t y) {
            const bool lake = x >= 4 && x < 40 && y >= 20 && y <= 44;
            if (lake) realm.state.terrain.biome[i] = Biome::water;
            realm.state.owned[i] = x >= 40 || (lake && x >= c.ownedFrom);
            if (!c.northSeen && !lake && x < 40) realm.state.explored[i] = false;
        });
        const RivalHand hand(*sim, *sim);
        const std::optional<Tile> target = RivalBrain::scoutTarget(hand, 0, reach);
        ASSERT_EQ(target.has_value(), c.sent) << c.name;
        if (!target) continue;
        EXPECT_LT(target->y, 20) << c.name << ": round the north shore";
        EXPECT_LT(target->x, 20) << c.name << ": well on toward the ray's far end";
        EXPECT_FALSE(hand.isOwned(*target)) << c.name;
        // A scout standing at home is sent there: the tile lies within his reach beyond the land.
        const std::int64_t scout = test::soldierAt(*sim, Profession::swordsman, Tile{41, 32}.center());
        EXPECT_EQ(sim->orderSoldiers({scout}, *target).moving, std::vector<std::int64_t>{scout}) << c.name;
    }
}

TEST(Scouting, TheWalkToTheBorderEndsAfterSixtySteps) {
    // A wide realm owning everything: the border point is the 60th step, and the scout goes the reach
    // beyond it.
    const auto sim = test::flatMeadowRealm(200, 20, {150, 10}, 5);
    const RivalHand hand(*sim, *sim);
    const std::optional<Tile> target = RivalBrain::scoutTarget(hand, 0, 28.1);
    ASSERT_TRUE(target);
    EXPECT_NEAR(target->center().distance(Tile{150, 10}.center()), 60.0 + 28.1, 1.0);
}

TEST(Scouting, NoTargetWithinTheReachFloorOrInTheFog) {
    BrainMatch m;
    const RivalHand hand = m.hand();
    EXPECT_FALSE(RivalBrain::scoutTarget(hand, 0, 3.0));
    EXPECT_TRUE(RivalBrain::scoutTarget(hand, 0, 3.5));
    for (std::size_t i = 0; i < m.ai().state.tileCount(); ++i)
        if (!m.ai().state.owned[i]) m.ai().state.explored[i] = false;
    EXPECT_FALSE(RivalBrain::scoutTarget(hand, 0, 28.1)) << "an unexplored tile is never chosen";
    m.ai().state.hall = 0;
    EXPECT_FALSE(RivalBrain::scoutTarget(hand, 0, 28.1));
}

TEST(Scouting, NoTowerIsTakenAtPeaceOrWithoutAKnownTower) {
    for (const DiploStatus status : {DiploStatus::peace, DiploStatus::war}) {
        BrainMatch m;
        m.relation(status, 0);
        m.knowEnemyLand(true);
        const std::int64_t archer = m.aiSoldier(Profession::archer, {20, 12});
        RivalBrainState memory;
        memory.party = {archer};
        memory.status = "Raiding";
        RivalHand hand = m.hand();
        RivalBrain::takeTower(hand, memory);
        EXPECT_EQ(memory.party, std::vector<std::int64_t>{archer});
        EXPECT_EQ(memory.status, "Raiding");
    }
}

TEST(Scouting, TwoOfThePartysArchersTakeTheFirstTowerThatMayBeTaken) {
    BrainMatch m;
    m.relation(DiploStatus::war, 0);
    const std::int64_t unfinished =
        m.player().placeBuildingUnchecked(BuildingType::watchtower, {14, 6}, false, Facing::south);
    const std::int64_t standing = test::towerAt(m.player(), {16, 12}, false);
    m.knowEnemyLand(true);
    RivalHand hand = m.hand();
    ASSERT_EQ(hand.knownEnemyTowers().size(), 2u) << "the hand sees both of the other realm's towers";
    // The party stands at the foot of the standing tower, which secures it.
    const std::int64_t swordsman = m.aiSoldier(Profession::swordsman, {16, 13});
    const std::int64_t archer = m.aiSoldier(Profession::archer, {17, 12});
    const std::int64_t thirsty = m.aiSoldier(Profession::crossbowman, {17, 13});
    m.worker(thirsty).soldier->thirsty = true;
    const std::int64_t crossbowman = m.aiSoldier(Profession::crossbowman, {18, 12});
    const std::int64_t third = m.aiSoldier(Profession::archer, {18, 13});
    RivalBrainState memory;
    memory.party = {swordsman, archer, thirsty, crossbowman, third};
    memory.status = "Raiding";
    RivalBrain::takeTower(hand, memory);
    EXPECT_EQ(memory.status, "Holding a captured tower");
    EXPECT_EQ(memory.party, (std::vector<std::int64_t>{swordsman, thirsty, third}))
        << "the two that hold the standing tower leave the party";
    EXPECT_TRUE(hand.isHolding(archer));
    EXPECT_TRUE(hand.isHolding(crossbowman));
    (void)unfinished;
    (void)standing;

    // A party without archers takes nothing.
    RivalBrainState swords;
    swords.party = {swordsman};
    swords.status = "Raiding";
    RivalBrain::takeTower(hand, swords);
    EXPECT_EQ(swords.status, "Raiding");
}

} // namespace
} // namespace om
