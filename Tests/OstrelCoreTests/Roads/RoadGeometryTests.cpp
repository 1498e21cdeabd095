// Road geometry and flag piles: lane points, lane paths, walking points along flags, the pile
// layout of goods at a flag and its hit test.
#include "OstrelCore/Roads/RoadNetwork/FlagPiles.hpp"

#include "RoadFixture.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace om {
namespace {

using test::columnTiles;
using test::lay;
using test::rowTiles;

RoadSegment straight(std::size_t count, RoadLevel level) {
    RoadSegment s;
    s.a = 1;
    s.b = 2;
    s.tiles = columnTiles(3, 0, static_cast<std::int64_t>(count) - 1);
    s.level = level;
    return s;
}

TEST(RoadGeometry, LanePoints) {
    for (const RoadLevel level : {RoadLevel::trail, RoadLevel::road, RoadLevel::paved}) {
        const RoadSegment s = straight(4, level);
        for (std::int64_t lane : {0, 1, 2})
            EXPECT_EQ(s.lanePoint(2, lane, 0.3), s.tiles[2].center()) << caseName(level);
    }
    const RoadSegment high = straight(4, RoadLevel::highRoad);
    for (std::int64_t k = 0; k < 4; ++k) {
        const Vec2 c = high.tiles[static_cast<std::size_t>(k)].center();
        const Vec2 zero = high.lanePoint(k, 0, 0.2);
        const Vec2 one = high.lanePoint(k, 1, 0.2);
        EXPECT_NEAR(zero.distance(one), 0.4, 1e-12);
        EXPECT_NEAR((zero.x + one.x) / 2, c.x, 1e-12);
        EXPECT_NEAR((zero.y + one.y) / 2, c.y, 1e-12);
        // The road runs down +y, so the lanes lie left and right of it.
        EXPECT_NEAR(one.x, c.x - 0.2, 1e-12);
    }
    EXPECT_EQ(
        high.lanePath(3, 1, 0, 0.2),
        (std::vector<Vec2>{high.lanePoint(3, 0, 0.2), high.lanePoint(2, 0, 0.2), high.lanePoint(1, 0, 0.2)}));
    EXPECT_EQ(high.lanePath(2, 2, 1, 0.2).size(), 1u);
    EXPECT_EQ(high.interior().size(), 2u);
    EXPECT_EQ(high.interior().front(), high.tiles[1]);
    EXPECT_TRUE(straight(2, RoadLevel::trail).interior().empty());
    EXPECT_EQ(high.tilesFrom(2).front(), high.tiles.back());
    EXPECT_EQ(high.tilesFrom(1), high.tiles);
}

TEST(RoadGeometry, TilePathAlongFlags) {
    auto sim = test::flatRealm();
    const std::int64_t first = lay(*sim, columnTiles(2, 5, 2)).at(0); // drawn upward: a is (2,5)
    lay(*sim, rowTiles(2, 2, 4));
    const std::int64_t a = test::flagAt(*sim, {2, 5});
    const std::int64_t b = test::flagAt(*sim, {2, 2});
    const std::int64_t c = test::flagAt(*sim, {4, 2});
    EXPECT_EQ(sim->tilePath({b}), (std::vector<Vec2>{Tile{2, 2}.center()}));
    std::vector<Vec2> down;
    for (const Tile& t : columnTiles(2, 2, 5))
        down.push_back(t.center());
    EXPECT_EQ(sim->tilePath({b, a}), down);
    std::vector<Vec2> on = down;
    std::reverse(on.begin(), on.end());
    on.push_back(Tile{3, 2}.center());
    on.push_back(Tile{4, 2}.center());
    EXPECT_EQ(sim->tilePath({a, b, c}), on);
    EXPECT_EQ(sim->tilePath({a, c}), std::vector<Vec2>{}); // not joined by a road
    EXPECT_TRUE(sim->tilePath({}).empty());

    test::flag(*sim, b).segments = {first + 10, test::flag(*sim, b).segments[1], first};
    EXPECT_EQ(sim->roadSegments(b), (std::vector<std::int64_t>{first, first + 1}));
}

TEST(FlagPiles, PilesOfFiveInRingsOfEight) {
    const std::vector<Good> six(6, Good::log);
    const auto piles = Logistics::flagPiles(six);
    for (std::int64_t i = 0; i < 5; ++i)
        EXPECT_EQ(piles[static_cast<std::size_t>(i)].level, i);
    EXPECT_EQ(piles[0].offset, piles[4].offset);
    EXPECT_EQ(piles[5].level, 0);
    EXPECT_NE(piles[5].offset, piles[0].offset);
    EXPECT_DOUBLE_EQ(piles[5].angle, 0.4 + std::numbers::pi / 4);

    const auto mixed = Logistics::flagPiles(std::vector<Good>{Good::log, Good::stone, Good::log});
    EXPECT_EQ(mixed[0].level, 0);
    EXPECT_EQ(mixed[2].level, 1);
    EXPECT_EQ(mixed[2].offset, mixed[0].offset);
    EXPECT_EQ(mixed[1].level, 0);
    EXPECT_DOUBLE_EQ(mixed[1].angle, 0.4 + std::numbers::pi / 4);

    // Nine kinds: the ninth pile lies 0.40 out at the first pile's angle.
    const std::vector<Good> nine{Good::log,  Good::stone, Good::plank, Good::bread, Good::fish,
                                 Good::meat, Good::grain, Good::flour, Good::water};
    const auto ring = Logistics::flagPiles(nine);
    EXPECT_DOUBLE_EQ(ring[8].angle, 0.4);
    EXPECT_NEAR(ring[8].offset.length(), 0.40, 1e-12);
    EXPECT_NEAR(ring[0].offset.length(), 0.28, 1e-12);

    EXPECT_EQ(Logistics::flagPileHit(nine, ring[3].offset, 0.05), 3u);
    EXPECT_EQ(Logistics::flagPileHit(six, piles[5].offset, 0.05), 5u);
    EXPECT_EQ(Logistics::flagPileHit(six, piles[0].offset, 0.05), 0u);
    EXPECT_FALSE(Logistics::flagPileHit({}, {0, 0}, 1.0));
    // A point exactly `radius` from the only pile is not a hit.
    const auto one = Logistics::flagPiles(std::vector<Good>{Good::log});
    const double r = one[0].offset.length();
    EXPECT_FALSE(Logistics::flagPileHit(std::vector<Good>{Good::log}, {0, 0}, r));
}

} // namespace
} // namespace om
