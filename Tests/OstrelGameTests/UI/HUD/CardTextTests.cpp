// Texts on the cards are whole: a building's description shows to its last word at every window and
// interface size, and a text that must be cut ends in the font's own "…".
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/Kit/UIScale.hpp"
#include "OstrelGameTests/UI/DrawnText.hpp"
#include "OstrelGameTests/UI/PanelHarness.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using testing::PanelHarness;

// The last word of a text ("fields." of "… twice the fields.").
std::string lastWord(const std::string& text) { return text.substr(text.rfind(' ') + 1); }

TEST(CardTexts, ABuildingsDescriptionShowsToItsLastWord) {
    struct Size {
        int width, height;
        double scale;
    };
    for (const Size& size :
         {Size{1280, 720, 1.0}, Size{1280, 720, 1.15}, Size{1920, 1080, 1.0}, Size{1920, 1080, 1.15}}) {
        const testing::InterfaceScale scale(size.scale);
        PanelHarness h(testing::panelWorld(), size.width, size.height);
        Canvas probe = Canvas::recording(size.width, size.height);
        const UIFont tiny = HUDKit(h.s(), probe).metrics().tiny;
        const std::int64_t farm = h.place(BuildingType::farm, Tile{14, 14});
        ASSERT_NE(farm, 0);
        h.s().tools().picks().select(EntityRef::building(farm));
        h.paint();
        // Three lines at every size: the third was left out before.
        const std::string& blurb = BuildingCatalog::spec(BuildingType::farm).blurb;
        EXPECT_TRUE(testing::drawnText(h.drawn, lastWord(blurb), tiny))
            << size.width << " x " << size.height << ", scale " << size.scale;
    }
}

TEST(CardTexts, ACutTextEndsInTheFontsOwnEllipsis) {
    const UIFont f = UIFont::get(UIFont::Face::body, 13);
    Canvas cut = Canvas::recording(400, 100), whole = Canvas::recording(400, 100);
    cut.text("Sows grain on the meadows", 0, 0, f, 0, 1, false, f.width("Sows grain\u2026") + 1);
    whole.text("Sows grain\u2026", 0, 0, f, 0, 1);
    EXPECT_EQ(cut.list.floats, whole.list.floats);
    // The ellipsis and the em dash are glyphs of their own, not "..." and "-".
    Canvas dots = Canvas::recording(400, 100);
    dots.text("Sows grain...", 0, 0, f, 0, 1);
    EXPECT_NE(cut.list.floats, dots.list.floats);
    EXPECT_NE(f.width("Loaded \u2014 day 2"), f.width("Loaded - day 2"));
}

} // namespace
} // namespace om
