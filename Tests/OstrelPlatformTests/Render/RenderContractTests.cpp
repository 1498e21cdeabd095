// The render contract's records: GPU layouts, mesh bounds, frame defaults, kinds and error texts.
#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace om {
namespace {

TEST(RenderContract, GpuLayouts) {
    static_assert(sizeof(RenderVertex) == 64 && sizeof(FrameParams) == 320 && sizeof(DrawInstance) == 96);
    static_assert(sizeof(LineVertexData) == 32 && sizeof(BillboardData) == 48 && sizeof(Mat4) == 64);
    // A Float3's padding lane is not compared.
    Float3 a(1, 2, 3), b(1, 2, 3);
    b.padding = 9;
    EXPECT_EQ(a, b);
}

TEST(RenderContract, FrameDefaults) {
    const RenderFrame frame;
    EXPECT_EQ(frame.viewportWidth, 0);
    EXPECT_EQ(frame.viewportHeight, 0);
    EXPECT_TRUE(frame.shadows);
    EXPECT_FALSE(frame.clearColor);
    EXPECT_EQ(frame.instanceCount(), 0);
    EXPECT_EQ(frame.params.sunDir, Float4(0, 1, 0, 0));
    EXPECT_EQ(frame.params.sunColor, Float4(1, 1, 1, 1));
    EXPECT_EQ(frame.params.viewProj, Mat4::identity());
    RenderFrame fogged;
    fogged.params.fogColor = {0.2f, 0.3f, 0.4f, 0.05f};
    EXPECT_EQ(fogged.resolvedClearColor(), Float4(0.2f, 0.3f, 0.4f, 1));
    fogged.clearColor = Float4(1, 0, 0, 0.5f);
    EXPECT_EQ(fogged.resolvedClearColor(), Float4(1, 0, 0, 0.5f));
}

TEST(RenderContract, MeshEmptinessAndBounds) {
    MeshData mesh;
    EXPECT_FALSE(mesh.bounds());
    RenderVertex v;
    v.position = {1, 2, 3};
    mesh.vertices.push_back(v);
    EXPECT_TRUE(mesh.isEmpty());
    EXPECT_EQ(mesh.bounds(), (MeshBounds{{1, 2, 3}, {1, 2, 3}}));
    v.position = {NAN, -1, 5};
    mesh.vertices.push_back(v);
    EXPECT_EQ(mesh.bounds(), (MeshBounds{{1, -1, 3}, {1, 2, 5}}));
    mesh.indices = {0, 0, 1};
    EXPECT_FALSE(mesh.isEmpty());
}

TEST(RenderContract, KindsPassesAndErrors) {
    EXPECT_EQ(renderBackendKindFromRaw("direct3D12"), RenderBackendKind::direct3D12);
    EXPECT_FALSE(renderBackendKindFromRaw("Direct3D12"));
    EXPECT_FALSE(renderBackendKindFromRaw("direct3d12"));
    EXPECT_EQ(renderBackendKindFromRaw("null"), RenderBackendKind::null);
    EXPECT_EQ(renderPassFromRaw(2), RenderPass::ghost);
    EXPECT_FALSE(renderPassFromRaw(3));
    EXPECT_FALSE(renderPassFromRaw(-1));
    EXPECT_EQ(RenderBackendError::unknownMesh(MeshHandle{42}).description(), "unknown mesh #42");
    EXPECT_EQ(RenderBackendError::notImplemented(RenderBackendKind::vulkan).description(),
              "vulkan renderer is not implemented yet");
    EXPECT_EQ(RenderBackendError::unavailable("no adapter").description(),
              "renderer unavailable: no adapter");
    EXPECT_EQ(RenderBackendError::invalidMesh("hut").description(), "invalid mesh: hut");
    EXPECT_EQ(RenderBackendError::unknownMesh(MeshHandle{1}), RenderBackendError::unknownMesh(MeshHandle{1}));
    EXPECT_FALSE(RenderBackendError::unknownMesh(MeshHandle{1}) ==
                 RenderBackendError::unknownMesh(MeshHandle{2}));
}

} // namespace
} // namespace om
