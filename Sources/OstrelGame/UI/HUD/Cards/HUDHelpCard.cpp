// The controls reference of the side column: the gestures and keys with what they do.
#include "OstrelGame/UI/HUD/HUD.hpp"

#include <algorithm>

namespace om {

const std::array<std::pair<std::string_view, std::string_view>, 29>& HUDInfoCards::helpRows() {
    static const std::array<std::pair<std::string_view, std::string_view>, 29> rows = {{
        {"Drag / right-drag", "pan (mouse wheel zooms)"},
        {"Click", "select & inspect"},
        {"Drag a flag", "pull a new road out of any flag or waypost"},
        {"B", "build panel: all buildings & settlement overview"},
        {"O", "one-way road: toggle / reverse"},
        {"K, then drag", "draw walls; K again: palisade / stone"},
        {"M \u00B7 J \u00B7 N \u00B7 Shift+N",
         "contentment \u00B7 chronicle \u00B7 large map \u00B7 map on/off"},
        {"Y \u00B7 Shift+Y", "relations \u00B7 realm standing"},
        {"R, then drag", "road tool"},
        {"F", "waypost tool"},
        {"G", "send a geologist to survey rocks"},
        {"Q \u00B7 E", "turn the camera"},
        {"Shift while placing", "keep the tool / chain roads"},
        {"Alt-click building", "build another of the same"},
        {"C \u00B7 Shift+C", "turn the building (placing or selected): door and flag face another side"},
        {"Right-click", "cancel tool \u00B7 context menu"},
        {"Click a soldier", "select \u00B7 Shift-click adds \u00B7 T all soldiers"},
        {"Right-click (soldiers)", "march there \u00B7 on a raised wall: garrison it"},
        {"Shift+T", "man the walls: nearest free wall tiles"},
        {"Right-click enemy tower",
         "once no enemy guards it and your soldiers stand at its foot, archers occupy it"},
        {"Click a wall", "its hit points"},
        {"Beyond your land", "soldiers carry ~75 s of supplies, then turn back"},
        {"Space \u00B7 1 2 3", "pause \u00B7 speed"},
        {"L \u00B7 P \u00B7 I", "logistics \u00B7 priorities \u00B7 building names"},
        {"U", "advance the settlement to its next chapter, once it is ready"},
        {"? \u00B7 `", "these controls \u00B7 developer overlay"},
        {"Ctrl+Z \u00B7 Ctrl+S \u00B7 Ctrl+O", "undo \u00B7 save \u00B7 load"},
        {"F5 \u00B7 F9", "quick save \u00B7 quick load"},
        {"F11 \u00B7 Alt+Enter", "full screen / window"},
    }};
    return rows;
}

int HUDInfoCards::helpPanel(int x, int y, int width) {
    c->text("Controls", x, y, title, 0x3B2B21, 1);
    int cy = y + title.lineHeight + s(4);
    const int keyW = s(118);
    for (const auto& [keys, meaning] : helpRows()) {
        // Keys too long for their column take a line of their own, whole, above what they do.
        const bool ownLine = smallBold.width(keys) > keyW - s(4);
        c->text(keys, x, cy, smallBold, 0x3B2B21, 1, false, ownLine ? width : keyW - s(4));
        if (ownLine) cy += smallBold.lineHeight;
        const int extent = para(meaning, x + keyW, cy, width - keyW, &small, 0x6B5745, true);
        cy += ownLine ? extent : std::max(extent, smallBold.lineHeight);
    }
    note("Controls");
    return cy - y;
}

} // namespace om
