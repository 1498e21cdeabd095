// The side column's logistics cards: the distribution priorities (levels shown, the order a segment sends,
// the labels' cut) and the waiting road (texts, buttons and what they do, the head giving way to the wait).
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Systems/WaitingRoad/WaitingRoad.hpp"

#include "OstrelGameTests/UI/PanelHarness.hpp"
#include "OstrelGameTests/UI/UIRecords.hpp"

namespace om {
namespace {

using testing::hasRGB;
using testing::PanelHarness;
using testing::UIRecord;

// One card body painted at (x, y) on a recording canvas; the session takes its hits as after a frame.
struct PaintedCard {
    std::vector<UIRecord> drawn;
    int height = 0;
};
PaintedCard paintCard(PanelHarness& h, int (HUDSettlementCards::*body)(int, int, int), int x, int y,
                      int width) {
    Canvas canvas = Canvas::recording(h.width, h.height);
    HUD hud(h.s(), canvas);
    PaintedCard out;
    out.height = (hud.settlementCards().*body)(x, y, width);
    HUDFrameRecords::Spare spare;
    hud.kit().records().handOver(h.s().ui().hits(), spare, h.lines);
    out.drawn = testing::records(canvas.list);
    return out;
}

// The option of each category's row drawn selected, read from the accent fill under its segment.
std::vector<std::string> selectedLevels(PanelHarness& h, const PaintedCard& card) {
    std::vector<std::string> out;
    for (const PriorityCategory category : allCases<PriorityCategory>()) {
        std::string chosen;
        for (const PriorityLevel level : allCases<PriorityLevel>()) {
            const HUDButton* hit = h.find("priority-" + std::string(caseName(category)) + "-" +
                                          std::to_string(enumIndex(level)));
            if (!hit) continue;
            for (const UIRecord& r : card.drawn)
                if (r.kind() == 0 && hasRGB(r, 0xB5523B) && static_cast<int>(r.x()) == hit->rect.x &&
                    static_cast<int>(r.y()) > hit->rect.y && static_cast<int>(r.y()) < hit->rect.y + 8)
                    chosen += std::string(name(level));
        }
        out.push_back(chosen);
    }
    return out;
}

TEST(PrioritiesCard, LevelsShownAndTheOrderEachSegmentSends) {
    PanelHarness h;
    PaintedCard card = paintCard(h, &HUDSettlementCards::prioritiesPanel, 20, 40, 300);
    EXPECT_EQ(selectedLevels(h, card), std::vector<std::string>(5, "Medium")); // a new realm: none stored
    EXPECT_EQ(h.lines, std::vector<std::string>{"Distribution priorities"});
    EXPECT_GT(card.height, 0);

    struct Click {
        std::string label, sends;
    };
    const Click clicks[] = {
        {"priority-food-2", R"({"globalPriority":{"_0":"food","_1":2}})"},
        {"priority-production-0", R"({"globalPriority":{"_0":"production","_1":0}})"},
        {"priority-equipment-1", R"({"globalPriority":{"_0":"equipment","_1":1}})"},
        {"priority-storage-2", R"({"globalPriority":{"_0":"storage","_1":2}})"},
    };
    for (const Click& click : clicks) {
        ASSERT_TRUE(h.run(click.label)) << click.label;
        EXPECT_EQ(h.takeSent(), std::vector<std::string>{click.sends}) << click.label;
    }
    card = paintCard(h, &HUDSettlementCards::prioritiesPanel, 20, 40, 300);
    EXPECT_EQ(selectedLevels(h, card), (std::vector<std::string>{"Medium", "Low", "High", "Medium", "High"}));
}

TEST(PrioritiesCard, NamesAreCutBeforeTheSegmentsInANarrowColumn) {
    PanelHarness h;
    const int x = 20, y = 40;
    for (const int width : {300, 140}) {
        const PaintedCard card = paintCard(h, &HUDSettlementCards::prioritiesPanel, x, y, width);
        Canvas scratch = Canvas::recording(h.width, h.height);
        const HUD hud(h.s(), scratch);
        for (const PriorityCategory category : allCases<PriorityCategory>()) {
            const HUDButton* low = h.find("priority-" + std::string(caseName(category)) + "-0");
            ASSERT_NE(low, nullptr);
            EXPECT_EQ(low->rect.x, x + hud.kit().s(96) + hud.kit().s(2)) << width;
        }
        // The rows' names: the glyphs left of the segments, between the title and the last row's bottom.
        const HUDButton* last = h.find("priority-storage-2");
        ASSERT_NE(last, nullptr);
        int names = 0;
        for (const UIRecord& r : card.drawn) {
            if (r.kind() != 1 || r.y() <= static_cast<float>(y + hud.kit().metrics().title.lineHeight) ||
                r.y() >= static_cast<float>(last->rect.y + last->rect.h) ||
                r.x() >= static_cast<float>(x + hud.kit().s(96)))
                continue;
            ++names;
            EXPECT_LE(r.x() + r.w(), static_cast<float>(x + hud.kit().s(90)) + 1) << width;
        }
        EXPECT_GT(names, 20) << width;
    }
}

TEST(PrioritiesCard, ShownInTheSideColumnWhileOpen) {
    PanelHarness h;
    h.paint();
    EXPECT_FALSE(h.shows("Distribution priorities"));
    h.s().ui().panels().showPriorities = true;
    h.paint();
    EXPECT_TRUE(h.shows("Distribution priorities"));
    ASSERT_TRUE(h.click("priority-construction-2"));
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{R"({"globalPriority":{"_0":"construction","_1":2}})"});
}

// The flag in front of the hall, where the test's stuck goods lie.
std::int64_t hallFlag(PanelHarness& h) { return h.building(h.realm().state.hall).flagNode; }

StuckShipment stuckAt(std::int64_t node, std::int64_t item, Good good, std::int64_t waited) {
    StuckShipment s;
    s.node = node;
    s.item = item;
    s.good = good;
    s.waited = waited;
    s.text = "No carrier on the road ahead";
    return s;
}

TEST(WaitingRoadCard, TextsAndButtonsWithAndWithoutStuckGoods) {
    PanelHarness h;
    PaintedCard card = paintCard(h, &HUDSettlementCards::waitingRoadPanel, 20, 40, 300);
    EXPECT_EQ(h.lines, std::vector<std::string>{"The waiting road"});
    EXPECT_TRUE(h.s().ui().hits().hudButtons.empty());
    EXPECT_TRUE(std::any_of(card.drawn.begin(), card.drawn.end(),
                            [](const UIRecord& r) { return r.kind() == 1 && hasRGB(r, 0x4D8545); }));

    const std::int64_t flag = hallFlag(h);
    const std::string place = Inspector::label(h.realm(), EntityRef::node(flag));
    h.s().ui().reports().waitingRoad = {stuckAt(flag, 7, Good::log, 1500),
                                        stuckAt(flag, 9, Good::goldOre, 300),
                                        stuckAt(flag, 11, Good::plank, 240)};
    card = paintCard(h, &HUDSettlementCards::waitingRoadPanel, 20, 40, 300);
    EXPECT_EQ(h.lines,
              (std::vector<std::string>{"Show place", "Follow shipment", "Log #7 at " + place, "Show place",
                                        "Follow shipment", "Gold Ore #9 at " + place, "Show place",
                                        "Follow shipment", "Planks #11 at " + place, "The waiting road"}));
    EXPECT_EQ(Inspector::duration(1500), "1 min 15 s");
    // No green line once something is stuck; the waits are drawn in amber.
    EXPECT_FALSE(std::any_of(card.drawn.begin(), card.drawn.end(),
                             [](const UIRecord& r) { return r.kind() == 1 && hasRGB(r, 0x4D8545); }));
    EXPECT_TRUE(std::any_of(card.drawn.begin(), card.drawn.end(),
                            [](const UIRecord& r) { return r.kind() == 1 && hasRGB(r, 0xC78521); }));
    EXPECT_EQ(std::count_if(h.s().ui().hits().hudButtons.begin(), h.s().ui().hits().hudButtons.end(),
                            [](const HUDButton& b) { return b.label.starts_with("follow-shipment-"); }),
              3);
}

TEST(WaitingRoadCard, ShowPlaceSelectsTheFlagAndFollowKeepsTheCameraOnTheGood) {
    PanelHarness h;
    const std::int64_t flag = hallFlag(h);
    h.s().ui().reports().waitingRoad = {stuckAt(flag, 7, Good::log, 1500)};
    paintCard(h, &HUDSettlementCards::waitingRoadPanel, 20, 40, 300);
    h.s().view().camera().target = {1, 0, 1};
    ASSERT_TRUE(h.run("show-waiting-place-" + std::to_string(flag)));
    EXPECT_EQ(h.s().tools().picks().selection(), EntityRef::node(flag));
    const Vec2 at = h.realm().state.nodes.find(flag)->tile.center();
    EXPECT_NEAR(h.s().view().camera().target.x, at.x, 1e-3);
    EXPECT_NEAR(h.s().view().camera().target.z, at.y, 1e-3);
    ASSERT_TRUE(h.run("follow-shipment-7"));
    EXPECT_EQ(h.s().tools().picks().selection(), EntityRef::item(7));
    EXPECT_EQ(h.s().tools().picks().followedItem(), std::optional<std::int64_t>(7));
    EXPECT_TRUE(h.takeSent().empty()); // looking sends no order
}

// The glyphs of one line of text in one colour, left of a limit.
std::vector<UIRecord> lineGlyphs(const std::vector<UIRecord>& drawn, int top, int height, std::uint32_t rgb) {
    std::vector<UIRecord> out;
    for (const UIRecord& r : drawn)
        if (r.kind() == 1 && hasRGB(r, rgb) && r.y() >= static_cast<float>(top) &&
            r.y() < static_cast<float>(top + height))
            out.push_back(r);
    return out;
}

TEST(WaitingRoadCard, TheHeadGivesWayToTheWaitAsWideAsItIsDrawn) {
    PanelHarness h;
    const std::int64_t flag = hallFlag(h);
    h.s().ui().reports().waitingRoad = {stuckAt(flag, 7, Good::log, 1500)};
    const std::string head = "Log #7 at " + Inspector::label(h.realm(), EntityRef::node(flag));
    const std::string wait = "1 min 15 s";
    Canvas scratch = Canvas::recording(h.width, h.height);
    HUD hud(h.s(), scratch);
    hud.kit().canvas().text(head, 0, 0, hud.kit().metrics().smallBold, 0x3B2B21, 1);
    const std::size_t headGlyphs = scratch.list.count();
    const int x = 20, y = 40, top = y + hud.kit().metrics().title.lineHeight + hud.kit().s(4);
    // Exactly the room the head needs beside the wait in its own face: the head stays whole (the wait's
    // width in the larger bold face would have cut it), and the wait ends at the right edge.
    ASSERT_GT(hud.kit().metrics().bold.width(wait), hud.kit().metrics().tinyBold.width(wait));
    int width =
        hud.kit().metrics().smallBold.width(head) + hud.kit().metrics().tinyBold.width(wait) + hud.kit().s(8);
    PaintedCard card = paintCard(h, &HUDSettlementCards::waitingRoadPanel, x, y, width);
    EXPECT_EQ(lineGlyphs(card.drawn, top, hud.kit().metrics().smallBold.lineHeight, 0x3B2B21).size(),
              headGlyphs);
    const std::vector<UIRecord> waitGlyphs =
        lineGlyphs(card.drawn, top, hud.kit().metrics().smallBold.lineHeight, 0xC78521);
    ASSERT_FALSE(waitGlyphs.empty());
    EXPECT_LE(waitGlyphs.back().x() + waitGlyphs.back().w(), static_cast<float>(x + width) + 1);
    EXPECT_GE(waitGlyphs.front().x(),
              static_cast<float>(x + width - hud.kit().metrics().tinyBold.width(wait)));

    // A narrow card cuts the head, which ends before the whole wait.
    width = hud.kit().s(200);
    card = paintCard(h, &HUDSettlementCards::waitingRoadPanel, x, y, width);
    const std::vector<UIRecord> cut =
        lineGlyphs(card.drawn, top, hud.kit().metrics().smallBold.lineHeight, 0x3B2B21);
    EXPECT_LT(cut.size(), headGlyphs);
    for (const UIRecord& r : cut)
        EXPECT_LE(r.x() + r.w(),
                  static_cast<float>(x + width - hud.kit().metrics().tinyBold.width(wait) - hud.kit().s(8)) +
                      1);
    const std::vector<UIRecord> whole =
        lineGlyphs(card.drawn, top, hud.kit().metrics().smallBold.lineHeight, 0xC78521);
    EXPECT_EQ(whole.size(), waitGlyphs.size());
}

TEST(WaitingRoadCard, ShownWithTheLogisticsView) {
    PanelHarness h;
    h.s().ui().panels().logisticsView = true;
    h.paint();
    EXPECT_TRUE(h.shows("The waiting road"));
    h.s().ui().panels().logisticsView = false;
    h.paint();
    EXPECT_FALSE(h.shows("The waiting road"));
}

} // namespace
} // namespace om
