// Map sizes and world layouts: sizes, raw values and the minimum per realm count, layouts and
// their one-key saved form, and the start anchors of every layout.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/World/WorldGenerator/MapSize.hpp"
#include "OstrelCore/World/WorldGenerator/WorldGenerator.hpp"
#include "OstrelCore/World/WorldGenerator/WorldLayout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace om {
namespace {

std::string layoutError(const std::string& text) {
    try {
        (void)json::decode<WorldLayout>(text);
    } catch (const json::DecodeError& e) {
        return e.message();
    }
    return "decoded";
}

TEST(MapSize, SizesNamesAndMinimum) {
    EXPECT_EQ(allCases<MapSize>(),
              (std::array<MapSize, 3>{MapSize::standard, MapSize::large, MapSize::huge}));
    EXPECT_EQ(tiles(MapSize::standard), 128);
    EXPECT_EQ(tiles(MapSize::large), 192);
    EXPECT_EQ(tiles(MapSize::huge), 256);
    EXPECT_EQ(name(MapSize::standard), "Standard");
    EXPECT_EQ(name(MapSize::large), "Large");
    EXPECT_EQ(name(MapSize::huge), "Huge");
    EXPECT_LT(MapSize::standard, MapSize::large);
    EXPECT_LT(MapSize::large, MapSize::huge);

    const std::pair<std::int64_t, MapSize> minimum[] = {
        {-1, MapSize::standard}, {0, MapSize::standard}, {1, MapSize::standard}, {2, MapSize::standard},
        {3, MapSize::large},     {4, MapSize::large},    {5, MapSize::huge},     {6, MapSize::huge},
    };
    for (const auto& [factions, size] : minimum)
        EXPECT_EQ(MapSizes::minimum(factions), size) << factions;

    EXPECT_EQ(enumFromRawInteger<MapSize>(192), MapSize::large);
    EXPECT_EQ(enumFromRawInteger<MapSize>(160), std::nullopt);
    EXPECT_EQ(json::encode(MapSize::huge), "256");
    EXPECT_EQ(json::decode<MapSize>("128"), MapSize::standard);
    for (const char* bad : {"160", "0", "\"huge\"", "2"})
        EXPECT_THROW((void)json::decode<MapSize>(bad), json::DecodeError) << bad;
}

TEST(WorldLayout, FromFactionsAndEquality) {
    EXPECT_EQ(WorldLayout::forFactions(-3), WorldLayout::single());
    EXPECT_EQ(WorldLayout::forFactions(0), WorldLayout::single());
    EXPECT_EQ(WorldLayout::forFactions(1), WorldLayout::single());
    EXPECT_EQ(WorldLayout::forFactions(2), WorldLayout::rivals());
    EXPECT_EQ(WorldLayout::forFactions(6), WorldLayout::ring(6));
    EXPECT_NE(WorldLayout::ring(3), WorldLayout::ring(4));
    EXPECT_NE(WorldLayout::single(), WorldLayout::rivals());
    // The count only matters on a ring.
    EXPECT_EQ((WorldLayout{WorldLayout::Kind::rivals, 5}), WorldLayout::rivals());
}

TEST(WorldLayout, SaveForm) {
    EXPECT_EQ(json::encode(WorldLayout::single()), R"({"single":{}})");
    EXPECT_EQ(json::encode(WorldLayout::rivals()), R"({"rivals":{}})");
    EXPECT_EQ(json::encode(WorldLayout::ring(4)), R"({"ring":{"_0":4}})");
    for (const WorldLayout layout : {WorldLayout::single(), WorldLayout::rivals(), WorldLayout::ring(5)})
        EXPECT_EQ(json::decode<WorldLayout>(json::encode(layout)), layout);

    EXPECT_EQ(json::decode<WorldLayout>(R"({"ring":{"_0":4}})"), WorldLayout::ring(4));
    EXPECT_EQ(json::decode<WorldLayout>(R"({"rivals":{},"note":1})"), WorldLayout::rivals());
    EXPECT_EQ(json::decode<WorldLayout>(R"({"single":{"extra":true}})"), WorldLayout::single());

    const std::string oneKey = "Invalid number of keys found, expected one.";
    EXPECT_EQ(layoutError("{}"), oneKey);
    EXPECT_EQ(layoutError(R"({"single":{},"rivals":{}})"), oneKey);
    EXPECT_EQ(layoutError(R"({"circle":{"_0":3}})"), oneKey);
    EXPECT_EQ(layoutError(R"({"ring":{}})"), "No value associated with key \"_0\".");
    EXPECT_EQ(layoutError(R"({"ring":{"_0":"four"}})"), "Expected an integer but found a string instead.");
    EXPECT_EQ(layoutError(R"("ring")"), "Expected an object but found a string instead.");
}

TEST(WorldLayout, AnchorsOfSingleAndRivals) {
    const struct {
        std::int64_t side;
        WorldLayout layout;
        std::vector<Tile> anchors;
    } cases[] = {
        {128, WorldLayout::single(), {{64, 64}}},
        {128, WorldLayout::rivals(), {{38, 64}, {89, 64}}},
        {192, WorldLayout::rivals(), {{57, 96}, {134, 96}}},
        {256, WorldLayout::single(), {{128, 128}}},
        {128, WorldLayout::ring(0), {}},
        {128, WorldLayout::ring(-2), {}},
    };
    for (const auto& c : cases) {
        const WorldGenerator generator{7, c.side, c.side, c.layout};
        EXPECT_EQ(generator.anchors(), c.anchors) << json::encode(c.layout);
    }
    // A map that is not square.
    EXPECT_EQ((WorldGenerator{1, 100, 50, WorldLayout::rivals()}.anchors()),
              (std::vector<Tile>{{30, 25}, {70, 25}}));
}

TEST(WorldLayout, RingAnchorsSitEvenlyOnACircleTurnedByTheSeed) {
    const Vec2 centre = Tile(96, 96).center();
    const double radius = std::min(192.0, 192 * HexGrid::colPitch) * 0.35;
    EXPECT_NEAR(radius, 58.2, 0.01);
    std::vector<double> firstAngles;
    for (const std::uint64_t seed : {1ULL, 7ULL, 123456789ULL}) {
        const WorldGenerator generator{seed, 192, 192, WorldLayout::ring(3)};
        const std::vector<Tile> anchors = generator.anchors();
        ASSERT_EQ(anchors.size(), 3u);
        EXPECT_EQ(generator.anchors(), anchors);
        std::vector<double> angles;
        for (const Tile& a : anchors) {
            const Vec2 p = a.center() - centre;
            // The containing tile lies within one tile of the exact point.
            EXPECT_NEAR(p.length(), radius, 1.0);
            angles.push_back(std::atan2(p.y, p.x));
        }
        for (std::size_t i = 0; i < 3; ++i) {
            double step = angles[(i + 1) % 3] - angles[i];
            while (step < 0)
                step += 2 * std::numbers::pi;
            EXPECT_NEAR(step, 2 * std::numbers::pi / 3, 0.03) << seed;
        }
        firstAngles.push_back(angles[0]);
    }
    EXPECT_NE(firstAngles[0], firstAngles[1]);
    EXPECT_NE(firstAngles[1], firstAngles[2]);

    // Six realms on a huge map: six distinct anchors well inside the map.
    const std::vector<Tile> six = WorldGenerator{7, 256, 256, WorldLayout::ring(6)}.anchors();
    ASSERT_EQ(six.size(), 6u);
    for (std::size_t i = 0; i < six.size(); ++i) {
        EXPECT_GE(six[i].x, 12 + 14);
        EXPECT_LT(six[i].x, 256 - 26);
        EXPECT_GE(six[i].y, 26);
        EXPECT_LT(six[i].y, 256 - 26);
        for (std::size_t k = i + 1; k < six.size(); ++k)
            EXPECT_GE(six[i].hexDistance(six[k]), 60);
    }
}

} // namespace
} // namespace om
