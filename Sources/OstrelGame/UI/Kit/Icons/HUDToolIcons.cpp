#include "OstrelGame/UI/Kit/Canvas.hpp"
#include "OstrelGame/UI/Kit/Icons/ToolIcon.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace om {

namespace {

// The pictograms' primitives on a d × d square at (x, y), all coordinates fractions of d.
struct Pen {
    Canvas& c;
    int x, y, d;
    std::uint32_t rgb;
    float alpha;
    int t = std::max(1, static_cast<int>(std::round(d / 9.0)));

    int X(double f) const { return x + static_cast<int>(std::round(f * d)); }
    int Y(double f) const { return y + static_cast<int>(std::round(f * d)); }
    int L(double f) const { return std::max(1, static_cast<int>(std::round(f * d))); }

    void fill(int a, int b, int fw, int fh, std::uint32_t colour, float al) {
        c.fill(a, b, fw, fh, colour, al);
    }
    void fill(int a, int b, int fw, int fh) { c.fill(a, b, fw, fh, rgb, alpha); }
    void rect(double fx, double fy, double fw, double fh) { fill(X(fx), Y(fy), L(fw), L(fh)); }
    void rect(double fx, double fy, double fw, double fh, std::uint32_t colour, float al) {
        fill(X(fx), Y(fy), L(fw), L(fh), colour, al);
    }
    void round(double fx, double fy, double fw, double fh, bool stroke, std::uint32_t colour) {
        const int rw = L(fw), rh = L(fh);
        c.roundRect(X(fx), Y(fy), rw, rh, std::min(rw, rh) / 2, colour, alpha, stroke ? t : 0);
    }
    void round(double fx, double fy, double fw, double fh, bool stroke) {
        round(fx, fy, fw, fh, stroke, rgb);
    }
    void triangleRight(double fx, double fy, double fw, double fh) {
        const int W = L(fw), H = L(fh), x0 = X(fx), y0 = Y(fy);
        for (int r = 0; r < H; ++r) {
            const double k = 1 - std::abs(r + 0.5 - H / 2.0) / (H / 2.0);
            fill(x0, y0 + r, std::max(1, static_cast<int>(std::round(k * W))), 1);
        }
    }
    void triangleVertical(double fx, double fy, double fw, double fh, bool down) {
        const int W = L(fw), H = L(fh), x0 = X(fx), y0 = Y(fy);
        for (int r = 0; r < H; ++r) {
            const double k = down ? H - r - 0.5 : r + 0.5;
            const int rw = std::max(1, static_cast<int>(std::round(k * W / H)));
            fill(x0 + (W - rw) / 2, y0 + r, rw, 1);
        }
    }
    void line(double fx0, double fy0, double fx1, double fy1) {
        const double x0 = X(fx0), y0 = Y(fy0), x1 = X(fx1), y1 = Y(fy1);
        const int n = std::max(1, static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))));
        for (int i = 0; i <= n; ++i) {
            const double k = static_cast<double>(i) / n;
            fill(static_cast<int>(x0 + (x1 - x0) * k) - t / 2, static_cast<int>(y0 + (y1 - y0) * k) - t / 2,
                 t, t);
        }
    }
    void face(ToolIcon icon) {
        const bool filled = icon == ToolIcon::faceHappy;
        const std::uint32_t ink = filled ? 0xFCF5E3 : rgb;
        round(0.04, 0.04, 0.92, 0.92, !filled);
        rect(0.32, 0.32, 0.10, 0.14, ink, alpha);
        rect(0.58, 0.32, 0.10, 0.14, ink, alpha);
        if (icon == ToolIcon::faceUneasy) {
            fill(X(0.32), Y(0.66), L(0.36), t);
            return;
        }
        rect(0.32, 0.62, 0.06, 0.06, ink, alpha);
        fill(X(0.36), Y(0.68), L(0.28), t, ink, alpha);
        rect(0.62, 0.62, 0.06, 0.06, ink, alpha);
    }
    void magnifier() {
        round(0.08, 0.08, 0.60, 0.60, true);
        line(0.62, 0.62, 0.90, 0.90);
        rect(0.24, 0.35, 0.28, 0.06);
    }
};

} // namespace

void drawToolIcon(Canvas& canvas, ToolIcon icon, int x, int y, int d, std::uint32_t rgb, float alpha) {
    Pen p{canvas, x, y, d, rgb, alpha};
    const int t = p.t;
    switch (icon) {
    case ToolIcon::select: {
        const int H = p.L(0.72);
        for (int r = 0; r < H; ++r)
            p.fill(p.X(0.28), p.Y(0.10) + r, std::max(1, static_cast<int>(0.78 * r)), 1);
        p.line(0.45, 0.60, 0.62, 0.92);
        break;
    }
    case ToolIcon::road:
        p.line(0.30, 0.10, 0.18, 0.90);
        p.line(0.70, 0.10, 0.82, 0.90);
        for (double f : {0.12, 0.42, 0.72})
            p.rect(0.46, f, 0.08, 0.16);
        break;
    case ToolIcon::oneWay:
        p.rect(0.10, 0.45, 0.55, 0.10);
        p.triangleRight(0.60, 0.25, 0.32, 0.50);
        break;
    case ToolIcon::twoWay: {
        p.rect(0.15, 0.32, 0.50, 0.08);
        p.triangleRight(0.60, 0.18, 0.28, 0.36);
        p.rect(0.35, 0.62, 0.50, 0.08);
        const int H = p.L(0.36), W = p.L(0.28);
        for (int r = 0; r < H; ++r) {
            const double k = 1 - std::abs(r + 0.5 - H / 2.0) / (H / 2.0);
            const int rw = std::max(1, static_cast<int>(std::round(k * W)));
            p.fill(p.X(0.40) - rw, p.Y(0.48) + r, rw, 1);
        }
        break;
    }
    case ToolIcon::waypost:
        p.round(0.28, 0.06, 0.44, 0.44, false);
        p.triangleVertical(0.32, 0.36, 0.36, 0.38, true);
        p.round(0.20, 0.76, 0.60, 0.16, true);
        break;
    case ToolIcon::demolish:
        p.line(0.30, 0.88, 0.62, 0.38);
        p.rect(0.38, 0.12, 0.50, 0.20);
        p.rect(0.30, 0.14, 0.10, 0.16);
        break;
    case ToolIcon::survey:
        p.round(0.12, 0.10, 0.56, 0.56, true);
        p.line(0.60, 0.60, 0.88, 0.88);
        break;
    case ToolIcon::tradeFlag:
        p.line(0.20, 0.92, 0.62, 0.10);
        p.line(0.80, 0.92, 0.38, 0.10);
        p.rect(0.62, 0.10, 0.28, 0.20);
        p.rect(0.10, 0.10, 0.28, 0.20);
        break;
    case ToolIcon::palisade:
        for (int i = 0; i < 4; ++i) {
            const double f = 0.12 + 0.22 * i;
            p.rect(f, 0.12, 0.12, 0.08);
            p.rect(f, 0.80, 0.12, 0.08);
            p.rect(0.12, f, 0.08, 0.12);
            p.rect(0.80, f, 0.08, 0.12);
        }
        break;
    case ToolIcon::stoneWall:
        p.triangleVertical(0.10, 0.08, 0.80, 0.22, false);
        p.rect(0.10, 0.30, 0.80, 0.06);
        for (double f : {0.18, 0.44, 0.70})
            p.rect(f, 0.40, 0.12, 0.36);
        p.rect(0.06, 0.80, 0.88, 0.10);
        break;
    case ToolIcon::build:
        p.triangleVertical(0.06, 0.08, 0.88, 0.36, false);
        p.rect(0.18, 0.44, 0.64, 0.46);
        p.rect(0.42, 0.60, 0.16, 0.30, 0xFCF5E3, alpha * 0.9f);
        break;
    case ToolIcon::pause:
        p.rect(0.24, 0.18, 0.16, 0.64);
        p.rect(0.60, 0.18, 0.16, 0.64);
        break;
    case ToolIcon::play:
        p.triangleRight(0.28, 0.16, 0.50, 0.68);
        break;
    case ToolIcon::forward:
        p.triangleRight(0.12, 0.22, 0.38, 0.56);
        p.triangleRight(0.50, 0.22, 0.38, 0.56);
        break;
    case ToolIcon::fastForward:
        p.triangleRight(0.06, 0.22, 0.34, 0.56);
        p.triangleRight(0.40, 0.22, 0.34, 0.56);
        p.rect(0.76, 0.22, 0.12, 0.56);
        break;
    case ToolIcon::logistics:
        p.round(0.08, 0.66, 0.22, 0.22, false);
        p.round(0.40, 0.14, 0.22, 0.22, false);
        p.round(0.72, 0.62, 0.22, 0.22, false);
        for (int k = 0; k < 3; ++k) {
            p.rect(0.27 + 0.05 * k, 0.60 - 0.12 * k, 0.05, 0.05);
            p.rect(0.60 + 0.04 * k, 0.38 + 0.08 * k, 0.05, 0.05);
        }
        break;
    case ToolIcon::map:
        p.rect(0.10, 0.20, 0.24, 0.62);
        p.rect(0.38, 0.14, 0.24, 0.62);
        p.rect(0.66, 0.20, 0.24, 0.62);
        break;
    case ToolIcon::chronicle:
        canvas.roundRect(p.X(0.18), p.Y(0.10), p.L(0.64), p.L(0.80), t, rgb, alpha, t);
        p.rect(0.30, 0.10, 0.08, 0.80);
        break;
    case ToolIcon::more:
        p.round(0.06, 0.06, 0.88, 0.88, true);
        for (double f : {0.26, 0.44, 0.62})
            p.round(f, 0.44, 0.12, 0.12, false);
        break;
    case ToolIcon::trash:
        p.rect(0.38, 0.06, 0.24, 0.08);
        p.rect(0.14, 0.16, 0.72, 0.08);
        canvas.roundRect(p.X(0.22), p.Y(0.28), p.L(0.56), p.L(0.64), t, rgb, alpha, t);
        p.rect(0.38, 0.38, 0.06, 0.42);
        p.rect(0.56, 0.38, 0.06, 0.42);
        break;
    case ToolIcon::rotate:
        for (int k = 0; k <= 27; ++k) {
            const double a = k / 28.0 * 1.5 * std::numbers::pi - std::numbers::pi / 2;
            p.fill(p.X(0.5 + 0.34 * std::cos(a)) - t / 2, p.Y(0.5 + 0.34 * std::sin(a)) - t / 2, t, t);
        }
        p.triangleRight(0.32, 0.02, 0.22, 0.32);
        break;
    case ToolIcon::center:
        p.round(0.16, 0.16, 0.68, 0.68, true);
        p.rect(0.47, 0.02, 0.06, 0.30);
        p.rect(0.47, 0.68, 0.06, 0.30);
        p.rect(0.02, 0.47, 0.30, 0.06);
        p.rect(0.68, 0.47, 0.30, 0.06);
        break;
    case ToolIcon::close: {
        p.round(0.04, 0.04, 0.92, 0.92, false);
        const int n = p.L(0.44);
        for (int k = 0; k < n; ++k) {
            p.fill(p.X(0.28) + k, p.Y(0.28) + k, t, t, 0xFCF5E3, alpha);
            p.fill(p.X(0.72) - k - t, p.Y(0.28) + k, t, t, 0xFCF5E3, alpha);
        }
        break;
    }
    case ToolIcon::settlers:
        p.round(0.12, 0.14, 0.26, 0.26, false);
        canvas.roundRect(p.X(0.04), p.Y(0.46), p.L(0.42), p.L(0.42), p.L(0.16), rgb, alpha, 0);
        p.round(0.58, 0.10, 0.28, 0.28, false);
        canvas.roundRect(p.X(0.50), p.Y(0.44), p.L(0.46), p.L(0.46), p.L(0.17), rgb, alpha, 0);
        break;
    case ToolIcon::faceHappy:
    case ToolIcon::faceContent:
    case ToolIcon::faceUneasy:
        p.face(icon);
        break;
    case ToolIcon::trendUp:
        p.triangleVertical(0.22, 0.10, 0.56, 0.40, false);
        p.rect(0.42, 0.46, 0.16, 0.44);
        break;
    case ToolIcon::trendDown:
        p.rect(0.42, 0.10, 0.16, 0.44);
        p.triangleVertical(0.22, 0.50, 0.56, 0.40, true);
        break;
    case ToolIcon::trendFlat:
        p.rect(0.20, 0.44, 0.60, 0.12);
        break;
    case ToolIcon::zoomOut:
        p.magnifier();
        break;
    case ToolIcon::zoomIn:
        p.magnifier();
        p.rect(0.35, 0.24, 0.06, 0.28);
        break;
    case ToolIcon::globe:
        p.round(0.08, 0.08, 0.84, 0.84, true);
        canvas.roundRect(p.X(0.32), p.Y(0.08), p.L(0.36), p.L(0.84), p.L(0.18), rgb, alpha, t);
        p.rect(0.10, 0.47, 0.80, 0.06);
        break;
    case ToolIcon::expand:
        p.line(0.20, 0.80, 0.80, 0.20);
        p.rect(0.56, 0.12, 0.30, 0.08);
        p.rect(0.80, 0.12, 0.08, 0.30);
        p.rect(0.12, 0.80, 0.30, 0.08);
        p.rect(0.12, 0.56, 0.08, 0.30);
        break;
    case ToolIcon::shrink:
        p.line(0.20, 0.80, 0.80, 0.20);
        p.rect(0.20, 0.56, 0.30, 0.08);
        p.rect(0.20, 0.56, 0.08, 0.30);
        p.rect(0.50, 0.36, 0.30, 0.08);
        p.rect(0.72, 0.16, 0.08, 0.30);
        break;
    }
}

} // namespace om
