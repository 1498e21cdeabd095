#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Scene/SceneMeshes.hpp"

#include "OstrelGameTests/Scene/RecordingBackend.hpp"
#include "Support/FlatMeadow.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using testing::RecordingBackend;

std::int64_t chunkMeshes(const RecordingBackend& backend) {
    std::int64_t n = 0;
    for (const auto& [id, name] : backend.names)
        if (name.starts_with("terrain.") && !backend.released.contains(id)) ++n;
    return n;
}

TEST(SceneChunks, GridCoversTheMapAndTheLastColumnIsClipped) {
    struct Case {
        std::int64_t width, height, cols, rows;
    };
    for (const Case c : {Case{128, 128, 8, 8}, Case{130, 20, 9, 2}}) {
        SCOPED_TRACE(c.width);
        const auto sim = test::flatMeadowRealm(c.width, c.height, {10, 10}, 3);
        auto backend = std::make_shared<RecordingBackend>();
        RealmScene scene;
        scene.attach(backend);
        scene.syncChunks(*sim, false);
        EXPECT_EQ(static_cast<std::int64_t>(scene.simpleGround().chunks().size()), c.cols * c.rows);
        EXPECT_EQ(scene.chunkRebuilds(), c.cols * c.rows);
        EXPECT_EQ(chunkMeshes(*backend), c.cols * c.rows);
        const MeshData last = SceneMeshes::chunkMesh(*sim, c.cols - 1, 0);
        const std::int64_t tiles = (c.width - 16 * (c.cols - 1)) * std::min<std::int64_t>(c.height, 16);
        EXPECT_EQ(static_cast<std::int64_t>(last.vertices.size()), tiles * 7);
        EXPECT_EQ(static_cast<std::int64_t>(last.indices.size()), tiles * 18);
        scene.detach();
        EXPECT_TRUE(backend->everyMeshReleasedOnce());
    }
}

TEST(SceneChunks, SignatureSeesFieldStagesOwnershipAndExploration) {
    const auto sim = test::flatMeadowRealm(32, 32, {20, 20}, 5);
    const std::uint64_t bare = SceneMeshes::chunkSignature(*sim, 0, 0);
    Flora& f = sim->state.flora[3];
    f.kind = FloraKind::field;
    f.growth = 0;
    const std::uint64_t stage0 = SceneMeshes::chunkSignature(*sim, 0, 0);
    f.growth = 199;
    EXPECT_EQ(SceneMeshes::chunkSignature(*sim, 0, 0), stage0);
    f.growth = 200;
    EXPECT_NE(SceneMeshes::chunkSignature(*sim, 0, 0), stage0);
    EXPECT_NE(stage0, bare);
    f = Flora::empty;

    // An empty explored list counts every tile as seen.
    sim->state.explored.clear();
    EXPECT_EQ(SceneMeshes::chunkSignature(*sim, 0, 0), bare);
    sim->state.owned[1] = false;
    EXPECT_NE(SceneMeshes::chunkSignature(*sim, 0, 0), bare);
    sim->state.terrainVersion = 4;
    const std::uint64_t versioned = SceneMeshes::chunkSignature(*sim, 1, 1);
    sim->state.terrainVersion.reset();
    EXPECT_NE(SceneMeshes::chunkSignature(*sim, 1, 1), versioned);
}

TEST(SceneChunks, WaterKeepsItsColourAndMaterialUnseenLandDarkens) {
    const auto sim = test::flatMeadowRealm(32, 32, {20, 20}, 5);
    WorldState& s = sim->state;
    s.terrain.biome[2] = Biome::water;
    const Float4 ownedWater = SceneMeshes::tileColor(s, s.terrain, 2, 0, 2, 0);
    const Float4 ownedLand = SceneMeshes::tileColor(s, s.terrain, 4, 0, 4, 0);
    s.owned[2] = s.owned[4] = false;
    EXPECT_EQ(SceneMeshes::tileColor(s, s.terrain, 2, 0, 2, 0), ownedWater);
    EXPECT_NE(SceneMeshes::tileColor(s, s.terrain, 4, 0, 4, 0), ownedLand);
    s.explored[4] = false;
    EXPECT_LT(SceneMeshes::tileColor(s, s.terrain, 4, 0, 4, 0).y, 0.25f);
    EXPECT_EQ(SceneMeshes::tileColor(s, s.terrain, 4, 0, 4, 0).w, 1);

    const MeshData m = SceneMeshes::chunkMesh(*sim, 0, 0);
    EXPECT_EQ(m.vertices[2 * 7].params.w, 7);
    EXPECT_EQ(m.vertices[4 * 7].params.w, 3);
    EXPECT_EQ(m.vertices[0].params, (Float4{1, 0, 1, 3}));
}

TEST(SceneChunks, OnlyAForcedCheckRebuildsAndAFailedRebuildNeverReleasesTwice) {
    const auto sim = test::flatMeadowRealm(48, 32, {20, 20}, 5);
    auto backend = std::make_shared<RecordingBackend>();
    RealmScene scene;
    scene.attach(backend);
    scene.syncChunks(*sim, false);
    const std::int64_t built = scene.chunkRebuilds();
    ASSERT_EQ(built, 6);

    sim->state.owned[static_cast<std::size_t>(17 * 48 + 17)] = false; // chunk (1, 1)
    scene.syncChunks(*sim, false);
    EXPECT_EQ(scene.chunkRebuilds(), built);
    scene.syncChunks(*sim, true);
    EXPECT_EQ(scene.chunkRebuilds(), built + 1);

    sim->state.owned[static_cast<std::size_t>(17 * 48 + 17)] = true;
    backend->refuseCall = backend->calls + 1;
    EXPECT_THROW(scene.syncChunks(*sim, true), RenderBackendError);
    EXPECT_FALSE(scene.simpleGround().chunks()[4].mesh);
    backend->refuseCall.reset();
    scene.syncChunks(*sim, true);
    EXPECT_TRUE(scene.simpleGround().chunks()[4].mesh);
    EXPECT_EQ(chunkMeshes(*backend), 6);
    scene.detach();
    EXPECT_TRUE(backend->everyMeshReleasedOnce());
}

TEST(SceneChunks, ANewMapSizeForgetsTheOldGrid) {
    const auto small = test::flatMeadowRealm(32, 32, {20, 20}, 5);
    const auto wide = test::flatMeadowRealm(64, 32, {20, 20}, 5);
    auto backend = std::make_shared<RecordingBackend>();
    RealmScene scene;
    scene.attach(backend);
    scene.syncChunks(*small, false);
    scene.syncChunks(*wide, false);
    EXPECT_EQ(scene.simpleGround().chunks().size(), 8u);
    EXPECT_EQ(chunkMeshes(*backend), 8);
    scene.detach();
    EXPECT_TRUE(backend->everyMeshReleasedOnce());
}

} // namespace
} // namespace om
