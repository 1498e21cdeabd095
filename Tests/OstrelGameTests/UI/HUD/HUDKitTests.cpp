#include "OstrelGame/UI/HUD/HUDKit.hpp"
#include "OstrelGame/UI/Kit/UIPaintList.hpp"
#include "OstrelGame/UI/Kit/UIScale.hpp"
#include "OstrelGame/UI/Kit/UITooltip.hpp"

#include "OstrelGameTests/UI/UIRecords.hpp"

#include "OstrelGameTests/Session/SessionWorlds.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using testing::records;

struct KitFrame {
    GameSession session{testing::smallWorld()};
    Canvas canvas;
    HUDKit hud;
    explicit KitFrame(int w = 1280, int h = 720) : canvas(Canvas::recording(w, h)), hud(session, canvas) {}
};

TEST(HUDKit, FontsMarginAndLengthsFollowTheUnit) {
    KitFrame one;
    const HUDMetrics& a = one.hud.metrics();
    EXPECT_EQ(a.u, 1.0);
    EXPECT_EQ((std::array{a.m, a.pad, a.body.px, a.bold.px, a.small.px, a.smallBold.px, a.tiny.px,
                          a.tinyBold.px, a.title.px, a.titleSmall.px, a.number.px, a.bigTitle.px}),
              (std::array{12, 10, 13, 13, 12, 12, 11, 11, 15, 13, 14, 22}));
    EXPECT_EQ(one.hud.s(2.5), 3);
    EXPECT_EQ(one.hud.s(-2.5), -3);
    EXPECT_EQ(one.hud.buttonWidth(""), one.hud.s(16));
    KitFrame half(640, 360);
    const HUDMetrics& b = half.hud.metrics();
    EXPECT_EQ(b.u, 0.5);
    EXPECT_EQ((std::array{b.body.px, b.small.px, b.tiny.px, b.title.px, b.titleSmall.px, b.number.px,
                          b.bigTitle.px}),
              (std::array{9, 9, 9, 9, 9, 9, 11}));
}

TEST(HUDKit, ButtonsRecordClicksAndLines) {
    KitFrame f;
    HUDKit& hud = f.hud;
    int clicks = 0;
    hud.button("Carry on", 10, 10, std::nullopt, std::nullopt, nullptr, HUDKit::Style::prominent, false,
               std::nullopt, "help", [&] { ++clicks; });
    EXPECT_TRUE(hud.records().buttons().empty());
    ASSERT_EQ(hud.records().lines(), (std::vector<std::string>{"Carry on"}));
    const auto r = records(f.canvas.list);
    ASSERT_FALSE(r.empty());
    EXPECT_FLOAT_EQ(r[0].alpha(), static_cast<float>(Canvas::a256(0.9f * 0.45f)) / 256);
    hud.button("x", 10, 40, std::nullopt, std::nullopt, nullptr, HUDKit::Style::link, true, "Close hint",
               std::nullopt, [&] { ++clicks; });
    ASSERT_EQ(hud.records().buttons().size(), 1u);
    EXPECT_EQ(hud.records().buttons()[0].label, "Close hint");
    EXPECT_EQ(hud.records().lines().back(), "x");
    hud.records().buttons()[0].action();
    EXPECT_EQ(clicks, 1);
    // Cut by a clip band: drawn as clipped, no click and no line.
    f.canvas.clipY = Canvas::ClipBand{100, 120};
    hud.button("Half", 10, 110, std::nullopt, std::nullopt, nullptr, HUDKit::Style::plain, true, std::nullopt,
               std::nullopt, [] {});
    hud.panel(0, 0, 50, 500, 14);
    EXPECT_EQ(hud.records().buttons().size(), 1u);
    EXPECT_EQ(hud.records().lines().size(), 2u);
    EXPECT_EQ(hud.records().blocks(), (std::vector<UIRect>{{0, 0, 50, 500}}));
}

TEST(HUDKit, ALongLabelIsCutAndStartsNearTheLeftEdge) {
    KitFrame f;
    HUDKit& hud = f.hud;
    hud.button("A very long label indeed", 100, 10, 60, std::nullopt, nullptr, HUDKit::Style::link, true,
               std::nullopt, std::nullopt, [] {});
    Canvas expected = Canvas::recording(1280, 720);
    expected.text("A very long label indeed", 100 + hud.s(4), 10 + hud.s(4), hud.metrics().smallBold,
                  0xB5523B, 1, false, 60 - hud.s(8));
    EXPECT_EQ(f.canvas.list.floats, expected.list.floats);
}

TEST(HUDLayout, WrapKeepsParagraphsAndJoinsWordsWithOneSpace) {
    KitFrame f;
    const HUDKit& hud = f.hud;
    const UIFont& font = hud.metrics().tiny;
    using Lines = std::vector<std::string>;
    EXPECT_EQ(hud.wrap("two  words", 1000, font), (Lines{"two words"}));
    EXPECT_EQ(hud.wrap("one\n\ntwo", 1000, font), (Lines{"one", "", "two"}));
    EXPECT_EQ(hud.wrap("", 1000, font), (Lines{""}));
    EXPECT_EQ(hud.wrap("end\n", 1000, font), (Lines{"end", ""}));
    EXPECT_EQ(hud.wrap("tiny enormousword", 5, font), (Lines{"tiny", "enormousword"}));
    const int exact = font.width("fits exactly");
    EXPECT_EQ(hud.wrap("fits exactly", exact, font), (Lines{"fits exactly"}));
    EXPECT_EQ(hud.wrap("fits exactly", exact - 1, font), (Lines{"fits", "exactly"}));
}

TEST(HUDLayout, ParaHeadingMeterAndMeasure) {
    KitFrame f;
    HUDKit& hud = f.hud;
    EXPECT_EQ(hud.para("a b c", 0, 0, 1000, nullptr, 0, false), hud.metrics().tiny.lineHeight);
    EXPECT_TRUE(f.canvas.list.floats.empty());
    EXPECT_EQ(hud.para("a b c", 0, 0, 1000, nullptr, 0, true), hud.metrics().tiny.lineHeight);
    EXPECT_EQ(hud.heading("stock", 0, 0, 3), hud.metrics().tinyBold.lineHeight + hud.s(2));
    Canvas expected = Canvas::recording(1280, 720);
    HUDKit meters(f.session, expected);
    meters.meter(0, 0, 101, 0.5, 0x4D8545);
    meters.meter(0, 0, 10, std::nan(""), 0x4D8545);
    const auto r = records(expected.list);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[1].w(), 50.f);
    EXPECT_EQ(r[3].w(), 10.f);
    const auto floats = f.canvas.list.floats.size();
    const int height = hud.measure([&](int x, int y, bool) {
        hud.panel(x, y, 10, 10, 4);
        hud.button("b", x, y, std::nullopt, std::nullopt, nullptr, HUDKit::Style::plain, true, std::nullopt,
                   std::nullopt, [] {});
        hud.scrollArea("k", {0, 0, 5, 5}, 10);
        hud.records().buildRow({0, 0, 1, 1}, BuildingType{});
        return 42;
    });
    EXPECT_EQ(height, 42);
    const HUDFrameRecords& made = hud.records();
    EXPECT_TRUE(made.buttons().empty() && made.blocks().empty() && made.scrolls().empty() &&
                made.buildRows().empty());
    EXPECT_EQ(f.canvas.list.floats.size(), floats);
}

TEST(HUDLayout, ScrollAreasClampTheStoredOffset) {
    KitFrame f;
    HUDKit& hud = f.hud;
    f.session.ui().cards().scroll["a"] = 500;
    EXPECT_EQ(hud.scrollArea("a", {0, 0, 10, 200}, 300), 100);
    EXPECT_EQ(f.session.ui().cards().scroll["a"], 100);
    EXPECT_EQ(hud.scrollArea("a", {0, 0, 10, 200}, 150), 0);
    EXPECT_EQ(f.session.ui().cards().scroll["a"], 0);
    EXPECT_EQ(hud.scrollArea("b", {0, 0, 10, 200}, 300), 0);
    EXPECT_FALSE(f.session.ui().cards().scroll.contains("b"));
    EXPECT_EQ(hud.records().scrolls().size(), 3u);
    // Clips nest by replacement.
    hud.clipped(0, 10, [&] {
        hud.clipped(5, 8, [&] { EXPECT_EQ(f.canvas.clipY, (Canvas::ClipBand{5, 8})); });
        EXPECT_EQ(f.canvas.clipY, (Canvas::ClipBand{0, 10}));
    });
    EXPECT_FALSE(f.canvas.clipY);
}

TEST(HUDLayout, SegmentsTogglesAndFlows) {
    KitFrame f;
    HUDKit& hud = f.hud;
    int chosen = -1;
    hud.segmented({"Low", "Mid", "High"}, 1, 0, 0, 300, "", [&](int i) { chosen = i; });
    ASSERT_EQ(hud.records().buttons().size(), 3u);
    EXPECT_EQ(hud.records().buttons()[1].label, "option-1");
    hud.records().buttons()[2].action();
    EXPECT_EQ(chosen, 2);
    hud.segmented({"A"}, std::nullopt, 0, 50, 300, "rate", [](int) {});
    EXPECT_EQ(hud.records().buttons().back().label, "rate-0");
    bool state = true;
    hud.toggle("show-hints", "Hints", true, 0, 100, 200, nullptr, std::nullopt, [&](bool on) { state = on; });
    EXPECT_EQ(hud.records().buttons().back().label, "show-hints");
    hud.records().buttons().back().action();
    EXPECT_FALSE(state);
    hud.records().dropClicks();
    hud.flowHelp()["Two"] = "second";
    const int bw1 = hud.buttonWidth("One"), bw2 = hud.buttonWidth("Two");
    std::vector<HUDKit::FlowItem> items = {{"One", HUDKit::Style::plain, true, [] {}, "first"},
                                           {"Two", HUDKit::Style::plain, true, [] {}, "second"},
                                           {"Six", HUDKit::Style::plain, true, [] {}, "sixth"}};
    const int bh = hud.metrics().smallBold.lineHeight + hud.s(8);
    EXPECT_EQ(hud.flow(items, 0, 0, bw1 + hud.s(4) + bw2 + 1), 2 * bh + hud.s(4));
    ASSERT_EQ(hud.records().buttons().size(), 3u);
    EXPECT_EQ(hud.records().buttons()[2].rect.x, 0);
    EXPECT_EQ(hud.records().buttons()[2].rect.y, bh + hud.s(4));
    EXPECT_EQ(hud.records().buttons()[1].label, "second");
    EXPECT_EQ(hud.records().buttons()[1].help, "second");
    EXPECT_FALSE(hud.records().buttons()[0].help);
    EXPECT_EQ(hud.flow({}, 0, 0, 100), 0);
}

TEST(HUDTooltip, ShowsAfterResting06SecondsAndFlipsNearEdges) {
    GameSession session(testing::smallWorld());
    session.input().pointAt(Float2{100, 100});
    auto frame = [&](double time) {
        session.clock().setTime(time);
        Canvas canvas = Canvas::recording(1280, 720);
        HUDKit hud(session, canvas);
        hud.hit({90, 90, 40, 40}, "b", std::string("Line one\nA longer second line"), [] {});
        hud.tooltipLayer();
        return std::pair{hud.records().lines(), records(canvas.list)};
    };
    EXPECT_TRUE(frame(1.0).first.empty());
    EXPECT_TRUE(frame(1.59).first.empty());
    const auto [lines, recs] = frame(1.6);
    EXPECT_EQ(lines, (std::vector<std::string>{"tooltip: Line one\nA longer second line"}));
    ASSERT_FALSE(recs.empty());
    EXPECT_EQ(recs[0].x(), 112.f);
    EXPECT_EQ(recs[0].y(), 118.f);
    Canvas probe = Canvas::recording(1280, 720);
    HUDKit hud(session, probe);
    EXPECT_EQ(recs[0].w(), static_cast<float>(hud.metrics().tiny.width("A longer second line") + 16));
    // Another help text restarts the wait; no record over the pointer clears it.
    session.input().pointAt(Float2{700, 100});
    EXPECT_TRUE(frame(2.0).first.empty());
    EXPECT_FALSE(session.ui().toast().tooltip);
    // Near the bottom right the box keeps s(4) from the right edge and flips above the pointer.
    session.input().pointAt(Float2{1275, 715});
    session.ui().toast().tooltip.reset();
    auto corner = [&](double time) {
        session.clock().setTime(time);
        Canvas canvas = Canvas::recording(1280, 720);
        HUDKit h2(session, canvas);
        h2.hit({1200, 700, 80, 20}, "c", std::string("Help"), [] {});
        h2.tooltipLayer();
        return records(canvas.list);
    };
    corner(5);
    const auto r = corner(6);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0].x() + r[0].w(), 1276.f);
    EXPECT_EQ(r[0].y() + r[0].h(), 715.f - 8);
}

TEST(HUDTooltip, ALabelCutShortShowsItsWholeTextWhereThePointerRests) {
    GameSession session(testing::smallWorld());
    const std::string whole = "Waiting because the road to the quarry is jammed";
    // One frame as the painter makes it: a card, a cut and an uncut label on it, a later card over part
    // of the cut one, and the tooltip layer.
    auto frame = [&](double time) {
        session.clock().setTime(time);
        Canvas canvas = Canvas::recording(1280, 720);
        session.ui().toast().cutText.begin(session.input().pointer());
        canvas.cutText = &session.ui().toast().cutText;
        HUDKit hud(session, canvas);
        hud.panel(80, 0, 300, 200, 14);
        hud.button(whole, 100, 10, 120, std::nullopt, nullptr, HUDKit::Style::link, true, "cut", std::nullopt,
                   [] {});
        hud.button("Short", 100, 60, std::nullopt, std::nullopt, nullptr, HUDKit::Style::plain, true, "short",
                   std::nullopt, [] {});
        hud.panel(190, 0, 100, 40, 14);
        hud.tooltipLayer();
        return hud.records().lines();
    };
    auto restOn = [&](Float2 p) {
        session.input().handle(MouseMoveEvent{p, {}});
        frame(1);
        return frame(1.7);
    };
    const std::string shown = "tooltip: " + whole;
    EXPECT_EQ(restOn({140, 20}).back(), shown);
    // The same label under the later card, the uncut label and the bare card show nothing.
    for (const Float2 p : {Float2{200, 20}, Float2{110, 70}, Float2{300, 150}})
        EXPECT_NE(restOn(p).back(), shown) << p.x << ", " << p.y;
    EXPECT_FALSE(session.ui().toast().tooltip);
    // On the deferring canvas a card is laid out first and slipped under its body: the body's own cut
    // label still shows its whole text.
    auto cardFrame = [&](double time) {
        session.clock().setTime(time);
        UIPaintList list;
        list.reset(1280, 720);
        Canvas canvas = Canvas::deferring(list);
        session.ui().toast().cutText.begin(session.input().pointer());
        canvas.cutText = &session.ui().toast().cutText;
        HUDKit hud(session, canvas);
        hud.card(80, 300, 300, std::nullopt, "cut-card", std::nullopt, [&](int x, int y, int) {
            const UIRect r = hud.button(whole, x, y, 120, std::nullopt, nullptr, HUDKit::Style::link, true,
                                        "cut", std::nullopt, [] {});
            return r.h;
        });
        hud.tooltipLayer();
        return hud.records().lines();
    };
    session.input().handle(MouseMoveEvent{{110, 320}, {}});
    cardFrame(3);
    EXPECT_EQ(cardFrame(3.7).back(), shown);
    // A record's help goes below the whole text, or alone when it already holds it.
    UICutText cut;
    cut.found = true;
    cut.text = "Ælfrīða Øst";
    EXPECT_EQ(UITooltip::text(cut, std::string("Rename")), "Ælfrīða Øst\nRename");
    EXPECT_EQ(UITooltip::text(cut, std::string("Playing as Ælfrīða Øst")), "Playing as Ælfrīða Øst");
    EXPECT_EQ(UITooltip::text(cut, std::nullopt), "Ælfrīða Øst");
    cut.found = false;
    EXPECT_EQ(UITooltip::text(cut, std::nullopt), "");
}

TEST(HUDKit, AWidgetTheClipBandCutsIsLeftOutWhole) {
    KitFrame f;
    HUDKit& hud = f.hud;
    const int bh = hud.metrics().smallBold.lineHeight + hud.s(8);
    f.canvas.clipY = Canvas::ClipBand{100, 200};
    struct Case {
        const char* name;
        int y;
        bool shown;
    };
    for (const Case& c : {Case{"cut at the top", 100 - bh / 2, false}, Case{"inside", 120, true},
                          Case{"cut at the bottom", 200 - bh / 2, false}}) {
        f.canvas.list.floats.clear();
        hud.records().dropClicks();
        hud.button("Cancel", 10, c.y, std::nullopt, std::nullopt, nullptr, HUDKit::Style::plain, true,
                   std::nullopt, std::nullopt, [] {});
        hud.iconButton(ToolIcon::pause, "Pause", std::nullopt, 200, c.y, 30, bh, false, 0, std::nullopt,
                       [] {});
        hud.toggle("steady", "Steady", false, 300, c.y, 120, nullptr, std::nullopt, [](bool) {});
        hud.segmented({"A", "B"}, 0, 500, c.y, 80, "pick", [](int) {});
        EXPECT_EQ(f.canvas.list.count() > 0, c.shown) << c.name;
        EXPECT_EQ(hud.records().buttons().size(), c.shown ? 5u : 0u) << c.name;
    }
}

} // namespace
} // namespace om
