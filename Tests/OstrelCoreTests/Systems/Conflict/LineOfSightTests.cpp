// Line of sight across the walls of both realms of a meeting, and the enemy wall beside a soldier.
#include "OstrelCore/Systems/Conflict/LineOfSight.hpp"

#include "ConflictFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::builtWall;

TEST(ClearLine, WallsOfEitherRealmBetweenTheEndTilesBlock) {
    test::TwoRealms pair = test::twoRealms();
    const Vec2 from = Tile(10, 4).center();
    const Vec2 to = Tile(14, 4).center();
    EXPECT_TRUE(Frontier::clearLine(pair.sims(), from, to));
    builtWall(pair.b(), {12, 4});
    EXPECT_FALSE(Frontier::clearLine(pair.sims(), from, to));
    EXPECT_FALSE(Frontier::clearLine(pair.sims(), to, from));
    Walls::setWall(pair.b(), pair.b().state.terrain.index({12, 4}), std::nullopt);
    builtWall(pair.a(), {12, 4});
    EXPECT_FALSE(Frontier::clearLine(pair.sims(), from, to));
}

TEST(ClearLine, EndTilesPlannedWallsAndOneTileNeverBlock) {
    test::TwoRealms pair = test::twoRealms();
    const Vec2 from = Tile(10, 4).center();
    const Vec2 to = Tile(14, 4).center();
    builtWall(pair.a(), {10, 4});
    builtWall(pair.b(), {14, 4});
    Walls::setWall(pair.a(), pair.a().state.terrain.index({12, 4}), WallTile{WallKind::stone, false, false});
    EXPECT_TRUE(Frontier::clearLine(pair.sims(), from, to));
    EXPECT_TRUE(Frontier::clearLine(pair.sims(), from, from + Vec2{0.1, 0.1}));
}

TEST(ClearLine, ALineAlongATileEdgeIsBlockedByAWallOnEitherSide) {
    // Between the centres of (9,8) and (11,8) the line runs along y = 9, the edge between (10,8) and
    // (10,9); the sideways nudge looks at both.
    const Vec2 from = Tile(9, 8).center();
    const Vec2 to = Tile(11, 8).center();
    ASSERT_EQ(from.y, 9.0);
    for (const Tile wall : {Tile(10, 8), Tile(10, 9)}) {
        SCOPED_TRACE(wall.description());
        test::TwoRealms pair = test::twoRealms();
        EXPECT_TRUE(Frontier::clearLine(pair.sims(), from, to));
        builtWall(pair.a(), wall);
        EXPECT_FALSE(Frontier::clearLine(pair.sims(), from, to));
    }
}

TEST(SolidWall, OnlyBuiltWallsOnTheMapCount) {
    test::TwoRealms pair = test::twoRealms();
    builtWall(pair.b(), {3, 3});
    EXPECT_TRUE(Frontier::solidWall(pair.sims(), {3, 3}));
    EXPECT_FALSE(Frontier::solidWall(pair.sims(), {3, 4}));
    EXPECT_FALSE(Frontier::solidWall(pair.sims(), {-1, 3}));
    EXPECT_FALSE(Frontier::solidWall(pair.sims(), {test::pairWidth, 3}));
}

TEST(EnemyWall, NearestBuiltWallWithinReach) {
    test::TwoRealms pair = test::twoRealms();
    Simulation& owner = pair.b();
    const Vec2 c = Tile(30, 8).center();
    EXPECT_EQ(Frontier::enemyWall(c, owner), std::nullopt);
    builtWall(owner, {31, 9}); // a corner of the 3 × 3 block, 1.73 from the centre
    EXPECT_EQ(Frontier::enemyWall(c, owner), std::nullopt);
    EXPECT_EQ(Frontier::enemyWall({c.x + 0.2, c.y + 0.4}, owner), owner.state.terrain.index({31, 9}));
    builtWall(owner, {30, 9});
    EXPECT_EQ(Frontier::enemyWall({c.x + 0.2, c.y + 0.4}, owner), owner.state.terrain.index({30, 9}));
    // Walls of the striking soldier's own realm are not his target.
    EXPECT_EQ(Frontier::enemyWall(c, pair.a()), std::nullopt);
}

TEST(EnemyWall, EqualDistancesGoToTheLowerIndex) {
    test::TwoRealms pair = test::twoRealms();
    Simulation& owner = pair.b();
    builtWall(owner, {30, 8});
    builtWall(owner, {30, 9});
    const Vec2 between{Tile(30, 8).center().x, 9.0};
    EXPECT_EQ(Frontier::enemyWall(between, owner), owner.state.terrain.index({30, 8}));
}

} // namespace
} // namespace om
