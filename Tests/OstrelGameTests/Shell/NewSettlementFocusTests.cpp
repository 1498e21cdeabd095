// The New Settlement page driven by keys alone, alone on this device, hosting and joining, at two screen
// sizes and both interface sizes, with the pointer resting over the page: Tab and Down walk the focus over
// every row down to "Cancel", Shift+Tab and Up walk it back to the top, each focused row is drawn whole on
// the screen (a seat's cell under the realm table's captions), and a click on the last row takes it.
#include "OstrelGame/Shell/GameShell.hpp"

#include "OstrelGame/UI/Kit/Canvas.hpp"
#include "OstrelGame/UI/Kit/UIScale.hpp"
#include "ShellFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace om {
namespace {

using Screen = GameShell::Screen;
using Action = GameShell::Action;
using Choice = GameShell::Choice;

struct PageCase {
    const char* name;
    int width, height;
    double interfaceScale;
    std::int64_t connection; // 0 alone, 1 host, 2 join
};

class NewSettlementFocus : public testing::ShellFixture, public ::testing::WithParamInterface<PageCase> {
  protected:
    void TearDown() override {
        ShellFixture::TearDown();
        UITheme::setInterfaceScale(1.0);
    }

    // The focused row's drawn rectangle: its own row record, or for a realm-table cell any record of it.
    static std::optional<GameShell::Hit::Rect> focusedRect(const GameShell& s) {
        for (const GameShell::Hit& hit : s.menuPaint().hits)
            if (hit.item == s.focus()) return hit.rect;
        return std::nullopt;
    }

    // A focused seat's cell is drawn below the realm table's captions, which no control covers, however
    // far the page has scrolled.
    static void expectCaptionsAbove(const GameShell& s, const GameShell::Hit::Rect& focused,
                                    const std::string& title) {
        const std::vector<GameShell::Item> rows = s.pages().items();
        const GameShell::Item& row = rows[static_cast<std::size_t>(s.focus())];
        if (!row.cell) return;
        const auto header = std::find_if(rows.begin(), rows.end(), [](const GameShell::Item& r) {
            return r.cell && r.cell->column == GameShell::Item::Cell::Column::header;
        });
        ASSERT_NE(header, rows.end());
        ASSERT_TRUE(s.menuPaint().cardPlace);
        const auto& tops = s.menuPaint().cardPlace->rowTops;
        const auto drawn = std::find_if(tops.begin(), tops.end(),
                                        [&](const auto& top) { return top.first == header->title; });
        ASSERT_NE(drawn, tops.end()) << "the captions scrolled away while " << title << " is focused";
        EXPECT_GE(drawn->second, 0) << title;
        EXPECT_LT(drawn->second, focused.y) << title;
        for (const GameShell::Hit& hit : s.menuPaint().hits)
            EXPECT_FALSE(hit.rect.y <= drawn->second && drawn->second < hit.rect.y + hit.rect.h)
                << "a control covers the captions while " << title << " is focused";
    }

    // Steps the focus with `key` until it comes back where it started, painting a frame after each step;
    // every focused row must be drawn inside the screen. Returns the titles visited.
    std::set<std::string> walk(GameShell& s, Canvas& canvas, GameKey key, InputModifiers modifiers = {}) {
        std::set<std::string> seen;
        const auto rows = static_cast<std::int64_t>(s.pages().items().size());
        for (std::int64_t k = 0; k < rows; ++k) {
            s.handle(KeyDownEvent{key, modifiers});
            s.paint(canvas);
            const std::string title = s.pages().focusedTitle().value_or("");
            const auto rect = focusedRect(s);
            EXPECT_TRUE(rect) << title << " is focused but not drawn";
            if (rect) {
                EXPECT_GE(rect->y, 0) << title;
                EXPECT_LE(rect->y + rect->h, canvas.height) << title;
                EXPECT_GT(rect->h, 0) << title;
            }
            seen.insert(title);
            if (rect) expectCaptionsAbove(s, *rect, title);
        }
        return seen;
    }
};

TEST_P(NewSettlementFocus, KeysReachEveryRowAndEachFocusedRowIsOnScreen) {
    const PageCase& c = GetParam();
    ShellSettings settings;
    settings.uiScale = c.interfaceScale;
    GameShell& s = make(Screen::mainMenu, settings);
    s.perform(Action::of(Action::Case::newGame));
    s.choices().choose(Choice::of(Choice::Case::connection), c.connection);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
    Canvas canvas(pixels, c.width, c.height);
    s.paint(canvas);
    // The pointer rests over the page, as after the click that chose the connection.
    s.handle(MouseMoveEvent{{c.width / 2.0f, c.height / 2.0f}, {}});
    s.paint(canvas);

    std::set<std::string> focusable;
    for (const GameShell::Item& row : s.pages().items())
        if (row.focusable()) focusable.insert(row.title);
    const std::string start = c.connection == 1   ? "Host"
                              : c.connection == 2 ? "Join"
                                                  : "Found the Settlement";
    for (const std::string wanted : {"Relations", "Pre-planned start", start.c_str(), "Cancel"})
        EXPECT_TRUE(focusable.count(wanted)) << wanted;

    EXPECT_EQ(walk(s, canvas, GameKey::named(GameKey::Case::tab)), focusable) << "Tab";
    EXPECT_EQ(walk(s, canvas, GameKey::named(GameKey::Case::tab), InputModifiers::shift), focusable)
        << "Shift+Tab";
    EXPECT_EQ(walk(s, canvas, GameKey::named(GameKey::Case::down)), focusable) << "Down";
    EXPECT_EQ(walk(s, canvas, GameKey::named(GameKey::Case::up)), focusable) << "Up";

    // Up from the top row wraps round to "Cancel"; a click on it closes the page.
    while (s.pages().focusedTitle() != "Cancel") {
        s.handle(KeyDownEvent{GameKey::named(GameKey::Case::up), {}});
        s.paint(canvas);
    }
    const auto cancel = s.pages().rowRect("Cancel");
    ASSERT_TRUE(cancel);
    const Float2 at{static_cast<float>(cancel->x + cancel->w / 2),
                    static_cast<float>(cancel->y + cancel->h / 2)};
    s.handle(MouseMoveEvent{at, {}});
    s.handle(MouseDownEvent{MouseButton::left, at, {}});
    s.handle(MouseUpEvent{MouseButton::left, at, {}});
    EXPECT_FALSE(s.overlay()) << "the click on Cancel closes the page";
}

// A click on a choice keeps the row it chose under the pointer, though rows above it come and go: the
// connections Host and Join (Host makes the second seat a person's, and "A peaceful valley" note appears
// above) picked by clicks at one spot after another, and back to Local.
TEST_P(NewSettlementFocus, TheConnectionRowStaysUnderThePointerFromChoiceToChoice) {
    const PageCase& c = GetParam();
    if (c.height < 1080) GTEST_SKIP() << "the page fills the screen and scrolls by rows";
    ShellSettings settings;
    settings.uiScale = c.interfaceScale;
    GameShell& s = make(Screen::mainMenu, settings);
    s.perform(Action::of(Action::Case::newGame));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
    Canvas canvas(pixels, c.width, c.height);
    s.paint(canvas);

    const auto option = [&](std::int64_t n) -> std::optional<GameShell::Hit::Rect> {
        const auto rows = s.pages().items();
        for (const GameShell::Hit& hit : s.menuPaint().hits)
            if (hit.part == GameShell::HitPart::optionAt(n) && hit.item >= 0 &&
                rows[static_cast<std::size_t>(hit.item)].title == "Connection")
                return hit.rect;
        return std::nullopt;
    };
    const auto click = [&](Float2 at) {
        s.handle(MouseMoveEvent{at, {}});
        s.handle(MouseDownEvent{MouseButton::left, at, {}});
        s.handle(MouseUpEvent{MouseButton::left, at, {}});
        s.paint(canvas);
    };
    const auto row = s.pages().rowRect("Connection");
    ASSERT_TRUE(row);
    for (const std::int64_t choice : {c.connection, std::int64_t{2}, std::int64_t{1}, std::int64_t{0}}) {
        const auto target = option(choice);
        ASSERT_TRUE(target) << choice;
        const int x = target->x + target->w / 2, y = row->y + row->h / 2;
        click({static_cast<float>(x), static_cast<float>(y)});
        EXPECT_EQ(s.coop().connection(), choice) << "the click at the row's first place chose it";
        const auto after = option(choice);
        ASSERT_TRUE(after);
        EXPECT_TRUE(after->x <= x && x < after->x + after->w && after->y <= y && y < after->y + after->h)
            << "the option chosen stays under the pointer after choosing " << choice;
        if (c.interfaceScale == 1.0) {
            EXPECT_EQ(s.pages().rowRect("Connection")->y, row->y) << "where the card has room, it stays put";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, NewSettlementFocus,
    ::testing::Values(
        PageCase{"Alone1280", 1280, 720, 1.0, 0}, PageCase{"Host1280", 1280, 720, 1.0, 1},
        PageCase{"Join1280", 1280, 720, 1.0, 2}, PageCase{"AloneLarge1280", 1280, 720, 1.15, 0},
        PageCase{"HostLarge1280", 1280, 720, 1.15, 1}, PageCase{"JoinLarge1280", 1280, 720, 1.15, 2},
        PageCase{"Alone1920", 1920, 1080, 1.0, 0}, PageCase{"Host1920", 1920, 1080, 1.0, 1},
        PageCase{"Join1920", 1920, 1080, 1.0, 2}, PageCase{"AloneLarge1920", 1920, 1080, 1.15, 0},
        PageCase{"HostLarge1920", 1920, 1080, 1.15, 1}, PageCase{"JoinLarge1920", 1920, 1080, 1.15, 2}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace om
