// The pose code's sine and cosine.
#include "OstrelModels/Figures/PoseMath.hpp"

#include "OstrelModels/MeshKit/ModelMath.hpp"

#include <cmath>

namespace om::PoseMath {

namespace {

// π/2 split so that k × the first part is exact for the k reached here.
constexpr double twoOverPi = 6.36619772367581382433e-01;
constexpr double halfPi1 = 1.57079632673412561417e+00;
constexpr double halfPi1Tail = 6.07710050650619224932e-11;

double sinKernel(double r) {
    const double z = r * r;
    const double p = -1.66666666666666324348e-01 +
                     z * (8.33333333332248946124e-03 +
                          z * (-1.98412698298579493134e-04 +
                               z * (2.75573137070700676789e-06 +
                                    z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10))));
    return r + r * z * p;
}

double cosKernel(double r) {
    const double z = r * r;
    const double p = 4.16666666666666019037e-02 +
                     z * (-1.38888888888741095749e-03 +
                          z * (2.48015872894767294178e-05 +
                               z * (-2.75573143513906633035e-07 +
                                    z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11))));
    return (1.0 - 0.5 * z) + z * z * p;
}

} // namespace

SinCos sinCos(float x) {
    if (!(std::fabs(x) <= 8192.0f)) return {ModelMath::sin(x), ModelMath::cos(x)};
    const double d = x;
    const int n = static_cast<int>(d * twoOverPi + (d < 0 ? -0.5 : 0.5)); // the nearest quarter turn
    const double k = n;
    const double r = (d - k * halfPi1) - k * halfPi1Tail;
    const double s = sinKernel(r), c = cosKernel(r);
    switch (n & 3) {
    case 0:
        return {static_cast<float>(s), static_cast<float>(c)};
    case 1:
        return {static_cast<float>(c), static_cast<float>(-s)};
    case 2:
        return {static_cast<float>(-s), static_cast<float>(-c)};
    default:
        return {static_cast<float>(-c), static_cast<float>(s)};
    }
}

} // namespace om::PoseMath
