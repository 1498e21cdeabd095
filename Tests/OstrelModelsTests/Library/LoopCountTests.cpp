// The loops of the models whose counts hang on float boundaries or on their cases, counted through the
// kit's test-only trace hook while the models build.
#include "OstrelModels/Buildings/ModelLoops.hpp"
#include "OstrelModels/Library/BuildingModels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace om {
namespace {

std::vector<std::string>* passes = nullptr;

// The names the models reported while building, in order.
std::vector<std::string> traced(const std::function<ModelDef()>& build) {
    std::vector<std::string> seen;
    passes = &seen;
    ModelLoops::traceHook = [](std::string_view loop) { passes->emplace_back(loop); };
    build();
    ModelLoops::traceHook = nullptr;
    passes = nullptr;
    return seen;
}

long count(const std::vector<std::string>& seen, const std::string& name) {
    return std::count(seen.begin(), seen.end(), name);
}

TEST(LoopCounts, KeepHasSevenMerlonsPerFace) {
    EXPECT_EQ(count(traced(&MusterModels::ostrelwardKeep), "keep.merlon"), 28);
}

TEST(LoopCounts, LeatherworksSlatsAreNineOnTheLongFacesAndSevenOnTheShort) {
    const std::vector<std::string> seen = traced(&MusterModels::leatherworks);
    EXPECT_EQ(count(seen, "leatherworks.longSlat"), 18);
    EXPECT_EQ(count(seen, "leatherworks.shortSlat"), 14);
    // In the face order south, east, north, west.
    std::vector<std::string> runs;
    for (const std::string& s : seen)
        if (runs.empty() || runs.back() != s) runs.push_back(s);
    EXPECT_EQ(runs, (std::vector<std::string>{"leatherworks.longSlat", "leatherworks.shortSlat",
                                              "leatherworks.longSlat", "leatherworks.shortSlat"}));
}

TEST(LoopCounts, HurdleStakes) {
    std::vector<int> stakes;
    for (const std::string& s : traced(&VillageModels::sheepfold)) {
        if (s == "hurdle") stakes.push_back(0);
        if (s == "hurdle.stake") ++stakes.back();
    }
    EXPECT_EQ(stakes, (std::vector<int>{4, 6, 3, 3}));
}

TEST(LoopCounts, GardenFenceHasTwelvePostsPerSide) {
    EXPECT_EQ(count(traced(&VillageModels::garden), "garden.post"), 4 * 12);
}

TEST(LoopCounts, OrchardHasSevenTreesTheSecondAndSixthPears) {
    const std::vector<std::string> seen = traced(&CraftModels::orchard);
    const std::vector<std::string> trees = {"orchard.appleTree", "orchard.pearTree",  "orchard.appleTree",
                                            "orchard.appleTree", "orchard.appleTree", "orchard.pearTree",
                                            "orchard.appleTree"};
    EXPECT_EQ(seen, trees);
}

} // namespace
} // namespace om
