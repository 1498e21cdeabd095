// The game asks before an order that spends what cannot come back, and tells why when it refuses: the
// next chapter asks first (by U and by its button) and spends nothing when cancelled; a road that cannot be
// laid names what is in the way; a building's flag offers no removal that would be refused; and a count of
// one is written in the singular.
#include "OstrelCore/Economy/Goods/GoodCount.hpp"
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGameTests/UI/PanelHarness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace om {
namespace {

using testing::PanelHarness;

const std::string advanceOrder = R"({"advanceChapter":{}})";

void pressOn(PanelHarness& h, GameKey key) { h.s().input().handle(KeyDownEvent{key, {}}); }

TEST(AskingFirst, TheNextChapterAsksBeforeItSpendsTheHallsGoods) {
    PanelHarness h;
    ASSERT_TRUE(MatchView::canAdvanceChapter(h.realm())) << "the starting stock pays for the first chapter";

    // By its key: Escape cancels, Enter confirms.
    pressOn(h, GameKey::character(U'u'));
    EXPECT_TRUE(h.takeSent().empty());
    h.paint();
    EXPECT_TRUE(h.shows("Advance to Crafts?"));
    const std::string spent = "Hands over " +
                              Inspector::goodsList(CivicChapters::cost(CivicChapter::crafts), true) +
                              " from the Ostrel Hall's stores, for good.";
    EXPECT_TRUE(h.shows(spent)) << spent;
    pressOn(h, GameKey::named(GameKey::Case::escape));
    EXPECT_FALSE(h.s().tools().pending().order().advance);
    EXPECT_TRUE(h.takeSent().empty());
    pressOn(h, GameKey::character(U'u'));
    pressOn(h, GameKey::named(GameKey::Case::enter));
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{advanceOrder});

    // By the hall's button and the card's buttons.
    PanelHarness b;
    b.paintOnly([&](HUD& hud) {
        return hud.inspector().controls(EntityRef::building(b.realm().state.hall), 0, 0, 330);
    });
    ASSERT_TRUE(b.run("advance-chapter"));
    EXPECT_TRUE(b.takeSent().empty());
    b.paint();
    ASSERT_TRUE(b.click("cancel-order"));
    EXPECT_FALSE(b.s().tools().pending().order().advance);
    b.paint();
    EXPECT_FALSE(b.shows("Advance to Crafts?"));
    b.s().orders().requestAdvance();
    b.paint();
    ASSERT_TRUE(b.click("confirm-order"));
    EXPECT_EQ(b.takeSent(), std::vector<std::string>{advanceOrder});
}

TEST(AskingFirst, AConfirmationCoversWhatLiesBeneathIt) {
    PanelHarness h;
    h.s().ui().panels().showChronicle = true;
    h.paint();
    const HUDButton* advance = h.find("advance-chapter");
    ASSERT_TRUE(advance && advance->help);
    const Float2 onAdvance{static_cast<float>(advance->rect.x) + static_cast<float>(advance->rect.w) / 2,
                           static_cast<float>(advance->rect.y) + static_cast<float>(advance->rect.h) / 2};
    const std::string tip = "tooltip: " + *advance->help;
    auto restOnAdvance = [&] {
        h.s().input().handle(MouseMoveEvent{onAdvance, InputModifiers{}});
        h.s().ui().toast().tooltip.reset();
        h.s().clock().setTime(10.0);
        h.paint();
        h.s().clock().setTime(11.0);
        h.paint();
    };
    restOnAdvance();
    ASSERT_TRUE(h.shows(tip)) << "the help shows while nothing covers the button";

    // While the question is asked, the pointer resting on the chronicle's button shows no help over it,
    // and a click there reaches nothing beneath: the question stays, and nothing is sent.
    ASSERT_TRUE(h.click("advance-chapter"));
    restOnAdvance();
    ASSERT_TRUE(h.shows("Advance to Crafts?"));
    EXPECT_FALSE(h.shows(tip));
    EXPECT_FALSE(h.has("advance-chapter")) << "a covered button takes no click";
    h.clickAt(onAdvance);
    EXPECT_TRUE(h.s().tools().pending().order().advance);
    EXPECT_TRUE(h.takeSent().empty());
    h.paint();
    EXPECT_TRUE(h.shows("Advance to Crafts?"));
    ASSERT_TRUE(h.click("cancel-order"));
    EXPECT_FALSE(h.s().tools().pending().order().advance);
}

TEST(AskingFirst, AChapterThatCannotOpenSaysWhyWithoutAsking) {
    PanelHarness h;
    h.realm().state.chapter = static_cast<std::int64_t>(enumCount<CivicChapter>) - 1;
    pressOn(h, GameKey::character(U'u'));
    EXPECT_FALSE(h.s().tools().pending().order().advance);
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{advanceOrder});
    EXPECT_EQ(h.s().ui().toast().message, "Every chapter is already open");
}

TEST(Telling, ARoadThatCannotBeLaidNamesWhatIsInTheWay) {
    struct Case {
        const char* name;
        void (*block)(Simulation&, std::size_t);
        std::string message;
    };
    const Case cases[] = {
        {"a tree", [](Simulation& s, std::size_t i) { s.state.flora[i].kind = FloraKind::tree; },
         "No road possible here \u2014 trees are in the way"},
        {"a rock", [](Simulation& s, std::size_t i) { s.state.flora[i].kind = FloraKind::rock; },
         "No road possible here \u2014 rocks are in the way"},
        {"water", [](Simulation& s, std::size_t i) { s.state.terrain.biome[i] = Biome::water; },
         "No road possible here \u2014 water is in the way"},
    };
    for (const Case& c : cases) {
        PanelHarness h;
        const Tile from = h.realm().hall()->flagTile();
        const Tile to{from.x, from.y + 4}; // straight down its column, away from the hall
        c.block(h.realm(), *h.realm().state.tileIndex(to));
        h.s().tools().drawing().commitRoad(from, to, false, false);
        EXPECT_EQ(h.s().ui().toast().message, c.message) << c.name;
        EXPECT_TRUE(h.takeSent().empty()) << c.name;
    }
}

// A road goes round a building on its straight way but never round its own end: a tree on the end is the
// reason given, not the building passed on the way to it.
TEST(Telling, ARoadsBlockedEndIsNamedBeforeWhatItCouldGoRound) {
    PanelHarness h;
    const Tile from = h.realm().hall()->flagTile();
    const Tile to{from.x, from.y + 5};
    ASSERT_NE(h.place(BuildingType::woodcutter, {from.x, from.y + 2}), 0);
    const auto& line = from.line(to);
    ASSERT_TRUE(std::any_of(line.begin(), line.end(), [&](const Tile& t) {
        return h.realm().state.buildingAt[*h.realm().state.tileIndex(t)] != 0;
    })) << "the woodcutter stands on the straight way";
    h.realm().state.flora[*h.realm().state.tileIndex(to)].kind = FloraKind::tree;
    h.s().tools().drawing().commitRoad(from, to, false, false);
    EXPECT_EQ(h.s().ui().toast().message, "No road possible here \u2014 trees are in the way");
    EXPECT_TRUE(h.takeSent().empty());

    // With the end cleared the road goes round the woodcutter.
    h.realm().state.flora[*h.realm().state.tileIndex(to)].kind = FloraKind::none;
    h.s().tools().drawing().commitRoad(from, to, false, false);
    EXPECT_EQ(h.takeSent().size(), 1u);
}

TEST(Telling, ABuildingsFlagOffersNoRemovalAndOneTileIsSingular) {
    PanelHarness h;
    const std::int64_t b = h.place(BuildingType::woodcutter, {14, 14});
    const std::int64_t flag = h.realm().state.buildings.find(b)->flagNode;
    const Tile at = h.realm().state.nodes.find(flag)->tile;
    const auto built = h.realm().buildRoad({at, Tile{at.x + 1, at.y}});
    ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(built));
    const std::int64_t far =
        h.realm().state.segments.find(std::get<std::vector<std::int64_t>>(built).front())->b;

    h.s().ui().cards().contextMenu = InterfaceState::ContextMenu{{300, 300}, EntityRef::node(flag)};
    h.paint();
    EXPECT_FALSE(h.has("demolish")) << "a building's flag goes with its building";
    h.s().ui().cards().contextMenu = InterfaceState::ContextMenu{{300, 300}, EntityRef::node(far)};
    h.paint();
    EXPECT_TRUE(h.has("demolish") && h.shows("Remove waypost"));

    h.paintOnly([&](HUD& hud) { return hud.inspector().controls(EntityRef::node(far), 0, 0, 330); });
    EXPECT_TRUE(h.shows("Select road (1 tile)"));
}

TEST(Telling, CountsOfOneAreSingular) {
    const struct {
        std::int64_t count;
        Good good;
        const char* text;
    } cases[] = {
        {1, Good::gold, "1 gold bar"},
        {2, Good::gold, "2 gold bars"},
        {1, Good::plank, "1 plank"},
        {1, Good::log, "1 log"},
        {3, Good::log, "3 logs"},
        {1, Good::stone, "1 stone"},
        {1, Good::cloth, "1 bolt of cloth"},
        {1, Good::coin, "1 purse of gold coins"},
    };
    for (const auto& c : cases) {
        std::string text;
        appendGoodCount(text, c.count, c.good);
        EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(Inspector::goodsList(std::vector<GoodAmount>{{Good::gold, 1}, {Good::plank, 2}}, true),
              "1 gold bar, 2 planks");
}

} // namespace
} // namespace om
