// The null renderer's handles and counting, and backend selection's choices and attempt lines.
#include "OstrelPlatform/Render/NullRenderBackend.hpp"
#include "OstrelPlatform/Render/RenderBackends.hpp"
#include "OstrelPlatform/Render/WindowsRenderBackends.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace om {
namespace {

MeshData indexed(std::size_t indices) {
    MeshData m;
    m.indices.assign(indices, 5); // the null renderer does not look at the vertices
    return m;
}

TEST(NullRenderBackend, HandlesAndCounts) {
    NullRenderBackend r;
    EXPECT_EQ(r.info(),
              (RenderBackendInfo{RenderBackendKind::null, "none", false, RenderBackendMode::headless}));
    const MeshHandle a = r.makeMesh(indexed(36), "crate");
    EXPECT_EQ(a, MeshHandle{1});
    r.releaseMesh(a);
    EXPECT_EQ(r.makeMesh(indexed(37), "b"), MeshHandle{2});
    EXPECT_EQ(r.name(MeshHandle{2}), "b");
    EXPECT_FALSE(r.name(a));

    RenderFrame empty;
    EXPECT_EQ(r.render(empty), RenderStats{});
    EXPECT_EQ(r.framesRendered(), 1);

    RenderFrame frame;
    frame.batches.push_back({MeshHandle{2}, RenderPass::opaque, std::vector<DrawInstance>(10)});
    frame.batches.push_back({MeshHandle{99}, RenderPass::opaque, {}});
    frame.lines.resize(7);
    frame.billboards.resize(3);
    EXPECT_EQ(r.render(frame), (RenderStats{3, 10, 120 + 2 + 6}));

    frame.batches.push_back({a, RenderPass::water, std::vector<DrawInstance>(1)});
    EXPECT_THROW(r.render(frame), RenderBackendError);
    EXPECT_EQ(r.framesRendered(), 2);
    EXPECT_EQ(r.lastStats(), (RenderStats{3, 10, 128}));
}

// Restores the initial device factory after each test.
class BackendSelection : public ::testing::Test {
  protected:
    void TearDown() override {
        RenderBackends::setDeviceFactory(
            [](RenderBackendKind, void*) { return std::shared_ptr<RenderBackend>(); });
    }
    using K = RenderBackendKind;
    static RenderBackendSelection select(std::vector<K> kinds, bool hostClear, bool raster = false) {
        return RenderBackends::select(kinds, nullptr, hostClear, raster);
    }
};

const std::string failed = ": device failed \u2014 ";

TEST_F(BackendSelection, AttemptLines) {
    const struct {
        std::vector<RenderBackendKind> kinds;
        bool hostClear;
        std::vector<std::string> lines;
        RenderBackendKind chosen;
    } cases[] = {
        {{}, true, {"null: fallback"}, K::null},
        {{K::metal},
         true,
         {"metal: skipped (created by another platform's shell)", "null: fallback"},
         K::null},
        {{K::vulkan, K::null},
         false,
         {"vulkan" + failed + "vulkan renderer is not implemented yet", "null: headless"},
         K::null},
        {{K::direct3D12, K::vulkan},
         false,
         {"direct3D12" + failed + "direct3D12 renderer is not implemented yet",
          "vulkan" + failed + "vulkan renderer is not implemented yet", "null: fallback"},
         K::null},
        {{K::null, K::direct3D12}, true, {"null: headless"}, K::null},
        {{K::vulkan},
         true,
         {"vulkan" + failed + "vulkan renderer is not implemented yet",
          "vulkan: host-clear (CPU bring-up, no present)"},
         K::vulkan},
    };
    for (const auto& c : cases) {
        const RenderBackendSelection s = select(c.kinds, c.hostClear);
        EXPECT_EQ(s.attempts, c.lines);
        ASSERT_TRUE(s.backend);
        EXPECT_EQ(s.backend->info().kind, c.chosen);
    }
}

TEST_F(BackendSelection, CpuStandInBackend) {
    const RenderBackendSelection s = select({K::direct3D12, K::vulkan, K::null}, true, true);
    EXPECT_EQ(s.attempts,
              (std::vector<std::string>{"direct3D12" + failed + "direct3D12 renderer is not implemented yet",
                                        "direct3D12: host-clear (CPU bring-up, soft-raster, no present)"}));
    auto* backend = dynamic_cast<Direct3D12RenderBackend*>(s.backend.get());
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->info(),
              (RenderBackendInfo{RenderBackendKind::direct3D12, "host-clear (CPU, no D3D12 device)", false,
                                 RenderBackendMode::hostClear}));
    EXPECT_TRUE(backend->rasterizes());
    EXPECT_TRUE(backend->hostSurface());
    EXPECT_EQ(VulkanRenderBackend::hostClear(false)->info().deviceName, "host-clear (CPU, no Vulkan device)");
    EXPECT_FALSE(RenderBackends::makeFirstAvailable(std::vector{K::vulkan}, nullptr, false)->info().kind !=
                 K::null);
}

TEST_F(BackendSelection, DeviceFactory) {
    auto device = std::make_shared<NullRenderBackend>();
    std::vector<std::pair<K, void*>> asked;
    int window = 0;
    RenderBackends::setDeviceFactory([&](K kind, void* handle) -> std::shared_ptr<RenderBackend> {
        asked.emplace_back(kind, handle);
        if (kind == K::direct3D12) return device;
        throw std::runtime_error("no adapter");
    });
    const RenderBackendSelection chosen =
        RenderBackends::select(std::vector{K::direct3D12}, &window, true, false);
    EXPECT_EQ(chosen.attempts, std::vector<std::string>{"direct3D12: device (none)"});
    EXPECT_EQ(chosen.backend, device);
    EXPECT_EQ(asked.at(0), std::make_pair(K::direct3D12, static_cast<void*>(&window)));

    const RenderBackendSelection next = select({K::vulkan, K::null}, false);
    EXPECT_EQ(next.attempts, (std::vector<std::string>{"vulkan" + failed + "no adapter", "null: headless"}));
}

} // namespace
} // namespace om
