// Leaving a match and the relations page, driven by keys as a player would: "Main Menu", "Quit" and a
// closed window keep the match where "Continue" finds it at the tick it was left; a save that cannot be
// written asks before play is lost; the pause menu starts on "Resume" and the relations page on "Back";
// a war is declared only through its confirmation, and only the changes the relation allows are offered.
#include "OstrelGame/Shell/GameShell.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "ShellFixture.hpp"
#include "Support/MeadowMatch.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace om {
namespace {

namespace fs = std::filesystem;
using Shell = testing::ShellFixture;
using Screen = GameShell::Screen;
using Overlay = GameShell::Overlay;
using Action = GameShell::Action;

void pressKey(GameShell& s, GameKey::Case key, int times = 1) {
    for (int k = 0; k < times; ++k)
        s.handle(KeyDownEvent{GameKey::named(key), {}});
}

// Plays on at normal speed for the seconds given, a frame at a time.
void playFor(GameShell& s, double seconds) {
    for (double t = 0; t < seconds; t += 0.1)
        s.advance(0.1);
}

std::int64_t worldTick(GameShell& s) { return s.session().world().state.tick; }

TEST_F(Shell, LeavingByTheMainMenuKeepsTheMatchAndContinueReturnsToItsTick) {
    ShellSettings noAutosave;
    noAutosave.autosaveMinutes = 0; // the match left is kept all the same
    GameShell& s = make(Screen::playing, noAutosave);
    playFor(s, 1.0);
    // An older save, which "Continue" once took instead of the match just left.
    const std::int64_t older = worldTick(s);
    s.handle(KeyDownEvent{GameKey::character(U's'), InputModifiers::control});
    s.saving().setSaveName("Older");
    pressKey(s, GameKey::Case::enter);
    ASSERT_EQ(s.saving().saves().size(), 1u);
    playFor(s, 2.0);
    const std::int64_t left = worldTick(s);
    ASSERT_GT(left, older);

    pressKey(s, GameKey::Case::escape);
    ASSERT_TRUE(s.overlay());
    EXPECT_EQ(s.pages().focusedTitle(), "Resume");
    pressKey(s, GameKey::Case::down, 4);
    ASSERT_EQ(s.pages().focusedTitle(), "Main Menu");
    pressKey(s, GameKey::Case::enter);
    ASSERT_EQ(s.screen(), Screen::mainMenu);
    EXPECT_TRUE(fs::exists(saves / "autosave.ostrel"));
    const std::vector<std::string> titles = s.pages().menuTitles();
    ASSERT_FALSE(titles.empty());
    ASSERT_EQ(titles.front(), "Continue");
    EXPECT_EQ(s.pages().items().front().detail.value_or("").rfind("Autosave \u00b7 Day 1 \u00b7 ", 0), 0u);

    playFor(s, 1.0); // the backdrop plays on behind the menu
    EXPECT_EQ(s.pages().focusedTitle(), "Continue");
    pressKey(s, GameKey::Case::enter);
    ASSERT_EQ(s.screen(), Screen::playing);
    EXPECT_EQ(worldTick(s), left) << "Continue returns to the tick the match was left at";
}

TEST_F(Shell, QuitAndAClosedWindowKeepTheMatch) {
    GameShell& s = make(Screen::playing);
    playFor(s, 1.5);
    const std::int64_t left = worldTick(s);
    pressKey(s, GameKey::Case::escape);
    pressKey(s, GameKey::Case::up); // from "Resume" up to the last row
    ASSERT_EQ(s.pages().focusedTitle(), "Quit");
    pressKey(s, GameKey::Case::enter);
    EXPECT_TRUE(s.quitRequested());
    s.saving().refreshSaves();
    ASSERT_FALSE(s.saving().saves().empty());
    EXPECT_EQ(s.saving().saves().front().file, "autosave");
    EXPECT_EQ(SaveLibrary::load(s.saving().saves().front(), saves)->state.tick, left);

    // A window closed in play keeps it as well; on the main menu there is nothing to keep.
    GameShell& again = make(Screen::playing);
    playFor(again, 0.5);
    const std::int64_t closed = worldTick(again);
    EXPECT_TRUE(again.saving().keepMatchLeft());
    EXPECT_EQ(SaveLibrary::load(again.saving().saves().front(), saves)->state.tick, closed);
    GameShell& menu = make(Screen::mainMenu);
    fs::remove_all(saves);
    EXPECT_TRUE(menu.saving().keepMatchLeft());
    EXPECT_FALSE(fs::exists(saves));
}

TEST_F(Shell, AMatchThatCannotBeKeptAsksBeforeLeaving) {
    GameShell& s = make(Screen::playing);
    fs::create_directories(folder);
    std::ofstream(saves) << "a file where the saves folder should be";
    pressKey(s, GameKey::Case::escape);
    pressKey(s, GameKey::Case::down, 4);
    ASSERT_EQ(s.pages().focusedTitle(), "Main Menu");
    pressKey(s, GameKey::Case::enter);
    EXPECT_EQ(s.screen(), Screen::playing) << "play is not dropped without a word";
    ASSERT_TRUE(s.overlay());
    ASSERT_TRUE(s.notice());
    EXPECT_EQ(s.notice()->rfind("Could not keep this match: ", 0), 0u) << *s.notice();
    EXPECT_TRUE(s.notice()->ends_with(" - choose again to leave without saving")) << *s.notice();
    EXPECT_EQ(s.pages().focusedTitle(), "Main Menu");
    pressKey(s, GameKey::Case::enter);
    EXPECT_EQ(s.screen(), Screen::mainMenu) << "the second choice leaves";

    // Going elsewhere in between asks again.
    GameShell& t = make(Screen::playing);
    pressKey(t, GameKey::Case::escape);
    t.perform(Action::of(Action::Case::quit));
    EXPECT_FALSE(t.quitRequested());
    t.perform(Action::of(Action::Case::settings));
    t.back();
    t.perform(Action::of(Action::Case::quit));
    EXPECT_FALSE(t.quitRequested());
    t.perform(Action::of(Action::Case::quit));
    EXPECT_TRUE(t.quitRequested());
}

class Relations : public testing::ShellFixture {
  protected:
    GameShell& start() {
        test::MeadowMatchRules rules;
        rules.width = 64;
        rules.diplomacy = true;
        return make(Screen::playing, {}, test::meadowMatch(rules, {test::MeadowSeat(Tile{30, 16})}));
    }
    DiploStatus status() const { return shell->session().world().diploRelation(0, 1)->status; }
    std::vector<std::string> enabledChanges() const {
        std::vector<std::string> on;
        for (const GameShell::Item& row : shell->pages().items())
            if (row.action() && row.enabled &&
                (row.title == "Declare war" || row.title == "Make peace" || row.title == "Sign treaty"))
                on.push_back(row.title);
        return on;
    }
};

TEST_F(Relations, TwoEntersFromThePauseMenuNeverChangeARelation) {
    GameShell& s = start();
    ASSERT_EQ(status(), DiploStatus::peace);
    pressKey(s, GameKey::Case::escape);
    EXPECT_EQ(s.pages().focusedTitle(), "Resume") << "not on Relations above it";
    pressKey(s, GameKey::Case::enter, 2);
    EXPECT_FALSE(s.overlay());
    EXPECT_EQ(status(), DiploStatus::peace);

    // Through the relations page: it opens on "Back", and Enter there goes back.
    pressKey(s, GameKey::Case::escape);
    pressKey(s, GameKey::Case::up);
    ASSERT_EQ(s.pages().focusedTitle(), "Relations");
    pressKey(s, GameKey::Case::enter);
    ASSERT_EQ(s.overlay()->kind, Overlay::Case::relations);
    EXPECT_EQ(s.pages().focusedTitle(), "Back");
    pressKey(s, GameKey::Case::enter, 2);
    EXPECT_EQ(status(), DiploStatus::peace);
}

TEST_F(Relations, AWarIsDeclaredOnlyThroughItsConfirmation) {
    GameShell& s = start();
    const std::string name = s.session().world().seatRealm(1)->state.realm->name;
    pressKey(s, GameKey::Case::escape);
    s.perform(Action::of(Action::Case::relations));
    EXPECT_EQ(enabledChanges(), (std::vector<std::string>{"Declare war", "Sign treaty"}));
    pressKey(s, GameKey::Case::up, 2); // from "Back" past "Sign treaty" ("Make peace" takes no focus)
    ASSERT_EQ(s.pages().focusedTitle(), "Declare war");
    pressKey(s, GameKey::Case::enter);
    ASSERT_EQ(s.overlay()->kind, Overlay::Case::confirmWar);
    EXPECT_EQ(s.pages().title(), "Declare War");
    EXPECT_EQ(s.pages().menuTitles(),
              (std::vector<std::string>{"Declare war on " + name + "?",
                                        "Their soldiers may cross the border into your land.", "Declare war",
                                        "Cancel"}));
    EXPECT_EQ(s.pages().focusedTitle(), "Cancel");
    pressKey(s, GameKey::Case::enter);
    ASSERT_EQ(s.overlay()->kind, Overlay::Case::relations);
    EXPECT_EQ(status(), DiploStatus::peace) << "cancelled";

    s.perform(Action::realm(Action::Case::declareWar, 0));
    pressKey(s, GameKey::Case::escape); // back to the relations page, no war
    EXPECT_EQ(s.overlay()->kind, Overlay::Case::relations);
    EXPECT_EQ(status(), DiploStatus::peace);

    s.perform(Action::realm(Action::Case::declareWar, 0));
    pressKey(s, GameKey::Case::up);
    ASSERT_EQ(s.pages().focusedTitle(), "Declare war");
    pressKey(s, GameKey::Case::enter);
    EXPECT_EQ(status(), DiploStatus::war);
    ASSERT_EQ(s.overlay()->kind, Overlay::Case::relations);
    EXPECT_EQ(s.pages().focusedTitle(), "Back");
    EXPECT_EQ(enabledChanges(), std::vector<std::string>{"Make peace"});
}

TEST_F(Relations, OnlyTheChangesTheRelationAllowsAreOffered) {
    struct Case {
        DiploStatus now;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {DiploStatus::peace, {"Declare war", "Sign treaty"}},
        {DiploStatus::war, {"Make peace"}},
        {DiploStatus::treaty, {"Declare war"}},
    };
    for (const Case& c : cases) {
        GameShell& s = start();
        auto& world = const_cast<Simulation&>(s.session().world());
        ASSERT_FALSE(world.setRelation(0, 1, c.now, std::nullopt));
        s.setOverlay(Overlay::of(Overlay::Case::relations));
        EXPECT_EQ(enabledChanges(), c.offered) << caseName(c.now);
    }
}

} // namespace
} // namespace om
