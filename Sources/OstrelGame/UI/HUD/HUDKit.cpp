#include "OstrelGame/UI/HUD/HUDKit.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/Kit/UIScale.hpp"
#include "OstrelGame/UI/Kit/UITooltip.hpp"

#include <algorithm>
#include <cmath>

namespace om {

namespace {

UIFont fontAt(UIFont::Face face, double u, double size) {
    return UIFont::get(face, std::max(static_cast<int>(std::round(u * size)), 9));
}

} // namespace

HUDKit::HUDKit(GameSession& s_, Canvas& canvas)
    : c(&canvas), session(s_), w(canvas.width), h(canvas.height), u(PortableHUD::unit(canvas.height)),
      body(fontAt(UIFont::Face::body, u, 12.5)), bold(fontAt(UIFont::Face::bold, u, 12.5)),
      small(fontAt(UIFont::Face::body, u, 11.5)), smallBold(fontAt(UIFont::Face::bold, u, 11.5)),
      tiny(fontAt(UIFont::Face::body, u, 10.5)), tinyBold(fontAt(UIFont::Face::bold, u, 10.5)),
      title(fontAt(UIFont::Face::title, u, 15)), titleSmall(fontAt(UIFont::Face::title, u, 13)),
      number(fontAt(UIFont::Face::bold, u, 14)), bigTitle(fontAt(UIFont::Face::title, u, 22)),
      m(static_cast<int>(std::round(12 * u))), pad(static_cast<int>(std::round(10 * u))) {}

int HUDKit::s(double x) const { return static_cast<int>(std::round(x * u)); }

void HUDKit::panel(int x, int y, int pw, int ph, double radius) {
    c->panel(x, y, pw, ph, s(radius), u, 0xFCF5E3, 1);
    blocks.push_back({x, y, pw, ph});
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

void HUDKit::note(std::string_view text) {
    if (!spareLines || spareLines->empty()) {
        lines.emplace_back(text);
        return;
    }
    lines.push_back(std::move(spareLines->back()));
    spareLines->pop_back();
    lines.back().assign(text);
}

std::string_view HUDKit::join(std::initializer_list<std::string_view> pieces) {
    static std::array<std::string, 8> kept;
    static std::size_t next = 0;
    std::string& into = kept[next++ % kept.size()];
    into.clear();
    for (const std::string_view piece : pieces)
        into += piece;
    return into;
}

void HUDKit::hit(UIRect rect, std::string_view label, std::optional<std::string_view> help,
                 HUDAction action) {
    if (c->cuts(rect.y, rect.h)) return;
    // A record of an earlier frame is filled again: its texts keep their storage.
    HUDButton& made = buttons.emplace_back();
    if (spareButtons && !spareButtons->empty()) {
        made = std::move(spareButtons->back());
        spareButtons->pop_back();
    }
    made.rect = rect;
    made.label.assign(label);
    made.action = std::move(action.run);
    if (help) {
        if (made.help)
            made.help->assign(*help);
        else
            made.help.emplace(*help);
    } else {
        made.help.reset();
    }
    made.buildCard = false;
    made.order = std::move(action.order);
}

void HUDKit::tooltipLayer() {
    if (!session.input().pointer()) {
        session.ui().toast().tooltip.reset();
        return;
    }
    const Float2 p = *session.input().pointer();
    const auto under =
        std::find_if(buttons.rbegin(), buttons.rend(), [p](const HUDButton& b) { return inside(p, b.rect); });
    static const std::optional<std::string> noHelp;
    const std::string_view text =
        UITooltip::text(session.ui().toast().cutText, under == buttons.rend() ? noHelp : under->help);
    if (!UITooltip::rested(session.ui().toast().tooltip, text, session.clock().time())) return;
    UITooltip::draw(*c, text, p, tiny, u);
    note(join({"tooltip: ", text}));
}

} // namespace om
