#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Scene/SceneColours.hpp"

#include "OstrelGameTests/Scene/RecordingBackend.hpp"

#include "OstrelModels/Library/BuildingModels.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using testing::RecordingBackend;

ModelDef triangleModel(float top, std::vector<DoorSpot> doors = {}) {
    ModelDef def(1);
    MeshBuilder& b = *def.builder;
    for (const Float3 p : {Float3{0, 0, 0}, Float3{1, top, 0}, Float3{0, 0, 1}})
        b.vertices.push_back({p, {0, 1, 0}, {1, 1, 1, 1}, {1, 0, 0, 0}});
    b.indices = {0, 1, 2};
    b.doors = std::move(doors);
    def.points["smoke"] = {0, top, 0};
    return def;
}

DoorSpot spot(float w) {
    DoorSpot s;
    s.leaf.w = w;
    s.leaf.h = 0.5f;
    s.swing = 1;
    return s;
}

TEST(DetailModels, UploadInternsEachKeyOnceWithItsFirstModel) {
    RecordingBackend backend;
    const DetailModels models = DetailModels::upload(backend, [](const auto& body) {
        body("a", triangleModel(2, {spot(0.3f)}));
        body("a", triangleModel(5));
        body("empty", ModelDef(2));
        body("b", triangleModel(3, {spot(0.3f), spot(0.4f)})); // shares the 0.3 leaf with "a"
    });
    ASSERT_TRUE(models.find("a"));
    EXPECT_EQ(models.find("a")->height, 2);
    EXPECT_EQ(models.find("a")->doorSpots.size(), 1u);
    EXPECT_EQ(models.find("a")->points.at("smoke").y, 2);
    EXPECT_FALSE(models.find("empty"));
    EXPECT_TRUE(models.find(spot(0.3f).leaf.meshName()));
    EXPECT_TRUE(models.find(spot(0.4f).leaf.meshName()));
    EXPECT_EQ(models.count(), 4); // a, its leaf, b, b's second leaf
    EXPECT_EQ(backend.calls, 4);
    models.release(backend);
    EXPECT_TRUE(backend.everyMeshReleasedOnce());
}

TEST(DetailModels, ARefusedMeshReleasesEverythingBeforeIt) {
    RecordingBackend backend;
    backend.refuseCall = 10;
    const auto library = [](const auto& body) {
        for (int i = 0; i < 14; ++i)
            body("m" + std::to_string(i), triangleModel(1));
    };
    EXPECT_THROW(DetailModels::upload(backend, library), RenderBackendError);
    EXPECT_EQ(backend.names.size(), 9u);
    EXPECT_TRUE(backend.everyMeshReleasedOnce());
}

TEST(RealmDetail, RawValues) {
    EXPECT_EQ(realmDetailFromRaw("simple"), RealmDetail::simple);
    EXPECT_EQ(realmDetailFromRaw("full"), RealmDetail::full);
    EXPECT_FALSE(realmDetailFromRaw("Full"));
    EXPECT_FALSE(realmDetailFromRaw(""));
    EXPECT_EQ(rawValue(RealmDetail::full), "full");
}

TEST(InstanceGroups, AddGhostRibbonAndSprite) {
    InstanceGroups g;
    g.add("x", Mat4::identity(), {1, 1, 1, 1}, 0.5f, 3, 0.2f, true);
    g.add("x", Mat4::translation({1, 0, 0}), {1, 1, 1, 1}, 0, 1000000, 0, false);
    ASSERT_TRUE(g.batch("x"));
    EXPECT_EQ(g.batch("x")->size(), 2u);
    EXPECT_EQ((*g.batch("x"))[0].params, (Float4{0.5f, 3, 0.2f, 1}));
    EXPECT_EQ((*g.batch("x"))[1].model, Mat4::translation({1, 0, 0}));
    g.addGhost("h", Mat4::identity(), {1, 0, 0, 0.5f});
    EXPECT_EQ((*g.ghost("h"))[0].params, (Float4{0, 1000000, 0, 0}));

    g.ribbon({{0, 0, 0}}, 1, {1, 1, 1, 1}, 0);
    g.ribbon({{0, 0, 0}, {0, 5, 0}}, 1, {1, 1, 1, 1}, 0);
    EXPECT_TRUE(g.lines.empty());
    g.ribbon({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 2}}, 0.5f, {1, 1, 1, 1}, 0.1f);
    EXPECT_EQ(g.lines.size(), 12u);
    EXPECT_EQ(g.lines[0].position, (Float3{0, 0.1f, -0.25f}));
    g.sprite({1, 2, 3}, 0.4f, {1, 1, 1, 1}, true);
    EXPECT_EQ(g.sprites[0].params.x, 1);

    // Clearing keeps the key slots, so the next frame reuses them.
    const std::size_t capacity = g.batches()[0].instances.capacity();
    g.clear();
    EXPECT_FALSE(g.batch("x"));
    EXPECT_TRUE(g.lines.empty());
    EXPECT_EQ(g.batches().size(), 1u);
    EXPECT_EQ(g.batches()[0].instances.capacity(), capacity);
}

TEST(FigureGait, StridesWhileWalkingAndStandsAfterAJump) {
    FigureGait g;
    g.last = {10, 10};
    g.advance({10.1, 10}, 1, 1.0 / 60);
    EXPECT_GT(g.phase, 0);
    EXPECT_GT(g.stroke, 0);
    EXPECT_GT(g.amp, 0);
    const float phase = g.phase;
    const float amp = g.amp;
    g.advance({20, 10}, 1, 0.1); // a teleport
    EXPECT_EQ(g.phase, phase);
    EXPECT_FLOAT_EQ(g.amp, amp * (1 - 0.7f));
    // With dt = 0 a moving figure keeps its reach and amp but still strides.
    const float reach = g.reach;
    g.advance({20.1, 10}, 1, 0);
    EXPECT_EQ(g.reach, reach);
    EXPECT_FLOAT_EQ(g.amp, amp * (1 - 0.7f));
    EXPECT_NE(g.phase, phase);
}

TEST(RealmScene, SimpleAttachDetachReleasesEveryHandleOnce) {
    const auto backend = std::make_shared<RecordingBackend>();
    RealmScene scene;
    EXPECT_EQ(scene.detailModelCount(), 0);
    scene.attach(backend);
    EXPECT_EQ(scene.detailModelCount(), 0);
    EXPECT_EQ(scene.models().size(), 14u);
    for (const char* key : {"box", "settler", "ring", "a.tradeRider", "a.packDonkey", "n.ground"})
        EXPECT_TRUE(scene.models().contains(key)) << key;
    // A second attach replaces the meshes and lets go of the first ones.
    scene.attach(backend);
    EXPECT_EQ(backend->live(), 14);
    scene.reset();
    EXPECT_EQ(scene.models().size(), 14u);
    scene.detach();
    EXPECT_TRUE(scene.models().empty());
    EXPECT_TRUE(backend->everyMeshReleasedOnce());
    scene.detach();
    EXPECT_TRUE(backend->everyMeshReleasedOnce());
}

TEST(RealmScene, FullAttachKeepsTheLibraryUntilDetach) {
    const auto backend = std::make_shared<RecordingBackend>();
    RealmScene scene;
    scene.settings().detail = RealmDetail::full;
    scene.attach(backend);
    EXPECT_EQ(scene.models().size(), 11u);
    ASSERT_TRUE(scene.detailModels());
    EXPECT_GT(scene.detailModelCount(), 0);
    EXPECT_EQ(backend->live(), 11 + scene.detailModelCount());
    scene.settings().detail = RealmDetail::simple; // the path follows the loaded library, not the setting
    scene.attach(backend);
    EXPECT_TRUE(scene.detailModels());
    scene.reset();
    EXPECT_TRUE(scene.detailModels());
    scene.detach();
    EXPECT_FALSE(scene.detailModels());
    EXPECT_TRUE(backend->everyMeshReleasedOnce());
}

TEST(RealmScene, DetachWithoutARendererChangesNothingAndResetForgetsOneRealm) {
    RealmScene scene;
    {
        const auto backend = std::make_shared<RecordingBackend>();
        scene.attach(backend);
    }
    scene.detach();
    EXPECT_EQ(scene.models().size(), 14u);
    scene.detailPass().figures().workerYaw[3] = 1;
    scene.detailPass().figures().gaits[3] = FigureGait();
    scene.detailPass().doors().states()[7] = {1, 2};
    scene.detailPass().figures().soldierLift[4] = 0.5f;
    scene.detailPass().setLastTime(3);
    scene.reset();
    EXPECT_TRUE(scene.detailPass().figures().workerYaw.empty());
    EXPECT_TRUE(scene.detailPass().figures().gaits.empty());
    EXPECT_TRUE(scene.detailPass().doors().states().empty());
    EXPECT_FALSE(scene.detailPass().lastTime());
    EXPECT_EQ(scene.detailPass().figures().soldierLift.size(), 1u);
    EXPECT_EQ(scene.simpleGround().lastCheck(), -1000);
}

TEST(RealmScene, ColourTables) {
    EXPECT_EQ(SceneColours::roofColor(BuildingType::ostrelHall, BuildCategory::food),
              (Float4{0.68f, 0.24f, 0.18f, 1}));
    for (const BuildCategory c : {BuildCategory::basics, BuildCategory::crafts, BuildCategory::muster})
        EXPECT_EQ(SceneColours::roofColor(BuildingType::bakery, c), (Float4{0.58f, 0.3f, 0.22f, 1}));
    EXPECT_EQ(SceneColours::goodColor(Good::stone), (Float4{0.7f, 0.7f, 0.7f, 1}));
    EXPECT_EQ(SceneColours::goodColor(Good::bread), (Float4{0.9f, 0.75f, 0.35f, 1}));
    EXPECT_EQ(SceneColours::goodColor(Good::axe), (Float4{0.5f, 0.55f, 0.62f, 1}));
    EXPECT_EQ(SceneColours::professionColor(Profession::archer), (Float4{0.8f, 0.2f, 0.18f, 1}));
    EXPECT_EQ(SceneColours::professionColor(Profession::baker), (Float4{0.3f, 0.42f, 0.75f, 1}));
    EXPECT_EQ(SceneColours::wallColor(BuildCategory::defense), (Float4{0.62f, 0.62f, 0.64f, 1}));
}

} // namespace
} // namespace om
