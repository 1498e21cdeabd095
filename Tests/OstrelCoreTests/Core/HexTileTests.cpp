// Hex tiles: neighbours, distances, rings, lines, discs and the containing tile of a point.
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using Tiles = std::vector<Tile>;

TEST(HexTile, NeighboursInDirectionOrder) {
    const struct {
        Tile tile;
        std::array<Tile, 6> expected;
    } cases[] = {
        {{2, 3}, {{{2, 4}, {3, 3}, {3, 2}, {2, 2}, {1, 2}, {1, 3}}}},
        {{3, 3}, {{{3, 4}, {4, 4}, {4, 3}, {3, 2}, {2, 3}, {2, 4}}}},
        {{-1, 0}, {{{-1, 1}, {0, 1}, {0, 0}, {-1, -1}, {-2, 0}, {-2, 1}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.tile.neighbors(), c.expected) << c.tile.description();
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(c.tile.direction(c.expected[static_cast<std::size_t>(k)]), k);
    }
    const Tile t(5, -2);
    EXPECT_EQ(t.neighbor(-1), t.neighbor(5));
    EXPECT_EQ(t.neighbor(6), t.neighbor(0));
    EXPECT_EQ(t.direction(t), std::nullopt);
    EXPECT_EQ(t.direction(t.neighbor(0).neighbor(0)), std::nullopt);
}

TEST(HexTile, AxialFormAndDistance) {
    EXPECT_EQ(Tile(-3, 5).r(), 7);
    EXPECT_EQ(Tile(-1, 0).r(), 1);
    EXPECT_EQ(Tile::axial(-3, 7), Tile(-3, 5));
    EXPECT_EQ(Tile(0, 0).hexDistance({3, 3}), 5);
    EXPECT_EQ(Tile(0, 0).hexDistance({3, 0}), 3);
    EXPECT_EQ(Tile(0, 0).distanceSquared({3, 3}), 25);
    EXPECT_EQ(Tile(2, 3) + Tile(1, 0) - Tile(1, 0), Tile(2, 3));
    EXPECT_EQ(Tile(12, -3).description(), "(12,-3)");
    EXPECT_EQ(Tile(0, 0).description(), "(0,0)");
}

TEST(HexTile, RingsAndWithin) {
    const Tile o(0, 0);
    EXPECT_EQ(o.ring(0), Tiles{o});
    EXPECT_EQ(o.within(0), Tiles{o});
    EXPECT_EQ(o.within(-3), Tiles{o});
    EXPECT_EQ(o.ring(1), (Tiles{{-1, -1}, {-1, 0}, {0, 1}, {1, 0}, {1, -1}, {0, -1}}));
    const Tiles ring2 = o.ring(2);
    ASSERT_EQ(ring2.size(), 12u);
    EXPECT_EQ(ring2.front(), Tile(-2, -1));
    for (const Tile& t : ring2)
        EXPECT_EQ(o.hexDistance(t), 2);
    EXPECT_EQ(o.within(2).size(), 19u);
    EXPECT_EQ(Tile(7, 4).within(5).size(), 91u);
}

TEST(HexTile, Lines) {
    EXPECT_EQ(Tile(0, 0).line({5, 2}), (Tiles{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
    EXPECT_EQ(Tile(0, 0).line({0, 3}), (Tiles{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(Tile(4, 4).line({4, 4}), Tiles{Tile(4, 4)});
}

TEST(HexTile, ContainingTileOfPoints) {
    EXPECT_EQ((Vec2{0, 0}).tile(), Tile(-1, -1));
    for (std::int64_t x = -7; x <= 7; ++x)
        for (std::int64_t y = -7; y <= 7; ++y)
            EXPECT_EQ(Tile(x, y).center().tile(), Tile(x, y));
    const auto midway = [](Tile a, Tile b) { return a.center().lerp(b.center(), 0.5).tile(); };
    EXPECT_EQ(midway({0, 0}, {0, 1}), Tile(0, 1));
    EXPECT_EQ(midway({0, 0}, {1, 0}), Tile(1, 0));
    EXPECT_EQ(midway({2, 2}, {1, 2}), Tile(2, 2));
}

TEST(HexTile, CentresAndDirections) {
    EXPECT_EQ(Tile(0, 0).center(), (Vec2{0.5 * HexGrid::colPitch, 0.5}));
    EXPECT_EQ(Tile(-1, 0).center(), (Vec2{-0.5 * HexGrid::colPitch, 1.0}));
    for (int k = 0; k < 6; ++k) {
        const Tile t(3, 8);
        const Vec2 step = t.neighbor(k).center() - t.center();
        const Vec2 d = HexGrid::direction(k);
        EXPECT_NEAR(d.x, step.x, 1e-12);
        EXPECT_NEAR(d.y, step.y, 1e-12);
    }
    // Corners 1 and 2 bound the edge that faces direction 0.
    const auto [a, b] = Tile(0, 0).edge(0);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_GT(a.y, Tile(0, 0).center().y);
}

TEST(HexGrid, DiscSizesAndOrder) {
    const std::pair<std::int64_t, std::size_t> sizes[] = {
        {0, 1},   {1, 7},   {2, 19},  {3, 37},   {4, 61},   {5, 91},   {6, 127},
        {7, 187}, {8, 241}, {9, 301}, {10, 367}, {11, 439}, {12, 517}, {48, 8359}};
    for (const auto& [r, n] : sizes)
        EXPECT_EQ(HexGrid::disc(r).size(), n) << "radius " << r;

    const auto disc1 = HexGrid::disc(1);
    const std::vector<DiscEntry> expected{{{-1, -1}, 1}, {{0, -1}, 1}, {{1, -1}, 1}, {{-1, 0}, 1},
                                          {{0, 0}, 0},   {{1, 0}, 1},  {{0, 1}, 1}};
    EXPECT_EQ(std::vector<DiscEntry>(disc1.begin(), disc1.end()), expected);
    const auto negative = HexGrid::disc(-5);
    ASSERT_EQ(negative.size(), 1u);
    EXPECT_EQ(negative[0], (DiscEntry{{0, 0}, 0}));

    // Radius 49 is computed afresh by the same rule and still holds every tile within hex distance 49.
    const auto big = HexGrid::disc(49);
    std::int64_t maxHex = 0;
    for (const auto& e : big) {
        EXPECT_LE(e.d2, 49 * 49);
        maxHex = std::max(maxHex, Tile(0, 0).hexDistance(e.off));
    }
    EXPECT_GE(big.size(), Tile(0, 0).within(49).size());
    EXPECT_GT(maxHex, 49);
}

TEST(HexGrid, DiscReachBeyondHexDistance) {
    const struct {
        std::int64_t radius;
        std::int64_t extra;
    } cases[] = {{6, 0}, {7, 1}, {12, 1}, {13, 2}, {19, 2}, {46, 7}, {48, 7}};
    for (const auto& c : cases) {
        std::int64_t maxHex = 0;
        for (const auto& e : HexGrid::disc(c.radius))
            maxHex = std::max(maxHex, Tile(0, 0).hexDistance(e.off));
        EXPECT_EQ(maxHex, c.radius + c.extra) << "radius " << c.radius;
    }
}

TEST(HexTile, SaveForm) {
    const Tile t(12, -3);
    EXPECT_EQ(json::encode(t), R"({"x":12,"y":-3})");
    EXPECT_EQ(json::decode<Tile>(R"({"y":-3,"x":12})"), t);
    EXPECT_THROW(json::decode<Tile>(R"({"x":1})"), json::DecodeError);
    EXPECT_THROW(json::decode<Tile>(R"({"x":1,"y":"2"})"), json::DecodeError);
    const Vec2 v{0.1, -2.5e-300};
    EXPECT_EQ(json::decode<Vec2>(json::encode(v)), v);
}

} // namespace
} // namespace om
