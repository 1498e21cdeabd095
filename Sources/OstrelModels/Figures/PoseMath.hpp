// PoseMath: the sine and cosine of the per-frame pose code, cheaper than the mesh kit's full-range ones:
// one reduction by π/2 and the classic minimax polynomials, all in double with + − × only, rounded once
// to float, so every platform gets the same bits; within one float ulp of the true value. Arguments
// beyond ±8192 go to the mesh kit's full-range functions.
#pragma once

#include "OstrelPlatform/Math/Mat4.hpp"

namespace om::PoseMath {

struct SinCos {
    float s, c;
};

SinCos sinCos(float x);
inline float sin(float x) { return sinCos(x).s; }
inline float cos(float x) { return sinCos(x).c; }

inline Mat4 rotationX(float angle) {
    const SinCos t = sinCos(angle);
    return Mat4::rotationXSinCos(t.s, t.c);
}
inline Mat4 rotationZ(float angle) {
    const SinCos t = sinCos(angle);
    return Mat4::rotationZSinCos(t.s, t.c);
}

} // namespace om::PoseMath
