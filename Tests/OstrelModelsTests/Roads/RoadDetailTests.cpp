// Road detail: the three small meshes, the chunk an object lands in, the pebble ring of a crossroads and
// the stones of a flag.
#include "OstrelModels/Roads/RoadLayerPass.hpp"

#include "OstrelModels/Ground/TerrainNoise.hpp"
#include "OstrelModelsTests/Ground/GroundFixtures.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(RoadDetail, PebbleTuftAndPuddleMeshSizes) {
    auto sim = test::bareRealm(10, 10);
    struct Case {
        const char* name;
        std::function<void(RoadLayerPass&)> lay;
        std::size_t vertices, triangles;
        float material;
    };
    const Float2 at{2, 2};
    for (const Case& c :
         {Case{"pebble", [&](RoadLayerPass& p) { p.pebble(at, 0.03f, 0.02f, 0.01f, stoneCols[0], 4); }, 13,
               18, 0},
          Case{"tuft",
               [&](RoadLayerPass& p) {
                   p.tuft(at, {1, 0}, 0.08f, 0.006f, {0.4f, 0.6f, 0.3f}, 4);
               },
               9, 3, 4},
          Case{"wet puddle",
               [&](RoadLayerPass& p) {
                   p.puddle(at, {0, 1}, 0.1f, 0.04f, 0.02f, RoadProfile::worn, true, 4);
               },
               31, 50, 3},
          Case{"dry puddle",
               [&](RoadLayerPass& p) {
                   p.puddle(at, {1, 0}, 0.1f, 0.04f, 0.02f, RoadProfile::rut, false, 4);
               },
               31, 50, 3}}) {
        RoadLayerPass pass(*sim);
        c.lay(pass);
        const std::vector<const RoadDetailChunk*> chunks = pass.chunks();
        ASSERT_EQ(chunks.size(), 1u) << c.name;
        const MeshBuilder& mb = chunks[0]->builder;
        EXPECT_EQ(mb.vertices.size(), c.vertices) << c.name;
        EXPECT_EQ(mb.indices.size(), c.triangles * 3) << c.name;
        EXPECT_FALSE(mb.groundAO);
        for (const RenderVertex& v : mb.vertices)
            EXPECT_EQ(v.params.w, c.material) << c.name;
    }
}

TEST(RoadDetail, AnObjectGoesWholeIntoTheChunkOfItsCentre) {
    auto sim = test::bareRealm(20, 40); // two chunk columns, three rows
    struct Case {
        Float2 at;
        std::int64_t cx, cy;
    };
    const float p = TerrainNoise::colPitch;
    for (const Case& c : {Case{{3, 3}, 0, 0}, Case{{17 * p, 20}, 1, 1}, Case{{-4, -4}, 0, 0},
                          // Beyond the right and lower edges: the last column and row, never the next row.
                          Case{{40 * p, 5}, 1, 0}, Case{{90 * p, 200}, 1, 2}}) {
        RoadLayerPass pass(*sim);
        pass.pebble(c.at, 0.03f, 0.02f, 0.01f, stoneCols[1], 1);
        const std::vector<const RoadDetailChunk*> chunks = pass.chunks();
        ASSERT_EQ(chunks.size(), 1u);
        EXPECT_EQ(chunks[0]->cx, c.cx) << c.at.x << "," << c.at.y;
        EXPECT_EQ(chunks[0]->cy, c.cy) << c.at.x << "," << c.at.y;
    }
}

std::size_t detailVertices(const RealmGround::RoadLayers& layers, float material) {
    std::size_t n = 0;
    for (const RoadDetailChunk& c : layers.detail)
        for (const RenderVertex& v : c.builder.vertices)
            n += v.params.w == material ? 1 : 0;
    return n;
}

TEST(RoadDetail, ACrossroadsPadGetsAPebbleRingAWaypostNone) {
    for (const int roads : {2, 3}) {
        auto sim = test::bareRealm(12, 12);
        const Tile centre{5, 5};
        // Roads 60° apart leave room for pebbles on the far side of the pad.
        for (int k = 0; k < roads; ++k)
            test::addSegment(*sim, {centre, centre.neighbor(k)}, RoadLevel::trail, false, false);
        const RealmGround::RoadLayers layers = RealmGround::roadLayers(*sim, {});
        // A pebble's cap is its one vertex with the normal straight up; the ring's lie 0.21 from the centre,
        // the scatter of the segments half-way along them.
        const Float2 c = TerrainNoise::center(centre);
        std::size_t ring = 0;
        for (const RoadDetailChunk& chunk : layers.detail)
            for (const RenderVertex& v : chunk.builder.vertices)
                if (v.params.w == 0 && v.normal == Float3(0, 1, 0) &&
                    OMath::length(Float2(v.position.x, v.position.z) - c) < 0.3f)
                    ++ring;
        if (roads == 2)
            EXPECT_EQ(ring, 0u);
        else {
            EXPECT_GT(ring, 0u);
            EXPECT_LE(ring, 14u);
        }
    }
}

TEST(RoadDetail, AFlagGetsAStoneAndThreePebbles) {
    auto sim = test::bareRealm(12, 12);
    test::addFlag(*sim, {4, 4});
    const RealmGround::RoadLayers layers = RealmGround::roadLayers(*sim, {});
    EXPECT_EQ(detailVertices(layers, 0), 3u * 13);
    // The trail pad of a flag without roads, then the slab (7 segments with caps) of material standard.
    std::size_t slab = 0;
    for (const RenderVertex& v : layers.base.vertices)
        slab += v.params.w == 0 ? 1 : 0;
    EXPECT_GT(slab, 0u);
    EXPECT_EQ(layers.base.vertices.size() - slab, 20u * 5);
}

} // namespace
} // namespace om
