// The road meshes: ribbon and pad counts, the layers lying on the ground, kerbs, steps and puddles only
// where their rules place them, and repeatable builds.
#include "OstrelModels/Ground/RealmGround.hpp"
#include "OstrelModels/Ground/TerrainNoise.hpp"
#include "OstrelModelsTests/Ground/GroundFixtures.hpp"
#include "OstrelModelsTests/MeshKit/MeshKitTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace om {
namespace {

constexpr float groundCode = 3;

std::size_t countMaterial(const MeshBuilder& mb, float code) {
    std::size_t n = 0;
    for (const RenderVertex& v : mb.vertices)
        n += v.params.w == code ? 1 : 0;
    return n;
}

TEST(RoadLayers, ATwoTileTrailIsTwoRibbonsOfFivePointsAndTwoPads) {
    auto sim = test::bareRealm(10, 10);
    test::addSegment(*sim, {{4, 4}, {4, 5}}, RoadLevel::trail, false, false);
    const RealmGround::RoadLayers layers = RealmGround::roadLayers(*sim, {});
    // A segment side: 5 rows of 5 stops + verge + outer; a trail pad: 20 rows of 3 stops + 2.
    EXPECT_EQ(layers.base.vertices.size(), 2u * 5 * 7 + 2u * 20 * 5);
    // Bands: 4 joins × 6 bands × 2 sides; a pad closes its ring: 20 joins × 4 bands.
    EXPECT_EQ(layers.base.indices.size(), (4u * 6 * 2 + 2u * 20 * 4) * 6);
    const RenderVertex& outer = layers.base.vertices[6];
    EXPECT_EQ(outer.color.w, RealmGround::Surface::terrain);
    EXPECT_EQ(countMaterial(layers.base, groundCode), layers.base.vertices.size());
}

TEST(RoadLayers, PavedRibbonsSkipTheBandBetweenEqualStops) {
    auto sim = test::bareRealm(10, 10);
    test::addSegment(*sim, {{4, 4}, {4, 5}}, RoadLevel::paved, false, false);
    const MeshBuilder base = RealmGround::roads(*sim, {});
    // Per side 4 joins × (5 − 1) bands; paved pads 20 joins × (5 − 1) bands; the rest are kerb faces.
    EXPECT_EQ(base.indices.size() - countMaterial(base, 0) / 4 * 6, (4u * 4 * 2 + 2u * 20 * 4) * 6);
}

TEST(RoadLayers, EveryLayerLiesOnOrAboveTheGround) {
    SplitMix64 rng(31);
    for (int network = 0; network < 4; ++network) {
        auto sim = test::bareRealm(20, 20);
        test::ridge(sim->state.terrain, 4);
        for (int i = 0; i < 6; ++i)
            test::addSegment(*sim, test::randomPath(rng, sim->state.terrain, 3 + rng.nextInt(6)),
                             static_cast<RoadLevel>(rng.nextInt(4)), false, rng.chance(0.5));
        const RealmGround::RoadLayers layers = RealmGround::roadLayers(*sim, {});
        const Terrain& t = sim->state.terrain;
        for (const RenderVertex& v : layers.base.vertices) {
            if (v.params.w != groundCode) continue;
            ASSERT_GE(v.position.y, TerrainNoise::meshHeight(t, v.position.x, v.position.z)) << network;
        }
        for (const RoadDetailChunk& c : layers.detail)
            for (const RenderVertex& v : c.builder.vertices)
                if (v.params.w == groundCode) {
                    ASSERT_GE(v.position.y, TerrainNoise::meshHeight(t, v.position.x, v.position.z));
                }
    }
}

TEST(RoadLayers, KerbsOnlyOnPavedAndHighRoadsAndStepsOnlyOnSteepSpans) {
    struct Case {
        RoadLevel level;
        bool steep;
        bool solid; // kerbs or steps expected
    };
    for (const Case& c : {Case{RoadLevel::trail, false, false}, Case{RoadLevel::road, false, false},
                          Case{RoadLevel::paved, false, true}, Case{RoadLevel::highRoad, false, true},
                          Case{RoadLevel::trail, true, true}, Case{RoadLevel::road, true, true}}) {
        auto sim = test::bareRealm(20, 12);
        if (c.steep) test::ridge(sim->state.terrain, 2);
        // Across the middle column (the ridge when there is one), five tiles long.
        test::addSegment(*sim, test::run({8, 5}, {12, 5}), c.level, false, false);
        const MeshBuilder base = RealmGround::roads(*sim, {});
        const std::size_t solid = countMaterial(base, 0);
        EXPECT_EQ(solid > 0, c.solid) << static_cast<int>(c.level) << (c.steep ? " steep" : " flat");
    }
}

TEST(RoadLayers, KerbRowsKeepClearOfThePads) {
    // Two tiles in a straight line keep only the line point at along 0.5: no kerb row, only the two
    // pads' rings of at most 16 blocks of 5 faces; three tiles get a row on each side.
    auto two = test::bareRealm(12, 12);
    test::addSegment(*two, {{4, 2}, {4, 3}}, RoadLevel::paved, false, false);
    const std::size_t rings = countMaterial(RealmGround::roads(*two, {}), 0);
    EXPECT_EQ(rings % 20, 0u);
    EXPECT_GT(rings, 0u);
    EXPECT_LT(rings, 2u * 16 * 20);
    auto three = test::bareRealm(12, 12);
    test::addSegment(*three, {{4, 2}, {4, 3}, {4, 4}}, RoadLevel::paved, false, false);
    EXPECT_GT(countMaterial(RealmGround::roads(*three, {}), 0), rings);
}

TEST(RoadLayers, PuddlesOnlyOnTrailsAndRoads) {
    for (const RoadLevel level : {RoadLevel::trail, RoadLevel::road, RoadLevel::paved, RoadLevel::highRoad}) {
        auto sim = test::bareRealm(40, 12);
        std::vector<Tile> tiles;
        for (std::int64_t x = 2; x < 38; ++x)
            tiles.push_back({x, x % 2 == 0 ? 5 : 4}); // a long straight row
        test::addSegment(*sim, tiles, level, false, false);
        const RealmGround::RoadLayers layers = RealmGround::roadLayers(*sim, {});
        std::size_t puddle = 0;
        for (const RoadDetailChunk& c : layers.detail)
            puddle += countMaterial(c.builder, groundCode);
        EXPECT_EQ(puddle > 0, level <= RoadLevel::road) << static_cast<int>(level);
        EXPECT_EQ(puddle % 31, 0u);
    }
}

TEST(RoadLayers, TheSameRoadsGiveTheSameMeshes) {
    SplitMix64 rng(5);
    auto sim = test::bareRealm(24, 24);
    test::digLake(sim->state.terrain, {6, 6}, 2);
    for (int i = 0; i < 5; ++i)
        test::addSegment(*sim, test::randomPath(rng, sim->state.terrain, 6), static_cast<RoadLevel>(i % 4));
    const RealmGround::RoadLayers a = RealmGround::roadLayers(*sim, {});
    const RealmGround::RoadLayers b = RealmGround::roadLayers(*sim, {});
    EXPECT_EQ(test::meshDigest(a.base), test::meshDigest(b.base));
    ASSERT_EQ(a.detail.size(), b.detail.size());
    for (std::size_t i = 0; i < a.detail.size(); ++i) {
        EXPECT_EQ(a.detail[i].cx, b.detail[i].cx);
        EXPECT_EQ(test::meshDigest(a.detail[i].builder), test::meshDigest(b.detail[i].builder));
        if (i > 0) {
            EXPECT_LT(a.detail[i - 1].cy * 2 + a.detail[i - 1].cx, a.detail[i].cy * 2 + a.detail[i].cx);
        }
    }
}

TEST(RoadLayers, ForeignSegmentsAreDrawnLikeOwnOnes) {
    auto sim = test::bareRealm(12, 12);
    auto rival = test::bareRealm(12, 12);
    test::addSegment(*rival, {{3, 3}, {3, 4}, {3, 5}}, RoadLevel::road, false, false);
    test::addSegment(*sim, {{3, 3}, {3, 4}, {3, 5}}, RoadLevel::road, false, false);
    const std::vector<RoadSegment> theirs = rival->state.segments.values();
    const MeshBuilder own = RealmGround::roads(*sim, {});
    auto empty = test::bareRealm(12, 12);
    const MeshBuilder foreign = RealmGround::roads(*empty, theirs);
    EXPECT_EQ(test::meshDigest(own), test::meshDigest(foreign));
}

} // namespace
} // namespace om
