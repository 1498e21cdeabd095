// DetMath: elementary functions that give the same bits on every platform we ship, so that co-op
// machines stepping the same world in lockstep never drift apart. Never use the host's <cmath> for these.
#pragma once

namespace om::DetMath {

// Every function here is built from IEEE-754 +, -, *, / and sqrt only (no host libm, no FMA, no long
// double), so a given argument yields the same result on Linux and Windows, in debug and release builds.
// Unless stated otherwise a result lies within about 0.55 ulp of the exact value (faithfully rounded, and
// nearly always correctly rounded). NaN in gives NaN out; the special values follow IEEE-754 / C99 Annex F.

// Sine of x radians. Exact argument reduction for every finite x; NaN for ±inf.
[[nodiscard]] double sin(double x) noexcept;

// Cosine of x radians. Exact argument reduction for every finite x; NaN for ±inf.
[[nodiscard]] double cos(double x) noexcept;

// Tangent of x radians. Exact argument reduction for every finite x; NaN for ±inf.
[[nodiscard]] double tan(double x) noexcept;

// Arc tangent in [-pi/2, pi/2]; atan(±inf) = ±pi/2 and atan(±0) = ±0.
[[nodiscard]] double atan(double x) noexcept;

// Angle of the point (x, y) in [-pi, pi], taking the signs of both into account, with the C99 results
// for zeros and infinities: atan2(±0, -0) = ±pi, atan2(±0, +0) = ±0, atan2(±inf, -inf) = ±3pi/4, ...
[[nodiscard]] double atan2(double y, double x) noexcept;

// e^x; +inf above about 709.78, +0 below about -745.13, and correctly rounded subnormal results between.
[[nodiscard]] double exp(double x) noexcept;

// Natural logarithm; -inf for ±0, NaN for negative x, +inf for +inf.
[[nodiscard]] double log(double x) noexcept;

// x raised to the power y, with the C99 special cases: pow(x, ±0) = 1 and pow(1, y) = 1 even for NaN,
// a negative base only with an integer exponent (NaN otherwise), signed zeros and infinities for a zero
// or infinite base. pow(x, 0.5) is exactly sqrt(x) for every x > 0, and exact powers (2^10, 3^2, ...) are
// exact.
[[nodiscard]] double pow(double x, double y) noexcept;

} // namespace om::DetMath
