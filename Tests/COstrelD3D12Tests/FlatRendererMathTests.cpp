// The flat renderer's arithmetic: shadow-map edges (software adapters never get 4096), scene targets at a
// render scale, row pitches, blocks of the per-frame buffer, ribbon counts, the sync-interval clamp and
// the texts of failed calls.
#include "COstrelD3D12/FlatRendererMath.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

namespace M = FlatRendererMath;

TEST(FlatRendererMath, ShadowEdgesRoundToASupportedSize) {
    struct Case {
        std::uint32_t request;
        bool software;
        std::uint32_t edge;
    };
    const Case cases[] = {{0, false, 512},     {512, false, 512},   {513, false, 1024},  {1024, false, 1024},
                          {1025, false, 2048}, {2048, false, 2048}, {2049, false, 4096}, {99999, false, 4096},
                          {4096, true, 2048},  {1024, true, 1024},  {2049, true, 2048}};
    for (const Case& c : cases)
        EXPECT_EQ(M::shadowEdge(c.request, c.software), c.edge) << c.request << " " << c.software;
    EXPECT_TRUE(M::isSoftwareAdapter("Microsoft Basic Render Driver"));
    EXPECT_TRUE(M::isSoftwareAdapter("WARP adapter"));
    EXPECT_FALSE(M::isSoftwareAdapter("NVIDIA GeForce GTX 470"));
}

TEST(FlatRendererMath, SceneTargetsFollowTheRenderScale) {
    EXPECT_EQ(M::sceneTargetSize(1281, 721, 0.5f), (M::TargetSize{641, 361}));
    EXPECT_EQ(M::sceneTargetSize(1280, 720, 1.0f), (M::TargetSize{1280, 720}));
    EXPECT_EQ(M::sceneTargetSize(1280, 720, 0.0f), (M::TargetSize{1280, 720})); // no scale yet: 1
    EXPECT_EQ(M::sceneTargetSize(1, 1, 0.4f), (M::TargetSize{1, 1}));           // never 0
    EXPECT_EQ(M::clampRenderScale(0.1f), 0.5f);
    EXPECT_EQ(M::clampRenderScale(2.0f), 1.0f);
    EXPECT_EQ(M::clampRenderScale(0.75f), 0.75f);
}

TEST(FlatRendererMath, RowPitchesRoundUpTo256) {
    EXPECT_EQ(M::rowPitch(4), 256u);
    EXPECT_EQ(M::rowPitch(256), 256u);
    EXPECT_EQ(M::rowPitch(257), 512u);
    EXPECT_EQ(M::rowPitch(1280 * 4), 5120u);
    EXPECT_EQ(M::rowPitch(1281 * 4), 5376u);
}

TEST(FlatRendererMath, BlocksStartAt512In256ByteStepsAndOverflowIsDropped) {
    std::uint64_t cursor = M::firstBlockOffset;
    std::uint32_t dropped = 0;
    EXPECT_EQ(M::placeBlock(cursor, 96, dropped), 512u);
    EXPECT_EQ(M::placeBlock(cursor, 256, dropped), 768u);
    EXPECT_EQ(M::placeBlock(cursor, 257, dropped), 1024u);
    EXPECT_EQ(cursor, 1536u);
    EXPECT_EQ(dropped, 0u);

    // A block that would end beyond 48 MiB is refused and counted; a smaller one still fits after it.
    const std::uint64_t room = M::sceneBufferBytes - cursor;
    EXPECT_EQ(M::placeBlock(cursor, room + 1, dropped), std::nullopt);
    EXPECT_EQ(dropped, 1u);
    EXPECT_EQ(cursor, 1536u);
    EXPECT_EQ(M::placeBlock(cursor, room, dropped), 1536u);
    EXPECT_EQ(cursor, M::sceneBufferBytes);
    EXPECT_EQ(M::placeBlock(cursor, 1, dropped), std::nullopt);
    EXPECT_EQ(M::placeBlock(cursor, ~std::uint64_t{0}, dropped), std::nullopt);
    EXPECT_EQ(dropped, 3u);
}

TEST(FlatRendererMath, RibbonsAndSyncIntervals) {
    EXPECT_EQ(M::ribbonVertices(1000), 999u);
    EXPECT_EQ(M::ribbonVertices(2), 0u);
    EXPECT_EQ(M::ribbonVertices(6), 6u);
    EXPECT_EQ(M::syncInterval(-3), 0u);
    EXPECT_EQ(M::syncInterval(0), 0u);
    EXPECT_EQ(M::syncInterval(2), 2u);
    EXPECT_EQ(M::syncInterval(7), 4u);
}

TEST(FlatRendererMath, FailedCallTexts) {
    EXPECT_EQ(M::failedText("CreateFence", M::outOfMemory), "CreateFence failed (HRESULT 0x8007000E)");
    EXPECT_EQ(M::failedText("IDXGISwapChain::Present", static_cast<std::int32_t>(0x887A0005u)),
              "IDXGISwapChain::Present failed (HRESULT 0x887A0005)");
    EXPECT_EQ(M::failedText("x", 1), "x failed (HRESULT 0x00000001)");
    char small[8];
    M::copyText("needs a window", small, sizeof small);
    EXPECT_STREQ(small, "needs a");
    M::copyText("ok", small, sizeof small);
    EXPECT_STREQ(small, "ok");
    M::copyText("untouched", small, 0);
    EXPECT_STREQ(small, "ok");
}

} // namespace
} // namespace om
