// AudioMath: the 32-bit sine, exponential, hyperbolic tangent and remainder the synthesiser uses, built
// from IEEE-754 basic operations only, so every platform and optimisation level renders the same samples.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace om::AudioMath {

// Each function takes and returns a float but works in doubles inside, using only +, -, *, / and
// conversions (never the host's maths library, whose float functions differ between C runtimes). Results
// are within about 0.5 ulp of the exact value (nearly always correctly rounded); NaN in gives NaN out.

namespace detail {

// Rounds to the nearest integer (ties to even) for |x| < 2^51, by pushing the fraction bits out.
inline double roundToInteger(double x) noexcept {
    constexpr double kShifter = 0x1.8p52;
    return (x + kShifter) - kShifter;
}

// 2^k for an integer k in [-1022, 1023].
inline double powerOfTwo(std::int64_t k) noexcept {
    return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

#include "OstrelPlatform/Audio/AudioMathTables.inc"

// sin(r) for |r| <= pi/512 + a little: Taylor series to r^5 (the next term is below 2^-56).
inline double sinTiny(double r) noexcept {
    const double r2 = r * r;
    const double p = r2 * 0x1.1111111111111p-7 - 0x1.5555555555555p-3;
    return r + (r * r2) * p;
}

// cos(r) - 1 for |r| <= pi/512 + a little: Taylor series to r^6.
inline double cosTinyMinusOne(double r) noexcept {
    const double r2 = r * r;
    double p = -0x1.6c16c16c16c17p-10;
    p = p * r2 + 0x1.5555555555555p-5;
    p = p * r2 - 0.5;
    return r2 * p;
}

// e^r - 1 for |r| <= ln(2)/512 + a little: Taylor series to r^4 (the next term is below 2^-54).
inline double expm1Tiny(double r) noexcept {
    double p = 0x1.5555555555555p-5;
    p = p * r + 0x1.5555555555555p-3;
    p = p * r + 0.5;
    return r + (r * r) * p;
}

// e^r - 1 for |r| <= ln(2)/2 + a little: Taylor series to r^13, whose truncation error (below 2^-55
// relative) is under the rounding of the sum.
inline double expm1Reduced(double r) noexcept {
    double p = 0x1.6124613a86d09p-33;
    p = p * r + 0x1.1eed8eff8d898p-29;
    p = p * r + 0x1.ae64567f544e4p-26;
    p = p * r + 0x1.27e4fb7789f5cp-22;
    p = p * r + 0x1.71de3a556c734p-19;
    p = p * r + 0x1.a01a01a01a01ap-16;
    p = p * r + 0x1.a01a01a01a01ap-13;
    p = p * r + 0x1.6c16c16c16c17p-10;
    p = p * r + 0x1.1111111111111p-7;
    p = p * r + 0x1.5555555555555p-5;
    p = p * r + 0x1.5555555555555p-3;
    p = p * r + 0x1.0000000000000p-1;
    return r + (r * r) * p;
}

// Splits y (|y| < 200) as k ln 2 + r with |r| <= ln(2)/2; returns k and sets r.
inline double reduceByLn2(double y, double& r) noexcept {
    constexpr double kInvLn2 = 0x1.71547652b82fep+0;
    constexpr double kLn2Hi = 0x1.62e42feep-1; // 32 significant bits: k * kLn2Hi is exact for |k| < 2^21
    constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;
    const double k = roundToInteger(y * kInvLn2);
    r = (y - k * kLn2Hi) - k * kLn2Lo;
    return k;
}

// sin(r) and cos(r) for |r| <= pi/4 + a little: Taylor series to r^15 and r^16.
inline double sinReduced(double r) noexcept {
    const double r2 = r * r;
    double p = -0x1.ae7f3e733b81fp-41;
    p = p * r2 + 0x1.6124613a86d09p-33;
    p = p * r2 - 0x1.ae64567f544e4p-26;
    p = p * r2 + 0x1.71de3a556c734p-19;
    p = p * r2 - 0x1.a01a01a01a01ap-13;
    p = p * r2 + 0x1.1111111111111p-7;
    p = p * r2 - 0x1.5555555555555p-3;
    return r + (r * r2) * p;
}

inline double cosReduced(double r) noexcept {
    const double r2 = r * r;
    double p = 0x1.ae7f3e733b81fp-45;
    p = p * r2 - 0x1.93974a8c07c9dp-37;
    p = p * r2 + 0x1.1eed8eff8d898p-29;
    p = p * r2 - 0x1.27e4fb7789f5cp-22;
    p = p * r2 + 0x1.a01a01a01a01ap-16;
    p = p * r2 - 0x1.6c16c16c16c17p-10;
    p = p * r2 + 0x1.5555555555555p-5;
    return 1.0 - 0.5 * r2 + (r2 * r2) * p;
}

// The value of the quadrant q (0 to 3) of sin(q pi/2 + r).
inline double sinOfQuadrant(double r, std::int64_t q) noexcept {
    switch (q & 3) {
    case 0:
        return sinReduced(r);
    case 1:
        return cosReduced(r);
    case 2:
        return -sinReduced(r);
    default:
        return -cosReduced(r);
    }
}

// sin(x) for |x| >= 2^20 (exact reduction by pi/2 from the bits of 2/pi), and NaN for infinities and NaN.
float sinLarge(float x) noexcept;

} // namespace detail

// Sine of x radians, with exact argument reduction for every finite x.
inline float sin(float x) noexcept {
    const double xd = x;
    if (std::fabs(xd) < 0x1p-12)
        return x; // sin x = x (1 - x^2/6 ...) rounds to x, and keeps the sign of a zero
    if (!(std::fabs(xd) < 0x1p20)) return detail::sinLarge(x);
    // x = k pi/256 + r with |r| <= pi/512; sin x = S + (S (cos r - 1) + C sin r) for S, C = sin, cos(k
    // pi/256).
    const double k = detail::roundToInteger(xd * detail::k256OverPi);
    const double r =
        ((xd - k * detail::kPiOver256Part1) - k * detail::kPiOver256Part2) - k * detail::kPiOver256Part3;
    const auto j = static_cast<std::int64_t>(k) & 511;
    const double s = detail::kSinTable[j];
    const double c = detail::kSinTable[(j + 128) & 511];
    return static_cast<float>(s + (s * detail::cosTinyMinusOne(r) + c * detail::sinTiny(r)));
}

// e^x: +inf above about 88.72, +0 below about -103.97, correctly rounded subnormals between.
inline float exp(float x) noexcept {
    if (!(x < 89.0f)) return std::isnan(x) ? x : std::numeric_limits<float>::infinity();
    if (x < -104.0f) return 0.0f;
    // x = (256 e + j) ln2/256 + r with |r| <= ln2/512; e^x = 2^e 2^(j/256) e^r.
    const double xd = x;
    const double k = detail::roundToInteger(xd * detail::k256OverLn2);
    const double r = (xd - k * detail::kLn2Over256Hi) - k * detail::kLn2Over256Lo;
    const auto ki = static_cast<std::int64_t>(k);
    const double t = detail::kExp2Table[ki & 255] * detail::powerOfTwo(ki >> 8);
    return static_cast<float>(t + t * detail::expm1Tiny(r));
}

// Hyperbolic tangent: within -1 ... +1, exactly +-1 beyond about +-9.01.
inline float tanh(float x) noexcept {
    const double a = std::fabs(static_cast<double>(x));
    if (!(a < 10.0)) return a > 0.0 ? std::copysign(1.0f, x) : x + x; // +-1, or NaN for NaN
    // e = e^(2a) - 1 with full relative accuracy near 0; tanh(a) = e / (e + 2).
    double r = 0.0;
    const double k = detail::reduceByLn2(2.0 * a, r);
    const double m = detail::expm1Reduced(r);
    const double e = k == 0.0 ? m : (1.0 + m) * detail::powerOfTwo(static_cast<std::int64_t>(k)) - 1.0;
    return std::copysign(static_cast<float>(e / (e + 2.0)), x);
}

// fmod(x, 1): the fraction of x with the sign of x (exact); NaN for infinities and NaN.
inline float fractionOf(float x) noexcept {
    if (!(std::fabs(x) < 0x1p23f))
        return std::isfinite(x) ? std::copysign(0.0f, x) : x - x; // large floats are integers
    return std::copysign(x - std::trunc(x), x);
}

} // namespace om::AudioMath
