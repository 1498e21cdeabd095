// SceneLighting: the light of one moment of the day: the direction towards the sun (or the moon at
// night), its intensity, the sun, sky, ground and fog colours and a night weight, on a fixed curve of day,
// dusk and night with smooth blends between them.
#pragma once

#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstdint>

namespace om {

struct SceneLighting {
    Float3 sunDir;       // unit vector towards the light
    float intensity = 1; // 1 by day, down to 0.68 at full night
    Float3 sun;          // light colour
    Float3 sky;          // sky colour
    Float3 ground;       // ground bounce colour
    Float3 fog;          // fog colour
    float night = 0;     // night weight, 0 to 1

    // The fraction of the day clock's day that has passed at the tick plus alpha, 0 ≤ f < 1.
    static double dayFraction(std::int64_t tick, double alpha);
    // The light at day fraction t (0 to 1).
    static SceneLighting at(double t);
};

} // namespace om
