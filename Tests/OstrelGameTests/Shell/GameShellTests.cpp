// The shell driven by input events: overlays, pausing and the restored speed, the two-pass hit test,
// the rows and enabled rules of the pages, choices writing the settings file once each, settings held to
// their ranges, text fields, seeds, autosave and hint timing, and the main-menu layout at unit 1.
#include "OstrelGame/Shell/GameShell.hpp"
#include "OstrelGame/Shell/ShellSeeds.hpp"

#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/UI/Kit/UIScale.hpp"
#include "OstrelGame/UI/Menu/MenuPainter.hpp"
#include "ShellFixture.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace om {
namespace {

namespace fs = std::filesystem;
using Shell = testing::ShellFixture;
using Screen = GameShell::Screen;
using Overlay = GameShell::Overlay;
using Action = GameShell::Action;
using Choice = GameShell::Choice;
using Field = GameShell::Field;

std::int64_t indexOf(const GameShell& shell, std::string_view title) {
    const auto rows = shell.pages().items();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].title == title) return static_cast<std::int64_t>(i);
    return -1;
}

TEST_F(Shell, OverlaysPauseAndRestoreTheSpeed) {
    GameShell& s = make(Screen::playing);
    session->clock().setSpeed(4);
    s.handle(keyDown(named(GameKey::Case::escape))); // nothing to cancel: the session asks for the pause menu
    ASSERT_TRUE(s.overlay());
    EXPECT_EQ(s.overlay()->kind, Overlay::Case::pause);
    EXPECT_EQ(session->clock().speed(), 0);
    EXPECT_FALSE(s.quitRequested());
    s.perform(Action::of(Action::Case::settings));
    EXPECT_EQ(session->clock().speed(), 0) << "one overlay to another leaves the speed alone";
    s.back();
    EXPECT_EQ(s.overlay()->kind, Overlay::Case::pause);
    s.perform(Action::of(Action::Case::resume));
    EXPECT_FALSE(s.overlay());
    EXPECT_EQ(session->clock().speed(), 4);

    session->clock().setSpeed(0);
    s.handle(keyDown(ch(U's'), InputModifiers::control));
    EXPECT_EQ(s.overlay()->kind, Overlay::Case::save);
    EXPECT_EQ(s.saving().saveName(), "Day 1");
    s.handle(keyDown(named(GameKey::Case::escape)));
    EXPECT_EQ(s.overlay()->kind, Overlay::Case::pause);
    s.handle(keyDown(named(GameKey::Case::escape)));
    EXPECT_EQ(session->clock().speed(), 0) << "a paused game stays paused";
}

TEST_F(Shell, F9QuickLoadsOnlyInPlay) {
    GameShell& s = make(Screen::playing);
    s.handle(keyDown(GameKey::function(9), InputModifiers::shift));
    EXPECT_EQ(session->ui().toast().message, "Nothing to load (quicksave.ostrel)");
    s.perform(Action::of(Action::Case::load));
    session->ui().toast().message.reset();
    s.handle(keyDown(GameKey::function(9)));
    EXPECT_FALSE(session->ui().toast().message) << "with a menu open F9 goes to the menu";
}

TEST_F(Shell, TheTwoPassHitTestPrefersOptionsAndSecondaryButtons) {
    const std::vector<GameShell::Hit> hits = {{{0, 0, 100, 40}, 2, GameShell::HitPart::row()},
                                              {{10, 5, 20, 20}, 2, GameShell::HitPart::optionAt(3)},
                                              {{80, 5, 20, 20}, 2, GameShell::HitPart::secondary()}};
    const auto at = [&](float x, float y) { return GameShell::Hit::find(hits, {x, y}); };
    EXPECT_EQ(at(15, 10)->second, GameShell::HitPart::optionAt(3));
    EXPECT_EQ(at(85, 10)->second, GameShell::HitPart::secondary());
    EXPECT_EQ(at(50, 10)->second, GameShell::HitPart::row());
    EXPECT_EQ(at(100, 10), std::nullopt) << "the right edge is outside";
}

TEST_F(Shell, MainMenuRowsFollowTheSlots) {
    GameShell& s = make(Screen::mainMenu);
    const auto titles = [&] { return s.pages().menuTitles(); };
    EXPECT_EQ(titles(), (std::vector<std::string>{"New Settlement", "Visit Demo Settlement", "Load",
                                                  "Settings", "Quit"}));
    EXPECT_FALSE(s.pages().items()[2].enabled);
    EXPECT_EQ(s.pages().focusedTitle(), "New Settlement");

    // An old slot first, then a current one: Continue names the current one; Load is enabled.
    Simulation world(3, 32, 32);
    SaveLibrary::write(world, "Newer", std::string_view("newer"), saves, std::nullopt);
    fs::create_directories(saves);
    std::ofstream(saves / "old.meta")
        << R"({"file":"old","name":"Old","date":9000000000,"day":2,"population":1,"buildings":1,"seed":1})";
    s.saving().refreshSaves();
    ASSERT_EQ(s.saving().saves().front().file, "old");
    const auto rows = s.pages().items();
    ASSERT_EQ(rows.front().title, "Continue");
    EXPECT_EQ(rows.front().detail,
              "Newer \u00b7 Day 1 \u00b7 " + std::to_string(s.saving().saves()[1].population) + " settlers");
    EXPECT_TRUE(rows[3].enabled);

    s.perform(Action::of(Action::Case::load));
    const auto load = s.pages().items();
    EXPECT_FALSE(load[0].enabled) << "the old slot cannot be opened";
    EXPECT_TRUE(load[1].enabled);
    EXPECT_EQ(load[0].secondary->action, Action::slot(Action::Case::deleteSlot, "old"));
    EXPECT_EQ(load[2].title, "Saves are kept in Documents / Ostrelmoor / Saves");

    // Delete from the load page: the confirmation focuses Cancel and returns to the load page.
    s.focus();
    s.handle(MouseMoveEvent{{0, 0}, {}});
    s.perform(Action::slot(Action::Case::deleteSlot, "old"));
    EXPECT_EQ(s.pages().focusedTitle(), "Cancel");
    EXPECT_EQ(s.pages().items()[0].title, "Delete \u201cOld\u201d?");
    s.perform(Action::of(Action::Case::confirmDelete));
    EXPECT_EQ(s.overlay()->kind, Overlay::Case::load);
    EXPECT_EQ(s.saving().saves().size(), 1u);
}

TEST_F(Shell, FocusWrapsAndSkipsWhatCannotTakeIt) {
    GameShell& s = make(Screen::mainMenu);
    EXPECT_EQ(s.focus(), 0);
    s.handle(keyDown(named(GameKey::Case::up)));
    EXPECT_EQ(s.pages().focusedTitle(), "Quit") << "a step up at the top wraps to the last row";
    s.handle(WheelEvent{1, {0, 0}});
    EXPECT_EQ(s.pages().focusedTitle(), "Quit") << "the wheel scrolls, it does not move the focus";
    s.handle(keyDown(named(GameKey::Case::down)));
    EXPECT_EQ(s.pages().focusedTitle(), "New Settlement");
    s.handle(keyDown(named(GameKey::Case::down)));
    s.handle(keyDown(named(GameKey::Case::down)));
    EXPECT_EQ(s.pages().focusedTitle(), "Settings") << "the disabled Load row is skipped";
}

TEST_F(Shell, EachSettingsChoiceWritesTheFileOnceAndTheTabNever) {
    GameShell& s = make(Screen::mainMenu);
    s.choices().setSettingsURL(settingsFile);
    s.perform(Action::of(Action::Case::settings));
    struct Case {
        Choice choice;
        std::int64_t index;
        std::function<bool(const ShellSettings&)> holds;
    };
    const Case cases[] = {
        {Choice::of(Choice::Case::volume, 3), 4,
         [](const ShellSettings& x) { return x.ambienceVolume == 1.0; }},
        {Choice::of(Choice::Case::volume, 0), 0,
         [](const ShellSettings& x) { return x.masterVolume == 0.0; }},
        {Choice::of(Choice::Case::renderScale), 7,
         [](const ShellSettings& x) { return x.renderScale == 1.0; }},
        {Choice::of(Choice::Case::uiScale), 0, [](const ShellSettings& x) { return x.uiScale == 0.9; }},
        {Choice::of(Choice::Case::frameCap), 2, [](const ShellSettings& x) { return x.frameCap == 0; }},
        {Choice::of(Choice::Case::startSpeed), 2, [](const ShellSettings& x) { return x.startSpeed == 4; }},
        {Choice::of(Choice::Case::autosave), 0,
         [](const ShellSettings& x) { return x.autosaveMinutes == 0; }},
        {Choice::of(Choice::Case::shadows), 0, [](const ShellSettings& x) { return x.shadows == 0; }},
        {Choice::of(Choice::Case::buildingNames), 1, [](const ShellSettings& x) { return x.buildingLabels; }},
        {Choice::of(Choice::Case::modelDetail), 1,
         [](const ShellSettings& x) { return x.modelDetail == "full"; }},
    };
    for (const Case& c : cases) {
        fs::remove(settingsFile);
        s.choices().choose(c.choice, c.index);
        ASSERT_TRUE(fs::exists(settingsFile)) << static_cast<int>(c.choice.kind);
        EXPECT_TRUE(c.holds(ShellSettings::load(settingsFile))) << static_cast<int>(c.choice.kind);
        EXPECT_TRUE(c.holds(s.choices().settings()));
    }
    EXPECT_EQ(UITheme::interfaceScale(), 0.9);
    EXPECT_FALSE(session->view().scene().settings().shadows);
    EXPECT_EQ(session->view().scene().settings().effects, 0);
    EXPECT_TRUE(session->ui().panels().buildingLabels);
    EXPECT_EQ(session->view().scene().settings().detail, RealmDetail::full);

    fs::remove(settingsFile);
    s.choices().choose(Choice::of(Choice::Case::settingsTab), 2);
    EXPECT_FALSE(fs::exists(settingsFile));
    EXPECT_EQ(s.choices().settingsTab(), 2);
    EXPECT_EQ(s.focus(), 0);
    EXPECT_EQ(s.pages().items()[1].title, "Invert zoom direction");

    // A toggle made in play is written when it is made, and nothing else is.
    s.perform(Action::of(Action::Case::back));
    fs::remove(settingsFile);
    make(Screen::playing, s.choices().settings());
    shell->choices().setSettingsURL(settingsFile);
    shell->handle(MouseMoveEvent{{5, 5}, {}});
    EXPECT_FALSE(fs::exists(settingsFile));
    shell->handle(KeyDownEvent{GameKey::character(U'i'), InputModifiers{}});
    EXPECT_FALSE(session->ui().panels().buildingLabels);
    EXPECT_FALSE(shell->choices().settings().buildingLabels);
    EXPECT_FALSE(ShellSettings::load(settingsFile).buildingLabels);
    UITheme::setInterfaceScale(1.0);
}

// The tab bar of the settings page stays where it is from tab to tab, at every size the player may use,
// so that clicking one tab after another never misses.
TEST_F(Shell, TheSettingsTabBarStaysUnderThePointer) {
    GameShell& s = make(Screen::mainMenu);
    s.choices().setFullScreen(GameShell::FullScreenHook{[] { return false; }, [] {}});
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{960, 540}}) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
        const auto tabRects = [&] {
            Canvas canvas(pixels, width, height);
            s.paint(canvas);
            std::vector<GameShell::Hit::Rect> rects;
            for (const GameShell::Hit& hit : s.menuPaint().hits)
                if (hit.item == 0 && hit.part.kind == GameShell::HitPart::Case::option)
                    rects.push_back(hit.rect);
            return rects;
        };
        s.perform(Action::of(Action::Case::settings));
        const std::vector<GameShell::Hit::Rect> first = tabRects();
        ASSERT_EQ(first.size(), 4u);
        for (std::int64_t tab : {1, 2, 3, 0, 2}) {
            const GameShell::Hit::Rect r = first[static_cast<std::size_t>(tab)];
            s.handle(MouseDownEvent{MouseButton::left, {r.x + r.w / 2.0f, r.y + r.h / 2.0f}, {}});
            EXPECT_EQ(s.choices().settingsTab(), tab) << width;
            EXPECT_EQ(tabRects(), first) << width << " tab " << tab;
        }
        s.back();
    }
}

TEST_F(Shell, ASettingsFolderThatCannotBeWrittenLeavesANotice) {
    GameShell& s = make(Screen::mainMenu);
    fs::create_directories(folder);
    std::ofstream(folder / "blocker") << "a file, not a folder";
    s.choices().setSettingsURL(folder / "blocker" / ShellSettings::fileName);
    s.perform(Action::of(Action::Case::settings));
    s.choices().choose(Choice::of(Choice::Case::dayNight), 0);
    EXPECT_FALSE(s.choices().settings().dayNight);
    EXPECT_EQ(session->view().scene().settings().timeOfDay, 0.3);
    ASSERT_TRUE(s.notice());
    EXPECT_TRUE(s.notice()->starts_with("Settings could not be saved: ")) << *s.notice();
    s.choices().setPinnedDaytime(0.8);
    EXPECT_EQ(session->view().scene().settings().timeOfDay, 0.8);
}

TEST_F(Shell, SettingsAreHeldToTheirRanges) {
    ShellSettings wild;
    wild.uiScale = 0;
    wild.renderScale = 3;
    wild.startSpeed = 3;
    wild.masterVolume = -1;
    wild.musicVolume = 7;
    GameShell& s = make(Screen::mainMenu, wild);
    EXPECT_EQ(s.choices().settings().uiScale, 0.5);
    EXPECT_EQ(s.choices().settings().renderScale, 1.0);
    EXPECT_EQ(s.choices().settings().startSpeed, 2);
    EXPECT_EQ(s.choices().settings().masterVolume, 0.0);
    EXPECT_EQ(s.choices().settings().musicVolume, 1.0);
    EXPECT_EQ(UITheme::interfaceScale(), 0.5);
    UITheme::setInterfaceScale(1.0);
}

TEST_F(Shell, TextFields) {
    GameShell& s = make(Screen::mainMenu);
    s.newGame().setSeedText("");
    struct Case {
        Field field;
        GameKey key;
        InputModifiers mods;
        bool taken;
        std::string after;
    };
    const Case cases[] = {
        {Field::of(Field::Case::saveName), ch(U'a'), InputModifiers::shift, true, "A"},
        {Field::of(Field::Case::saveName), named(GameKey::Case::space), {}, true, "A "},
        {Field::of(Field::Case::saveName), ch(U'b'), InputModifiers::control, true, "A "}, // a shortcut
        {Field::of(Field::Case::saveName), ch(U'b'), InputModifiers::alt, true, "A "},
        {Field::of(Field::Case::saveName), ch(U'b'), InputModifiers::control | InputModifiers::alt, true,
         "A b"},
        {Field::of(Field::Case::saveName), named(GameKey::Case::backspace), {}, true, "A "},
        {Field::of(Field::Case::seed), ch(U'a'), {}, true, ""},
        {Field::of(Field::Case::seed), named(GameKey::Case::space), {}, false, ""},
        {Field::of(Field::Case::seed), named(GameKey::Case::backspace), {}, true, ""},
        {Field::of(Field::Case::address), ch(U':'), {}, true, "127.0.0.1:"},
        {Field::of(Field::Case::address), ch(U'/'), {}, true, "127.0.0.1:"},
        {Field::of(Field::Case::port), ch(U'x'), {}, true, "9759"},
        {Field::of(Field::Case::port), ch(U'0'), {}, true, "97590"},
        {Field::of(Field::Case::port), ch(U'1'), {}, true, "97590"}, // a sixth digit is dropped
        {Field::of(Field::Case::port), named(GameKey::Case::enter), {}, false, "97590"},
    };
    for (const Case& c : cases) {
        const bool taken = s.fields().edit(c.field, c.key, c.mods);
        EXPECT_EQ(taken, c.taken) << static_cast<int>(c.field.kind);
        const std::string& text = c.field.kind == Field::Case::saveName  ? s.saving().saveName()
                                  : c.field.kind == Field::Case::seed    ? s.newGame().seedText()
                                  : c.field.kind == Field::Case::address ? s.coop().address()
                                                                         : s.coop().port();
        EXPECT_EQ(text, c.after) << static_cast<int>(c.field.kind);
    }
    s.newGame().setSeedText("123456789012");
    s.fields().edit(Field::of(Field::Case::seed), ch(U'3'), {});
    EXPECT_EQ(s.newGame().seedText(), "123456789012") << "a thirteenth digit is dropped";
    s.newGame().setPlayerName(std::string(20, 'n'));
    s.fields().edit(Field::of(Field::Case::playerName), ch(U'x'), {});
    EXPECT_EQ(s.newGame().setup().playerName, std::string(20, 'n'));
    s.fields().edit(Field::of(Field::Case::slotName, 1), ch(U'\u00e9'), InputModifiers::shift);
    EXPECT_EQ(s.newGame().setup().slots()[1].name, "\u00c9") << "through the setup's slots";
}

TEST_F(Shell, EnterInAFieldRunsThePagesMainButton) {
    GameShell& s = make(Screen::playing);
    s.perform(Action::of(Action::Case::save));
    s.saving().setSaveName("   ");
    s.handle(keyDown(named(GameKey::Case::enter)));
    EXPECT_FALSE(s.overlay()) << "saved: every overlay closed";
    ASSERT_EQ(s.saving().saves().size(), 1u);
    EXPECT_EQ(s.saving().saves()[0].name, "Settlement");
    EXPECT_EQ(session->ui().toast().message, "Saved \"Settlement\"");
}

// Clicks a menu row by its title, as the player would, after painting the page.
void clickRow(GameShell& s, std::string_view title) {
    std::vector<std::uint32_t> pixels(1280 * 720);
    Canvas canvas(pixels, 1280, 720);
    s.paint(canvas);
    const auto rect = s.pages().rowRect(title);
    ASSERT_TRUE(rect) << title;
    s.handle(
        MouseDownEvent{MouseButton::left,
                       {static_cast<float>(rect->x + rect->w / 2), static_cast<float>(rect->y + rect->h / 2)},
                       {}});
}

TEST_F(Shell, AClickOnATextFieldFocusesItAndTypedTextReachesIt) {
    GameShell& s = make(Screen::mainMenu);
    s.perform(Action::of(Action::Case::newGame));
    ASSERT_EQ(s.overlay()->kind, Overlay::Case::newGame);
    const auto fieldTitle = [&]() -> std::string {
        for (const auto& row : s.pages().items())
            if (const auto* f = row.field(); f && f->field.kind == Field::Case::playerName) return row.title;
        return {};
    }();
    ASSERT_FALSE(fieldTitle.empty());
    clickRow(s, fieldTitle);
    EXPECT_EQ(s.screen(), Screen::mainMenu) << "no settlement founded";
    ASSERT_TRUE(s.overlay());
    EXPECT_EQ(s.overlay()->kind, Overlay::Case::newGame);
    EXPECT_TRUE(s.fields().textFieldFocused());
    EXPECT_EQ(s.pages().focusedTitle(), fieldTitle);

    // The letters of several scripts, as the system's text input delivers them; the key events of the
    // same presses type nothing.
    s.newGame().setPlayerName("");
    for (const char32_t c : std::u32string_view(U"Ælfrīða Øst 城堡 При")) {
        if (c == U' ') {
            s.handle(keyDown(named(GameKey::Case::space)));
            s.handle(TextInputEvent{c, {}});
            continue;
        }
        if (c < 0x80) s.handle(keyDown(ch(c)));
        s.handle(TextInputEvent{c, {}});
    }
    EXPECT_EQ(s.newGame().setup().playerName, "Ælfrīða Øst 城堡 При");
    // Twenty characters at most, counted as the player sees them, not in bytes.
    s.newGame().setPlayerName("Привет城堡ÆØabcdefghi");
    s.handle(TextInputEvent{U'j', {}});
    EXPECT_EQ(s.newGame().setup().playerName, "Привет城堡ÆØabcdefghij");
    s.handle(TextInputEvent{U'k', {}});
    EXPECT_EQ(s.newGame().setup().playerName, "Привет城堡ÆØabcdefghij");

    // Ctrl+V (with an empty clipboard) and Ctrl+A type nothing, whatever the system sends with them;
    // Right ends the selection at the end and Backspace removes a letter.
    s.newGame().setPlayerName("Ann");
    for (const char32_t c : {U'v', U'a'}) {
        s.handle(keyDown(ch(c), InputModifiers::control));
        s.handle(TextInputEvent{c, InputModifiers::control});
        s.handle(TextInputEvent{c == U'v' ? char32_t{0x16} : char32_t{0x01}, InputModifiers::control});
    }
    EXPECT_EQ(s.newGame().setup().playerName, "Ann");
    s.handle(keyDown(named(GameKey::Case::right)));
    s.handle(keyDown(named(GameKey::Case::backspace)));
    EXPECT_EQ(s.newGame().setup().playerName, "An");
    EXPECT_EQ(s.overlay()->kind, Overlay::Case::newGame);

    // The seed field takes digits only; a click on it founds nothing either.
    clickRow(s, "World seed");
    EXPECT_EQ(s.overlay()->kind, Overlay::Case::newGame);
    EXPECT_EQ(s.pages().focusedTitle(), "World seed");
    s.newGame().setSeedText("");
    for (const char32_t c : std::u32string_view(U"4x٢ 2"))
        s.handle(TextInputEvent{c, {}});
    EXPECT_EQ(s.newGame().seedText(), "42");

    // Enter still runs the page's main button.
    s.handle(keyDown(named(GameKey::Case::enter)));
    EXPECT_EQ(s.screen(), Screen::playing);
    EXPECT_FALSE(s.fields().textFieldFocused());
}

// The player's name field on the new-game page, focused by a click as the player would.
void focusPlayerName(GameShell& s) {
    s.perform(GameShell::Action::of(GameShell::Action::Case::newGame));
    for (const auto& row : s.pages().items())
        if (const auto* f = row.field(); f && f->field.kind == Field::Case::playerName) {
            clickRow(s, row.title);
            return;
        }
    ADD_FAILURE() << "no name field";
}

void typeText(GameShell& s, std::u32string_view text) {
    for (const char32_t c : text) {
        if (c == U' ') s.handle(KeyDownEvent{GameKey::named(GameKey::Case::space), {}});
        s.handle(TextInputEvent{c, {}});
    }
}

TEST_F(Shell, AHeldEditingKeyRepeatsInATextFieldAndNowhereElse) {
    GameShell& s = make(Screen::mainMenu);
    focusPlayerName(s);
    ASSERT_TRUE(s.fields().textFieldFocused());
    s.newGame().setPlayerName("Hollowmere");
    const auto press = [&](GameKey::Case key, int repeats) {
        s.handle(KeyDownEvent{named(key), {}});
        for (int k = 0; k < repeats; ++k)
            s.handle(KeyDownEvent{named(key), {}, true});
        s.handle(KeyUpEvent{named(key)});
    };
    // Backspace held for the first press and three repeats takes four letters.
    press(GameKey::Case::backspace, 3);
    EXPECT_EQ(s.newGame().setup().playerName, "Hollow");
    // Left held walks the caret back; Delete held removes the letters after it.
    press(GameKey::Case::left, 3);
    press(GameKey::Case::del, 1);
    EXPECT_EQ(s.newGame().setup().playerName, "Hoow");
    // A held Enter or Space does not repeat: one press founds nothing twice, nor moves the focus.
    const std::int64_t focus = s.focus();
    s.handle(KeyDownEvent{named(GameKey::Case::down), {}, true});
    s.handle(KeyDownEvent{named(GameKey::Case::enter), {}, true});
    EXPECT_EQ(s.focus(), focus);
    EXPECT_EQ(s.screen(), Screen::mainMenu);

    // In play a held key acts once: the repeats of Space do not pause and resume again and again.
    GameShell& play = make(Screen::playing);
    play.session().clock().setSpeed(1);
    play.handle(KeyDownEvent{named(GameKey::Case::space), {}});
    EXPECT_EQ(play.session().clock().speed(), 0);
    for (int k = 0; k < 5; ++k)
        play.handle(KeyDownEvent{named(GameKey::Case::space), {}, true});
    EXPECT_EQ(play.session().clock().speed(), 0);
}

TEST_F(Shell, TheCaretMovesAndTextGoesInWhereItStands) {
    GameShell& s = make(Screen::mainMenu);
    focusPlayerName(s);
    s.newGame().setPlayerName("");
    typeText(s, U"Ostrel");
    s.handle(keyDown(named(GameKey::Case::home)));
    typeText(s, U"Old ");
    s.handle(keyDown(named(GameKey::Case::end)));
    typeText(s, U"'s Hold");
    EXPECT_EQ(s.newGame().setup().playerName, "Old Ostrel's Hold");
    // Ctrl+Left and Ctrl+Right jump by words, over the spaces between them.
    s.newGame().setPlayerName("Old  Ostrel Hold");
    s.handle(keyDown(named(GameKey::Case::end)));
    s.handle(keyDown(named(GameKey::Case::left), InputModifiers::control));
    s.handle(keyDown(named(GameKey::Case::left), InputModifiers::control));
    typeText(s, U"<");
    s.handle(keyDown(named(GameKey::Case::home)));
    s.handle(keyDown(named(GameKey::Case::right), InputModifiers::control));
    typeText(s, U">");
    EXPECT_EQ(s.newGame().setup().playerName, "Old  ><Ostrel Hold");
    // Left and Right step over whole characters as the player sees them.
    s.newGame().setPlayerName("A\u0301b");
    s.handle(keyDown(named(GameKey::Case::end)));
    s.handle(keyDown(named(GameKey::Case::left)));
    s.handle(keyDown(named(GameKey::Case::backspace)));
    EXPECT_EQ(s.newGame().setup().playerName, "b");
    s.handle(keyDown(named(GameKey::Case::right)));
    s.handle(keyDown(named(GameKey::Case::right)));
    typeText(s, U"!");
    EXPECT_EQ(s.newGame().setup().playerName, "b!");
    // Ctrl+A then a letter replaces the whole text; Ctrl+A then Delete empties it.
    s.handle(keyDown(ch(U'a'), InputModifiers::control));
    typeText(s, U"Z");
    EXPECT_EQ(s.newGame().setup().playerName, "Z");
    s.handle(keyDown(ch(U'a'), InputModifiers::control));
    s.handle(keyDown(named(GameKey::Case::del)));
    EXPECT_EQ(s.newGame().setup().playerName, "");
    // Shift with a caret key draws a selection from where the caret stood: typing takes its place,
    // Backspace takes it away, and Left or Right alone leaves the caret at its start or its end.
    s.newGame().setPlayerName("Ostrel Hold");
    s.handle(keyDown(named(GameKey::Case::end)));
    s.handle(keyDown(named(GameKey::Case::left), InputModifiers::shift));
    s.handle(keyDown(named(GameKey::Case::left), InputModifiers::shift));
    typeText(s, U"me");
    EXPECT_EQ(s.newGame().setup().playerName, "Ostrel Home");
    s.handle(keyDown(named(GameKey::Case::home)));
    s.handle(keyDown(named(GameKey::Case::right), InputModifiers::shift));
    s.handle(keyDown(named(GameKey::Case::right), InputModifiers::shift));
    s.handle(keyDown(named(GameKey::Case::right)));
    typeText(s, U"|");
    EXPECT_EQ(s.newGame().setup().playerName, "Os|trel Home");
    s.handle(keyDown(named(GameKey::Case::end), InputModifiers::shift));
    s.handle(keyDown(named(GameKey::Case::backspace)));
    EXPECT_EQ(s.newGame().setup().playerName, "Os|");
    s.handle(keyDown(named(GameKey::Case::home), InputModifiers::shift));
    s.handle(keyDown(named(GameKey::Case::left)));
    typeText(s, U">");
    EXPECT_EQ(s.newGame().setup().playerName, ">Os|");
    // A focus moved away and back puts the caret at the end again.
    s.newGame().setPlayerName("Wren");
    s.handle(keyDown(named(GameKey::Case::home)));
    s.handle(keyDown(named(GameKey::Case::tab)));
    s.handle(keyDown(named(GameKey::Case::tab), InputModifiers::shift));
    typeText(s, U"s");
    EXPECT_EQ(s.newGame().setup().playerName, "Wrens");
}

TEST_F(Shell, PunctuationTypedOrPastedLandsWholeAndWhatIsRefusedIsSaid) {
    GameShell& s = make(Screen::playing);
    std::optional<std::string> clipboard = "Dawn \u2014 the miller's\r\nfield, no. 2";
    s.fields().setClipboard([&] { return clipboard; });
    s.perform(Action::of(Action::Case::save));
    ASSERT_TRUE(s.fields().textFieldFocused());
    // Ctrl+A then Ctrl+V puts the clipboard's text in place of the proposed name; the line break is a space.
    s.handle(keyDown(ch(U'a'), InputModifiers::control));
    s.handle(keyDown(ch(U'v'), InputModifiers::control));
    EXPECT_EQ(s.saving().saveName(), "Dawn \u2014 the miller's field, no. 2");
    EXPECT_FALSE(s.notice());
    // Typed punctuation is taken as well.
    s.saving().setSaveName({});
    typeText(s, U"Hearth & Home: \u201cyear 1\u201d \u2026 (ok?)");
    EXPECT_EQ(s.saving().saveName(), "Hearth & Home: \u201cyear 1\u201d \u2026 (ok?)");
    // A character the interface cannot draw is refused with a notice, which the next accepted key removes.
    s.saving().setSaveName("Ash");
    typeText(s, U"\U0001F600");
    EXPECT_EQ(s.saving().saveName(), "Ash");
    ASSERT_TRUE(s.notice());
    EXPECT_NE(s.notice()->find("cannot be shown"), std::string::npos) << *s.notice();
    typeText(s, U"!");
    EXPECT_EQ(s.saving().saveName(), "Ash!");
    EXPECT_FALSE(s.notice());
    // A paste beyond the field's length keeps what fits and says how long the field may be.
    s.saving().setSaveName({});
    clipboard = std::string(40, 'x');
    s.handle(keyDown(ch(U'v'), InputModifiers::control));
    EXPECT_EQ(s.saving().saveName(), std::string(32, 'x'));
    ASSERT_TRUE(s.notice());
    EXPECT_EQ(*s.notice(), "This field holds 32 characters at most");
    // Saved under the pasted name, punctuation and all.
    s.saving().setSaveName("Dawn \u2014 no. 2");
    s.handle(keyDown(named(GameKey::Case::enter)));
    ASSERT_EQ(s.saving().saves().size(), 1u);
    EXPECT_EQ(s.saving().saves()[0].name, "Dawn \u2014 no. 2");
}

TEST_F(Shell, AFullNameSaysSoAndEmptyFieldsFoundOnWhatTheyShow) {
    GameShell& s = make(Screen::mainMenu);
    focusPlayerName(s);
    s.newGame().setPlayerName(std::string(19, 'n'));
    std::vector<std::uint32_t> pixels(1280 * 720);
    const auto shown = [&] {
        Canvas canvas(pixels, 1280, 720);
        return s.paint(canvas).lines;
    };
    typeText(s, U"o");
    EXPECT_FALSE(s.notice()) << "the twentieth letter fits";
    typeText(s, U"p");
    EXPECT_EQ(s.newGame().setup().playerName, std::string(19, 'n') + "o");
    ASSERT_TRUE(s.notice());
    EXPECT_EQ(*s.notice(), "This field holds 20 characters at most");
    shown();
    // Empty, the name founds as the greyed name the field shows, and the seed on a fresh random seed.
    s.newGame().setPlayerName("");
    s.newGame().setSeedText("");
    s.perform(Action::of(Action::Case::found));
    ASSERT_EQ(s.screen(), Screen::playing);
    EXPECT_FALSE(s.newGame().seedText().empty());
    EXPECT_NE(ShellSeeds::seedFrom(s.newGame().seedText()), 0u);
    EXPECT_EQ(s.session().realm().state.playerName, std::string(GameShell::unnamedPlayer));
    EXPECT_EQ(s.choices().settings().playerName, "") << "the settings keep the name as typed";
}

TEST_F(Shell, AClickOnTheSaveNameLeavesTheSavePageOpen) {
    GameShell& s = make(Screen::playing);
    s.perform(Action::of(Action::Case::save));
    const auto fieldTitle = [&]() -> std::string {
        for (const auto& row : s.pages().items())
            if (const auto* f = row.field(); f && f->field.kind == Field::Case::saveName) return row.title;
        return {};
    }();
    clickRow(s, fieldTitle);
    ASSERT_TRUE(s.overlay());
    EXPECT_EQ(s.overlay()->kind, Overlay::Case::save);
    EXPECT_TRUE(s.saving().saves().empty()) << "nothing saved";
    s.saving().setSaveName({});
    for (const char32_t c : std::u32string_view(U"Grün"))
        s.handle(TextInputEvent{c, InputModifiers::shift});
    EXPECT_EQ(s.saving().saveName(), "Grün") << "the system's text is taken as it comes";
}

TEST_F(Shell, AMenuTextCutShortShowsItsWholeTextWhenThePointerRestsOnIt) {
    GameShell& s = make(Screen::playing);
    s.perform(Action::of(Action::Case::save));
    const std::string fieldTitle = [&]() -> std::string {
        for (const auto& row : s.pages().items())
            if (const auto* f = row.field(); f && f->field.kind == Field::Case::saveName) return row.title;
        return {};
    }();
    std::vector<std::uint32_t> pixels(1280 * 720);
    const auto paint = [&] {
        Canvas canvas(pixels, 1280, 720);
        return s.paint(canvas).lines;
    };
    const auto restOnField = [&] {
        paint();
        const auto rect = s.pages().rowRect(fieldTitle);
        EXPECT_TRUE(rect);
        if (!rect) return std::vector<std::string>{};
        // The pointer rests on the field's text, just right of where it starts.
        const Float2 p{static_cast<float>(rect->x + rect->w * 2 / 5 + 30),
                       static_cast<float>(rect->y + rect->h / 2)};
        s.handle(MouseMoveEvent{p, {}});
        paint();
        for (int i = 0; i < 8; ++i)
            s.advance(0.1);
        return paint();
    };
    const std::string whole = std::string(28, 'W') + " Øst";
    s.saving().setSaveName(whole);
    EXPECT_EQ(restOnField().back(), "tooltip: " + whole);
    s.saving().setSaveName("Grün");
    EXPECT_FALSE(restOnField().back().starts_with("tooltip: "));
    EXPECT_FALSE(s.menuPaint().tooltip);
}

TEST_F(Shell, SeedsFromTexts) {
    const std::pair<std::string, std::uint64_t> cases[] = {
        {"12345", 12345}, {"abc", 96354}, {"", 0}, {"+42", 42}, {"-0", 0}, {"-5", (45 * 31 + 53) % 999999}};
    for (const auto& [text, seed] : cases)
        EXPECT_EQ(ShellSeeds::seedFrom(text), seed) << text;
}

// The autosave's slot is filled as the match starts: the first autosave holds the world of its own
// moment, not the start's.
TEST_F(Shell, AutosaveAndHintsCountPlayTimeOnly) {
    ShellSettings settings;
    settings.autosaveMinutes = 5;
    GameShell& s = make(Screen::playing, settings);
    session->clock().setSpeed(0);
    for (int i = 0; i < 449; ++i)
        s.advance(0.1);
    EXPECT_FALSE(session->ui().toast().hint);
    s.advance(0.5); // counted as 0.1
    ASSERT_TRUE(session->ui().toast().hint);
    EXPECT_EQ(*session->ui().toast().hint, playTips()[0]);

    s.perform(Action::of(Action::Case::save)); // time with a menu open does not count
    for (int i = 0; i < 3000; ++i)
        s.advance(0.1);
    s.perform(Action::of(Action::Case::resume));
    session->clock().setSpeed(1);
    for (int i = 0; i < 2548; ++i) // 299.9 s of play in all
        s.advance(0.1);
    s.saving().finishAutosave();
    EXPECT_FALSE(fs::exists(saves / "autosave.ostrel"));
    for (int i = 0; i < 3; ++i) // 300 s, give or take the sum's rounding
        s.advance(0.1);
    s.saving().finishAutosave();
    EXPECT_TRUE(fs::exists(saves / "autosave.meta"));
    EXPECT_NE(std::find(logged.begin(), logged.end(), "shell: autosaved"), logged.end());
    std::ifstream in(saves / "autosave.ostrel", std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(written.empty());
    const std::int64_t savedTick = SaveGame::decode(written)->state.tick;
    EXPECT_GT(savedTick, 100);
    EXPECT_LE(savedTick, session->world().state.tick);
    EXPECT_GT(savedTick, session->world().state.tick - 10);
}

TEST_F(Shell, FoundingANewGame) {
    GameShell& s = make(Screen::mainMenu);
    s.choices().setSettingsURL(settingsFile);
    s.perform(Action::of(Action::Case::newGame));
    EXPECT_EQ(s.overlay()->kind, Overlay::Case::newGame);
    s.newGame().setPlayerName("   ");
    s.newGame().setSeedText("abc");
    s.newGame().setPreplanned(false);
    s.choices().choose(Choice::of(Choice::Case::valley), 0);
    s.perform(Action::of(Action::Case::found));
    EXPECT_EQ(s.screen(), Screen::playing);
    EXPECT_EQ(session->realm().state.terrain.seed, 96354u);
    EXPECT_EQ(ShellSettings::load(settingsFile).playerName, "");
    EXPECT_EQ(logged.back(), "shell: playing new game");
}

TEST_F(Shell, NewGameRowsOfTheDefaultSetup) {
    GameShell& s = make(Screen::mainMenu);
    s.perform(Action::of(Action::Case::newGame));
    const std::vector<std::string> table = {"Colour - Name - Team - Type",
                                            "Player 1",
                                            "Player 1 colour",
                                            "Your name",
                                            "Player 1 team",
                                            "Player 1 type",
                                            "Player 2",
                                            "Player 2 colour",
                                            "Player 2 name",
                                            "Player 2 team",
                                            "Player 2 type",
                                            "Player 2 difficulty",
                                            "Player 3",
                                            "Player 3 type"};
    const auto titles = s.pages().menuTitles();
    const std::int64_t header = indexOf(s, table[0]);
    ASSERT_GE(header, 0);
    for (std::size_t k = 0; k < table.size(); ++k)
        EXPECT_EQ(titles[static_cast<std::size_t>(header) + k], table[k]);
    const auto rows = s.pages().items();
    EXPECT_FALSE(rows[static_cast<std::size_t>(indexOf(s, "Player 1 type"))].enabled);
    EXPECT_EQ(rows[static_cast<std::size_t>(indexOf(s, "Map size"))].disabledOptions,
              std::set<std::int64_t>{});
    const auto start = rows[static_cast<std::size_t>(indexOf(s, "Found the Settlement"))];
    EXPECT_TRUE(start.primary);
    EXPECT_EQ(titles.back(), "Cancel");

    s.choices().choose(Choice::of(Choice::Case::connection), 2);
    EXPECT_EQ(s.pages().focusedTitle(), "Connection");
    EXPECT_GE(indexOf(s, "Address"), 0);
    EXPECT_GE(indexOf(s, "Join"), 0);
}

// At interface size Large every row of the main menu stands on the screen, down to "Quit".
TEST_F(Shell, TheMainMenuFitsAtTheLargeInterfaceSize) {
    struct Restore {
        ~Restore() { UITheme::setInterfaceScale(1.0); }
    } restore;
    ShellSettings large;
    large.uiScale = 1.15;
    GameShell& s = make(Screen::mainMenu, large);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
        Canvas canvas(pixels, width, height);
        s.paint(canvas);
        for (const std::string title : {"New Settlement", "Settings", "Quit"}) {
            const auto rect = s.pages().rowRect(title);
            ASSERT_TRUE(rect) << title << " at " << height;
            EXPECT_LE(rect->y + rect->h, height) << title << " at " << height;
            EXPECT_GE(rect->y, 0) << title;
        }
    }
}

TEST_F(Shell, MainMenuLayoutAtUnitOne) {
    GameShell& s = make(Screen::mainMenu);
    std::vector<std::uint32_t> pixels(1280 * 720);
    Canvas canvas(pixels, 1280, 720);
    const HUDPainter::Result result = s.paint(canvas);
    ASSERT_GE(s.menuPaint().hits.size(), 5u);
    EXPECT_EQ(s.menuPaint().hits[0].rect, (GameShell::Hit::Rect{70, 268, 280, 46}));
    EXPECT_EQ(s.menuPaint().hits[1].rect.y, 268 + 58);
    EXPECT_EQ(result.lines.front(), "Ostrelmoor");
    EXPECT_EQ(s.pages().rowRect("Quit"), s.menuPaint().hits[4].rect);
    EXPECT_GT(result.inkedPixels, 0);

    // A click on Quit ends the run; a click on a disabled row does nothing.
    const auto quit = *s.pages().rowRect("Quit");
    s.handle(MouseDownEvent{
        MouseButton::left, {static_cast<float>(quit.x + 5), static_cast<float>(quit.y + 5)}, {}});
    EXPECT_TRUE(s.quitRequested());

    std::vector<std::uint32_t> tiny(64 * 400);
    Canvas small(tiny, 64, 400);
    EXPECT_EQ(MenuPainter::paint(s, small).lines.size(), 0u);
    EXPECT_TRUE(s.menuPaint().hits.empty());
}

} // namespace
} // namespace om
