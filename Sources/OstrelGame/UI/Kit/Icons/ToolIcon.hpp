// ToolIcon: the 35 procedural one-colour pictograms of the HUD's tool buttons, time controls, view
// toggles, mood faces and trend marks, and how one is drawn.
#pragma once

#include <array>
#include <cstdint>

namespace om {

class Canvas;

enum class ToolIcon : std::uint8_t {
    select,
    road,
    oneWay,
    twoWay,
    waypost,
    demolish,
    survey,
    tradeFlag,
    palisade,
    stoneWall,
    build,
    pause,
    play,
    forward,
    fastForward,
    logistics,
    map,
    chronicle,
    more,
    trash,
    rotate,
    center,
    close,
    settlers,
    faceHappy,
    faceContent,
    faceUneasy,
    trendUp,
    trendDown,
    trendFlat,
    zoomOut,
    zoomIn,
    globe,
    expand,
    shrink,
};

inline constexpr int toolIconCount = 35;

inline constexpr std::array<ToolIcon, toolIconCount> allToolIcons() {
    std::array<ToolIcon, toolIconCount> all{};
    for (int i = 0; i < toolIconCount; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<ToolIcon>(i);
    return all;
}

// Draws the pictogram on the d × d square at (x, y) in one colour.
void drawToolIcon(Canvas& canvas, ToolIcon icon, int x, int y, int d, std::uint32_t rgb, float alpha);

} // namespace om
