// The Direct3D 12 scene pass's shaders executed: the device backend over the Vulkan harness (the shipped
// HLSL as SPIR-V on Mesa's software rasterizer) draws the authored settlement, and its frame is held
// against the CPU renderer's; the post pass's outlines, light shafts and alpha, and the shadow filter,
// the occlusion and the ink switch on small fixtures. Without a Vulkan device the tests are skipped, and
// fail when OM_REQUIRE_VULKAN or CI is set. With OM_SCENE_PNG set to a folder every frame is written
// there as a PNG for a person to look at; a failed comparison always writes its difference picture.
#include "OstrelWinTests/VulkanScenePassPosix.hpp"

#include "COstrelD3D12/ShaderLayouts.hpp"
#include "OstrelWinTests/ShaderStagesPosix.hpp"

#include "OstrelCore/PresentationSettlement/PresentationSettlement.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/UI/Kit/Canvas.hpp"
#include "OstrelGame/UI/Kit/Text/UIFont.hpp"
#include "OstrelPlatform/Render/WindowsRenderBackends.hpp"
#include "OstrelWin/D3D12Device.hpp"
#include "Support/PaintedOverlay.hpp"
#include "Support/PngFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace om {
namespace {

using test::SceneTargets;

bool vulkanRequired() {
    const char* ci = std::getenv("CI");
    const char* required = std::getenv("OM_REQUIRE_VULKAN");
    return (ci && std::string(ci) == "true") || (required && *required && std::string(required) != "0");
}

#define OM_NEED_VULKAN()                                                                                     \
    do {                                                                                                     \
        if (const auto why = test::vulkanSceneUnavailable()) {                                               \
            if (vulkanRequired()) FAIL() << "no Vulkan scene pass: " << *why;                                \
            GTEST_SKIP() << "no Vulkan scene pass: " << *why;                                                \
        }                                                                                                    \
    } while (false)

constexpr std::int64_t shotWidth = 640;
constexpr std::int64_t shotHeight = 360;

std::optional<std::filesystem::path> pictureFolder() {
    if (const char* dir = std::getenv("OM_SCENE_PNG")) return std::filesystem::path(dir);
    return std::nullopt;
}

void writePicture(const std::string& name, std::int64_t w, std::int64_t h,
                  std::span<const std::uint32_t> pixels, bool always = false) {
    auto dir = pictureFolder();
    if (!dir && !always) return;
    if (!dir) dir = std::filesystem::temp_directory_path();
    std::filesystem::create_directories(*dir);
    test::writePng(*dir / name, w, h, pixels);
    if (always) std::printf("wrote %s\n", (*dir / name).string().c_str());
}

// The resolved colour as the CPU renderer would store it: each channel clamped and rounded to a byte.
std::vector<std::uint32_t> colorPixels(const SceneTargets& t) {
    std::vector<std::uint32_t> out(std::size_t{t.sceneWidth} * t.sceneHeight);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = HostSurface::pack({t.color[4 * i], t.color[4 * i + 1], t.color[4 * i + 2], 1});
    return out;
}

std::uint8_t channel(std::uint32_t p, int shift) { return static_cast<std::uint8_t>(p >> shift); }

// The harness hands the shaders the renderer's bytes: the SPIR-V it runs lays the frame constants, the
// instance record and the overlay blocks out as the renderer's table says.
TEST(ScenePassVulkan, TheShadersItRunsReadTheRecordsAsTheRendererLaysThemOut) {
    const test::ShaderStages& stages = test::sceneShaderStages();
    if (!stages.error.empty()) {
        if (vulkanRequired()) FAIL() << stages.error;
        GTEST_SKIP() << stages.error;
    }
    auto layout = test::reflectedLayout(stages.code.at("VSMesh"));
    layout.merge(test::reflectedLayout(stages.code.at("VSUI")));
    for (const ShaderLayouts::Field& f : ShaderLayouts::fields) {
        const std::string key = std::string(f.record) + "." + std::string(f.name);
        ASSERT_TRUE(layout.count(key)) << key;
        EXPECT_EQ(layout.at(key), f.offset) << key;
    }
    for (const ShaderLayouts::Record& r : ShaderLayouts::records) {
        const std::string key = std::string(r.name) + " size";
        ASSERT_TRUE(layout.count(key)) << key;
        EXPECT_EQ(layout.at(key), r.size) << key;
    }
}

// ---- The settlement --------------------------------------------------------------------------------

const Simulation& settlement() {
    static const std::unique_ptr<Simulation> sim =
        PresentationSettlement::make(PresentationSettlement::shownSeed);
    return *sim;
}

GameCamera settlementCamera(const Simulation& sim) {
    const Terrain& terrain = sim.state.terrain;
    GameCamera camera;
    camera.viewSize = {static_cast<float>(shotWidth), static_cast<float>(shotHeight)};
    camera.groundHeight = [&terrain](float x, float z) { return RealmSpace::height(terrain, x, z); };
    camera.bounds = {0, static_cast<float>(terrain.worldWidth())};
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    camera.target = RealmSpace::point(terrain, hall->modelCenter());
    camera.zoom = camera.targetZoom = 1.6f;
    return camera;
}

struct SceneSettings {
    RealmDetail detail = RealmDetail::full;
    double daytime = 0.3;
    std::int64_t effects = 2;
    bool ink = true;
    bool weather = false;
};

// One frame of the settlement through the scene, handed to `use` while its meshes are attached to the
// renderer.
void withSettlementFrame(const std::shared_ptr<RenderBackend>& backend, const SceneSettings& s,
                         const std::function<void(RenderFrame&)>& use) {
    const Simulation& sim = settlement();
    const GameCamera camera = settlementCamera(sim);
    RealmScene scene;
    scene.settings().detail = s.detail;
    scene.settings().timeOfDay = s.daytime;
    scene.settings().effects = s.effects;
    scene.settings().inkOutlines = s.ink;
    scene.settings().weather = s.weather;
    scene.attach(backend);
    RenderFrame frame;
    for (int i = 0; i < 2; ++i)
        scene.frame(frame, sim, camera, {}, 0.5f, 12.0f + 0.5f * static_cast<float>(i));
    use(frame);
    scene.detach();
}

void drawSettlement(const std::shared_ptr<RenderBackend>& backend, const SceneSettings& s) {
    withSettlementFrame(backend, s, [&](RenderFrame& frame) { backend->render(frame); });
}

std::shared_ptr<D3D12DeviceBackend> gpuBackend() {
    D3D12DeviceBackend::Settings settings;
    settings.width = shotWidth;
    settings.height = shotHeight;
    settings.capture = true;
    return std::make_shared<D3D12DeviceBackend>(test::vulkanSceneApi(), settings);
}

HostSurface cpuFrame(const SceneSettings& s) {
    const auto backend = VulkanRenderBackend::hostClear(true);
    drawSettlement(backend, s);
    return *backend->hostSurface();
}

// ---- The comparison with the CPU renderer ------------------------------------------------------------

// Per pixel, the largest channel difference in byte steps; its mean and 99th percentile over the frame.
struct Difference {
    double mean = 0;
    double p99 = 0;
    int largest = 0;
    std::vector<std::uint32_t> picture; // the difference × 4 in grey
};

Difference difference(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b) {
    Difference d;
    std::vector<int> each(a.size());
    d.picture.resize(a.size());
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int most = 0;
        for (const int shift : {0, 8, 16})
            most = std::max(most, std::abs(int{channel(a[i], shift)} - int{channel(b[i], shift)}));
        each[i] = most;
        sum += most;
        const auto grey = static_cast<std::uint32_t>(std::min(255, 4 * most));
        d.picture[i] = 0xFF000000u | grey << 16 | grey << 8 | grey;
    }
    d.mean = sum / static_cast<double>(a.size());
    std::sort(each.begin(), each.end());
    d.p99 = each[each.size() * 99 / 100];
    d.largest = each.back();
    return d;
}

// How far the GPU's lit colour (before the post pass) may lie from the CPU renderer's frame of the same
// scene, in byte steps of each pixel's largest channel difference. The CPU renderer lights per vertex
// with one sun term and draws no shadow, brush noise, roof detail or water model, so the two agree on the
// picture (where everything is, its colour, the light's direction and level, the fog), not on the
// pixels. The bounds sit a little above what was measured (printed by the test), so that a change of
// either renderer's lighting shows here; a wrong matrix, material code or light term moves the mean by
// tens of steps. Re-state them here when the CPU renderer's lighting changes on purpose.
struct Tolerance {
    double mean;
    double p99;
};
struct Comparison {
    const char* name;
    SceneSettings scene;
    Tolerance tolerance;
};
// Measured with the forester's young wood standing among the houses, whose crowns and shadows the two
// renderers draw apart.
const Comparison comparisons[] = {
    // Measured: mean 31.1, 99th percentile 132 (shadows, roof shingles, the water's surface).
    {"day-full", {RealmDetail::full, 0.3}, Tolerance{35, 140}},
    // Measured: mean 32.4, 99th percentile 121.
    {"day-simple", {RealmDetail::simple, 0.3}, Tolerance{37, 135}},
    // Measured: mean 17.8, 99th percentile 119 (the lamps and lit windows, which the CPU path leaves out).
    {"night-full", {RealmDetail::full, 0.8}, Tolerance{22, 130}},
};

TEST(ScenePassVulkan, TheSettlementMatchesTheCpuFrameWithinTolerance) {
    OM_NEED_VULKAN();
    const auto gpu = gpuBackend();
    for (const Comparison& c : comparisons) {
        SCOPED_TRACE(c.name);
        drawSettlement(gpu, c.scene);
        const SceneTargets& t = test::lastSceneTargets();
        ASSERT_EQ(t.sceneWidth, shotWidth);
        ASSERT_EQ(t.sceneHeight, shotHeight);
        const std::vector<std::uint32_t> lit = colorPixels(t);
        const HostSurface cpu = cpuFrame(c.scene);
        const Difference d = difference(lit, cpu.pixels());
        std::printf("%s on %s, %ux MSAA: mean difference %.2f, 99th percentile %.0f\n", c.name,
                    t.device.c_str(), t.samples, d.mean, d.p99);
        const std::string name = c.name;
        writePicture("gpu-" + name + ".png", shotWidth, shotHeight, lit);
        writePicture("gpu-" + name + "-post.png", shotWidth, shotHeight, t.back);
        writePicture("cpu-" + name + ".png", shotWidth, shotHeight, cpu.pixels());
        if (d.mean > c.tolerance.mean || d.p99 > c.tolerance.p99)
            writePicture("gpu-cpu-difference-" + name + ".png", shotWidth, shotHeight, d.picture, true);
        EXPECT_LE(d.mean, c.tolerance.mean);
        EXPECT_LE(d.p99, c.tolerance.p99);
    }
}

// Where nothing can go wrong by chance: the whole frame's alpha, and light shafts at night.
TEST(ScenePassVulkan, ThePostPassWritesAlphaOneAndNoLightShaftsAtNight) {
    OM_NEED_VULKAN();
    const auto gpu = gpuBackend();
    std::vector<std::uint32_t> dayClear, dayWeather, nightClear, nightWeather;
    // The same frame with the night weight and the weather flag of its constants set each way.
    withSettlementFrame(gpu, {}, [&](RenderFrame& frame) {
        const float flags = frame.params.screen.w;
        const auto shot = [&](float night, bool weather) {
            frame.params.params.y = night;
            frame.params.screen.w = flags + (weather ? 2.0f : 0.0f);
            gpu->render(frame);
            return test::lastSceneTargets().back;
        };
        dayClear = shot(0, false);
        dayWeather = shot(0, true);
        nightClear = shot(1, false);
        nightWeather = shot(1, true);
    });
    writePicture("gpu-day-weather-post.png", shotWidth, shotHeight, dayWeather);
    writePicture("gpu-night-weather-post.png", shotWidth, shotHeight, nightWeather);
    for (const auto* frame : {&dayClear, &dayWeather, &nightClear, &nightWeather})
        EXPECT_TRUE(
            std::all_of(frame->begin(), frame->end(), [](std::uint32_t p) { return p >> 24 == 0xFF; }));
    // By day the weather adds shafts and cloud shadows; at night neither, to the bit.
    EXPECT_NE(dayClear, dayWeather);
    EXPECT_EQ(nightClear, nightWeather);
}

// ---- Fixtures ----------------------------------------------------------------------------------------

// A box of the given half sizes around the origin, material `material`, albedo grey; as ground (3) it is
// owned and seen land.
MeshData boxMesh(Float3 half, float material, float grey) {
    MeshData m;
    const Float3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {-1.0f, 1.0f}) {
            const Float3 n = axes[axis] * side;
            const Float3 u = axes[(axis + 1) % 3];
            const Float3 v = axes[(axis + 2) % 3];
            const auto first = static_cast<std::uint32_t>(m.vertices.size());
            for (const auto& [a, b] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
                const Float3 p = n + u * a + v * b;
                m.vertices.push_back({{p.x * half.x, p.y * half.y, p.z * half.z},
                                      n,
                                      {grey, grey, grey, 1},
                                      {1, 0, material == 3 ? 1.0f : 0.0f, material}});
            }
            for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                m.indices.push_back(first + i);
        }
    return m;
}

DrawInstance at(Float3 position) {
    DrawInstance d;
    d.model = Mat4::translation(position);
    d.tint = {1, 1, 1, 0};
    d.params = {0, 1.0e6f, 0, 0}; // nothing is above the clip height
    return d;
}

// A grey floor 24 units wide, a box floating 2 to 4 above it (its shadow lies apart from it) and a box
// standing on it (its foot is a contact the occlusion darkens), seen from above at 45 degrees with the
// far edge of the floor in view, so that part of the frame has nothing drawn. The sun's orthographic box
// is 200 units wide, so that a shadow-map texel covers a few pixels and the filter's width shows.
struct Fixture {
    float floorMaterial = 0;
    std::shared_ptr<D3D12DeviceBackend> gpu = gpuBackend();
    MeshHandle floor = gpu->makeMesh(boxMesh({12, 0.05f, 12}, floorMaterial, 0.6f), "floor");
    MeshHandle box = gpu->makeMesh(boxMesh({1, 1, 1}, 0, 0.7f), "box");
    Float3 eye{0, 8, 9};
    Float3 sun = OMath::normalize(Float3{0.35f, 1, 0.15f});
    Float3 floating{-2, 3, 0};
    Float3 standing{4, 1, 0};

    explicit Fixture(float floorCode = 0) : floorMaterial(floorCode) { gpu->shadowQuality = 1; }

    RenderFrame frame(std::int64_t effects, bool ink, bool shadows = true, bool shadowFlag = false) const {
        RenderFrame f;
        f.viewportWidth = shotWidth;
        f.viewportHeight = shotHeight;
        FrameParams& p = f.params;
        p.view = Mat4::lookAt(eye, {0, 0, 0}, {0, 1, 0});
        p.viewProj = Mat4::perspective(0.8f, static_cast<float>(shotWidth) / shotHeight, 0.5f, 200) * p.view;
        p.lightViewProj =
            Mat4::orthographic(-100, 100, -100, 100, 1, 200) * Mat4::lookAt(sun * 100, {0, 0, 0}, {0, 1, 0});
        p.cameraPos = {eye, 1};
        p.sunDir = {sun, 1};
        p.sunColor = {1, 0.95f, 0.85f, 1};
        p.skyColor = {0.5f, 0.6f, 0.7f, 1};
        p.groundColor = {0.3f, 0.28f, 0.25f, 1};
        p.fogColor = {0.7f, 0.75f, 0.8f, 0};
        p.params = {0, 0, 0, 1};
        p.screen = {static_cast<float>(shotWidth), static_cast<float>(shotHeight), 0,
                    static_cast<float>(8 * effects + (ink ? 0 : 1) + (shadowFlag ? 4 : 0))};
        f.shadows = shadows;
        f.batches.push_back({floor, RenderPass::opaque, {at({0, -0.05f, 0})}});
        f.batches.push_back({box, RenderPass::opaque, {at(floating), at(standing)}});
        return f;
    }
    const SceneTargets& draw(const RenderFrame& f, bool flatNormalDepth = false) const {
        test::setFlatNormalDepth(flatNormalDepth);
        gpu->render(f);
        test::setFlatNormalDepth(false);
        return test::lastSceneTargets();
    }
    // The pixel where a world point lands.
    std::pair<int, int> pixel(const RenderFrame& f, Float3 world) const {
        const Float4 c = f.params.viewProj * Float4{world, 1};
        return {static_cast<int>((c.x / c.w * 0.5f + 0.5f) * shotWidth),
                static_cast<int>((0.5f - 0.5f * c.y / c.w) * shotHeight)};
    }
};

float luminance(const SceneTargets& t, int x, int y) {
    const std::size_t i = 4 * (static_cast<std::size_t>(y) * t.sceneWidth + static_cast<std::size_t>(x));
    return 0.3f * t.color[i] + 0.5f * t.color[i + 1] + 0.2f * t.color[i + 2];
}

// The sun's shadow: sunlit where the comparison passes everywhere, a uniform core, and a soft edge as
// wide as the tent of comparisons, wider at the high effects level (4 × 4 taps 2.2 texels apart) than at
// the low (3 × 3 taps 1.6 apart); the shadows-off flag lights everything exactly as an empty map does.
TEST(ScenePassVulkan, SunShadowsAreComparedAndFilteredByTheEffectsLevel) {
    OM_NEED_VULKAN();
    Fixture fx;
    // The floating box's shadow on the floor, and a row of pixels across its edge away from the sun.
    const Float3 centre = fx.floating - fx.sun * (fx.floating.y / fx.sun.y);
    std::vector<int> widths;
    for (const std::int64_t effects : {0, 2}) {
        const RenderFrame lit = fx.frame(effects, false, false);
        const std::vector<float> open = fx.draw(lit).color;
        const SceneTargets& flagged = fx.draw(fx.frame(effects, false, true, true));
        EXPECT_EQ(flagged.color, open) << "the shadows-off flag at effects " << effects;
        const RenderFrame shaded = fx.frame(effects, false);
        const SceneTargets& t = fx.draw(shaded);
        if (effects == 2) {
            writePicture("fixture-shadow.png", shotWidth, shotHeight, colorPixels(t));
        }
        const auto [cx, cy] = fx.pixel(shaded, centre);
        const auto ratio = [&](int x) {
            const std::size_t i =
                4 * (static_cast<std::size_t>(cy) * t.sceneWidth + static_cast<std::size_t>(x));
            const float o = 0.3f * open[i] + 0.5f * open[i + 1] + 0.2f * open[i + 2];
            return luminance(t, x, cy) / o;
        };
        const float core = ratio(cx);
        EXPECT_LT(core, 0.6f) << "effects " << effects;
        for (int dx = -3; dx <= 3; ++dx)
            EXPECT_NEAR(ratio(cx + dx), core, 0.01f) << "core at effects " << effects;
        int x = cx;
        while (x > 0 && ratio(x) < core + 0.02f)
            --x;
        const int edgeStart = x;
        float last = ratio(x);
        while (x > 0 && ratio(x) < 0.99f) {
            --x;
            EXPECT_GE(ratio(x) + 0.01f, last) << "the edge brightens outwards at effects " << effects;
            last = ratio(x);
        }
        EXPECT_NEAR(ratio(x - 20), 1.0f, 0.002f) << "sunlit floor at effects " << effects;
        widths.push_back(edgeStart - x);
    }
    std::printf("shadow edge: %d pixels at the low effects level, %d at the high\n", widths[0], widths[1]);
    EXPECT_GE(widths[0], 3);
    EXPECT_GT(widths[1], widths[0] + 2);
}

// The post pass against the same frame with its normal/depth target emptied: with the ink flag at the
// low level nothing differs (no occlusion, no ink); with ink on, outlines darken the nearer side of depth
// steps and nothing changes where nothing was drawn; at the high level the occlusion darkens the
// standing box's foot even with the ink flag.
TEST(ScenePassVulkan, InkAndOcclusionFollowTheirFlagAndLevel) {
    OM_NEED_VULKAN();
    Fixture fx;
    const auto drawBoth = [&](std::int64_t effects, bool ink) {
        const RenderFrame f = fx.frame(effects, ink);
        const SceneTargets full = fx.draw(f);
        const SceneTargets flat = fx.draw(f, true);
        return std::pair{full, flat};
    };
    {
        const auto [full, flat] = drawBoth(0, false);
        EXPECT_EQ(full.back, flat.back) << "the low level with the ink flag reads nothing of the target";
    }
    // Over a plain floor and over ground, whose stored depth is negative.
    for (const float floor : {0.0f, 3.0f}) {
        SCOPED_TRACE(floor == 0 ? "plain floor" : "ground");
        Fixture on(floor);
        const RenderFrame f = on.frame(0, true);
        const SceneTargets full = on.draw(f);
        const SceneTargets flat = on.draw(f, true);
        writePicture(floor == 0 ? "fixture-ink.png" : "fixture-ink-ground.png", shotWidth, shotHeight,
                     full.back);
        const std::vector<float>& nd = full.normalDepth;
        const auto depth = [&](int x, int y) {
            return std::fabs(
                nd[4 * (static_cast<std::size_t>(y) * full.sceneWidth + static_cast<std::size_t>(x)) + 3]);
        };
        const auto sum = [](std::uint32_t p) { return channel(p, 0) + channel(p, 8) + channel(p, 16); };
        int empty = 0, steps = 0, inked = 0;
        for (int y = 2; y < static_cast<int>(full.sceneHeight) - 2; ++y)
            for (int x = 2; x < static_cast<int>(full.sceneWidth) - 2; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * full.width + static_cast<std::size_t>(x);
                const float dc = depth(x, y);
                if (dc == 0) {
                    ++empty;
                    EXPECT_EQ(full.back[i], flat.back[i])
                        << "ink where nothing was drawn at " << x << "," << y;
                    continue;
                }
                const float around = depth(x - 1, y) + depth(x + 1, y) + depth(x, y - 1) + depth(x, y + 1);
                if ((around - 4 * dc) / std::max(dc, 0.5f) < 0.15f || dc > 20) continue;
                ++steps;
                if (sum(full.back[i]) + 6 < sum(flat.back[i])) ++inked;
            }
        EXPECT_GT(empty, 1000) << "the fixture shows the clear colour beyond the floor";
        EXPECT_GT(steps, 200);
        // Over ground, whose stored depth is negative, filtering the signed depths lost the outline on
        // 7 % of the steps (607 of 651); filtered magnitudes ink 649 of 651.
        std::printf("%d of %d depth steps inked\n", inked, steps);
        EXPECT_GE(100 * inked, 99 * steps) << inked << " of " << steps << " depth steps inked";
    }
    {
        const RenderFrame f = fx.frame(2, false);
        const SceneTargets full = fx.draw(f);
        const SceneTargets flat = fx.draw(f, true);
        const auto [fx0, fy0] = fx.pixel(f, fx.standing + Float3{0, -1, 1.15f});
        int darker = 0;
        for (int y = fy0 - 2; y <= fy0 + 2; ++y)
            for (int x = fx0 - 8; x <= fx0 + 8; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * full.width + static_cast<std::size_t>(x);
                if (channel(full.back[i], 8) + 2 < channel(flat.back[i], 8)) ++darker;
            }
        EXPECT_GT(darker, 40) << "the occlusion at the high level darkens the box's foot";
    }
}

// The interface pass: the canvas's shapes recorded as quads and drawn by the GPU over the post pass land
// on the pixels the CPU canvas paints over the same frame: cards with shadows and borders, a stroked
// rounded box, text from the glyph atlas and a gradient; and a HUD layer painted on the CPU lands over the
// frame as the premultiplied layer it is.
TEST(ScenePassVulkan, TheInterfacePassDrawsWhatTheCanvasPaints) {
    OM_NEED_VULKAN();
    Fixture fx;
    const auto paint = [](Canvas& c) {
        c.panel(20, 20, 260, 120, 10, 1.0, 0xF2E6C8, 0.92f);
        c.roundRect(300, 30, 140, 60, 14, 0x3A6EA5, 0.8f, 3);
        c.text("Ostrelmoor: Kornspeicher 12", 36, 40, UIFont::get(UIFont::Face::body, 16), 0x2B2118, 1.0f);
        c.text("Tischlerei", 36, 80, UIFont::get(UIFont::Face::title, 22), 0x6A1F12, 0.9f, true);
        c.gradient(20, 200, 400, 40, 0x101820, 0.9f, 0.0f);
    };
    const RenderFrame f = fx.frame(2, true);
    const std::vector<std::uint32_t> bare = fx.draw(f).back;
    Canvas quads = Canvas::recording(static_cast<int>(shotWidth), static_cast<int>(shotHeight));
    paint(quads);
    fx.gpu->setUIList(&quads.list);
    const std::vector<std::uint32_t> gpu = fx.draw(f).back;
    fx.gpu->setUIList(nullptr);
    std::vector<std::uint32_t> cpu = bare;
    Canvas canvas(cpu, static_cast<int>(shotWidth), static_cast<int>(shotHeight));
    paint(canvas);
    writePicture("gpu-interface.png", shotWidth, shotHeight, gpu);
    writePicture("cpu-interface.png", shotWidth, shotHeight, cpu);
    const Difference d = difference(gpu, cpu);
    std::printf("interface: mean difference %.3f, largest %d\n", d.mean, d.largest);
    EXPECT_NE(gpu, bare);
    // Both round every translucent layer to a byte, the canvas with its alpha in 256ths: where a card's
    // shadow rings, fill and border stack, the roundings add up to 3 steps (measured: mean 0.23, largest 3).
    if (d.largest > 3)
        writePicture("gpu-cpu-difference-interface.png", shotWidth, shotHeight, d.picture, true);
    EXPECT_LE(d.largest, 3) << "the GPU and the CPU blend the same coverage to within rounding";

    // Without the interface hook the host's overlay is painted on the CPU into a premultiplied layer,
    // which the layer pass lays over the frame.
    HostSurface layer;
    test::PaintedOverlay painted([&](HostSurface& surface) {
        Canvas c(surface.mutablePixels(), static_cast<int>(surface.width()),
                 static_cast<int>(surface.height()));
        paint(c);
        layer = surface;
    });
    fx.gpu->setHostOverlay(&painted);
    const std::vector<std::uint32_t> layered = fx.draw(f).back;
    fx.gpu->setHostOverlay(nullptr);
    ASSERT_EQ(layer.width(), shotWidth);
    std::vector<std::uint32_t> over(bare.size());
    for (std::size_t i = 0; i < over.size(); ++i) {
        const std::uint32_t l = layer.pixels()[i];
        const int keep = 255 - (l >> 24);
        over[i] = 0xFF000000u;
        for (const int shift : {0, 8, 16})
            over[i] |= static_cast<std::uint32_t>(
                           std::min(255, channel(l, shift) + (channel(bare[i], shift) * keep + 127) / 255))
                       << shift;
    }
    const Difference h = difference(layered, over);
    std::printf("HUD layer: mean difference %.3f, largest %d\n", h.mean, h.largest);
    EXPECT_NE(layered, bare);
    EXPECT_LE(h.largest, 1) << "the layer is laid over the frame as premultiplied source-over";
}

} // namespace
} // namespace om
