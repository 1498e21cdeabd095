// The mouse wheel scrolls a menu page that does not fit: with the pointer resting over the page, wheel
// steps painted one frame apart move the page from the first step, leave the focus where it is, bring
// the page's last row into view where it can be clicked, stop at either end, and hand the page back to
// the focus when a key moves it; on pages that fit they move nothing.
#include "OstrelGame/Shell/GameShell.hpp"

#include "OstrelGame/UI/Kit/Canvas.hpp"
#include "ShellFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om {
namespace {

using Screen = GameShell::Screen;
using Overlay = GameShell::Overlay;
using Action = GameShell::Action;

struct WheelCase {
    const char* name;
    Screen screen;
    Overlay::Case page;
    int width, height;
    int slots;      // saves written before the page opens
    bool overflows; // the last row starts below the fold
};

class MenuWheel : public testing::ShellFixture, public ::testing::WithParamInterface<WheelCase> {};

std::string lastFocusableTitle(const GameShell& s) {
    const auto rows = s.pages().items();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (row->focusable()) return row->title;
    return {};
}

TEST_P(MenuWheel, WheelStepsScrollThePageToItsLastRow) {
    const WheelCase& c = GetParam();
    GameShell& s = make(c.screen);
    for (int k = 0; k < c.slots; ++k) {
        s.perform(Action::of(Action::Case::save));
        s.saving().setSaveName("Slot " + std::to_string(k));
        s.handle(KeyDownEvent{GameKey::named(GameKey::Case::enter), {}});
    }
    ASSERT_EQ(static_cast<int>(s.saving().saves().size()), c.slots);
    s.setOverlay(Overlay::of(c.page));
    ASSERT_TRUE(s.overlay());

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
    Canvas canvas(pixels, c.width, c.height);
    s.paint(canvas);
    const std::string last = lastFocusableTitle(s);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(s.pages().rowRect(last).has_value(), !c.overflows) << last;

    // The pointer rests over the middle of the page; its hover takes the focus first.
    const Float2 pointer{c.width / 2.0f, c.height / 2.0f};
    s.handle(MouseMoveEvent{pointer, {}});
    s.paint(canvas);
    const auto focused = s.pages().focusedTitle();
    const auto wheel = [&](float notches) {
        s.handle(WheelEvent{notches, pointer});
        s.paint(canvas);
    };
    wheel(-1);
    EXPECT_EQ(s.menuPaint().scrollOffset > 0, c.overflows)
        << "the first step scrolls a page that does not fit";
    EXPECT_EQ(s.pages().focusedTitle(), focused) << "the wheel leaves the focus where it is";

    const auto steps = static_cast<std::int64_t>(s.pages().items().size());
    std::int64_t taken = 1;
    while (taken < steps && !s.pages().rowRect(last)) {
        wheel(-1);
        ++taken;
    }
    const auto rect = s.pages().rowRect(last);
    ASSERT_TRUE(rect) << "the last row is drawn after " << taken << " wheel steps";
    EXPECT_LE(rect->y + rect->h, c.height);
    const std::int64_t bottom = s.menuPaint().scrollOffset;
    wheel(-3);
    EXPECT_EQ(s.menuPaint().scrollOffset, bottom) << "the page scrolls no further than its last row";
    EXPECT_EQ(s.pages().rowRect(last), rect) << "nor does the card move";

    // The pointer that stays put does not pull the page back, and the row takes a click.
    s.handle(MouseMoveEvent{pointer, {}});
    s.paint(canvas);
    const auto after = s.pages().rowRect(last);
    ASSERT_TRUE(after);
    s.handle(MouseMoveEvent{
        {static_cast<float>(after->x + after->w / 2), static_cast<float>(after->y + after->h / 2)}, {}});
    EXPECT_EQ(s.pages().focusedTitle(), last) << "hovering the row focuses it";

    // Wheel steps up bring the first row back and stop at the top; a key then moves the focus, and the
    // page follows the focus again.
    for (std::int64_t k = 0; k < steps && s.menuPaint().scrollOffset > 0; ++k)
        wheel(1);
    EXPECT_EQ(s.menuPaint().scrollOffset, 0);
    EXPECT_EQ(s.pages().rowRect(last).has_value(), !c.overflows);
    s.handle(KeyDownEvent{GameKey::named(GameKey::Case::tab), {}});
    s.handle(KeyDownEvent{GameKey::named(GameKey::Case::tab), InputModifiers::shift});
    s.paint(canvas);
    EXPECT_EQ(s.pages().focusedTitle(), last);
    EXPECT_TRUE(s.pages().rowRect(last)) << "the focused row is drawn";
}

// A precise wheel's fractions of a notch add up to whole rows.
class MenuWheelFractions : public testing::ShellFixture {};

TEST_F(MenuWheelFractions, AddUpToWholeRows) {
    GameShell& s = make(Screen::mainMenu);
    s.setOverlay(Overlay::of(Overlay::Case::newGame));
    std::vector<std::uint32_t> pixels(1280 * 720);
    Canvas canvas(pixels, 1280, 720);
    s.paint(canvas);
    const Float2 pointer{640, 360};
    s.handle(WheelEvent{-0.25f, pointer});
    s.paint(canvas);
    EXPECT_EQ(s.menuPaint().scrollOffset, 0) << "a quarter notch is not yet a row";
    s.handle(WheelEvent{-0.25f, pointer});
    s.paint(canvas);
    const std::int64_t one = s.menuPaint().scrollOffset;
    EXPECT_GT(one, 0) << "half a notch is one row";
    s.handle(WheelEvent{-0.5f, pointer});
    s.paint(canvas);
    EXPECT_GT(s.menuPaint().scrollOffset, one) << "the next half notch another";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, MenuWheel,
    ::testing::Values(
        WheelCase{"NewGame1280", Screen::mainMenu, Overlay::Case::newGame, 1280, 720, 0, true},
        WheelCase{"NewGame1920", Screen::mainMenu, Overlay::Case::newGame, 1920, 1080, 0, false},
        WheelCase{"NewGame1024", Screen::mainMenu, Overlay::Case::newGame, 1024, 600, 0, true},
        WheelCase{"Settings1024", Screen::mainMenu, Overlay::Case::settings, 1024, 600, 0, true},
        WheelCase{"Load1280", Screen::playing, Overlay::Case::load, 1280, 720, 14, true},
        WheelCase{"Save1280", Screen::playing, Overlay::Case::save, 1280, 720, 14, true},
        WheelCase{"Relations1280", Screen::playing, Overlay::Case::relations, 1280, 720, 0, false}),
    [](const ::testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace om
