// The whole valley end to end: a generated map with every kind of road, a waterway, borders and buildings,
// drawn from above through the CPU rasterizer and pinned by a hash of its pixels. With OM_VALLEY_PNG set
// to a file path the picture is also written there for a person to look at.
#include "OstrelModelsTests/Scene/ValleyScene.hpp"
#include "Support/PngFile.hpp"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace om {
namespace {

TEST(ValleyPicture, AGeneratedValleyFromAbove) {
    const test::ValleyScene scene;
    EXPECT_GE(scene.segments, 20u);
    EXPECT_EQ(scene.waterways, 1u);
    EXPECT_GE(scene.buildings, 4u);
    const HostSurface surface = test::renderValley(scene, 640, 746);
    if (const char* path = std::getenv("OM_VALLEY_PNG"))
        test::writePng(path, surface.width(), surface.height(), surface.pixels());
    const std::uint64_t hash = test::frameHash(surface.pixels());
    std::printf("valley picture hash 0x%016" PRIX64 "\n", hash);
    EXPECT_EQ(hash, 0xC5D1D6558F111AF4ULL);
}

} // namespace
} // namespace om
