// The realm scene end to end: a generated village with roads, buildings, settlers and one rival, drawn
// through the scene and the CPU rasterizer at 1280 × 720 with the daytime pinned, in simple and in full
// detail, each pinned by a hash of its pixels. With OM_SCENE_PNG set to a folder the pictures are also
// written there (scene-simple.png, scene-full.png) for a person to look at.
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"

#include "OstrelPlatform/Render/WindowsRenderBackends.hpp"
#include "Support/BoxScenes.hpp"
#include "Support/PngFile.hpp"
#include "Support/SceneVillage.hpp"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace om {
namespace {

struct Picture {
    std::uint64_t hash = 0;
    std::int64_t batches = 0;
    std::int64_t instances = 0;
};

Picture drawVillage(RealmDetail detail, const char* name) {
    static const std::unique_ptr<Simulation> sim = test::sceneVillage(2400);
    const Terrain& terrain = sim->state.terrain;
    GameCamera camera;
    camera.viewSize = {1280, 720};
    camera.groundHeight = [&](float x, float z) { return RealmSpace::height(terrain, x, z); };
    camera.bounds = {0, static_cast<float>(terrain.worldWidth())};
    const Building* hall = sim->state.buildings.find(sim->state.hall);
    const Float3 at = RealmSpace::point(terrain, hall->modelCenter());
    camera.target = at;
    camera.zoom = camera.targetZoom = 1.6f;

    const auto backend = VulkanRenderBackend::hostClear(true);
    RealmScene scene;
    scene.detail = detail;
    scene.timeOfDay = 0.3;
    scene.attach(backend);
    SceneMarkers markers;
    markers.selection = EntityRef::building(hall->id);
    RenderFrame frame;
    for (int i = 0; i < 2; ++i)
        scene.frame(frame, *sim, camera, markers, 0.5f, 12.0f + 0.5f * static_cast<float>(i));
    backend->render(frame);
    const HostSurface surface = *backend->hostSurface();
    if (const char* dir = std::getenv("OM_SCENE_PNG"))
        test::writePng(std::filesystem::path(dir) / name, surface.width(), surface.height(),
                       surface.pixels());
    scene.detach();
    return {test::frameHash(surface.pixels()), static_cast<std::int64_t>(frame.batches.size()),
            frame.instanceCount()};
}

TEST(ScenePicture, TheVillageInSimpleDetail) {
    const Picture p = drawVillage(RealmDetail::simple, "scene-simple.png");
    std::printf("simple scene: %" PRId64 " batches, %" PRId64 " instances, hash 0x%016" PRIX64 "\n",
                p.batches, p.instances, p.hash);
    EXPECT_EQ(p.hash, 0xE8E7B7357674C69EULL);
}

TEST(ScenePicture, TheVillageInFullDetail) {
    const Picture p = drawVillage(RealmDetail::full, "scene-full.png");
    std::printf("full scene: %" PRId64 " batches, %" PRId64 " instances, hash 0x%016" PRIX64 "\n", p.batches,
                p.instances, p.hash);
    EXPECT_EQ(p.hash, 0x4717320DA39DC369ULL);
}

} // namespace
} // namespace om
