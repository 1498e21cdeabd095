// The OMath helpers that are more than one expression.
#include "OstrelPlatform/Math/Vectors.hpp"

namespace om::OMath {

float smoothstep(float e0, float e1, float x) {
    float t = (x - e0) / (e1 - e0);
    t = std::isnan(t) ? 0.0f : t < 0 ? 0.0f : t > 1 ? 1.0f : t;
    return t * t * (3 - 2 * t);
}

} // namespace om::OMath
