#include "OstrelGame/UI/HUD.hpp"

#include <algorithm>

namespace om {

void HUD::tooltipLayer() {
    if (!session.tools().pointer) {
        session.ui().tooltip.reset();
        return;
    }
    const Float2 p = *session.tools().pointer;
    const auto under = std::find_if(buttons.rbegin(), buttons.rend(),
                                    [p](const HUDButton& b) { return GameSession::inside(p, b.rect); });
    if (under == buttons.rend() || !under->help) {
        session.ui().tooltip.reset();
        return;
    }
    const std::string& help = *under->help;
    if (!session.ui().tooltip || session.ui().tooltip->text != help) {
        session.ui().tooltip = InterfaceState::Tooltip{help, session.time()};
        return;
    }
    if (session.time() - session.ui().tooltip->since < 0.6) return;
    // The widest of the help's lines sets the box's width.
    std::string_view longest = help;
    int longestWidth = -1;
    for (std::size_t start = 0; start <= help.size();) {
        const std::size_t end = std::min(help.find('\n', start), help.size());
        const std::string_view piece = std::string_view(help).substr(start, end - start);
        if (!piece.empty())
            if (const int pw = tiny.width(piece); pw > longestWidth) longest = piece, longestWidth = pw;
        start = end + 1;
    }
    const int tw = std::min(std::max(tiny.width(longest) + s(16), s(80)), s(320));
    const std::vector<std::string> wrapped = wrap(help, tw - s(16), tiny);
    const int th = static_cast<int>(wrapped.size()) * tiny.lineHeight + s(10);
    int tx = static_cast<int>(p.x) + s(12), ty = static_cast<int>(p.y) + s(18);
    if (tx + tw > w - s(4)) tx = w - s(4) - tw;
    if (ty + th > h - s(4)) ty = static_cast<int>(p.y) - s(8) - th;
    c->roundRect(tx, ty, tw, th, s(6), 0xFCF5E3, 0.97f, 0);
    c->roundRect(tx, ty, tw, th, s(6), 0x3B2B21, 0.25f, 1);
    for (std::size_t i = 0; i < wrapped.size(); ++i)
        c->text(wrapped[i], tx + s(8), ty + s(5) + static_cast<int>(i) * tiny.lineHeight, tiny, 0x3B2B21, 1);
    lines.push_back("tooltip: " + help);
}

} // namespace om
