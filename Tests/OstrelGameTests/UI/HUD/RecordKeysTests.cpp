// Every click record of a frame goes under a key named for what the control does, never under its
// caption: the frame with every card open, the build menu and its overview, the menus and the cards of
// the settlement's kinds of things.
#include "OstrelGameTests/UI/PanelHarness.hpp"
#include "Support/MeadowMatch.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace om {
namespace {

using testing::PanelHarness;

TEST(RecordKeys, NoRecordOfAFrameGoesUnderItsCaption) {
    test::MeadowMatchRules rules;
    rules.width = 64;
    rules.diplomacy = true;
    auto h = std::make_unique<PanelHarness>(test::meadowMatch(rules, {test::MeadowSeat(Tile{30, 16})}), 1920,
                                            1080);
    GameSession& s = h->s();
    const std::int64_t hall = h->realm().state.hall;
    const std::int64_t flag = h->building(hall).flagNode;
    const std::int64_t woodcutter = h->place(BuildingType::woodcutter, {24, 24});
    StuckShipment stuck;
    stuck.node = flag;
    stuck.item = 7;
    stuck.good = Good::log;
    stuck.waited = 1500;
    stuck.text = "Waiting because the next flag is full of goods";
    const std::vector<std::pair<const char*, std::function<void()>>> frames = {
        {"every card open with the hall selected",
         [&] {
             s.ui().panels().showChronicle = s.ui().panels().showFrontier = s.ui().panels().showMap =
                 s.ui().panels().devOverlay = true;
             s.ui().panels().showMood = s.ui().panels().showPriorities = s.ui().panels().logisticsView =
                 s.ui().panels().showHelp = true;
             s.ui().reports().waitingRoad = {stuck};
             s.ui().toast().hint = "Lay a road";
             s.tools().picks().select(EntityRef::building(hall));
         }},
        {"a woodcutter selected and the more menu open",
         [&] {
             s.tools().picks().select(EntityRef::building(woodcutter));
             s.ui().panels().moreMenuOpen = true;
         }},
        {"the hall's flag selected and its context menu",
         [&] {
             s.tools().picks().select(EntityRef::node(flag));
             s.ui().panels().moreMenuOpen = false;
             s.ui().cards().contextMenu =
                 InterfaceState::ContextMenu{{600, 400}, EntityRef::building(woodcutter)};
         }},
        {"the large map", [&] { s.ui().panels().largeMap = true; }},
        {"the build menu",
         [&] {
             s.ui().panels().largeMap = false;
             s.ui().cards().contextMenu.reset();
             s.ui().panels().showBuildPanel = true;
         }},
        {"the settlement overview",
         [&] { s.ui().cards().buildTab = InterfaceState::BuildTab::overviewTab(); }},
        {"a demolition to confirm",
         [&] {
             s.ui().panels().showBuildPanel = false;
             s.tools().pending().requestDemolish(EntityRef::building(woodcutter));
         }},
    };
    for (const auto& [name, setUp] : frames) {
        setUp();
        h->paint();
        h->paint();
        EXPECT_GT(s.ui().hits().hudButtons.size(), 10u) << name;
        EXPECT_EQ(h->recordsUnderCaptions(), std::vector<std::string>{}) << name;
    }
}

} // namespace
} // namespace om
