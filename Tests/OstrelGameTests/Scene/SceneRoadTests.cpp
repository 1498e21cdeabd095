#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Scene/SceneMeshes.hpp"
#include "OstrelGame/Scene/SceneRoads.hpp"

#include "OstrelGameTests/Scene/RecordingBackend.hpp"
#include "Support/FlatMeadow.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using testing::RecordingBackend;

TEST(SceneRoads, SquaresPerTileQuadsBetweenAndWaterwaysLeftOut) {
    const auto sim = test::flatMeadowRealm(32, 32, {20, 20}, 5);
    EXPECT_TRUE(SceneMeshes::roadMeshData(*sim).isEmpty());
    sim->createNode({5, 5});
    const std::vector<std::int64_t> road = sim->addSegments({{5, 5}, {5, 6}, {5, 7}}, false);
    ASSERT_EQ(road.size(), 1u);
    const MeshData m = SceneMeshes::roadMeshData(*sim);
    EXPECT_EQ(m.vertices.size(), (3u + 2u * 2u) * 4u);
    EXPECT_EQ(m.indices.size(), (3u + 2u * 2u) * 6u);
    const Float3 first = m.vertices[0].position;
    EXPECT_NEAR(m.vertices[1].position.x - first.x, 2 * 0.16f, 1e-5f);
    EXPECT_FLOAT_EQ(first.y, 0.04f);
    EXPECT_EQ(m.vertices[0].color, (Float4{0.7f, 0.58f, 0.4f, 1}));
    EXPECT_EQ(m.vertices[0].params, (Float4{1, 0, 0, 0}));

    sim->state.segments.find(road[0])->waterway = true;
    EXPECT_TRUE(SceneMeshes::roadMeshData(*sim).isEmpty());
}

TEST(SceneRoads, RebuiltOnlyWhenTheSignatureChangesAndReleasedOnce) {
    const auto sim = test::flatMeadowRealm(32, 32, {20, 20}, 5);
    auto backend = std::make_shared<RecordingBackend>();
    RealmScene scene;
    scene.syncRoads(*sim); // no renderer yet: nothing changes
    EXPECT_EQ(scene.roads().signature(), SceneRoads::noSignature);
    scene.attach(backend);
    scene.syncRoads(*sim);
    EXPECT_FALSE(scene.roads().mesh());

    sim->createNode({5, 5});
    const std::vector<std::int64_t> road = sim->addSegments({{5, 5}, {5, 6}}, false);
    scene.syncRoads(*sim);
    ASSERT_TRUE(scene.roads().mesh());
    const MeshHandle first = *scene.roads().mesh();
    EXPECT_EQ(backend->names.at(first.id), "roads");
    scene.syncRoads(*sim);
    EXPECT_EQ(*scene.roads().mesh(), first);

    sim->state.segments.find(road[0])->level = RoadLevel::road;
    backend->refuseCall = backend->calls + 1;
    EXPECT_THROW(scene.syncRoads(*sim), RenderBackendError);
    EXPECT_FALSE(scene.roads().mesh());
    EXPECT_EQ(backend->released.at(first.id), 1);
    scene.detach();
    EXPECT_TRUE(backend->everyMeshReleasedOnce());
}

} // namespace
} // namespace om
