// The in-game columns at the window and interface sizes players use: no card lies over another, the
// selected entity's card keeps its place beside a long traffic card, and its close button stays put
// while the card scrolls; and a frame laid out on the card heights kept from the last frame is the frame a
// fresh session paints.
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/Kit/Canvas.hpp"
#include "OstrelGame/UI/Kit/UIScale.hpp"
#include "OstrelGameTests/UI/BoxIcons.hpp"
#include "OstrelGameTests/UI/DrawnText.hpp"
#include "OstrelGameTests/UI/PanelHarness.hpp"
#include "OstrelGameTests/UI/UIRecords.hpp"
#include "Support/MeadowMatch.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace om {
namespace {

using testing::PanelHarness;

StuckShipment stuck(std::int64_t node, std::int64_t item) {
    StuckShipment s;
    s.node = node;
    s.item = item;
    s.good = Good::log;
    s.waited = 1500;
    s.text = "Waiting because the road ahead has no carrier and the next flag is full of goods";
    return s;
}

// A two-realm match with every card of both columns open and a traffic card far longer than the screen.
std::unique_ptr<PanelHarness> everythingOpen(int width, int height) {
    test::MeadowMatchRules rules;
    rules.width = 64;
    rules.diplomacy = true;
    auto h = std::make_unique<PanelHarness>(test::meadowMatch(rules, {test::MeadowSeat(Tile{30, 16})}), width,
                                            height);
    GameSession& s = h->s();
    s.ui().panels().showChronicle = true;
    s.ui().panels().showFrontier = true;
    s.ui().panels().showMap = true;
    s.ui().panels().devOverlay = true;
    s.ui().toast().hint =
        "Lay a road from the hall's flag to a new building's flag so carriers can bring its goods";
    s.ui().toast().message = "selected: OSTREL HALL";
    s.ui().panels().showMood = true;
    s.ui().panels().showPriorities = true;
    s.ui().panels().logisticsView = true;
    const std::int64_t flag = h->building(h->realm().state.hall).flagNode;
    for (std::int64_t k = 0; k < 12; ++k)
        s.ui().reports().waitingRoad.push_back(stuck(flag, 7 + k));
    return h;
}

bool overlap(const UIRect& a, const UIRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct Layout {
    int width, height;
    double interfaceScale;
    const char* name;
};
constexpr Layout layouts[] = {
    {1280, 720, 1.0, "1280x720 standard"},
    {1280, 720, 1.15, "1280x720 large"},
    {1920, 1080, 1.0, "1920x1080 standard"},
    {1920, 1080, 1.15, "1920x1080 large"},
};

TEST(HUDColumns, NoCardCoversAnotherAtTheUsualSizes) {
    for (const Layout& layout : layouts) {
        const testing::InterfaceScale scale(layout.interfaceScale);
        for (const bool withHelp : {false, true}) {
            const auto h = everythingOpen(layout.width, layout.height);
            h->s().tools().picks().select(EntityRef::building(h->realm().state.hall));
            h->s().ui().panels().showHelp = withHelp;
            h->paint();
            const std::vector<UIRect>& cards = h->s().ui().hits().hudBlocks;
            ASSERT_GE(cards.size(), 8u) << layout.name;
            for (std::size_t i = 0; i < cards.size(); ++i)
                for (std::size_t j = i + 1; j < cards.size(); ++j)
                    EXPECT_FALSE(overlap(cards[i], cards[j]))
                        << layout.name << (withHelp ? " with help" : "") << ": card " << i << " ("
                        << cards[i].x << ", " << cards[i].y << ", " << cards[i].w << " x " << cards[i].h
                        << ") and card " << j << " (" << cards[j].x << ", " << cards[j].y << ", "
                        << cards[j].w << " x " << cards[j].h << ")";
            // What does not fit folds away; on the large screen everything fits.
            for (const char* shown : {"Chronicle", "Close", "The waiting road"})
                EXPECT_TRUE(h->shows(shown)) << layout.name << ": " << shown;
            if (layout.height >= 1080) {
                for (const char* shown : {"Developer", "Hide"})
                    EXPECT_TRUE(h->shows(shown)) << layout.name << ": " << shown;
            }
        }
    }
}

// At the large interface size on a 720-pixel screen the left column holds the chronicle only; the
// relations and developer cards it has no room for stand in the right column instead of folding: alone
// when it is empty, below its own cards when it holds some (which keep the room they need), and below
// a selected building's card, which scrolls within what they leave it.
TEST(HUDColumns, CardsTheLeftColumnCannotHoldStandOnTheRight) {
    const testing::InterfaceScale scale(1.15);
    enum class Selected { nothing, flag, hall };
    for (const Selected selected : {Selected::nothing, Selected::flag, Selected::hall}) {
        const auto h = everythingOpen(1280, 720);
        GameSession& s = h->s();
        s.ui().panels().showMood = false;
        s.ui().panels().showPriorities = false;
        s.ui().panels().logisticsView = false;
        const std::int64_t hall = h->realm().state.hall;
        // The card of the hall's flag is a short one, the hall's own a long one.
        if (selected == Selected::flag) s.tools().picks().select(EntityRef::node(h->building(hall).flagNode));
        if (selected == Selected::hall) s.tools().picks().select(EntityRef::building(hall));
        h->paint();
        h->paint();
        const int which = static_cast<int>(selected);
        std::vector<const char*> shown = {"Chronicle", "Developer", "Hide", "FPS: "};
        if (selected != Selected::nothing) shown.push_back("Close");
        for (const char* text : shown)
            EXPECT_TRUE(h->shows(text) || h->has(text) ||
                        std::any_of(h->lines.begin(), h->lines.end(),
                                    [text](const std::string& line) { return line.starts_with(text); }))
                << text << " beside selection " << which;
        const std::vector<UIRect>& cards = s.ui().hits().hudBlocks;
        for (std::size_t i = 0; i < cards.size(); ++i)
            for (std::size_t j = i + 1; j < cards.size(); ++j)
                EXPECT_FALSE(overlap(cards[i], cards[j]))
                    << i << " and " << j << " beside selection " << which;
        if (selected == Selected::hall) {
            // The hall's card scrolls within half the column; the moved cards scroll in the rest, each
            // with room for more than its first lines.
            const auto height = [&](const char* key) {
                const auto found =
                    std::find_if(s.ui().hits().hudScrolls.begin(), s.ui().hits().hudScrolls.end(),
                                 [key](const HUDScroll& scroll) { return scroll.key == key; });
                return found == s.ui().hits().hudScrolls.end() ? 0 : found->rect.h;
            };
            const double u = UITheme::unit(720);
            EXPECT_GT(height("inspector"), 0);
            EXPECT_GE(height("frontier"), static_cast<int>(std::round(80 * u)));
            EXPECT_GE(height("developer"), static_cast<int>(std::round(64 * u)));
        }
    }
}

// A card the left column folds away takes no share of its room: the chronicle stands as tall with the
// developer card open (which then stands on the right) as without it.
TEST(HUDColumns, AFoldedCardTakesNoShareOfTheLeftColumn) {
    const testing::InterfaceScale scale(1.15);
    const auto chronicleHeight = [](bool developer) {
        const auto h = everythingOpen(1280, 720);
        h->s().ui().panels().showMood = false;
        h->s().ui().panels().showPriorities = false;
        h->s().ui().panels().logisticsView = false;
        h->s().ui().panels().showFrontier = false;
        h->s().ui().panels().devOverlay = developer;
        h->paint();
        h->paint();
        const auto scroll =
            std::find_if(h->s().ui().hits().hudScrolls.begin(), h->s().ui().hits().hudScrolls.end(),
                         [](const HUDScroll& s) { return s.key == "chronicle"; });
        EXPECT_NE(scroll, h->s().ui().hits().hudScrolls.end()) << "the chronicle scrolls at this size";
        return scroll == h->s().ui().hits().hudScrolls.end() ? 0 : scroll->rect.h;
    };
    const int without = chronicleHeight(false);
    EXPECT_GT(without, 0);
    EXPECT_EQ(chronicleHeight(true), without);
}

// A hint that squeezes the chronicle into scrolling leaves its chapter and "Advance" button at its top:
// only the goals scroll, beneath them.
TEST(HUDColumns, TheChroniclesAdvanceStaysWhenTheCardScrolls) {
    int scrolled = 0;
    for (const Layout& layout : layouts) {
        const testing::InterfaceScale scale(layout.interfaceScale);
        const auto h = everythingOpen(layout.width, layout.height);
        h->s().ui().toast().hint =
            "Lay a road from the hall's flag to a new building's flag so carriers can bring its "
            "goods; a long road with many flags carries more at once, and a short one is quicker";
        h->paint();
        h->paint();
        ASSERT_TRUE(h->has("advance-chapter")) << layout.name;
        const UIRect before = h->find("advance-chapter")->rect;
        const auto scroll =
            std::find_if(h->s().ui().hits().hudScrolls.begin(), h->s().ui().hits().hudScrolls.end(),
                         [](const HUDScroll& s) { return s.key == "chronicle"; });
        if (scroll == h->s().ui().hits().hudScrolls.end()) continue; // the whole card fits at this size
        ++scrolled;
        const UIRect card = scroll->rect;
        h->s().input().handle(WheelEvent{
            -3, Float2{static_cast<float>(card.x + card.w / 2), static_cast<float>(card.y + card.h - 10)}});
        h->paint();
        EXPECT_NE(h->s().ui().cards().scroll["chronicle"], 0) << layout.name;
        ASSERT_TRUE(h->has("advance-chapter")) << layout.name;
        EXPECT_EQ(h->find("advance-chapter")->rect, before) << layout.name;
        // No goal's text is drawn over the chapter.
        for (const testing::UIRecord& r : testing::records(h->drawn))
            if (r.kind() == 1 && r.x() >= card.x && r.x() < card.x + card.w && r.y() >= card.y &&
                r.y() < card.y + card.h) {
                EXPECT_FALSE(r.y() < before.y + before.h && r.y() + r.h() > before.y + before.h + 1)
                    << layout.name << " a glyph across the chapter's foot at y " << r.y();
            }
    }
    EXPECT_GT(scrolled, 0) << "the chronicle scrolls at the small sizes";
}

TEST(HUDColumns, ALongTrafficCardNeverHidesTheSelectedCard) {
    for (const Layout& layout : layouts) {
        const testing::InterfaceScale scale(layout.interfaceScale);
        const auto h = everythingOpen(layout.width, layout.height);
        h->paint();
        EXPECT_FALSE(h->has("close-card")) << "nothing selected yet";
        // The player asks the traffic card to show the place of a stuck good: its card appears whole
        // enough to read and close.
        const std::int64_t flag = h->building(h->realm().state.hall).flagNode;
        ASSERT_TRUE(h->click("show-waiting-place-" + std::to_string(flag))) << layout.name;
        ASSERT_TRUE(h->s().tools().picks().selection()) << layout.name;
        h->paint();
        EXPECT_TRUE(h->has("close-card")) << layout.name;
        EXPECT_TRUE(h->shows("The waiting road")) << layout.name;
        // A building, selected while the long card stays open, shows its card too.
        h->s().tools().picks().select(EntityRef::building(h->realm().state.hall));
        h->paint();
        EXPECT_TRUE(h->has("close-card")) << layout.name;
        EXPECT_TRUE(h->shows("ACTIONS & PRIORITIES")) << layout.name;
        EXPECT_TRUE(h->click("close-card")) << layout.name;
        EXPECT_FALSE(h->s().tools().picks().selection()) << layout.name;
    }
}

TEST(HUDColumns, TheCloseButtonStaysPutWhileTheCardScrolls) {
    PanelHarness h(testing::panelWorld(), 1280, 720);
    h.s().ui().panels().showMood = true;
    h.s().ui().panels().showPriorities = true;
    h.s().tools().picks().select(EntityRef::building(h.realm().state.hall));
    h.s().ui().cards().openSections = {CardSection::inventory, CardSection::history};
    h.paint();
    ASSERT_TRUE(h.has("close-card"));
    const UIRect before = h.find("close-card")->rect;
    const auto scroll = std::find_if(h.s().ui().hits().hudScrolls.begin(), h.s().ui().hits().hudScrolls.end(),
                                     [](const HUDScroll& s) { return s.key == "inspector"; });
    ASSERT_NE(scroll, h.s().ui().hits().hudScrolls.end()) << "the hall's card scrolls at this size";
    const UIRect card = scroll->rect;
    h.s().input().handle(
        WheelEvent{-3, Float2{static_cast<float>(card.x + card.w / 2), static_cast<float>(card.y + 40)}});
    h.paint();
    ASSERT_NE(h.s().ui().cards().scroll["inspector"], 0);
    ASSERT_TRUE(h.has("close-card"));
    EXPECT_EQ(h.find("close-card")->rect, before);
    // The rows scrolled under the strip of the header buttons are left out, not drawn half covered.
    for (const testing::UIRecord& r : testing::records(h.drawn))
        if (r.kind() == 1 && r.x() >= card.x && r.x() < card.x + card.w) {
            EXPECT_FALSE(r.y() < before.y + before.h && r.y() + r.h() > card.y)
                << "a glyph at (" << r.x() << ", " << r.y() << ") beside the header buttons";
        }
    // A click there closes the card rather than following whatever row scrolled beneath.
    ASSERT_TRUE(h.click("close-card"));
    EXPECT_FALSE(h.s().tools().picks().selection());
}

// A card that scrolls but has not been scrolled shows its title beside the header buttons at every
// interface unit, the smallest screen's too.
TEST(HUDColumns, AScrollingCardAtItsTopShowsItsTitle) {
    for (const auto& [width, height] : {std::pair{640, 360}, std::pair{1280, 720}}) {
        PanelHarness h(testing::panelWorld(), width, height);
        h.s().ui().panels().showMood = true;
        h.s().ui().panels().showPriorities = true;
        h.s().tools().picks().select(EntityRef::building(h.realm().state.hall));
        h.s().ui().cards().openSections = {CardSection::inventory, CardSection::history};
        h.paint();
        h.paint();
        ASSERT_TRUE(std::any_of(h.s().ui().hits().hudScrolls.begin(), h.s().ui().hits().hudScrolls.end(),
                                [](const HUDScroll& s) { return s.key == "inspector"; }))
            << width << ": the hall's card scrolls at this size";
        ASSERT_EQ(h.s().ui().cards().scroll["inspector"], 0);
        Canvas probe = Canvas::recording(width, height);
        const HUD hud(h.s(), probe);
        EXPECT_TRUE(h.shows("OSTREL HALL")) << width;
        EXPECT_TRUE(testing::drawnText(h.drawn, "OSTREL HALL", hud.kit().metrics().title)) << width;
    }
}

// The columns are laid out on the heights their cards had last frame and laid out again when a card's
// height changed: after the hall's card grows and the waiting road shrinks, the frame is exactly the one
// a fresh session paints in that state.
TEST(HUDColumns, AFrameOnLastFramesHeightsIsTheFrameAFreshSessionPaints) {
    for (const Layout& layout : {layouts[0], layouts[2]}) {
        const auto warm = everythingOpen(layout.width, layout.height);
        warm->s().tools().picks().select(EntityRef::building(warm->realm().state.hall));
        warm->picture();
        warm->picture();
        const auto change = [](PanelHarness& h) {
            h.s().tools().picks().select(EntityRef::building(h.realm().state.hall));
            h.s().reports().showHallGap();
            h.s().ui().reports().waitingRoad.resize(2);
        };
        change(*warm);
        const std::vector<std::uint32_t> kept = warm->picture();
        const auto fresh = everythingOpen(layout.width, layout.height);
        change(*fresh);
        EXPECT_TRUE(kept == fresh->picture()) << layout.name;
        EXPECT_EQ(warm->lines, fresh->lines) << layout.name;
        const auto& a = warm->s().ui().hits().hudButtons;
        const auto& b = fresh->s().ui().hits().hudButtons;
        ASSERT_EQ(a.size(), b.size()) << layout.name;
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_TRUE(a[i].label == b[i].label && a[i].rect == b[i].rect)
                << layout.name << " " << a[i].label;
    }
}

// Where a scrolled card's edge cuts the chronicle's row of what the next chapter needs, each cell (count
// and picture) is left out whole: at the large size a count's line is taller than its picture, and the
// pictures once stood there alone.
TEST(HUDColumns, TheNeedsRowIsLeftOutWholeWhereACardsEdgeCutsIt) {
    const testing::InterfaceScale scale(1.15);
    // Every good is pictured by a box.
    const testing::BoxIcons pictures([](std::string_view name) { return name.starts_with("g."); });
    PanelHarness h;
    constexpr int kindImage = 3;
    h.paintOnly([&](HUD& hud) {
        Canvas& canvas = hud.kit().canvas();
        hud.chronicle().chapterCard(20, 100, 260, true);
        int pictureBottom = 0;
        for (const testing::UIRecord& r : testing::records(canvas.list))
            if (r.kind() == kindImage)
                pictureBottom = std::max(pictureBottom, static_cast<int>(r.y() + r.h()));
        EXPECT_GT(pictureBottom, 0) << "the goods' pictures are drawn";
        EXPECT_GT(hud.kit().metrics().tinyBold.lineHeight, hud.kit().s(14))
            << "a count's line is taller than a picture";

        // The card's edge runs along the pictures' bottom: it cuts the counts' lines, not the pictures.
        canvas.list.floats.clear();
        canvas.clipY = Canvas::ClipBand{0, pictureBottom};
        hud.chronicle().chapterCard(20, 100, 260, true);
        canvas.clipY.reset();
        for (const testing::UIRecord& r : testing::records(canvas.list))
            EXPECT_NE(r.kind(), kindImage) << "a picture without its count at y " << r.y();
        return 0;
    });
}

} // namespace
} // namespace om
