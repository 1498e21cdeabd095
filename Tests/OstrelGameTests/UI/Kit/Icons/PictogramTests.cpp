#include "OstrelGame/UI/HUD/HUD.hpp"

#include "OstrelGameTests/UI/PngFile.hpp"
#include "OstrelGameTests/UI/UIRecords.hpp"

#include "OstrelGameTests/Session/SessionWorlds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace om {
namespace {

using Rect = std::array<float, 4>;

std::vector<Rect> primitives(ToolIcon icon, int d, std::vector<int>* kinds = nullptr) {
    Canvas canvas = Canvas::recording(400, 400);
    drawToolIcon(canvas, icon, 100, 200, d, 0x3B2B21, 1);
    std::vector<Rect> out;
    for (const auto& r : testing::records(canvas.list)) {
        out.push_back({r.x() - 100, r.y() - 200, r.w(), r.h()});
        if (kinds)
            kinds->push_back(static_cast<int>(r.f[4] * 255 + 0.5f) << 16 |
                             static_cast<int>(r.f[5] * 255 + 0.5f) << 8 |
                             static_cast<int>(r.f[6] * 255 + 0.5f));
    }
    return out;
}

TEST(Pictograms, WorkedExamplesAt24Pixels) {
    EXPECT_EQ(primitives(ToolIcon::pause, 24), (std::vector<Rect>{{6, 4, 4, 15}, {14, 4, 4, 15}}));
    EXPECT_EQ(primitives(ToolIcon::trendUp, 24), (std::vector<Rect>{{11, 2, 1, 1},
                                                                    {10, 3, 2, 1},
                                                                    {10, 4, 3, 1},
                                                                    {9, 5, 5, 1},
                                                                    {8, 6, 6, 1},
                                                                    {8, 7, 7, 1},
                                                                    {7, 8, 8, 1},
                                                                    {6, 9, 10, 1},
                                                                    {6, 10, 11, 1},
                                                                    {5, 11, 12, 1},
                                                                    {10, 11, 4, 11}}));
    std::vector<int> colours;
    const auto close = primitives(ToolIcon::close, 24, &colours);
    ASSERT_EQ(close.size(), 1u + 22u);
    EXPECT_EQ(close[0], (Rect{1, 1, 22, 22}));
    EXPECT_EQ(close[1], (Rect{7, 7, 3, 3}));
    EXPECT_EQ(close[2], (Rect{14, 7, 3, 3}));
    EXPECT_EQ(close[21], (Rect{17, 17, 3, 3}));
    EXPECT_EQ(close[22], (Rect{4, 17, 3, 3}));
    EXPECT_EQ(colours[1], 0xFCF5E3);
    // zoomIn is zoomOut plus one bar; every pictogram draws something even at 1 pixel.
    auto zoomIn = primitives(ToolIcon::zoomIn, 24);
    zoomIn.pop_back();
    EXPECT_EQ(zoomIn, primitives(ToolIcon::zoomOut, 24));
    for (const ToolIcon icon : allToolIcons())
        EXPECT_FALSE(primitives(icon, 1).empty()) << static_cast<int>(icon);
}

TEST(Pictograms, StrokeWidthFollowsTheSide) {
    // The survey ring's stroke is t = max(1, round(d / 9)).
    for (const auto& [d, t] : {std::pair{13, 1}, {14, 2}, {22, 2}, {23, 3}, {40, 4}}) {
        Canvas canvas = Canvas::recording(400, 400);
        drawToolIcon(canvas, ToolIcon::survey, 0, 0, d, 0, 1);
        EXPECT_EQ(testing::records(canvas.list)[0].e1(), static_cast<float>(t)) << d;
    }
}

TEST(IconButton, LooksByStateAndCaption) {
    GameSession session(testing::smallWorld());
    Canvas canvas = Canvas::recording(400, 400);
    HUD hud(session, canvas);
    hud.kit().iconButton(ToolIcon::map, "Map", std::nullopt, 10, 10, 30, 20, false, 0xB5523B,
                         std::string("Map (M)"), [] {});
    hud.kit().iconButton(ToolIcon::road, "Road", "Road", 50, 10, 58, 50, true, 0xC78521, std::nullopt, [] {});
    const auto r = testing::records(canvas.list);
    EXPECT_EQ((std::array{r[0].alpha(), r[0].e0()}), (std::array{0.f, static_cast<float>(hud.kit().s(7))}));
    const auto lit =
        std::find_if(r.begin(), r.end(), [](const auto& x) { return x.x() == 50 && x.kind() == 0; });
    ASSERT_NE(lit, r.end());
    EXPECT_EQ(lit->e0(), static_cast<float>(hud.kit().s(10)));
    EXPECT_FLOAT_EQ(lit->alpha(), static_cast<float>(Canvas::a256(0.9f)) / 256);
    const std::vector<HUDButton>& buttons = hud.kit().records().buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].help, "Map (M)");
    EXPECT_EQ(buttons[1].label, "Road");
}

TEST(Pictograms, SheetOfFacesCzechTextsAndPictograms) {
    const char* folder = std::getenv("OM_UI_PICTURES");
    if (!folder) GTEST_SKIP() << "set OM_UI_PICTURES to a folder to write the sheet";
    const int W = 1800, H = 2400;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(W * H), 0xFFFCF5E3);
    Canvas c(px, W, H);
    GameSession session(testing::smallWorld());
    HUD hud(session, c);
    int y = 10;
    for (const UIFont::Face face : {UIFont::Face::body, UIFont::Face::bold, UIFont::Face::title})
        for (const int size : {9, 12, 16, 24, 40, 64, 96}) {
            const UIFont f = UIFont::get(face, size);
            c.text(std::to_string(size) +
                       " px  The quick brown fox 0123456789 \u00B7 T\u011Blo tvrze \u00B7 Pos\u00E1dka "
                       "\u00B7 Nezab\u00EDr\u00E1 \u00FAzem\u00ED \u00B7 \u017D\u0141\u0150",
                   10, y, f, 0x3B2B21, 1);
            y += f.lineHeight;
        }
    y += 10;
    for (const int d : {14, 24, 40}) {
        int x = 10;
        for (const ToolIcon icon : allToolIcons()) {
            drawToolIcon(c, icon, x, y, d, 0x3B2B21, 1);
            x += d + d / 2;
        }
        y += d + 10;
    }
    testing::writePng(std::string(folder) + "/font-sheet.png", px, W, std::min(y + 10, H));
}

} // namespace
} // namespace om
