// The mesh kit's deterministic float trigonometry and the normal transform.
#include "OstrelModels/MeshKit/ModelMath.hpp"

#include "OstrelCore/Core/Math/DetMath.hpp"

#include <cmath>

namespace om::ModelMath {

float sin(float x) { return static_cast<float>(DetMath::sin(static_cast<double>(x))); }
float cos(float x) { return static_cast<float>(DetMath::cos(static_cast<double>(x))); }
float atan2(float y, float x) {
    return static_cast<float>(DetMath::atan2(static_cast<double>(y), static_cast<double>(x)));
}

float acos(float x) {
    // acos x = atan2(√((1 − x)(1 + x)), x) in double; NaN outside [−1, 1].
    const double d = static_cast<double>(x);
    if (!(d >= -1.0 && d <= 1.0)) return std::nanf("");
    return static_cast<float>(DetMath::atan2(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

float asin(float x) {
    // asin x = atan2(x, √((1 − x)(1 + x))) in double; NaN outside [−1, 1].
    const double d = static_cast<double>(x);
    if (!(d >= -1.0 && d <= 1.0)) return std::nanf("");
    return static_cast<float>(DetMath::atan2(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

float tan(float x) { return static_cast<float>(DetMath::tan(static_cast<double>(x))); }

float pow(float x, float y) {
    return static_cast<float>(DetMath::pow(static_cast<double>(x), static_cast<double>(y)));
}

Mat4 rotationX(float angle) { return Mat4::rotationXSinCos(sin(angle), cos(angle)); }
Mat4 rotationY(float angle) { return Mat4::rotationYSinCos(sin(angle), cos(angle)); }
Mat4 rotationZ(float angle) { return Mat4::rotationZSinCos(sin(angle), cos(angle)); }
Mat4 rotation(Float3 axis, float angle) { return Mat4::rotationSinCos(axis, sin(angle), cos(angle)); }

Float3 transformNormal(const Mat4& m, Float3 n) {
    const Float3 c0 = m.c0.xyz(), c1 = m.c1.xyz(), c2 = m.c2.xyz();
    Float3 r = (OMath::cross(c1, c2) * n.x + OMath::cross(c2, c0) * n.y) + OMath::cross(c0, c1) * n.z;
    if (OMath::dot(c0, OMath::cross(c1, c2)) < 0) r = -r;
    return OMath::normalize(r);
}

std::int64_t truncate(float x) {
    constexpr float limit = 2147483648.0f;
    if (std::isnan(x)) return 0;
    return static_cast<std::int64_t>(std::fmin(std::fmax(std::trunc(x), -limit), limit));
}

std::int64_t roundHalfAway(float x) { return truncate(std::round(x)); }

} // namespace om::ModelMath
