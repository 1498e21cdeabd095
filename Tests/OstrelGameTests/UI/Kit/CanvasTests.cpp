#include "OstrelGame/UI/Kit/Canvas.hpp"
#include "OstrelGame/UI/Kit/UIAtlas.hpp"

#include "OstrelGameTests/UI/UIRecords.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace om {
namespace {

using testing::records;

TEST(CanvasArithmetic, AlphaMapsToZeroTo256WithNaNOpaque) {
    const std::vector<std::pair<float, std::uint32_t>> cases = {
        {-0.2f, 0},
        {0.0f, 0},
        {0.5f, 128},
        {0.999f, 255},
        {1.0f, 256},
        {3.0f, 256},
        {std::numeric_limits<float>::quiet_NaN(), 256}};
    for (const auto& [alpha, expected] : cases)
        EXPECT_EQ(Canvas::a256(alpha), expected) << alpha;
}

TEST(CanvasArithmetic, BlendIsPremultipliedSourceOver) {
    EXPECT_EQ(Canvas::blend(0, 0xFFFFFF, 128), 0x7F7F7F7Fu);
    EXPECT_EQ(Canvas::blend(0x12345678, 0xFFFFFF, 256), 0xFFFFFFFFu);
    EXPECT_EQ(Canvas::blend(0x12345678, 0xFFFFFF, 0), 0x12345678u);
    // Opaque over opaque stays opaque.
    EXPECT_EQ(Canvas::blend(0xFF000000, 0x0000FF, 128) >> 24, 0xFFu);
}

TEST(CanvasArithmetic, ABufferShorterThanTheCanvasIsRefused) {
    std::vector<std::uint32_t> buffer(99);
    EXPECT_THROW(Canvas(buffer, 10, 10), std::invalid_argument);
    EXPECT_THROW(Canvas(buffer, -1, 10), std::invalid_argument);
    EXPECT_NO_THROW(Canvas(buffer, 9, 11));
}

TEST(CanvasFill, RecordsTheClippedRectangle) {
    Canvas c = Canvas::recording(100, 100);
    c.fill(-5, -5, 10, 10, 0xFFFFFF, 1);
    c.clipY = Canvas::ClipBand{10, 20};
    c.fill(0, 0, 30, 30, 0xFFFFFF, 0); // recorded at zero alpha too
    c.fill(0, 0, 30, 5, 0xFFFFFF, 1);  // wholly above the band
    const auto r = records(c.list);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ((std::array{r[0].x(), r[0].y(), r[0].w(), r[0].h()}), (std::array{0.f, 0.f, 5.f, 5.f}));
    EXPECT_EQ((std::array{r[1].y(), r[1].h(), r[1].alpha()}), (std::array{10.f, 10.f, 0.f}));
    UIDrawList odd;
    odd.floats.resize(25);
    EXPECT_EQ(odd.count(), 2u);
}

TEST(CanvasRoundRect, RadiusAndRingRules) {
    struct Case {
        int radius, stroke;
        float recordedRadius, recordedStroke;
    };
    for (const Case& k : {Case{100, 0, 10, 0}, Case{100, 10, 10, 0}, Case{4, 3, 4, 3}, Case{-2, 0, 0, 0}}) {
        Canvas c = Canvas::recording(100, 100);
        c.roundRect(10, 10, 40, 20, k.radius, 0x3B2B21, 1, k.stroke);
        const auto r = records(c.list);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].e0(), k.recordedRadius);
        EXPECT_EQ(r[0].e1(), k.recordedStroke);
    }
    // Cut by the clip band: the visible part square, a ring nothing at all.
    Canvas c = Canvas::recording(100, 100);
    c.clipY = Canvas::ClipBand{20, 100};
    c.roundRect(10, 10, 40, 20, 8, 0x3B2B21, 1, 0);
    c.roundRect(10, 10, 40, 20, 8, 0x3B2B21, 1, 2);
    const auto r = records(c.list);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ((std::array{r[0].y(), r[0].h(), r[0].e0()}), (std::array{20.f, 10.f, 0.f}));
    EXPECT_EQ(c.clipY, (Canvas::ClipBand{20, 100}));
}

// Every pixel worked out with the coverage terms, as the reference for the banded drawing.
std::vector<std::uint32_t> bruteForce(int cw, int ch, int x, int y, int w, int h, int radius, int stroke,
                                      float alpha) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(cw * ch), 0x40102030);
    const int half = std::min(w, h) / 2;
    const int r = radius < 0 ? 0 : std::min(radius, half);
    const int s = stroke < half ? stroke : 0;
    const std::uint32_t e = Canvas::a256(alpha);
    for (int j = std::max(y, 0); j < std::min(y + h, ch); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, cw); ++i) {
            float cov = Canvas::coverage(i, j, x, y, w, h, r);
            if (s > 0) cov -= Canvas::coverage(i, j, x + s, y + s, w - 2 * s, h - 2 * s, std::max(r - s, 0));
            if (cov > 0) {
                auto& d = px[static_cast<std::size_t>(j * cw + i)];
                d = Canvas::blend(d, 0xC78521, static_cast<std::uint32_t>(cov * static_cast<float>(e)));
            }
        }
    return px;
}

TEST(CanvasRoundRect, BandedDrawingEqualsEveryPixelWorkedOut) {
    struct Shape {
        int x, y, w, h, radius, stroke;
        float alpha;
    };
    const std::vector<Shape> shapes = {{3, 4, 40, 20, 6, 0, 0.7f},
                                       {3, 4, 40, 20, 6, 2, 1.0f},
                                       {-5, -3, 30, 50, 12, 3, 0.5f},
                                       {10, 10, 1, 1, 5, 0, 1.0f},
                                       {0, 0, 64, 48, 0, 1, 0.3f},
                                       {20, 5, 50, 40, 30, 9, 0.9f},
                                       {2, 2, 9, 33, 4, 4, 1.0f},
                                       // Discs of even and odd width, whole and cut at either side.
                                       {10, 4, 40, 40, 20, 0, 0.8f},
                                       {11, 3, 41, 41, 20, 0, 1.0f},
                                       {-17, 2, 40, 40, 20, 2, 0.6f},
                                       {41, 5, 37, 37, 18, 1, 0.45f},
                                       // Soft shadow rings as wide as their radius, and a thin tall card.
                                       {4, 6, 56, 36, 22, 22, 0.06f},
                                       {-3, -2, 70, 30, 14, 14, 0.2f},
                                       {30, 1, 12, 46, 6, 5, 0.9f},
                                       {5, 5, 2, 30, 9, 0, 0.5f},
                                       // The maps' small marker discs, drawn from a table, and the
                                       // widest of them; spans of 7 and 1 pixels at a partial alpha.
                                       {5, 5, 2, 2, 1, 0, 0.8f},
                                       {20, 10, 6, 6, 3, 0, 1.0f},
                                       {31, 9, 10, 10, 5, 0, 0.35f},
                                       {30, 8, 32, 32, 16, 0, 0.55f},
                                       {1, 1, 7, 3, 0, 0, 0.37f},
                                       {60, 40, 1, 5, 0, 0, 0.61f}};
    for (const Shape& k : shapes) {
        std::vector<std::uint32_t> px(64 * 48, 0x40102030);
        Canvas c(px, 64, 48);
        c.roundRect(k.x, k.y, k.w, k.h, k.radius, 0xC78521, k.alpha, k.stroke);
        EXPECT_EQ(px, bruteForce(64, 48, k.x, k.y, k.w, k.h, k.radius, k.stroke, k.alpha))
            << k.x << "," << k.y << " " << k.w << "x" << k.h << " r" << k.radius << " s" << k.stroke;
    }
    // A 1 × 1 rectangle with radius 5 covers its pixel fully.
    std::vector<std::uint32_t> one(1, 0);
    Canvas c(one, 1, 1);
    c.roundRect(0, 0, 1, 1, 5, 0xFFFFFF, 1, 0);
    EXPECT_EQ(one[0], 0xFFFFFFFFu);
}

TEST(CanvasIcon, RecordsAlphaAsPassedAndDrawsOnlyItsVisiblePixels) {
    UIIcon icon;
    icon.size = 4;
    icon.alpha.assign(16, 255);
    icon.rgb.assign(16, 0x102030);
    icon.ax = 7, icon.ay = 9;
    Canvas rec = Canvas::recording(10, 10);
    rec.icon(icon, -2, 3, 1.7f);
    const auto r = records(rec.list);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ((std::array{r[0].alpha(), r[0].e0(), r[0].e1(), static_cast<float>(r[0].kind())}),
              (std::array{1.7f, 7.f, 9.f, 3.f}));
    std::vector<std::uint32_t> px(25, 0);
    Canvas cpu(px, 5, 5);
    cpu.icon(icon, 3, -1, 1);
    int drawn = 0;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            if (px[static_cast<std::size_t>(j * 5 + i)] != 0) {
                ++drawn;
                EXPECT_EQ(px[static_cast<std::size_t>(j * 5 + i)], 0xFF102030u);
                EXPECT_GE(i, 3);
                EXPECT_LE(j, 2);
            }
    EXPECT_EQ(drawn, 2 * 3);
}

TEST(CanvasGradient, RecordsItsAlphasUnclampedAndFillsColumnByColumn) {
    Canvas rec = Canvas::recording(100, 100);
    rec.gradient(1, 2, 10, 4, 0x000000, -0.5f, 1.5f);
    const auto r = records(rec.list);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ((std::array{r[0].alpha(), r[0].e3(), static_cast<float>(r[0].kind())}),
              (std::array{-0.5f, 1.5f, 2.f}));
    std::vector<std::uint32_t> px(4, 0);
    Canvas cpu(px, 4, 1);
    cpu.gradient(0, 0, 4, 1, 0xFFFFFF, 0, 1);
    EXPECT_EQ(px, (std::vector<std::uint32_t>{0, 0x3F3F3F3F, 0x7F7F7F7F, 0xBFBFBFBF}));
}

} // namespace
} // namespace om
