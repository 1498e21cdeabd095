// The whole valley end to end: a generated map with every kind of road, a waterway, borders and buildings,
// drawn from above through the CPU rasterizer and compared with its reference picture (Scene/Pictures,
// four times smaller). With OM_VALLEY_PNG set to a file path the picture is also written there for a
// person to look at.
#include "OstrelModelsTests/Scene/ValleyScene.hpp"
#include "Support/PngFile.hpp"
#include "Support/ReferencePicture.hpp"
#include "Support/SourceFolder.hpp"

#include <gtest/gtest.h>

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
    const test::Picture small = test::reduced(surface.width(), surface.height(), surface.pixels(), 4);
    // Every channel within 3 in all but 0.2 % of the pixels (Linux and Windows draw the same bytes).
    EXPECT_TRUE(test::matchesReference(
        small, test::testSourceFolder() / "OstrelModelsTests/Scene/Pictures/valley.png",
        {3, small.width * small.height / 500}));
}

} // namespace
} // namespace om
