// The distance between two points on the screen, in pixels.
#pragma once

#include "OstrelPlatform/Math/Vectors.hpp"

#include <cmath>

namespace om {

inline float screenDistance(Float2 a, Float2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace om
