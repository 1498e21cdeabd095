// The Direct3D 12 device backend over a fake flat renderer: what it asks the renderer for each frame
// (size, scale, shadow size, constants, draws, interface, overlays, present), its statistics, the texts of
// bad meshes and failed calls, the atlas sent once per version, and the factory's fall-back to CPU mode;
// and the two frame loops over it: the game loop's settings, interface list and pacing figures, and the
// bring-up loop left to vertical sync.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Shell/GameShell.hpp"
#include "OstrelGame/UI/Kit/UIAtlas.hpp"
#include "OstrelPlatform/Render/NullRenderBackend.hpp"
#include "OstrelPlatform/Render/RenderBackends.hpp"
#include "OstrelWin/D3D12Device.hpp"
#include "OstrelWin/FrameLoop.hpp"
#include "OstrelWin/GameLoop.hpp"

#include "Support/PaintedOverlay.hpp"
#include "Support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace om {
namespace {

// The fake renderer's state: one context at a time, every call written down.
struct Fake {
    std::vector<std::string> calls;
    std::string failCall; // the call that fails, with `error` as its text
    std::string error = "CreateFence failed (HRESULT 0x8007000E)";
    bool failSceneCreate = false; // creation without OM_D3D12_NO_SCENE fails
    std::uint32_t flags = 0;
    std::uint64_t presents = 0;
    std::uint32_t shadow = 4096;
    std::uint32_t nextMesh = 1;
    std::int32_t lastInterval = -1;
    std::uint32_t uiQuads = 0;
    int atlasSends = 0;
    std::uint32_t lineVertices = 0, billboards = 0;
    std::vector<float> constants;
};
Fake fake;
om_d3d12* const theContext = reinterpret_cast<om_d3d12*>(&fake);

std::int32_t result(const std::string& call) {
    fake.calls.push_back(call);
    return call == fake.failCall ? static_cast<std::int32_t>(0x80004005u) : 0;
}

const OmD3D12Api fakeApi{
    [](void*, std::uint32_t, std::uint32_t, std::uint32_t flags, om_d3d12** out, char* error,
       std::uint32_t len) -> std::int32_t {
        fake.flags = flags;
        if (fake.failSceneCreate && !(flags & OM_D3D12_NO_SCENE)) {
            std::strncpy(error, "HLSL VSMesh (vs_5_0) failed: syntax error", len);
            return static_cast<std::int32_t>(0x80004005u);
        }
        *out = theContext;
        return 0;
    },
    [](om_d3d12*) { fake.calls.push_back("destroy"); },
    [](const om_d3d12*) -> const char* { return "Fake GPU"; },
    [](const om_d3d12*) -> const char* { return fake.error.c_str(); },
    [](const om_d3d12*) -> std::uint64_t { return fake.presents; },
    [](const om_d3d12*, double* p, double* g) {
        *p = 1.5;
        *g = 2.5;
    },
    [](const om_d3d12*, double* s, double* m, double* r, double* p) -> std::uint64_t {
        *s = *m = *r = *p = 0;
        return 0;
    },
    [](om_d3d12*, std::uint32_t w, std::uint32_t h) {
        return result("resize " + std::to_string(w) + "x" + std::to_string(h));
    },
    [](om_d3d12*, float, float, float, float, std::int32_t vsync) {
        fake.lastInterval = vsync;
        const std::int32_t r = result("clear_present");
        if (r == 0) ++fake.presents;
        return r;
    },
    [](om_d3d12*, const std::uint32_t*, std::uint32_t w, std::uint32_t h, std::int32_t vsync) {
        fake.lastInterval = vsync;
        const std::int32_t r = result("upload_present " + std::to_string(w) + "x" + std::to_string(h));
        if (r == 0) ++fake.presents;
        return r;
    },
    [](om_d3d12*, float scale) { return result("render scale " + std::to_string(scale).substr(0, 4)); },
    [](const om_d3d12*) -> std::uint32_t { return fake.flags & OM_D3D12_NO_SCENE ? 0 : 4; },
    [](const om_d3d12*) -> std::uint32_t { return fake.shadow; },
    [](om_d3d12*, std::uint32_t size) {
        fake.shadow = size;
        return result("shadow size " + std::to_string(size));
    },
    [](const om_d3d12*) -> std::uint32_t { return 0; },
    [](om_d3d12*, const void*, std::uint32_t v, const std::uint32_t*, std::uint32_t i, std::uint32_t* id) {
        const std::int32_t r = result("mesh " + std::to_string(v) + "/" + std::to_string(i));
        if (r == 0) *id = fake.nextMesh++;
        return r;
    },
    [](om_d3d12*, std::uint32_t id) { fake.calls.push_back("release " + std::to_string(id)); },
    [](om_d3d12*, const float* constants, const float*, std::int32_t shadows) {
        fake.constants.assign(constants, constants + 80);
        return result("begin shadows " + std::to_string(shadows));
    },
    [](om_d3d12*, std::uint32_t id, std::int32_t pass, const float*, std::uint32_t count) {
        return result("draw " + std::to_string(id) + " pass " + std::to_string(pass) + " x" +
                      std::to_string(count));
    },
    [](om_d3d12*, const float*, std::uint32_t lines, const float*, std::uint32_t billboards) {
        fake.lineVertices = lines;
        fake.billboards = billboards;
        return result("overlays");
    },
    [](om_d3d12*, const float*, std::uint32_t count, const std::uint32_t* atlas, std::uint32_t,
       std::uint32_t) {
        fake.uiQuads = count;
        if (atlas) ++fake.atlasSends;
        return result("ui");
    },
    [](om_d3d12*, const std::uint32_t* overlay, std::uint32_t, std::uint32_t, std::int32_t vsync,
       std::int32_t capture) {
        fake.lastInterval = vsync;
        const std::int32_t r =
            result(std::string("end") + (overlay ? " hud" : "") + (capture ? " capture" : ""));
        if (r == 0) ++fake.presents;
        return r;
    },
    [](om_d3d12*, std::uint32_t* dst, std::uint32_t w, std::uint32_t h) {
        for (std::uint32_t i = 0; i < w * h; ++i)
            dst[i] = 0xFF102030u;
        return result("readback");
    },
    [](void*) -> std::uint32_t { return 144; },
};

int windowStandIn = 0;

class D3D12Device : public ::testing::Test {
  protected:
    void SetUp() override { fake = Fake{}; }
    void TearDown() override { RenderBackends::setDeviceFactory(nullptr); }

    D3D12DeviceBackend::Settings settings(bool scene) const {
        D3D12DeviceBackend::Settings s;
        s.window = &windowStandIn;
        s.width = 64;
        s.height = 48;
        s.scene = scene;
        s.rasterize = true;
        return s;
    }

    static MeshData triangles(int n) {
        MeshData mesh;
        mesh.vertices.resize(3);
        for (int i = 0; i < 3 * n; ++i)
            mesh.indices.push_back(static_cast<std::uint32_t>(i % 3));
        return mesh;
    }

    static RenderFrame frameOf(std::vector<DrawBatch> batches) {
        RenderFrame frame;
        frame.viewportWidth = 64;
        frame.viewportHeight = 48;
        frame.batches = std::move(batches);
        return frame;
    }
};

TEST_F(D3D12Device, SceneFramesAskTheRendererInOrderAndCountFromTheBatches) {
    D3D12DeviceBackend backend(fakeApi, settings(true));
    EXPECT_EQ(backend.info().deviceName,
              "Fake GPU \u2014 DXGI swap chain, GPU mesh pass (HLSL, 4x MSAA, 4096 sun "
              "shadows, ink + grade post pass)");
    EXPECT_FALSE(backend.info().presents);
    const MeshHandle a = backend.makeMesh(triangles(4), "hall");
    const MeshHandle b = backend.makeMesh(triangles(1), "tree");
    RenderFrame frame = frameOf({{a, RenderPass::opaque, std::vector<DrawInstance>(3)},
                                 {b, RenderPass::ghost, std::vector<DrawInstance>(2)},
                                 {b, RenderPass::water, {}}});
    frame.lines.resize(7);
    frame.billboards.resize(2);
    frame.params.lightViewProj = Mat4::translation({0, 1, 0});
    frame.params.sunColor = {0.25f, 0.5f, 0.75f, 1};
    backend.shadowQuality = 1;
    backend.setRenderScale(0.5);
    fake.calls.clear();

    const RenderStats stats = backend.render(frame);
    EXPECT_EQ(stats, (RenderStats{2 + 2, 5, 4 * 3 + 1 * 2}));
    const std::vector<std::string> expected = {
        "resize 64x48",     "render scale 0.50", "shadow size 2048", "begin shadows 1",
        "draw 1 pass 0 x3", "draw 2 pass 2 x2",  "overlays",         "end"};
    EXPECT_EQ(fake.calls, expected);
    EXPECT_EQ(fake.lineVertices, 7u);
    EXPECT_EQ(fake.billboards, 2u);
    ASSERT_EQ(fake.constants.size(), 80u);
    EXPECT_EQ(fake.constants[48 + 4 * 2 + 2], 0.75f); // sunColor.b after the three matrices and two vectors
    EXPECT_EQ(fake.constants[32 + 13], 1.0f);         // the light matrix's translation y
    EXPECT_TRUE(backend.info().presents);
    EXPECT_EQ(backend.framesRendered(), 1);
    EXPECT_EQ(backend.lastStats(), stats);
    EXPECT_EQ(backend.meshCount(), 2);
    EXPECT_EQ(backend.hostSurface(), std::nullopt); // no capture
}

TEST_F(D3D12Device, BadMeshesAndFailedCallsHaveTheirTexts) {
    D3D12DeviceBackend backend(fakeApi, settings(true));
    MeshData outOfRange = triangles(1);
    outOfRange.indices[1] = 3;
    const auto description = [&](auto&& call) {
        try {
            call();
        } catch (const RenderBackendError& error) {
            return error.description();
        }
        return std::string("no error");
    };
    EXPECT_EQ(description([&] { backend.makeMesh(outOfRange, "well"); }),
              "invalid mesh: well: index 3 out of 3 vertices");
    EXPECT_EQ(description([&] {
                  backend.makeMesh(MeshData{{RenderVertex{}}, {}}, "rope");
              }),
              "invalid mesh: rope: no triangles");
    fake.failCall = "mesh 3/3";
    EXPECT_EQ(description([&] { backend.makeMesh(triangles(1), "bucket"); }),
              "renderer unavailable: D3D12 mesh bucket: CreateFence failed (HRESULT 0x8007000E)");
    EXPECT_EQ(backend.meshCount(), 0);

    // A released mesh with instances fails before the frame begins; without instances it is skipped.
    fake.failCall.clear();
    const MeshHandle gone = backend.makeMesh(triangles(1), "cart");
    backend.releaseMesh(gone);
    backend.releaseMesh(gone); // unknown: ignored
    fake.calls.clear();
    EXPECT_EQ(description([&] {
                  backend.render(frameOf({{gone, RenderPass::opaque, std::vector<DrawInstance>(1)}}));
              }),
              "unknown mesh #1");
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(backend.render(frameOf({{gone, RenderPass::opaque, {}}})), RenderStats{});

    for (const auto& [call, what] : std::vector<std::pair<std::string, std::string>>{
             {"resize 64x48", "resize"}, {"begin shadows 0", "frame begin"}, {"end", "present"}}) {
        fake.failCall = call;
        EXPECT_EQ(description([&] { backend.render(frameOf({})); }),
                  "renderer unavailable: D3D12 " + what + ": CreateFence failed (HRESULT 0x8007000E)");
    }
    EXPECT_EQ(backend.framesRendered(), 1); // only the frame of the skipped batch was presented
}

TEST_F(D3D12Device, TheAtlasTravelsOncePerVersionAndTheHudLayerOtherwise) {
    D3D12DeviceBackend backend(fakeApi, settings(true));
    UIAtlas::reset();
    const std::uint8_t coverage[4] = {255, 255, 255, 255};
    ASSERT_TRUE(UIAtlas::add(coverage, {}, 2, 2));
    UIDrawList list;
    list.rect(0, 0, 10, 10, 0xFFFFFF, 1.0f, 0, 0);
    backend.setUIList(&list);
    backend.render(frameOf({}));
    backend.render(frameOf({}));
    EXPECT_EQ(fake.atlasSends, 1);
    ASSERT_TRUE(UIAtlas::add(coverage, {}, 1, 1)); // a new glyph: a new version
    const RenderStats stats = backend.render(frameOf({}));
    EXPECT_EQ(fake.atlasSends, 2);
    EXPECT_EQ(fake.uiQuads, 1u);
    EXPECT_EQ(stats.drawCalls, 1); // the interface pass

    // Without the interface list the host's overlay is composited into a HUD layer that goes with the
    // present.
    backend.setUIList(nullptr);
    int composites = 0;
    test::PaintedOverlay layer([&](HostSurface& surface) {
        ++composites;
        EXPECT_EQ(surface.width(), 64);
        EXPECT_EQ(surface.height(), 48);
    });
    backend.setHostOverlay(&layer);
    fake.calls.clear();
    backend.render(frameOf({}));
    EXPECT_EQ(fake.calls.back(), "end hud");
    EXPECT_EQ(composites, 1);
    backend.setHostOverlay(nullptr);
}

TEST_F(D3D12Device, PresentIntervalsAndCapture) {
    EXPECT_EQ(D3D12DeviceBackend::presentInterval(true, 7), 4);
    EXPECT_EQ(D3D12DeviceBackend::presentInterval(true, 2), 2);
    EXPECT_EQ(D3D12DeviceBackend::presentInterval(false, 2), 0);
    EXPECT_EQ(D3D12DeviceBackend::presentInterval(true, 0), 0);

    D3D12DeviceBackend::Settings s = settings(true);
    s.capture = true;
    D3D12DeviceBackend backend(fakeApi, s);
    EXPECT_EQ(backend.hostSurface(), std::nullopt); // before the first frame
    backend.setSyncInterval(7);
    backend.render(frameOf({}));
    EXPECT_EQ(fake.lastInterval, 4);
    EXPECT_EQ(fake.calls.back(), "readback");
    const auto surface = backend.hostSurface();
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->pixel(63, 47), 0xFF102030u);
    EXPECT_EQ(backend.refreshHz(), 144);
    EXPECT_EQ(backend.blockedMs().gpu, 2.5);
    EXPECT_EQ(backend.gpuPassMs(), std::nullopt);
}

TEST_F(D3D12Device, CpuModeUploadsTheRasterizedFrameOrClears) {
    D3D12DeviceBackend backend(fakeApi, settings(false));
    EXPECT_EQ(backend.info().deviceName, "Fake GPU \u2014 DXGI swap chain, CPU-rasterized frame");
    EXPECT_EQ(backend.msaa(), 0);
    const MeshHandle mesh = backend.makeMesh(triangles(2), "hall");
    backend.setVsync(false);
    const RenderStats stats =
        backend.render(frameOf({{mesh, RenderPass::opaque, std::vector<DrawInstance>(1)}}));
    EXPECT_EQ(stats, (RenderStats{1, 1, 2}));
    EXPECT_EQ(fake.calls.back(), "upload_present 64x48");
    EXPECT_EQ(fake.lastInterval, 0);
    ASSERT_TRUE(backend.hostSurface());
    EXPECT_TRUE(backend.rasterizes());

    D3D12DeviceBackend::Settings clearOnly = settings(false);
    clearOnly.rasterize = false;
    D3D12DeviceBackend plain(fakeApi, clearOnly);
    EXPECT_EQ(plain.info().deviceName, "Fake GPU \u2014 DXGI swap chain, clear only");
    plain.render(frameOf({}));
    EXPECT_EQ(fake.calls.back(), "clear_present");
    EXPECT_EQ(plain.hostSurface(), std::nullopt);
}

TEST_F(D3D12Device, TheFactoryFallsBackFromSceneToCpuMode) {
    WindowsGraphics::installDeviceFactory(fakeApi, {64, 48, true, true, false, false, false, false});
    EXPECT_EQ(RenderBackends::deviceFactory()(RenderBackendKind::vulkan, &windowStandIn), nullptr);
    EXPECT_EQ(RenderBackends::deviceFactory()(RenderBackendKind::direct3D12, nullptr), nullptr);

    auto scene = std::dynamic_pointer_cast<D3D12DeviceBackend>(
        RenderBackends::deviceFactory()(RenderBackendKind::direct3D12, &windowStandIn));
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->sceneMode());
    EXPECT_FALSE(scene->vsync());

    fake.failSceneCreate = true;
    testing::internal::CaptureStdout();
    auto cpu = std::dynamic_pointer_cast<D3D12DeviceBackend>(
        RenderBackends::deviceFactory()(RenderBackendKind::direct3D12, &windowStandIn));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "  gpu mesh pass unavailable: renderer unavailable: HLSL VSMesh (vs_5_0) failed: syntax error "
              "\u2014 using the CPU-rasterized frame\n");
    ASSERT_TRUE(cpu);
    EXPECT_FALSE(cpu->sceneMode());
    EXPECT_TRUE(fake.flags & OM_D3D12_NO_SCENE);
}

// A host with a window handle that is never used: the loops only ask whether there is one.
class WindowedStandIn final : public FrameHost {
  public:
    const std::string& name() const override { return name_; }
    void* windowHandle() const override { return &windowStandIn; }
    DrawableSize drawableSize() const override { return {64, 48}; }
    bool pumpEvents() override { return true; }
    bool show(RenderBackend&) override { return false; }

  private:
    std::string name_ = "stand-in";
};

TEST_F(D3D12Device, TheGameLoopHandsOverTheSettingsAndDrawsTheInterfaceAsAList) {
    const auto backend = std::make_shared<D3D12DeviceBackend>(fakeApi, settings(true));
    EXPECT_TRUE(backend->vsync());
    auto session = std::make_shared<GameSession>(std::make_shared<Simulation>(7, 32, 32));
    session->view().attach(backend);
    ShellSettings chosen;
    chosen.renderScale = 0.75;
    chosen.shadows = 1;
    const test::ScratchFolder folder("d3d12-loop");
    GameShell shell(session, chosen, folder / "Saves", GameShell::Screen::playing);
    HeadlessHost host(64, 48);
    Options options;
    options.frames = 2;
    options.quiet = true;
    GameLoop loop(host, *backend, shell, options, nullptr);
    fake.calls.clear();
    const GameLoop::Summary summary = loop.run();

    EXPECT_EQ(summary.frames, 2);
    const auto called = [](const std::string& call) {
        return std::count(fake.calls.begin(), fake.calls.end(), call);
    };
    EXPECT_EQ(called("render scale 0.75"), 2);
    EXPECT_EQ(called("shadow size 2048"), 2);
    EXPECT_EQ(called("ui"), 2); // the interface as a draw list, not a HUD layer
    EXPECT_EQ(called("end"), 2);
    EXPECT_GT(summary.hudInk, 0);
    EXPECT_EQ(fake.lastInterval, 0); // presents never wait for the display
    EXPECT_FALSE(backend->vsync());
    EXPECT_EQ(session->view().scene().settings().shadowMapSize, 2048);
    ASSERT_TRUE(summary.pacing.blocked);
    EXPECT_EQ(summary.pacing.blocked->present, 1.5);
    EXPECT_EQ(summary.pacing.blocked->gpu, 2.5);
    EXPECT_EQ(summary.pacing.refreshHz, 144);
    EXPECT_EQ(summary.pacing.syncInterval, 0);
    // The hooks are given back.
    EXPECT_FALSE(backend->uiList());
    EXPECT_FALSE(backend->hostOverlay());
    session->view().detach();
    EXPECT_EQ(backend->meshCount(), 0);
}

TEST_F(D3D12Device, TheBringUpLoopLeavesPacingToVerticalSync) {
    D3D12DeviceBackend d3d12(fakeApi, settings(false));
    NullRenderBackend null;
    WindowedStandIn window;
    HeadlessHost headless(64, 48);
    Options capped;
    capped.fps = 50;
    Options uncapped;
    uncapped.fps = 0;
    struct Case {
        const Options& options;
        const FrameHost& host;
        bool vsync;
        const RenderBackend& backend;
        double interval;
    };
    for (const Case& c : std::vector<Case>{{capped, window, true, d3d12, 0.0},
                                           {capped, window, false, d3d12, 0.02},
                                           {capped, window, false, null, 0.02},
                                           {capped, headless, false, d3d12, 0.0},
                                           {uncapped, window, false, d3d12, 0.0}}) {
        d3d12.setVsync(c.vsync);
        EXPECT_EQ(FrameLoop::frameInterval(c.options, c.host, c.backend), c.interval)
            << "host " << c.host.name() << ", vsync " << c.vsync;
    }
}

} // namespace
} // namespace om
