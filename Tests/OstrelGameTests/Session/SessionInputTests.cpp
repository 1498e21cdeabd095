// Input handling against the hit records of the last painted frame, as scenarios: the records and the
// session's state before, one event, and which action ran or what became of the event.
#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include "OstrelGameTests/Session/SessionWorlds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace om {
namespace {

constexpr InputModifiers none{};

// A session looking at its hall in a 1280 × 720 view, with no records.
std::unique_ptr<GameSession> viewing(std::shared_ptr<Simulation> sim = testing::standardGame()) {
    auto session = std::make_unique<GameSession>(std::move(sim));
    session->view().frame(1280, 720, 1);
    return session;
}

TEST(SessionInput, PressesAgainstTheRecordsOfTheLastFrame) {
    struct Case {
        const char* name;
        std::function<void(GameSession&, std::string& ran)> before;
        InputEvent event;
        std::string ran;                               // the actions that ran, in order
        std::function<bool(const GameSession&)> after; // what the event left
    };
    const auto button = [](UIRect r, const char* label) {
        return [r, label](GameSession& s, std::string& ran) {
            s.ui().hits().hudButtons.push_back({r, label, [&ran, label] { ran += label; }, std::nullopt,
                                                std::string_view(label).starts_with("build-card-")});
        };
    };
    const auto both = [](auto a, auto b) {
        return [a, b](GameSession& s, std::string& ran) {
            a(s, ran);
            b(s, ran);
        };
    };
    const auto nothing = [](GameSession&, std::string&) {};
    const Float2 p{100, 100};
    const MouseDownEvent left{MouseButton::left, p, none};
    const MouseDownEvent right{MouseButton::right, p, none};
    const std::vector<Case> cases = {
        {"the later of two overlapping buttons",
         both(button({90, 90, 20, 20}, "a"), button({95, 95, 20, 20}, "b")), left, "b",
         [](const GameSession& s) { return !s.input().pressed(); }},
        {"a right press never runs a button", button({90, 90, 20, 20}, "a"), right, "",
         [](const GameSession& s) { return s.input().pressed() == MouseButton::right; }},
        {"a build card keeps the last card click",
         both(button({90, 90, 20, 20}, "build-card-sawmill"),
              [](GameSession& s, std::string&) { s.tools().clickBuildCard(BuildingType::sawmill, 0.0); }),
         left, "build-card-sawmill",
         [](const GameSession& s) { return s.tools().buildCards().lastBuildClick().has_value(); }},
        {"another button forgets it",
         both(button({90, 90, 20, 20}, "Map"),
              [](GameSession& s, std::string&) { s.tools().clickBuildCard(BuildingType::sawmill, 0.0); }),
         left, "Map", [](const GameSession& s) { return !s.tools().buildCards().lastBuildClick(); }},
        {"an open context menu closes first, over a panel nothing else",
         [](GameSession& s, std::string&) {
             s.ui().cards().contextMenu = InterfaceState::ContextMenu{{5, 5}, EntityRef::building(1)};
             s.ui().hits().hudBlocks.push_back({50, 50, 100, 100});
         },
         left, "", [](const GameSession& s) { return !s.ui().cards().contextMenu && !s.input().pressed(); }},
        {"an open context menu closes and the world gets the press",
         [](GameSession& s, std::string&) {
             s.ui().cards().contextMenu = InterfaceState::ContextMenu{{5, 5}, EntityRef::building(1)};
         },
         left, "",
         [](const GameSession& s) {
             return !s.ui().cards().contextMenu && s.input().pressed() == MouseButton::left;
         }},
        {"a pending demolition swallows presses outside the buttons",
         [](GameSession& s, std::string&) { s.tools().pending().ask(PendingOrder{.demolish = 3}); }, left, "",
         [](const GameSession& s) {
             return !s.input().pressed() && s.tools().pending().order().demolish == 3;
         }},
        {"a pending demolition still lets its buttons work",
         both([](GameSession& s, std::string&) { s.tools().pending().ask(PendingOrder{.demolish = 3}); },
              button({90, 90, 20, 20}, "Cancel")),
         left, "Cancel", [](const GameSession&) { return true; }},
        {"the minimap disc takes a left press before the panels",
         [](GameSession& s, std::string&) {
             s.ui().hits().hudBlocks.push_back({0, 0, 300, 300});
             s.ui().hits().minimapHit = InterfaceState::MinimapHit{110, 100, 10, [](Float2) {
                                                                       return Vec2{1e6, -5};
                                                                   }};
         },
         left, "",
         [](const GameSession& s) {
             // Beyond the map's edge the target stops at the edge: 32 columns of √3/2.
             return s.input().draggingMinimap() && s.view().camera().target.z == 0 &&
                    std::abs(s.view().camera().target.x - 27.712813f) < 1e-4f && !s.input().pressed();
         }},
        {"a panel keeps the press from the world",
         [](GameSession& s, std::string&) {
             s.ui().hits().hudBlocks.push_back({0, 0, 300, 300});
         },
         left, "", [](const GameSession& s) { return !s.input().pressed(); }},
        {"the world records the press", nothing, left, "",
         [](const GameSession& s) {
             return s.input().pressed() == MouseButton::left && s.input().pressPoint() == Float2{100, 100};
         }},
    };
    for (const Case& c : cases) {
        auto session = viewing(testing::smallWorld());
        std::string ran;
        c.before(*session, ran);
        session->input().handle(c.event);
        EXPECT_EQ(ran, c.ran) << c.name;
        EXPECT_TRUE(c.after(*session)) << c.name;
    }
}

TEST(SessionInput, TheWheelScrollsTheLastAreaThenStopsAtPanelsThenZooms) {
    auto session = viewing(testing::smallWorld());
    GameSession& s = *session;
    s.ui().hits().hudScrolls = {{{0, 0, 200, 200}, "chronicle"}, {{50, 50, 100, 100}, "inspector"}};
    s.ui().hits().hudBlocks = {{0, 0, 400, 400}};
    s.ui().cards().scroll["inspector"] = 100;
    const float zoom = s.view().camera().targetZoom;
    s.input().handle(WheelEvent{1.5f, {60, 60}});
    EXPECT_EQ(s.ui().cards().scroll["inspector"], 28);
    s.input().handle(WheelEvent{1.0f, {60, 60}});
    EXPECT_EQ(s.ui().cards().scroll["inspector"], 0);
    s.input().handle(WheelEvent{-0.5f, {10, 10}});
    EXPECT_EQ(s.ui().cards().scroll["chronicle"], 24);
    s.input().handle(WheelEvent{3.0f, {300, 300}});
    EXPECT_EQ(s.view().camera().targetZoom, zoom);
    s.input().handle(WheelEvent{1.0f, {600, 500}});
    EXPECT_FLOAT_EQ(s.view().camera().targetZoom, zoom * 1.18f);
    EXPECT_EQ(s.view().camera().zoomAnchor, (Float2{600, 500}));
    for (int i = 0; i < 40; ++i)
        s.input().handle(WheelEvent{5.0f, {600, 500}});
    EXPECT_EQ(s.view().camera().targetZoom, 4.0f);
    s.input().setInvertZoom(true);
    for (int i = 0; i < 40; ++i)
        s.input().handle(WheelEvent{5.0f, {600, 500}});
    EXPECT_EQ(s.view().camera().targetZoom, 0.12f);
}

TEST(SessionInput, APressWithoutADragClicksAndADragOverFourPixelsPans) {
    auto session = viewing();
    GameSession& s = *session;
    const Building& hall = *s.realm().hall();
    const Float2 at = *s.view().screenPoint(hall.tile, 0.6f);
    // Within 4 pixels: a click, which selects the hall.
    s.input().handle(MouseDownEvent{MouseButton::left, at, none});
    s.input().handle(MouseMoveEvent{{at.x + 3, at.y + 2}, none});
    s.input().handle(MouseUpEvent{MouseButton::left, {at.x + 3, at.y + 2}, none});
    EXPECT_EQ(s.tools().picks().selection(), EntityRef::building(hall.id));
    EXPECT_EQ(s.tools().counters().selections, 1);
    // A release of another button is ignored and the press stays.
    const Float3 target = s.view().camera().target;
    s.input().handle(MouseDownEvent{MouseButton::left, {200, 600}, none});
    s.input().handle(MouseUpEvent{MouseButton::right, {200, 600}, none});
    EXPECT_EQ(s.input().pressed(), MouseButton::left);
    // Over 4 pixels: a drag that pans (no soldiers exist) and clicks nothing.
    s.input().handle(MouseMoveEvent{{240, 620}, none});
    s.input().handle(MouseUpEvent{MouseButton::left, {240, 620}, none});
    EXPECT_NE(s.view().camera().target.x, target.x);
    EXPECT_EQ(s.tools().picks().selection(), EntityRef::building(hall.id));
    EXPECT_EQ(s.tools().counters().selections, 1);
    // A right click without a drag on nothing clears the selection; a right drag pans without it.
    s.input().handle(MouseDownEvent{MouseButton::right, {5, 5}, none});
    s.input().handle(MouseUpEvent{MouseButton::right, {5, 5}, none});
    EXPECT_FALSE(s.tools().picks().selection());
}

TEST(SessionInput, EscapeStepsBackOneLevelAtATime) {
    auto session = viewing();
    GameSession& s = *session;
    const std::int64_t hall = s.realm().state.hall;
    s.tools().pending().ask(PendingOrder{.demolish = 5});
    s.ui().cards().contextMenu = InterfaceState::ContextMenu{{1, 1}, EntityRef::building(hall)};
    s.ui().panels().showHelp = true;
    s.ui().panels().showBuildPanel = true;
    s.ui().panels().largeMap = true;
    s.tools().setTool(GameTool::of(GameTool::Kind::road));
    s.tools().drawing().beginRoad(s.realm().hall()->flagTile());
    ASSERT_TRUE(s.tools().drawing().roadStart());
    s.tools().picks().select(EntityRef::building(hall));
    const GameKey escape = GameKey::named(GameKey::Case::escape);
    const std::vector<std::function<bool()>> steps = {
        [&] {
            return !s.tools().pending().order().demolish && s.ui().toast().message == "Demolish cancelled" &&
                   s.ui().cards().contextMenu;
        },
        [&] { return !s.ui().cards().contextMenu && s.ui().panels().showHelp; },
        [&] { return !s.ui().panels().showHelp && s.ui().panels().showBuildPanel; },
        [&] { return !s.ui().panels().showBuildPanel && s.ui().panels().largeMap; },
        [&] { return !s.ui().panels().largeMap && s.tools().drawing().roadStart(); },
        [&] { return !s.tools().drawing().roadStart() && s.tools().tool().kind == GameTool::Kind::road; },
        [&] { return s.tools().tool() == GameTool{} && s.tools().picks().selection(); },
        [&] { return !s.tools().picks().selection() && !s.ui().panels().quitRequested; },
        [&] { return s.ui().panels().quitRequested; },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The pending demolition takes the key itself; escape then closes it without a word.
        if (i == 0) {
            s.tools().cancelTool();
        } else {
            s.input().handle(KeyDownEvent{escape, none});
            s.input().handle(KeyUpEvent{escape});
        }
        EXPECT_TRUE(steps[i]()) << "step " << i;
    }
}

// Escape drops a wall being drawn and keeps the wall tool; a quick road pulled out of a flag goes back to
// the pointer with its road.
TEST(SessionInput, EscapeEndsAQuickRoadWithItsToolAndAWallBeforeItsTool) {
    auto session = viewing();
    GameSession& s = *session;
    const Tile flag = s.realm().hall()->flagTile();
    s.tools().startQuickRoad(flag);
    ASSERT_TRUE(s.tools().drawing().roadStart());
    EXPECT_EQ(s.tools().tool().kind, GameTool::Kind::road);
    s.tools().cancelTool();
    EXPECT_FALSE(s.tools().drawing().roadStart());
    EXPECT_EQ(s.tools().tool(), GameTool{});

    std::optional<Tile> open;
    for (std::int64_t d = 2; d < 8 && !open; ++d)
        if (const Tile t{flag.x + d, flag.y + d}; MatchView::canPlanWall(s.realm(), t)) open = t;
    ASSERT_TRUE(open);
    s.tools().setTool(GameTool::walls(WallKind::palisade));
    s.tools().drawing().beginWall(*open);
    ASSERT_TRUE(s.tools().drawing().wallStart());
    s.tools().cancelTool();
    EXPECT_FALSE(s.tools().drawing().wallStart());
    EXPECT_EQ(s.tools().tool(), GameTool::walls(WallKind::palisade));
    s.tools().cancelTool();
    EXPECT_EQ(s.tools().tool(), GameTool{});
}

TEST(SessionInput, KeysChooseSpeedsToolsAndBuildingsByNumber) {
    auto session = viewing();
    GameSession& s = *session;
    const auto press = [&](char32_t c, InputModifiers m = InputModifiers{}) {
        s.input().handle(KeyDownEvent{GameKey::character(c), m});
        s.input().handle(KeyUpEvent{GameKey::character(c)});
    };
    press(U'3');
    EXPECT_EQ(s.clock().speed(), 4);
    press(U'4');
    EXPECT_EQ(s.clock().speed(), 4);
    press(U'k');
    EXPECT_EQ(s.tools().tool(), GameTool::walls(WallKind::palisade));
    press(U'k');
    EXPECT_EQ(s.tools().tool(), GameTool::walls(WallKind::stone));
    press(U'k');
    EXPECT_EQ(s.tools().tool(), GameTool::walls(WallKind::palisade));
    press(U'b');
    ASSERT_TRUE(s.ui().panels().showBuildPanel);
    press(U'1');
    EXPECT_EQ(s.tools().tool(), GameTool::build(s.tools().buildList().unlocked[0]));
    EXPECT_EQ(s.clock().speed(), 4);
    press(U'z');
    press(U'z', InputModifiers::shift);
    EXPECT_EQ(s.ui().toast().message,
              "Place Woodcutter's Lodge: click a free tile in your land \u00B7 Esc to stop");
    press(U'z', InputModifiers::control);
    EXPECT_NE(s.ui().toast().message,
              "Place Woodcutter's Lodge: click a free tile in your land \u00B7 Esc to stop");
    press(U'+');
    s.view().camera().zoomAnchor = Float2{1, 1};
    press(U'-');
    EXPECT_FALSE(s.view().camera().zoomAnchor);
    // Held keys pan; opposite keys cancel and doubled keys do not add up.
    s.input().handle(KeyDownEvent{GameKey::character(U'a'), none});
    s.input().handle(KeyDownEvent{GameKey::named(GameKey::Case::left), none});
    EXPECT_EQ(s.view().camera().keyPan, (Float2{-1, 0}));
    s.input().handle(KeyUpEvent{GameKey::named(GameKey::Case::left)});
    s.input().handle(KeyDownEvent{GameKey::named(GameKey::Case::right), none});
    EXPECT_EQ(s.view().camera().keyPan, (Float2{0, 0}));
    s.input().handle(FocusLostEvent{});
    EXPECT_TRUE(!s.input().holdsAnyKey());
}

} // namespace
} // namespace om
