#include "OstrelGame/UI/HUD/HUDKit.hpp"

#include "OstrelGame/UI/HUD/HUDTexts.hpp"
#include "OstrelGame/UI/Kit/UITooltip.hpp"

#include <algorithm>
#include <cmath>

namespace om {

HUDKit::HUDKit(GameSession& session, Canvas& canvas)
    : HUDMetrics(HUDMetrics::of(canvas.width, canvas.height)), c(&canvas), session_(session) {}

int HUDKit::s(double x) const { return static_cast<int>(std::round(x * u)); }

void HUDKit::panel(int x, int y, int pw, int ph, double radius) {
    c->panel(x, y, pw, ph, s(radius), u, 0xFCF5E3, 1);
    records_.block({x, y, pw, ph});
}

int HUDKit::buttonWidth(std::string_view label, const UIFont* font) const {
    return (font ? *font : smallBold).width(label) + s(16);
}

UIRect HUDKit::button(std::string_view label, int x, int y, std::optional<int> width,
                      std::optional<int> height, const UIFont* font, Style style, bool enabled,
                      std::optional<std::string_view> record, std::optional<std::string_view> help,
                      HUDAction action) {
    const UIFont& f = font ? *font : smallBold;
    const int labelWidth = f.width(label);
    const int bw = width ? *width : labelWidth + s(16);
    const int bh = height ? *height : f.lineHeight + s(8);
    // A button the clip band cuts is left out whole, as its label would be: no bare bar, and no click.
    if (c->cuts(y, bh)) return {x, y, bw, bh};
    const float k = enabled ? 1.0f : 0.45f;
    const int radius = s(7);
    std::uint32_t ink = 0x3B2B21;
    switch (style) {
    case Style::plain:
        c->roundRect(x, y, bw, bh, radius, 0x3B2B21, 0.07f * k, 0);
        c->roundRect(x, y, bw, bh, radius, 0x3B2B21, 0.16f * k, 1);
        break;
    case Style::prominent:
    case Style::on:
        c->roundRect(x, y, bw, bh, radius, 0xB5523B, 0.9f * k, 0);
        ink = 0xFFFFFF;
        break;
    case Style::destructive:
        c->roundRect(x, y, bw, bh, radius, 0xBD4033, 0.1f * k, 0);
        c->roundRect(x, y, bw, bh, radius, 0xBD4033, 0.5f * k, 1);
        ink = 0xBD4033;
        break;
    case Style::link:
        ink = 0xB5523B;
        break;
    case Style::quiet:
        c->roundRect(x, y, bw, bh, radius, 0x3B2B21, 0.05f * k, 0);
        break;
    }
    const int tx = x + std::max(s(4), (bw - labelWidth) / 2);
    const int ty = y + (bh - f.lineHeight) / 2;
    c->text(label, tx, ty, f, ink, k, false, bw - s(8));
    if (enabled) hit({x, y, bw, bh}, record ? std::string_view(*record) : label, help, std::move(action));
    note(label);
    return {x, y, bw, bh};
}

void HUDKit::hit(UIRect rect, std::string_view label, std::optional<std::string_view> help,
                 HUDAction action) {
    if (c->cuts(rect.y, rect.h)) return;
    records_.click(rect, label, help, std::move(action));
}

void HUDKit::tooltipLayer() {
    if (!session_.input().pointer()) {
        session_.ui().toast().tooltip.reset();
        return;
    }
    const Float2 p = *session_.input().pointer();
    const std::vector<HUDButton>& buttons = records_.buttons();
    const auto under =
        std::find_if(buttons.rbegin(), buttons.rend(), [p](const HUDButton& b) { return inside(p, b.rect); });
    static const std::optional<std::string> noHelp;
    const std::string_view text =
        UITooltip::text(session_.ui().toast().cutText, under == buttons.rend() ? noHelp : under->help);
    if (!UITooltip::rested(session_.ui().toast().tooltip, text, session_.clock().time())) return;
    UITooltip::draw(*c, text, p, tiny, u);
    note(HUDTexts::join({"tooltip: ", text}));
}

UIRect HUDKit::iconButton(ToolIcon icon, std::string_view label, std::optional<std::string_view> caption,
                          int x, int y, int width, int height, bool on, std::uint32_t onRGB,
                          std::optional<std::string_view> help, HUDAction action) {
    if (c->cuts(y, height)) return {x, y, width, height}; // left out whole, as a button is
    const std::uint32_t ink = on ? 0xFFFFFF : 0x3B2B21;
    const int radius = caption ? s(10) : s(7);
    const float a = on ? 0.9f : (caption ? 0.04f : 0.0f);
    c->roundRect(x, y, width, height, radius, on ? onRGB : 0x3B2B21, a, 0);
    if (caption) {
        const int d = std::min(s(20), height - tiny.lineHeight - s(8));
        drawToolIcon(*c, icon, x + (width - d) / 2, y + s(5), d, ink, 1);
        const int tx = x + std::max(s(2), (width - tiny.width(*caption)) / 2);
        c->text(*caption, tx, y + height - tiny.lineHeight - s(4), tiny, ink, 1, false, width - s(4));
    } else {
        const int d = std::min(s(14), height - s(8));
        drawToolIcon(*c, icon, x + (width - d) / 2, y + (height - d) / 2, d, ink, 1);
    }
    hit({x, y, width, height}, label, help, std::move(action));
    return {x, y, width, height};
}

} // namespace om
