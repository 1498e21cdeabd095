// End to end through the panels: open the build menu, double-click the woodcutter's card, place it on a
// free tile, select it, open its inspector and raise its delivery priority. Each step is painted, pinned by
// a hash of its pixels (the same on Linux and Windows) and, with OM_SCENE_PNG set to a folder, written
// there as a PNG for a person to look at.
#include "OstrelCore/Buildings/Building.hpp"

#include "OstrelGameTests/UI/PanelHarness.hpp"
#include "OstrelGameTests/UI/PngFile.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace om {
namespace {

using testing::PanelHarness;

std::uint64_t pixelHash(const std::vector<std::uint32_t>& px) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const std::uint32_t p : px)
        for (int k = 0; k < 4; ++k) {
            h ^= (p >> (8 * k)) & 0xFF;
            h *= 0x100000001B3ull;
        }
    return h;
}

// Paints the step, writes its PNG when asked to and gives the pixels' hash.
std::uint64_t step(PanelHarness& h, const char* name) {
    const std::vector<std::uint32_t> px = h.picture();
    if (const char* dir = std::getenv("OM_SCENE_PNG")) {
        std::filesystem::create_directories(dir);
        testing::writePng((std::filesystem::path(dir) / (std::string(name) + ".png")).string(), px, h.width,
                          h.height);
    }
    const std::uint64_t hash = pixelHash(px);
    std::printf("%s %016llx\n", name, static_cast<unsigned long long>(hash));
    return hash;
}

TEST(PanelEndToEnd, BuildAWoodcutterAndRaiseItsPriority) {
    PanelHarness h(testing::panelWorld(), 1280, 720);
    std::vector<std::uint64_t> hashes;

    hashes.push_back(step(h, "1-start"));
    ASSERT_TRUE(h.click("build-panel"));
    EXPECT_TRUE(h.s().ui().panels().showBuildPanel);

    hashes.push_back(step(h, "2-build-menu"));
    EXPECT_TRUE(h.shows("Build"));
    EXPECT_TRUE(h.shows("Woodcutter's Lodge"));
    ASSERT_TRUE(h.click("build-card-woodcutter"));
    EXPECT_EQ(h.s().ui().cards().buildFocus, BuildingType::woodcutter);
    ASSERT_TRUE(h.click("build-card-woodcutter"));
    EXPECT_EQ(h.s().tools().tool(), GameTool::build(BuildingType::woodcutter));
    EXPECT_FALSE(h.s().ui().panels().showBuildPanel);
    EXPECT_TRUE(h.takeSent().empty());

    hashes.push_back(step(h, "3-placing"));
    const Tile site{17, 21};
    const std::optional<Float2> at = h.s().view().screenPoint(site, 0);
    ASSERT_TRUE(at);
    h.clickAt(*at);
    const std::vector<std::string> placed = h.takeSent();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].substr(0, 9), "{\"build\":");
    EXPECT_NE(placed[0].find("\"woodcutter\""), std::string::npos) << placed[0];
    std::int64_t id = 0;
    for (const std::int64_t b : h.realm().state.buildings.liveIds())
        if (h.realm().state.buildings.find(b)->type == BuildingType::woodcutter) id = b;
    ASSERT_NE(id, 0);

    h.s().tools().cancelTool();
    h.clickAt(*h.s().view().screenPoint(h.building(id).tile, 0));
    EXPECT_EQ(h.s().tools().picks().selection(), EntityRef::building(id));
    hashes.push_back(step(h, "4-inspector"));
    EXPECT_TRUE(h.shows("ACTIONS & PRIORITIES"));
    EXPECT_TRUE(h.shows("Priority"));
    ASSERT_TRUE(h.has("priority-2"));
    ASSERT_TRUE(h.click("priority-2"));
    const std::vector<std::string> raised = h.takeSent();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], "{\"priority\":{\"_0\":" + std::to_string(id) + ",\"_1\":2}}");
    EXPECT_EQ(h.building(id).priority, BuildingPriority::high);

    hashes.push_back(step(h, "5-priority-high"));
    EXPECT_TRUE(h.takeSent().empty());
    const std::vector<std::uint64_t> pinned = {0xb0f6be361cc0b03aull, 0xd9119f797b5418f6ull,
                                               0x68ebaa6688bf9c35ull, 0x35353fcdfe1d0224ull,
                                               0xca5f1d6592690ceeull};
    EXPECT_EQ(hashes, pinned);
}

} // namespace
} // namespace om
