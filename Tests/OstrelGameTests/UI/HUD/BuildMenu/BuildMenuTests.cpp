// The build menu: its tabs and lines, the building cards with their count pills and clicks, the details
// card's fact rows and the settlement overview.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Systems/LookoutWatch/LookoutWatch.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/OstrelwardKeep.hpp"

#include "OstrelGameTests/UI/PanelHarness.hpp"

namespace om {
namespace {

using testing::PanelHarness;

TEST(BuildMenu, LinesTabsAndTheDefaultTab) {
    PanelHarness h;
    h.s().ui().panels().showBuildPanel = true;
    h.paint();
    const std::vector<std::string> tabs = {
        "All buildings", "Settlement",   "Wood & Stone",  "Food",          "Mines & Smiths",
        "Crafts",        "Village Life", "Walls & Watch", "Muster & Arms", "Your settlement"};
    const auto build = std::find(h.lines.begin(), h.lines.end(), "Build");
    ASSERT_NE(build, h.lines.end());
    std::vector<std::string> keys = {"build-tab-all"};
    for (const BuildCategory c : allCases<BuildCategory>())
        keys.push_back("build-tab-" + std::string(rawValue(c)));
    keys.emplace_back("build-tab-overview");
    ASSERT_EQ(keys.size(), tabs.size());
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        ASSERT_LT(static_cast<std::size_t>(build - h.lines.begin()) + 1 + i, h.lines.size());
        EXPECT_EQ(*(build + 1 + static_cast<std::ptrdiff_t>(i)), tabs[i]);
        EXPECT_TRUE(h.has(keys[i])) << keys[i];
    }
    // "Wood & Stone" is open: its cards, the first type's details and its Place button.
    EXPECT_EQ(h.s().ui().cards().buildTab, InterfaceState::BuildTab::of(BuildCategory::woodStone));
    EXPECT_TRUE(h.has("build-card-woodcutter"));
    EXPECT_FALSE(h.has("build-card-well"));
    const std::string first =
        BuildingCatalog::spec(BuildingCatalog::buildable(BuildCategory::woodStone)[0]).name;
    EXPECT_TRUE(h.shows("Place " + first));
    EXPECT_TRUE(h.has("close-build-panel"));
    // A tab click clears the focus and the hover and rewinds the grid.
    h.s().ui().cards().buildFocus = BuildingType::quarry;
    h.s().ui().cards().scroll["build"] = 40;
    ASSERT_TRUE(h.click("build-tab-food"));
    EXPECT_EQ(h.s().ui().cards().buildTab, InterfaceState::BuildTab::of(BuildCategory::food));
    EXPECT_FALSE(h.s().ui().cards().buildFocus);
    EXPECT_EQ(h.s().ui().cards().scroll["build"], 0);
    ASSERT_TRUE(h.click("close-build-panel"));
    EXPECT_FALSE(h.s().ui().panels().showBuildPanel);
}

TEST(BuildMenu, CountPillsAndTheTabCount) {
    const struct {
        std::int64_t built, building;
        const char* pill;
    } cases[] = {{3, 0, "3"}, {0, 1, "1 building"}, {3, 1, "3 + 1 building"}, {0, 0, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(HUDBuildMenu::countPill({c.built, c.building}), c.pill);

    PanelHarness h;
    const std::int64_t a = h.place(BuildingType::woodcutter, {14, 14});
    const std::int64_t b = h.place(BuildingType::woodcutter, {14, 26});
    const std::int64_t site = h.place(BuildingType::woodcutter, {26, 14}, false);
    ASSERT_TRUE(a && b && site);
    h.s().ui().panels().showBuildPanel = true;
    h.paint();
    Canvas canvas = Canvas::recording(1280, 720);
    HUD hud(h.s(), canvas);
    const HUDBuildMenu::BuildCount count = hud.buildMenu().buildCounts()[enumIndex(BuildingType::woodcutter)];
    EXPECT_EQ(count.built, 2);
    EXPECT_EQ(count.building, 1);
    EXPECT_EQ(hud.buildMenu().buildCounts()[enumIndex(BuildingType::ostrelHall)].built, 1);
}

TEST(BuildMenu, ClickFocusesADoubleClickChoosesAndTheOverviewSelects) {
    PanelHarness h;
    h.s().ui().panels().showBuildPanel = true;
    h.paint();
    ASSERT_TRUE(h.click("build-card-quarry"));
    EXPECT_EQ(h.s().ui().cards().buildFocus, BuildingType::quarry);
    h.paint();
    EXPECT_TRUE(h.shows("Place " + BuildingCatalog::spec(BuildingType::quarry).name));
    ASSERT_TRUE(h.click("build-card-quarry"));
    EXPECT_EQ(h.s().tools().tool(), GameTool::build(BuildingType::quarry));
    EXPECT_FALSE(h.s().ui().panels().showBuildPanel);

    const std::int64_t site = h.place(BuildingType::sawmill, {14, 14}, false);
    h.building(site).construction->stepsTotal = 10;
    h.building(site).construction->stepsDone = 9;
    h.building(site).construction->stepProgress = 43.9;
    h.s().ui().panels().showBuildPanel = true;
    h.s().ui().cards().buildTab = InterfaceState::BuildTab::overviewTab();
    h.paint();
    EXPECT_TRUE(h.shows("Your settlement"));
    EXPECT_FALSE(h.has("build-card-sawmill"));
    const std::string row = "inspect-building-" + std::to_string(site);
    ASSERT_TRUE(h.has(row));
    ASSERT_TRUE(h.click(row));
    EXPECT_EQ(h.s().tools().picks().selection(), EntityRef::building(site));
    EXPECT_FALSE(h.s().ui().panels().showBuildPanel);
}

TEST(BuildMenu, DetailsRowsAndTheFixedSoldierNumbers) {
    EXPECT_EQ(HUDBuildMenu::keepGarrison, OstrelwardKeep::garrisonCap);
    EXPECT_EQ(HUDBuildMenu::keepMeals, OstrelwardKeep::mealTarget);
    EXPECT_EQ(HUDBuildMenu::keepBeer, OstrelwardKeep::beerTarget);
    EXPECT_EQ(HUDBuildMenu::towerArchers, LookoutWatch::capacity(0));
    EXPECT_EQ(HUDBuildMenu::stoneTowerArchers, LookoutWatch::capacity(1));
    EXPECT_EQ(HUDBuildMenu::stoneTowerLand, LookoutWatch::stoneLand);

    using Facts = std::vector<std::pair<std::string, std::string>>;
    const struct {
        BuildingType type;
        HUDBuildMenu::BuildCount count;
        Facts facts;
    } cases[] = {
        {BuildingType::woodcutter,
         {3, 1},
         {{"Cost", "2 planks, 1 stone"},
          {"Worker", "Woodcutter (needs axe)"},
          {"Reach", "7 tiles"},
          {"Size", "Small"},
          {"You have", "3 + 1 under construction"}}},
        {BuildingType::watchtower,
         {0, 0},
         {{"Cost", "3 planks, 3 stone"},
          {"Worker", "Warden (needs weapons)"},
          {"Size", "Small"},
          {"Archers", "Up to 2 barracks archers shoot from the platform \u00B7 Stone Watchtower: 4"},
          {"You have", "0"}}},
    };
    // One kept list serves every call, as the details card's does: the keep's longer list first, so that a
    // row it leaves behind would show.
    HUDBuildMenu::Facts kept;
    HUDBuildMenu::detailFacts(BuildingType::ostrelwardKeep, {}, kept);
    std::vector<std::string> labels;
    for (const auto& [label, value] : kept)
        labels.emplace_back(label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Cost", "Size", "Stages", "Garrison", "Land", "You have"}));
    EXPECT_EQ(kept[3].value, "4 barracks soldiers \u00B7 8 meals + 8 beer");
    EXPECT_EQ(kept[4].value, "Does not claim land");
    for (const auto& c : cases) {
        HUDBuildMenu::detailFacts(c.type, c.count, kept);
        Facts shown;
        for (const auto& [label, value] : kept)
            shown.emplace_back(label, value);
        EXPECT_EQ(shown, c.facts) << rawValue(c.type);
    }
}

} // namespace
} // namespace om
