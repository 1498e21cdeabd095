// HUDMetrics: the sizes one frame of the in-game interface is laid out with: the canvas size, the layout
// unit (canvas pixels per design pixel), the margins and the ten fonts, all made from the canvas size and
// the interface scale when the frame starts.
#pragma once

#include "OstrelGame/UI/Kit/Text/UIFont.hpp"

namespace om {

struct HUDMetrics {
    int w = 0, h = 0; // canvas size in pixels
    double u = 1;     // layout unit: canvas pixels per design pixel
    UIFont body, bold, small, smallBold, tiny, tinyBold, title, titleSmall, number, bigTitle;
    int m = 0;   // outer margin s(12)
    int pad = 0; // inner padding s(10)

    // The sizes for a canvas of that size.
    static HUDMetrics of(int width, int height);
};

} // namespace om
