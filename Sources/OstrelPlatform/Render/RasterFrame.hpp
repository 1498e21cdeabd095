// What the rasterizer's two stages share: the terms of one frame, the screen triangle that the set-up
// hands to the fill, and the bands of rows the fill works in.
#pragma once

#include "OstrelPlatform/Render/RenderFrame.hpp"

#include <cstdint>

namespace om {

// The frame's lighting, fog and view terms, worked out once per draw.
struct RasterTerms {
    Mat4 viewProj;
    Float3 toSun;
    Float3 sunLight;
    float night = 0;
    float ambient = 0;
    Float3 parchment; // unexplored ground, in the light of the moment
    float density = 0;
    Float3 fog;
    Float3 eye;
    float widthF = 0, heightF = 0;
    std::int32_t width = 0, height = 0;
};

RasterTerms rasterTerms(const RenderFrame& frame, std::int32_t width, std::int32_t height);

// A triangle ready to fill: screen positions (x, y, depth), colours times 255 and its pixel box, which
// lies inside the surface and is not empty.
struct ScreenTriangle {
    float sx[3], sy[3], sz[3];
    float r[3], g[3], b[3];
    std::int32_t xmin, xmax, ymin, ymax;
};

// The fill works on bands of this many rows (the last band may be shorter), each filled by one thread;
// a multiple of four, so that the four-row strips of a band start on a row that is a multiple of four.
inline constexpr std::int32_t rasterBandRows = 16;

} // namespace om
