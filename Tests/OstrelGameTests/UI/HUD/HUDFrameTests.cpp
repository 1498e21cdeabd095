#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/MatchView/ClockView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/HUD/HUDPainter.hpp"
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"
#include "OstrelGame/UI/Kit/UIAtlas.hpp"
#include "OstrelPlatform/Render/HostClearRenderer.hpp"

#include "OstrelGameTests/Session/SessionWorlds.hpp"
#include "OstrelGameTests/UI/DrawListReplayer.hpp"
#include "OstrelGameTests/UI/DrawnText.hpp"
#include "OstrelGameTests/UI/PngFile.hpp"
#include "Support/BoxScenes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace om {
namespace {

// A new one-human game on the standard map, shared by the frame tests.
const std::shared_ptr<Simulation>& newGameWorld() {
    static const std::shared_ptr<Simulation> sim = testing::standardGame();
    return sim;
}
Simulation& newGame() { return *newGameWorld(); }

// The frame the CPU renderer shows before the HUD: the renderer's cleared view.
std::vector<std::uint32_t> rendererFrame(int width, int height) {
    HostClearRenderer renderer(true, 1);
    RenderFrame frame = test::cameraFrame(width, height, {10, 12, 10});
    renderer.render(frame);
    const auto px = renderer.surface().pixels();
    return {px.begin(), px.end()};
}

const HUDButton* record(const GameSession& s, std::string_view label) {
    const auto found = std::find_if(s.ui().hits().hudButtons.begin(), s.ui().hits().hudButtons.end(),
                                    [&](const HUDButton& b) { return b.label == label; });
    return found == s.ui().hits().hudButtons.end() ? nullptr : &*found;
}

TEST(HUDFrame, ACanvasUnder33PixelsPaintsNothingAndKeepsTheRecords) {
    GameSession session(newGameWorld());
    session.ui().hits().hudButtons.push_back({{1, 2, 3, 4}, "kept", [] {}, std::nullopt});
    std::vector<std::uint32_t> px(32 * 600, 0);
    Canvas canvas(px, 32, 600);
    const HUDPainter::Result r = HUDPainter::paint(session, canvas);
    EXPECT_EQ(r.inkedPixels, 0);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](std::uint32_t p) { return p == 0; }));
    ASSERT_EQ(session.ui().hits().hudButtons.size(), 1u);
    EXPECT_EQ(session.ui().hits().hudButtons[0].label, "kept");
}

TEST(HUDFrame, ANewGamesHUDOverTheRenderersFrame) {
    Simulation& sim = newGame();
    GameSession session(newGameWorld());
    std::vector<std::uint32_t> px = rendererFrame(1280, 720);
    Canvas canvas(px, 1280, 720);
    const HUDPainter::Result r = HUDPainter::paint(session, canvas);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines[0], HUDPainter::clockLine(sim));
    EXPECT_EQ(r.lines[0], "Day 1 \u00B7 06:00");
    EXPECT_GT(r.inkedPixels, 1000);
    // Stock bar top left, time controls and toggles top right, toolbar bottom centre.
    const HUDButton* logs = record(session, "stock-log");
    const HUDButton* pause = record(session, "speed-0");
    const HUDButton* more = record(session, "more-options");
    const HUDButton* build = record(session, "build-panel");
    ASSERT_TRUE(logs && pause && more && build);
    EXPECT_LT(logs->rect.x, 100);
    EXPECT_LT(logs->rect.y, 100);
    EXPECT_GT(pause->rect.x, 640);
    EXPECT_LT(pause->rect.y, 100);
    EXPECT_GT(more->rect.x + more->rect.w, 1280 - 12 - 20);
    EXPECT_GT(build->rect.y, 600);
    const UIRect bar =
        *std::max_element(session.ui().hits().hudBlocks.begin(), session.ui().hits().hudBlocks.end(),
                          [](const UIRect& a, const UIRect& b) { return a.y < b.y; });
    EXPECT_LE(std::abs((bar.x + bar.w / 2) - 640), 1);
    EXPECT_EQ(bar.y + bar.h, 720 - 12);
    if (const char* folder = std::getenv("OM_UI_PICTURES"))
        testing::writePng(std::string(folder) + "/hud-new-game.png", px, 1280, 720);
    // Pinned: the same pixels on every platform.
    EXPECT_EQ(test::frameHash(px), 14096494786919094378u) << std::hex << test::frameHash(px);
}

TEST(HUDFrame, TheRecordedFrameReplaysToTheCPUFramePixelForPixel) {
    Simulation& sim = newGame();
    UIIcons::setModelSource([](std::string_view name) -> std::optional<UIIcons::Model> {
        if (!name.starts_with("g.")) return std::nullopt;
        return UIIcons::Model{test::boxMesh(), {}};
    });
    for (bool busy : {false, true}) {
        GameSession session(newGameWorld());
        if (busy) {
            session.ui().panels().moreMenuOpen = true;
            session.ui().toast().message = "The Ostrel Hall can't be demolished";
            session.ui().toast().hint = "Roads carry goods between flags; keep them short.";
            session.ui().cards().outcomeBanner = FrontierOutcome::victory;
            session.tools().pending().ask(PendingOrder{.demolish = sim.state.hall});
            session.ui().cards().contextMenu =
                InterfaceState::ContextMenu{{900, 300}, EntityRef::building(sim.state.hall)};
            session.tools().setTool(GameTool::of(GameTool::Kind::road));
        }
        // A first frame packs every font and icon, so that the second records against a settled atlas.
        std::vector<std::uint32_t> warm(1280 * 720, 0);
        Canvas warmCanvas(warm, 1280, 720);
        HUDPainter::paint(session, warmCanvas);
        const auto version = UIAtlas::version();
        std::vector<std::uint32_t> cpu = rendererFrame(1280, 720), replayed = cpu;
        Canvas cpuCanvas(cpu, 1280, 720);
        const HUDPainter::Result a = HUDPainter::paint(session, cpuCanvas);
        Canvas recording = Canvas::recording(1280, 720);
        const HUDPainter::Result b = HUDPainter::paint(session, recording);
        ASSERT_EQ(UIAtlas::version(), version);
        EXPECT_EQ(a.lines, b.lines);
        testing::replay(recording.list, replayed, 1280, 720);
        EXPECT_EQ(cpu, replayed) << "busy " << busy;
        EXPECT_GT(recording.list.count(), 100u);
    }
    UIIcons::setModelSource(nullptr);
    UIIcons::clear();
}

TEST(HUDFrame, ClicksOnTheFramesRecordsChangeTheSession) {
    GameSession session(newGameWorld());
    Canvas canvas = Canvas::recording(1280, 720);
    HUDPainter::paint(session, canvas);
    record(session, "speed-4")->action();
    EXPECT_EQ(session.clock().speed(), 4);
    record(session, "more-options")->action();
    EXPECT_TRUE(session.ui().panels().moreMenuOpen);
    Canvas again = Canvas::recording(1280, 720);
    HUDPainter::paint(session, again);
    record(session, "show-building-names")->action();
    EXPECT_TRUE(session.ui().panels().buildingLabels);
    EXPECT_FALSE(session.ui().panels().moreMenuOpen);
    record(session, "contentment-pill")->action();
    EXPECT_TRUE(session.ui().panels().showMood);
}

// A hint's close button shows its "x" whole at every screen size, inside its click record: on the
// smallest screens the fonts stop shrinking, and a button of the design's width cut the "x" to "...".
TEST(HUDFrame, AHintsCloseButtonShowsItsCrossAtEverySize) {
    for (const auto& [width, height] : {std::pair{640, 360}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
        GameSession session(newGameWorld());
        session.ui().toast().hint = "Roads carry goods between flags; keep them short.";
        Canvas canvas = Canvas::recording(width, height);
        HUDPainter::paint(session, canvas);
        const UIFont bold = HUDKit(session, canvas).metrics().smallBold;
        const HUDButton* close = record(session, "close-hint");
        ASSERT_TRUE(close) << width;
        const std::optional<testing::DrawnText> cross = testing::drawnText(canvas.list, "x", bold);
        ASSERT_TRUE(cross) << width << ": the cross is drawn whole";
        const UIRect r = close->rect;
        EXPECT_GE(cross->x, static_cast<float>(r.x)) << width;
        EXPECT_LE(cross->x + static_cast<float>(bold.width("x")), static_cast<float>(r.x + r.w)) << width;
    }
}

// A suggestion's reason shows on its quick-build button at every screen size: under the icon where the
// button has room, else in the icon's place on a button widened to hold it; always a line above the name.
TEST(HUDFrame, ASuggestionsReasonShowsOnItsQuickBuildButtonAtEverySize) {
    for (const auto& [width, height] : {std::pair{640, 360}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
        GameSession session(newGameWorld());
        session.ui().cards().buildRecommendations.suggestions = {{BuildingType::farm, "Grain short"}};
        Canvas canvas = Canvas::recording(width, height);
        HUDPainter::paint(session, canvas);
        const UIFont tiny = HUDKit(session, canvas).metrics().tiny;
        const HUDButton* button = record(session, "quick-build-farm");
        ASSERT_TRUE(button) << width;
        const std::optional<testing::DrawnText> reason = testing::drawnText(canvas.list, "Grain short", tiny);
        const std::optional<testing::DrawnText> name = testing::drawnText(canvas.list, "Farmstead", tiny);
        ASSERT_TRUE(reason) << width << ": the reason is drawn whole";
        ASSERT_TRUE(name) << width;
        const UIRect r = button->rect;
        EXPECT_GE(reason->x, static_cast<float>(r.x)) << width;
        EXPECT_LE(reason->x + static_cast<float>(tiny.width("Grain short")), static_cast<float>(r.x + r.w))
            << width;
        EXPECT_GE(reason->y, static_cast<float>(r.y)) << width;
        EXPECT_GE(name->y - reason->y, static_cast<float>(tiny.lineHeight - 1)) << width;
        EXPECT_LE(name->y, static_cast<float>(r.y + r.h)) << width;
    }
}

// Suggestions that come and go, a building moving to the front of the recent ones, the road tool's
// direction button and the caption of a chosen building move no button of the quick-build bar while the
// pointer rests on it; once it leaves, the bar shows them.
TEST(HUDFrame, NoControlOfTheQuickBuildBarMovesUnderARestingPointer) {
    using B = BuildingType;
    GameSession session(newGameWorld());
    const auto paint = [&] {
        Canvas canvas = Canvas::recording(1280, 720);
        HUDPainter::paint(session, canvas);
        std::map<std::string, UIRect> bar;
        const UIRect r = session.ui().quickBar().rect;
        for (const HUDButton& b : session.ui().hits().hudButtons)
            if (inside({static_cast<float>(b.rect.x + 1), static_cast<float>(b.rect.y + 1)}, r))
                bar[b.label] = b.rect;
        return bar;
    };
    const std::map<std::string, UIRect> before = paint();
    const std::string quarry = "quick-build-quarry";
    ASSERT_TRUE(before.contains(quarry));
    const UIRect q = before.at(quarry);
    session.input().handle(MouseMoveEvent{{q.x + q.w / 2.0f, q.y + q.h / 2.0f}, {}});
    EXPECT_EQ(paint(), before);
    const std::vector<std::function<void()>> changes = {
        [&] { record(session, "tool-road")->action(); },
        [&] {
            session.ui().cards().buildRecommendations.suggestions = {{B::farm, "Grain short"},
                                                                     {B::windmill, "Flour short"}};
        },
        [&] { session.tools().buildCards().noteRecentBuild(B::sawmill); },
        [&] { session.tools().chooseBuilding(B::quarry); },
        [&] { session.ui().cards().buildRecommendations.suggestions.clear(); },
    };
    for (std::size_t k = 0; k < changes.size(); ++k) {
        changes[k]();
        EXPECT_EQ(paint(), before) << "change " << k;
    }
    session.ui().cards().buildRecommendations.suggestions = {{B::farm, "Grain short"}};
    session.input().handle(MouseMoveEvent{{640, 300}, {}});
    const std::map<std::string, UIRect> after = paint();
    EXPECT_TRUE(after.contains("quick-build-farm"));
    EXPECT_TRUE(after.contains("quick-build-sawmill"));
    // Road picked on the bar shows its direction button once the pointer leaves, not before.
    const UIRect road = after.at("tool-road");
    session.input().handle(MouseMoveEvent{{road.x + road.w / 2.0f, road.y + road.h / 2.0f}, {}});
    record(session, "tool-road")->action();
    EXPECT_FALSE(paint().contains("road-direction"));
    session.input().handle(MouseMoveEvent{{640, 300}, {}});
    EXPECT_TRUE(paint().contains("road-direction"));
}

TEST(HUDFrame, BannerTitleFollowsTheMatchAndBodyTheFrontier) {
    Simulation& sim = newGame();
    ASSERT_FALSE(sim.matchOutcome());
    for (const auto& [outcome, title, colour] :
         {std::tuple{FrontierOutcome::defeat, "Defeat", 0xC78521u},
          std::tuple{FrontierOutcome::victory, "The rival is defeated", 0x4D8545u}}) {
        GameSession session(newGameWorld());
        Canvas canvas = Canvas::recording(1280, 720);
        HUD hud(session, canvas);
        hud.frame().outcomeBanner(outcome);
        const std::vector<std::string>& lines = hud.kit().records().lines();
        ASSERT_GE(lines.size(), 3u);
        // A lost frontier in a match that goes on is titled "Defeat", never "<rival> is defeated".
        EXPECT_EQ(lines[lines.size() - 3], title);
        const std::string& body = lines[lines.size() - 2];
        EXPECT_EQ(body.starts_with("With no lookout tower"), outcome == FrontierOutcome::defeat);
        (void)colour;
    }
}

TEST(HUDFrame, APeersLongNameIsDrawnCutToItsWidth) {
    Simulation& sim = newGame();
    const auto saved = sim.state.playerName;
    GameSession session(newGameWorld());
    Canvas canvas = Canvas::recording(1280, 720);
    HUD hud(session, canvas);
    const int without = hud.bars().timeControlsWidth();
    sim.state.playerName = std::string(300, 'W') + "%s%n";
    EXPECT_EQ(hud.bars().timeControlsWidth(), without + hud.kit().s(10) + hud.kit().s(100));
    hud.bars().timeControls(0, 0);
    EXPECT_EQ(hud.kit().records().lines().back(), "Playing as " + *sim.state.playerName);
    // The whole name shows on hover.
    const std::vector<HUDButton>& buttons = hud.kit().records().buttons();
    const auto whole = std::find_if(buttons.begin(), buttons.end(), [&](const HUDButton& b) {
        return b.help == "Playing as " + *sim.state.playerName;
    });
    EXPECT_NE(whole, buttons.end());
    sim.state.playerName = saved;
}

TEST(HUDStatusLines, StockClockAndFestival) {
    Simulation& sim = newGame();
    const std::string stock = HUDPainter::stockLine(sim);
    EXPECT_TRUE(stock.starts_with("Logs ")) << stock;
    EXPECT_NE(stock.find("  Pairs of shears "), std::string::npos);
    EXPECT_NE(stock.find("  Food "), std::string::npos);
    const std::int64_t tick = sim.state.tick;
    const auto saved = sim.state.festival;
    // The day turns at midnight: 23:59 of day 1 is followed by 00:00 of day 2.
    const std::vector<std::pair<std::int64_t, std::string>> clocks = {
        {0, "Day 1 \u00B7 06:00"},     {10790, "Day 1 \u00B7 23:59"}, {10800, "Day 2 \u00B7 00:00"},
        {14399, "Day 2 \u00B7 05:59"}, {14400, "Day 2 \u00B7 06:00"}, {25199, "Day 2 \u00B7 23:59"},
        {25200, "Day 3 \u00B7 00:00"}};
    for (const auto& [t, line] : clocks) {
        sim.state.tick = t;
        EXPECT_EQ(HUDPainter::clockLine(sim), line);
    }
    // The clock's day is the day a save is listed under, at every tick of three days.
    for (std::int64_t t = 0; t < 3 * 14400; ++t) {
        sim.state.tick = t;
        const std::string day = "Day " + std::to_string(MatchView::calendarDay(t)) + " \u00B7 ";
        ASSERT_TRUE(HUDPainter::clockLine(sim).starts_with(day)) << t << ": " << HUDPainter::clockLine(sim);
    }
    sim.state.tick = 1000;
    for (const auto& [left, line] :
         std::vector<std::pair<std::int64_t, std::optional<std::string>>>{{1199, "Festival 0:59"},
                                                                          {1200, "Festival 1:00"},
                                                                          {20, "Festival 0:01"},
                                                                          {1, "Festival 0:00"},
                                                                          {0, std::nullopt}}) {
        sim.state.festival = WorldState::Festival{0, 0, 1000 + left};
        EXPECT_EQ(HUDPainter::festivalLine(sim), line);
    }
    sim.state.tick = tick;
    sim.state.festival = saved;
    EXPECT_TRUE(HUDPainter::settlersLine(sim).find(" idle \u00B7 ") != std::string::npos);
}

} // namespace
} // namespace om
