// The realm scene end to end: a generated village with roads, buildings, settlers and one rival, drawn
// through the scene and the CPU rasterizer at 1280 × 720, in simple and in full detail, by day and by
// night. Its look is kept as reference pictures in Scene/Pictures (each frame made four times smaller),
// compared with a tolerance that writes a difference picture on failure; night must fall on the ground
// and the water, and land the realm has not explored must not look explored. With OM_SCENE_PNG set to a
// folder the whole frames are also written there for a person to look at.
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"

#include "OstrelPlatform/Render/WindowsRenderBackends.hpp"
#include "Support/PngFile.hpp"
#include "Support/ReferencePicture.hpp"
#include "Support/SceneVillage.hpp"
#include "Support/SourceFolder.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace om {
namespace {

Simulation& village() {
    static const std::unique_ptr<Simulation> sim = test::sceneVillage(2400);
    return *sim;
}

// The village through one scene of a detail level, the camera on the hall.
class VillageView {
  public:
    explicit VillageView(RealmDetail detail) : backend_(VulkanRenderBackend::hostClear(true)) {
        const Simulation& sim = village();
        const Terrain& terrain = sim.state.terrain;
        camera_.viewSize = {1280, 720};
        camera_.groundHeight = [&terrain](float x, float z) { return RealmSpace::height(terrain, x, z); };
        camera_.bounds = {0, static_cast<float>(terrain.worldWidth())};
        hall_ = sim.state.buildings.find(sim.state.hall);
        camera_.target = RealmSpace::point(terrain, hall_->modelCenter());
        camera_.zoom = camera_.targetZoom = 1.6f;
        scene_.settings().detail = detail;
        scene_.attach(backend_);
    }
    ~VillageView() { scene_.detach(); }

    // The last of `frames` frames (the simple path checks its ground chunks for changes every 20 frames).
    test::Picture draw(double timeOfDay, const std::string& name, int frames = 2) {
        scene_.settings().timeOfDay = timeOfDay;
        SceneMarkers markers;
        markers.selection = EntityRef::building(hall_->id);
        RenderFrame frame;
        for (int i = 0; i < frames; ++i)
            scene_.frame(frame, village(), camera_, markers, 0.5f, 12.0f + 0.5f * static_cast<float>(i));
        backend_->render(frame);
        const HostSurface surface = *backend_->hostSurface();
        if (const char* dir = std::getenv("OM_SCENE_PNG"))
            test::writePng(std::filesystem::path(dir) / (name + ".png"), surface.width(), surface.height(),
                           surface.pixels());
        return {surface.width(), surface.height(), {surface.pixels().begin(), surface.pixels().end()}};
    }

  private:
    std::shared_ptr<VulkanRenderBackend> backend_;
    RealmScene scene_;
    GameCamera camera_;
    const Building* hall_ = nullptr;
};

VillageView& view(RealmDetail detail) {
    static std::map<RealmDetail, std::unique_ptr<VillageView>> views;
    std::unique_ptr<VillageView>& v = views[detail];
    if (!v) v = std::make_unique<VillageView>(detail);
    return *v;
}

constexpr double day = 0.3, dusk = 0.6, night = 0.8;

const char* detailName(RealmDetail d) { return d == RealmDetail::full ? "full" : "simple"; }

// The frames of the village, each drawn once.
const test::Picture& villageAt(RealmDetail detail, double timeOfDay) {
    static std::map<std::pair<RealmDetail, double>, test::Picture> pictures;
    const auto key = std::pair(detail, timeOfDay);
    if (!pictures.contains(key)) {
        const std::string name = std::string("scene-") + detailName(detail) + "-" +
                                 (timeOfDay == day    ? "day"
                                  : timeOfDay == dusk ? "dusk"
                                                      : "night");
        pictures[key] = view(detail).draw(timeOfDay, name);
    }
    return pictures[key];
}

double luminance(std::uint32_t p) {
    return 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
}

// The look of the village: every channel within 3 of the reference (four times smaller than the frame)
// in all but 0.2 % of its pixels. Linux and Windows draw the same bytes, so the tolerance covers only
// changes too small to see.
TEST(ScenePicture, TheVillageLooksAsItsReferences) {
    for (const RealmDetail detail : {RealmDetail::simple, RealmDetail::full})
        for (const auto& [time, name] : {std::pair{day, "day"}, {night, "night"}}) {
            const test::Picture& frame = villageAt(detail, time);
            const test::Picture small = test::reduced(frame.width, frame.height, frame.pixels, 4);
            const std::filesystem::path reference =
                test::testSourceFolder() / "OstrelGameTests/Scene/Pictures" /
                (std::string("village-") + detailName(detail) + "-" + name + ".png");
            EXPECT_TRUE(test::matchesReference(small, reference, {3, small.width * small.height / 500}));
        }
}

// Night falls on the ground and the water as on everything else: their pixels (green or blue by day)
// keep well under half their daytime brightness at night, and dusk lies between.
TEST(ScenePicture, NightFallsOnTheGroundAndTheWater) {
    for (const RealmDetail detail : {RealmDetail::simple, RealmDetail::full}) {
        const test::Picture& light = villageAt(detail, day);
        const test::Picture& evening = villageAt(detail, dusk);
        const test::Picture& dark = villageAt(detail, night);
        struct Kind {
            const char* what;
            std::function<bool(int r, int g, int b)> is;
            double sum[3] = {0, 0, 0};
            std::int64_t count = 0;
        } kinds[] = {{"ground", [](int r, int g, int b) { return g > r + 8 && g > b + 30 && g > 110; }},
                     {"water", [](int r, int g, int b) { return b > r + 25 && b + 8 >= g && b > 100; }}};
        for (std::size_t i = 0; i < light.pixels.size(); ++i) {
            const std::uint32_t p = light.pixels[i];
            for (Kind& k : kinds)
                if (k.is(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                         static_cast<int>(p & 0xFF))) {
                    k.sum[0] += luminance(p);
                    k.sum[1] += luminance(evening.pixels[i]);
                    k.sum[2] += luminance(dark.pixels[i]);
                    ++k.count;
                }
        }
        for (const Kind& k : kinds) {
            ASSERT_GT(k.count, 5000) << detailName(detail) << " " << k.what;
            std::printf("%s %s: %lld pixels, brightness day %.1f, dusk %.1f, night %.1f (%.0f %% of day)\n",
                        detailName(detail), k.what, static_cast<long long>(k.count), k.sum[0] / k.count,
                        k.sum[1] / k.count, k.sum[2] / k.count, 100 * k.sum[2] / k.sum[0]);
            EXPECT_LT(k.sum[2], 0.5 * k.sum[0]) << detailName(detail) << " " << k.what;
            EXPECT_LT(k.sum[2], k.sum[1]) << detailName(detail) << " " << k.what;
            EXPECT_LT(k.sum[1], k.sum[0]) << detailName(detail) << " " << k.what;
        }
    }
}

// Land the realm has not explored: with only the tiles within 4 of the hall explored, the pixels that
// change clearly are the unexplored land (and what is no longer drawn on it), which full detail draws as old
// parchment (light and warm, green nowhere) and simple detail darkens to under half its brightness.
TEST(ScenePicture, UnexploredLandDoesNotLookExplored) {
    Simulation& sim = village();
    for (const RealmDetail detail : {RealmDetail::simple, RealmDetail::full})
        villageAt(detail, day);
    const std::vector<bool> explored = sim.state.explored;
    const std::int64_t exploredCount = sim.state.exploredCount;
    const Terrain& t = sim.state.terrain;
    const Tile hall = sim.state.buildings.find(sim.state.hall)->tile;
    sim.state.explored.assign(static_cast<std::size_t>(t.width * t.height), false);
    sim.state.exploredCount = 0;
    for (std::int64_t y = 0; y < t.height; ++y)
        for (std::int64_t x = 0; x < t.width; ++x)
            if (Tile(x, y).hexDistance(hall) <= 4) {
                sim.state.explored[static_cast<std::size_t>(y * t.width + x)] = true;
                ++sim.state.exploredCount;
            }
    for (const RealmDetail detail : {RealmDetail::simple, RealmDetail::full}) {
        const test::Picture& seen = villageAt(detail, day);
        const test::Picture unseen =
            view(detail).draw(day, std::string("scene-") + detailName(detail) + "-unexplored", 21);
        std::int64_t changed = 0, green = 0;
        double before = 0, after = 0;
        for (std::size_t i = 0; i < seen.pixels.size(); ++i) {
            const std::uint32_t p = unseen.pixels[i], q = seen.pixels[i];
            const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                      b = static_cast<int>(p & 0xFF);
            if (std::abs(r - static_cast<int>((q >> 16) & 0xFF)) +
                    std::abs(g - static_cast<int>((q >> 8) & 0xFF)) +
                    std::abs(b - static_cast<int>(q & 0xFF)) <
                48)
                continue;
            ++changed;
            green += g > r + 8 && g > b + 30;
            before += luminance(seen.pixels[i]);
            after += luminance(p);
        }
        std::printf("%s: %lld pixels changed, %lld of them green, brightness %.1f explored, %.1f not\n",
                    detailName(detail), static_cast<long long>(changed), static_cast<long long>(green),
                    before / std::max<std::int64_t>(changed, 1), after / std::max<std::int64_t>(changed, 1));
        EXPECT_GT(changed, static_cast<std::int64_t>(seen.pixels.size() / 4)) << detailName(detail);
        EXPECT_LT(green, changed / 20) << detailName(detail);
        if (detail == RealmDetail::full)
            EXPECT_GT(after, before);
        else
            EXPECT_LT(after, 0.5 * before);
    }
    sim.state.explored = explored;
    sim.state.exploredCount = exploredCount;
    // The scenes see the world as it was again before any later test draws it.
    view(RealmDetail::simple).draw(day, "scene-simple-restored", 21);
    view(RealmDetail::full).draw(day, "scene-full-restored");
}

} // namespace
} // namespace om
