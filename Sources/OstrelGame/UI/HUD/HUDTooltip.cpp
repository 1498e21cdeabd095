#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/Kit/UITooltip.hpp"

#include <algorithm>

namespace om {

void HUD::tooltipLayer() {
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
