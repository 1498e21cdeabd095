// The side column's logistics cards: the distribution priorities (levels shown, the order a segment sends,
// the labels' cut).
#include "OstrelGameTests/UI/PanelHarness.hpp"
#include "OstrelGameTests/UI/UIRecords.hpp"

#include <cmath>

namespace om {
namespace {

using testing::PanelHarness;
using testing::UIRecord;

bool hasRGB(const UIRecord& r, std::uint32_t rgb) {
    const auto channel = [](std::uint32_t v) { return static_cast<float>(v & 0xFF) / 255.0f; };
    return std::abs(r.f[4] - channel(rgb >> 16)) < 1e-4f && std::abs(r.f[5] - channel(rgb >> 8)) < 1e-4f &&
           std::abs(r.f[6] - channel(rgb)) < 1e-4f;
}

// One card body painted at (x, y) on a recording canvas; the session takes its hits as after a frame.
struct PaintedCard {
    std::vector<UIRecord> drawn;
    int height = 0;
};
PaintedCard paintCard(PanelHarness& h, int (HUD::*body)(int, int, int), int x, int y, int width) {
    Canvas canvas = Canvas::recording(h.width, h.height);
    HUD hud(h.s(), canvas);
    PaintedCard out;
    out.height = (hud.*body)(x, y, width);
    h.s().hudButtons = std::move(hud.buttons);
    h.lines = std::move(hud.lines);
    out.drawn = testing::records(canvas.list);
    return out;
}

// The option of each category's row drawn selected, read from the accent fill under its segment.
std::vector<std::string> selectedLevels(PanelHarness& h, const PaintedCard& card) {
    std::vector<std::string> out;
    for (const PriorityCategory category : allCases<PriorityCategory>()) {
        std::string chosen;
        for (const PriorityLevel level : allCases<PriorityLevel>()) {
            const HUDButton* hit = h.find(std::string(name(category)) + ": " + std::string(name(level)));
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
    PaintedCard card = paintCard(h, &HUD::prioritiesPanel, 20, 40, 300);
    EXPECT_EQ(selectedLevels(h, card), std::vector<std::string>(5, "Medium")); // a new realm: none stored
    EXPECT_EQ(h.lines, std::vector<std::string>{"Distribution priorities"});
    EXPECT_GT(card.height, 0);

    struct Click {
        std::string label, sends;
    };
    const Click clicks[] = {
        {"Food: High", R"({"globalPriority":{"_0":"food","_1":2}})"},
        {"Workshops: Low", R"({"globalPriority":{"_0":"production","_1":0}})"},
        {"Tools & Weapons: Medium", R"({"globalPriority":{"_0":"equipment","_1":1}})"},
        {"Stockpiling: High", R"({"globalPriority":{"_0":"storage","_1":2}})"},
    };
    for (const Click& click : clicks) {
        ASSERT_TRUE(h.run(click.label)) << click.label;
        EXPECT_EQ(h.takeSent(), std::vector<std::string>{click.sends}) << click.label;
    }
    card = paintCard(h, &HUD::prioritiesPanel, 20, 40, 300);
    EXPECT_EQ(selectedLevels(h, card), (std::vector<std::string>{"Medium", "Low", "High", "Medium", "High"}));
}

TEST(PrioritiesCard, NamesAreCutBeforeTheSegmentsInANarrowColumn) {
    PanelHarness h;
    const int x = 20, y = 40;
    for (const int width : {300, 140}) {
        const PaintedCard card = paintCard(h, &HUD::prioritiesPanel, x, y, width);
        Canvas scratch = Canvas::recording(h.width, h.height);
        const HUD hud(h.s(), scratch);
        for (const PriorityCategory category : allCases<PriorityCategory>()) {
            const HUDButton* low = h.find(std::string(name(category)) + ": Low");
            ASSERT_NE(low, nullptr);
            EXPECT_EQ(low->rect.x, x + hud.s(96) + hud.s(2)) << width;
        }
        // The rows' names: the glyphs left of the segments, between the title and the last row's bottom.
        const HUDButton* last = h.find("Stockpiling: High");
        ASSERT_NE(last, nullptr);
        int names = 0;
        for (const UIRecord& r : card.drawn) {
            if (r.kind() != 1 || r.y() <= static_cast<float>(y + hud.title.lineHeight) ||
                r.y() >= static_cast<float>(last->rect.y + last->rect.h) ||
                r.x() >= static_cast<float>(x + hud.s(96)))
                continue;
            ++names;
            EXPECT_LE(r.x() + r.w(), static_cast<float>(x + hud.s(90)) + 1) << width;
        }
        EXPECT_GT(names, 20) << width;
    }
}

TEST(PrioritiesCard, ShownInTheSideColumnWhileOpen) {
    PanelHarness h;
    h.paint();
    EXPECT_FALSE(h.shows("Distribution priorities"));
    h.s().showPriorities = true;
    h.paint();
    EXPECT_TRUE(h.shows("Distribution priorities"));
    ASSERT_TRUE(h.click("Construction: High"));
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{R"({"globalPriority":{"_0":"construction","_1":2}})"});
}

} // namespace
} // namespace om
