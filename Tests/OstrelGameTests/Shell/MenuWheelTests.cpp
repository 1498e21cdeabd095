// The mouse wheel alone brings every row of a menu page into view: with the pointer resting over the
// page, wheel steps painted one frame apart walk the focus down until the page's last row is drawn and
// can be clicked, on pages taller than the window as well as on pages that fit.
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

TEST_P(MenuWheel, WheelStepsAloneReachTheLastRow) {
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
    const auto steps = static_cast<std::int64_t>(s.pages().items().size());
    std::int64_t taken = 0;
    while (taken < steps && s.pages().focusedTitle() != last) {
        s.handle(WheelEvent{-1, pointer});
        s.paint(canvas);
        ++taken;
    }
    ASSERT_EQ(s.pages().focusedTitle(), last) << "after " << taken << " wheel steps";
    const auto rect = s.pages().rowRect(last);
    ASSERT_TRUE(rect) << "the focused last row is drawn";
    EXPECT_LE(rect->y + rect->h, c.height);

    // The pointer that stays put does not pull the page back, and the row takes a click.
    s.handle(MouseMoveEvent{pointer, {}});
    s.paint(canvas);
    const auto after = s.pages().rowRect(last);
    ASSERT_TRUE(after);
    s.handle(MouseMoveEvent{
        {static_cast<float>(after->x + after->w / 2), static_cast<float>(after->y + after->h / 2)}, {}});
    EXPECT_EQ(s.pages().focusedTitle(), last) << "hovering the row focuses it";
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
