// DetMath: the deterministic sine, cosine, tangent, arc tangents, exponential, logarithm and power,
// written with IEEE-754 basic operations and double-double arithmetic only.
#include "OstrelCore/Core/Math/DetMath.hpp"

// The exact sums and products below fall apart if the compiler fuses a * b + c into one FMA or reorders
// sums: the build passes -ffp-contract=off and never -ffast-math, and this file makes sure of both.
#ifdef __FAST_MATH__
#error "DetMath must not be compiled with -ffast-math: its results would differ between platforms"
#endif
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("fp-contract=off")
#endif

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// Only std::sqrt and std::trunc come from <cmath>: IEEE-754 makes the first correctly rounded and the
// second exact, so both are the same everywhere. Nothing else from the host's maths library belongs here.

namespace om::DetMath {
namespace {

using std::int64_t;
using std::uint64_t;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr uint64_t kSignMask = 0x8000000000000000ULL;
constexpr uint64_t kExponentMask = 0x7ff0000000000000ULL;
constexpr uint64_t kMantissaMask = 0x000fffffffffffffULL;

constexpr uint64_t bitsOf(double x) noexcept { return std::bit_cast<uint64_t>(x); }
constexpr double fromBits(uint64_t bits) noexcept { return std::bit_cast<double>(bits); }
constexpr bool isNaN(double x) noexcept { return x != x; }
constexpr bool isNegative(double x) noexcept { return (bitsOf(x) & kSignMask) != 0; }
constexpr double magnitude(double x) noexcept { return fromBits(bitsOf(x) & ~kSignMask); }
// 2^e for a normal power of two, e in [-1022, 1023].
constexpr double powerOfTwo(int64_t e) noexcept { return fromBits(static_cast<uint64_t>(e + 1023) << 52); }

// Rounds to the nearest integer (ties to even) for |x| < 2^51, by pushing the fraction bits out.
constexpr double roundToInteger(double x) noexcept {
    constexpr double kShifter = 0x1.8p52;
    return (x + kShifter) - kShifter;
}

// ---------------------------------------------------------------------------------------------------
// Double-double arithmetic: a value held as an unevaluated sum hi + lo with |lo| <= ulp(hi) / 2, which
// carries about 106 significant bits. These are the textbook error-free transformations of Knuth and
// Dekker; none of them needs an FMA.

struct DoubleDouble {
    double hi = 0;
    double lo = 0;
};

constexpr DoubleDouble negate(DoubleDouble a) noexcept { return {-a.hi, -a.lo}; }

// hi = a + b rounded and hi + lo == a + b exactly, for any a and b (Knuth).
constexpr DoubleDouble twoSum(double a, double b) noexcept {
    const double sum = a + b;
    const double bPart = sum - a;
    const double aPart = sum - bPart;
    return {sum, (a - aPart) + (b - bPart)};
}

// As twoSum, but only valid when a == 0 or the exponent of a is at least that of b (Dekker).
constexpr DoubleDouble fastTwoSum(double a, double b) noexcept {
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

// Veltkamp's splitting: hi + lo == a with both halves at most 26 bits wide, so that their products are
// exact. Valid for |a| < 2^996.
constexpr DoubleDouble split(double a) noexcept {
    constexpr double kSplitter = 0x1p27 + 1.0;
    const double scaled = kSplitter * a;
    const double hi = scaled - (scaled - a);
    return {hi, a - hi};
}

// hi = a * b rounded and hi + lo == a * b exactly, unless the product's error falls below the normal
// range (it is then merely tiny) (Dekker).
constexpr DoubleDouble twoProduct(double a, double b) noexcept {
    const double product = a * b;
    const DoubleDouble as = split(a);
    const DoubleDouble bs = split(b);
    const double error = ((as.hi * bs.hi - product) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
    return {product, error};
}

// Sum of two double-doubles; relative error about 2^-104 unless a and b nearly cancel.
constexpr DoubleDouble add(DoubleDouble a, DoubleDouble b) noexcept {
    const DoubleDouble sum = twoSum(a.hi, b.hi);
    return fastTwoSum(sum.hi, sum.lo + (a.lo + b.lo));
}

constexpr DoubleDouble add(DoubleDouble a, double b) noexcept {
    const DoubleDouble sum = twoSum(a.hi, b);
    return fastTwoSum(sum.hi, sum.lo + a.lo);
}

constexpr DoubleDouble subtract(DoubleDouble a, DoubleDouble b) noexcept { return add(a, negate(b)); }

// Product of two double-doubles; relative error about 2^-102.
constexpr DoubleDouble multiply(DoubleDouble a, DoubleDouble b) noexcept {
    const DoubleDouble product = twoProduct(a.hi, b.hi);
    return fastTwoSum(product.hi, product.lo + (a.hi * b.lo + a.lo * b.hi));
}

constexpr DoubleDouble square(DoubleDouble a) noexcept {
    const DoubleDouble product = twoProduct(a.hi, a.hi);
    return fastTwoSum(product.hi, product.lo + 2.0 * a.hi * a.lo);
}

// Quotient of two double-doubles: the rounded quotient plus the correction given by its exact remainder.
constexpr DoubleDouble divide(DoubleDouble n, DoubleDouble d) noexcept {
    const double quotient = n.hi / d.hi;
    const DoubleDouble product = twoProduct(quotient, d.hi);
    const double remainder = (((n.hi - product.hi) - product.lo) + n.lo) - quotient * d.lo;
    return fastTwoSum(quotient, remainder / d.hi);
}

// ---------------------------------------------------------------------------------------------------
// Constants: pi and ln 2 in parts, the bits of 2/pi, the tables of 2^(j/128), ln(128/i) and atan(j/64),
// and the polynomial coefficients, all worked out offline by Tools/DetMathTables/generate.py.

// One row of the logarithm table: the double nearest to 128/i, and minus its natural logarithm as a
// double-double.
struct LogTableEntry {
    double inverse;
    double minusLogHi;
    double minusLogLo;
};

#include "OstrelCore/Core/Math/DetMathTables.inc"

// ---------------------------------------------------------------------------------------------------
// Reduction of an angle by multiples of pi/2.

// x - k pi/2 as a double-double r with |r| <= about pi/4, and k mod 4.
struct ReducedAngle {
    int quadrant = 0;
    DoubleDouble r;
};

// Bits b[start+1] .. b[start+64] of 2/pi = sum of b[i] 2^-i, most significant first; b[i] = 0 for i <= 0.
uint64_t twoOverPiBits(int start) noexcept {
    if (start <= -64) return 0;
    if (start < 0) return kTwoOverPiBits[0] >> -start;
    const int word = start / 64;
    const int shift = start % 64;
    const uint64_t high = word < kTwoOverPiWordCount ? kTwoOverPiBits[word] : 0;
    if (shift == 0) return high;
    const uint64_t low = word + 1 < kTwoOverPiWordCount ? kTwoOverPiBits[word + 1] : 0;
    return (high << shift) | (low >> (64 - shift));
}

struct Wide {
    uint64_t hi;
    uint64_t lo;
};

// The full 128-bit product of two 64-bit integers.
constexpr Wide multiplyWide(uint64_t a, uint64_t b) noexcept {
    const uint64_t aLow = a & 0xffffffffULL;
    const uint64_t aHigh = a >> 32;
    const uint64_t bLow = b & 0xffffffffULL;
    const uint64_t bHigh = b >> 32;
    const uint64_t lowLow = aLow * bLow;
    const uint64_t lowHigh = aLow * bHigh;
    const uint64_t highLow = aHigh * bLow;
    const uint64_t highHigh = aHigh * bHigh;
    const uint64_t middle = (lowLow >> 32) + (lowHigh & 0xffffffffULL) + (highLow & 0xffffffffULL);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xffffffffULL)};
}

// Payne-Hanek reduction for |x| >= 2^20: x * 2/pi mod 4 in exact integer arithmetic, from 192 bits of
// 2/pi chosen by the exponent of x. The fraction is good to 2^-137, against a smallest possible |r| of
// about 2^-61 over all doubles.
ReducedAngle reduceLargeAngle(double x) noexcept {
    const uint64_t bits = bitsOf(x);
    // |x| = mantissa * 2^exponent with a 53-bit integer mantissa.
    const uint64_t mantissa = (bits & kMantissaMask) | (1ULL << 52);
    const int exponent = static_cast<int>((bits & kExponentMask) >> 52) - 1075;
    // Bits of 2/pi worth 4 or more (i <= exponent - 2) only add multiples of 4 to x * 2/pi: skip them.
    const int start = exponent - 2;
    const uint64_t window0 = twoOverPiBits(start);
    const uint64_t window1 = twoOverPiBits(start + 64);
    const uint64_t window2 = twoOverPiBits(start + 128);
    // mantissa * window is x * 2/pi * 2^190 (mod 2^192): the top two bits of word2 are the quadrant, the
    // 190 bits below them the fraction.
    const Wide product2 = multiplyWide(mantissa, window2);
    const Wide product1 = multiplyWide(mantissa, window1);
    const Wide product0 = multiplyWide(mantissa, window0);
    const uint64_t word0 = product2.lo;
    const uint64_t word1 = product2.hi + product1.lo;
    const uint64_t carry1 = word1 < product1.lo ? 1 : 0;
    const uint64_t word2 = product1.hi + product0.lo + carry1;
    int quadrant = static_cast<int>(word2 >> 62);
    // The fraction left-aligned in 192 bits: f = (f2 f1 f0) / 2^192 in [0, 1).
    uint64_t f2 = (word2 << 2) | (word1 >> 62);
    uint64_t f1 = (word1 << 2) | (word0 >> 62);
    uint64_t f0 = word0 << 2;
    // Bring f into [-1/2, 1/2): 1 - f when f >= 1/2, with the next quadrant.
    const bool negative = (f2 >> 63) != 0;
    if (negative) {
        ++quadrant;
        f0 = ~f0 + 1;
        f1 = ~f1 + (f0 == 0 ? 1 : 0);
        f2 = ~f2 + ((f0 == 0 && f1 == 0) ? 1 : 0);
    }
    // Normalise so that the top bit of f2 is set; f is then (f2 f1) * 2^(-128 - shift).
    int shift = 0;
    while (f2 == 0 && shift < 192) {
        f2 = f1;
        f1 = f0;
        f0 = 0;
        shift += 64;
    }
    DoubleDouble r;
    if (f2 != 0) {
        const int leading = std::countl_zero(f2);
        if (leading != 0) {
            f2 = (f2 << leading) | (f1 >> (64 - leading));
            f1 = (f1 << leading) | (f0 >> (64 - leading));
        }
        shift += leading;
        // 106 bits of the fraction as two doubles, each converted exactly from a 53-bit integer.
        const double fracHi = static_cast<double>(static_cast<int64_t>(f2 >> 11)) * powerOfTwo(-53 - shift);
        const uint64_t nextBits = ((f2 & 0x7ffULL) << 42) | (f1 >> 22);
        const double fracLo = static_cast<double>(static_cast<int64_t>(nextBits)) * powerOfTwo(-106 - shift);
        r = multiply(fastTwoSum(fracHi, fracLo), kHalfPi);
        if (negative) r = negate(r);
    }
    if (isNegative(x)) {
        r = negate(r);
        quadrant = -quadrant;
    }
    return {quadrant & 3, r};
}

// x - k pi/2 with k the integer nearest to x * 2/pi. Cody-Waite with pi/2 in four parts (exact to
// about 2^-130 for |x| < 2^20), Payne-Hanek above that; both are exact enough for every double.
ReducedAngle reduceAngle(double x) noexcept {
    const double ax = magnitude(x);
    if (ax <= kQuarterPi) return {0, {x, 0.0}};
    if (ax >= 0x1p20) return reduceLargeAngle(x);
    const double k = roundToInteger(x * kTwoOverPi);
    // x - k * part1 and the products k * part1..3 are exact; the sum is gathered as a double-double.
    const double first = x - k * kHalfPiPart1;
    DoubleDouble r = twoSum(first, -k * kHalfPiPart2);
    r = add(r, -k * kHalfPiPart3);
    r = fastTwoSum(r.hi, r.lo - k * kHalfPiPart4);
    return {static_cast<int>(static_cast<int64_t>(k) & 3), r};
}

// ---------------------------------------------------------------------------------------------------
// Sine, cosine and tangent.

// sin(r) for |r| <= 0.8 as a double-double, relative error below 2^-59:
// r + r^3 (-1/3! + r^2/5! - r^4/7! + ... + r^14/17!).
DoubleDouble sinKernel(DoubleDouble r) noexcept {
    const auto& c = kSinCoefficients;
    const DoubleDouble r2 = square(r);
    const double z = r2.hi;
    const double tail =
        z * (c[0] + z * (c[1] + z * (c[2] + z * (c[3] + z * (c[4] + z * (c[5] + z * c[6]))))));
    const DoubleDouble r3 = multiply(r2, r);
    return add(r, multiply(r3, add(kMinusOneSixth, tail)));
}

// cos(r) for |r| <= 0.8 as a double-double, relative error below 2^-62:
// 1 - r^2/2 + r^4 (1/4! - r^2/6! + r^4/8! - ... - r^14/18!).
DoubleDouble cosKernel(DoubleDouble r) noexcept {
    const auto& c = kCosCoefficients;
    const DoubleDouble r2 = square(r);
    const double z = r2.hi;
    const double tail =
        z * (c[0] + z * (c[1] + z * (c[2] + z * (c[3] + z * (c[4] + z * (c[5] + z * c[6]))))));
    const DoubleDouble r4 = square(r2);
    DoubleDouble oneMinusHalfR2 = twoSum(1.0, -0.5 * r2.hi);
    oneMinusHalfR2.lo -= 0.5 * r2.lo;
    return add(oneMinusHalfR2, multiply(r4, add(kOneTwentyFourth, tail)));
}

// ---------------------------------------------------------------------------------------------------
// Arc tangent.

// atan(v) for 0 <= v <= 1 given as a double-double, relative error below 2^-66. With c = j/64 the
// nearest table point, atan(v) = atan(c) + atan(u), u = (v - c) / (1 + v c), |u| <= 1/128, and
// atan(u) = u - u^3/3 + u^5/5 - u^7/7 + u^9/9.
DoubleDouble atanKernel(DoubleDouble v) noexcept {
    const auto atanTail = [](double u) {
        const auto& c = kAtanCoefficients;
        const double z = u * u;
        return u * z * (c[0] + z * (c[1] + z * (c[2] + z * c[3])));
    };
    const int j = static_cast<int>(v.hi * 64.0 + 0.5);
    if (j == 0) return fastTwoSum(v.hi, v.lo + atanTail(v.hi));
    const double c = static_cast<double>(j) * 0x1p-6;
    // v - c is exact: v and c are within a factor 2 of each other.
    const DoubleDouble numerator = twoSum(v.hi - c, v.lo);
    const DoubleDouble product = twoProduct(v.hi, c);
    const DoubleDouble denominator = add(twoSum(1.0, product.hi), product.lo + v.lo * c);
    const DoubleDouble u = divide(numerator, denominator);
    const DoubleDouble base = kAtanTable[j];
    const DoubleDouble sum = twoSum(base.hi, u.hi);
    return fastTwoSum(sum.hi, sum.lo + ((base.lo + u.lo) + atanTail(u.hi)));
}

// ---------------------------------------------------------------------------------------------------
// Exponential and logarithm.

// (hi + lo) * 2^e with a single rounding, also where the result is subnormal or overflows; hi + lo lies
// within [0.99, 2.01] and e within [-1076, 1024].
double scaleByPowerOfTwo(double hi, double lo, int64_t e) noexcept {
    if (e > -1022) {
        const double sum = hi + lo;
        // 2^1023 * 4 overflows to +inf exactly when the rounded result does.
        if (e > 1020) return sum * powerOfTwo(e - 2) * 4.0;
        return sum * powerOfTwo(e);
    }
    // The result is at most 2^-1021. Scaled by 2^1022 into v below 2, adding 1 rounds v to a multiple of
    // 2^-52, exactly the subnormal spacing 2^-1074 once scaled back.
    const double scale = powerOfTwo(e + 1022);
    const DoubleDouble v = twoSum(hi * scale, lo * scale);
    if (v.hi >= 1.0) return v.hi * 0x1p-1022;
    const DoubleDouble onePlus = fastTwoSum(1.0, v.hi);
    const double rounded = onePlus.hi + (onePlus.lo + v.lo);
    return (rounded - 1.0) * 0x1p-1022;
}

// exp(k ln2/128 + r + rLow) for |r| <= about ln2/256 and |rLow| <= 2^-50 |r|, rounded once:
// 2^(k/128) from the table times exp(r) = 1 + r + r^2/2 + ... + r^6/6!.
double expFromReduced(int64_t k, double r, double rLow) noexcept {
    const DoubleDouble scale = kExp2Table[k & 127];
    const auto& c = kExpCoefficients;
    const double r2 = r * r;
    const double expm1 = r + (r2 * (c[0] + r * (c[1] + r * (c[2] + r * (c[3] + r * c[4])))) + rLow);
    const double tail = scale.lo + (scale.hi * expm1 + scale.lo * expm1);
    return scaleByPowerOfTwo(scale.hi, tail, k >> 7);
}

// Beyond these, exp overflows to +inf or underflows to +0 (the exact limits are found by the computation).
constexpr double kExpOverflowBound = 709.79;
constexpr double kExpUnderflowBound = -745.2;

// exp(hi + lo) for a double-double argument between the bounds above.
double expOfDoubleDouble(double hi, double lo) noexcept {
    const double k = roundToInteger(hi * kInverseLn2Over128);
    // hi - k * ln2/128 (high part) is exact: the product is exact and within a factor 2 of hi.
    const double reduced = hi - k * kLn2Over128Hi;
    const DoubleDouble r = twoSum(reduced, lo - k * kLn2Over128Lo);
    return expFromReduced(static_cast<int64_t>(k), r.hi, r.lo);
}

// ln(x) for a finite x > 0 as a double-double, relative error below 2^-67.
// x = 2^k m with m in [sqrt(1/2), sqrt(2)); with c the table's 128/i nearest to 1/m,
// ln x = k ln2 - ln c + ln(1 + r), r = m c - 1 exactly as a double-double, |r| < 2^-7.5, and
// ln(1 + r) = r - r^2/2 + r^3/3 - ... - r^10/10.
DoubleDouble logOfPositive(double x) noexcept {
    int64_t k = 0;
    if (x < 0x1p-1022) {
        x *= 0x1p54;
        k = -54;
    }
    const uint64_t bits = bitsOf(x);
    k += static_cast<int64_t>(bits >> 52) - 1023;
    double m = fromBits((bits & kMantissaMask) | 0x3ff0000000000000ULL);
    if (m > kSqrt2) {
        m *= 0.5;
        ++k;
    }
    const int i = static_cast<int>(m * 128.0 + 0.5);
    const LogTableEntry& entry = kLogTable[i - kLogTableFirst];
    const DoubleDouble product = twoProduct(m, entry.inverse);
    // product.hi is within 2^-7 of 1, so subtracting 1 is exact.
    const DoubleDouble r = twoSum(product.hi - 1.0, product.lo);
    const DoubleDouble r2 = square(r);
    const auto& c = kLogCoefficients;
    const double rh = r.hi;
    const double tail =
        r2.hi * rh *
        (c[0] +
         rh * (c[1] + rh * (c[2] + rh * (c[3] + rh * (c[4] + rh * (c[5] + rh * (c[6] + rh * c[7])))))));
    const double kd = static_cast<double>(k);
    // The large terms are added exactly; their rounding errors and all small terms gather in `low`.
    const DoubleDouble s1 = twoSum(kd * kLn2Hi, entry.minusLogHi);
    const DoubleDouble s2 = twoSum(s1.hi, r.hi);
    const DoubleDouble s3 = twoSum(s2.hi, -0.5 * r2.hi);
    const double low =
        (s1.lo + s2.lo + s3.lo) + ((kd * kLn2Lo + entry.minusLogLo) + ((r.lo - 0.5 * r2.lo) + tail));
    return fastTwoSum(s3.hi, low);
}

} // namespace

// ---------------------------------------------------------------------------------------------------

double sin(double x) noexcept {
    if ((bitsOf(x) & kExponentMask) == kExponentMask) return x - x;
    // Below 2^-27, x - x^3/6 rounds to x.
    if (magnitude(x) < 0x1p-27) return x;
    const ReducedAngle angle = reduceAngle(x);
    switch (angle.quadrant) {
    case 0:
        return sinKernel(angle.r).hi;
    case 1:
        return cosKernel(angle.r).hi;
    case 2:
        return -sinKernel(angle.r).hi;
    default:
        return -cosKernel(angle.r).hi;
    }
}

double cos(double x) noexcept {
    if ((bitsOf(x) & kExponentMask) == kExponentMask) return x - x;
    // Below 2^-27, 1 - x^2/2 rounds to 1.
    if (magnitude(x) < 0x1p-27) return 1.0;
    const ReducedAngle angle = reduceAngle(x);
    switch (angle.quadrant) {
    case 0:
        return cosKernel(angle.r).hi;
    case 1:
        return -sinKernel(angle.r).hi;
    case 2:
        return -cosKernel(angle.r).hi;
    default:
        return sinKernel(angle.r).hi;
    }
}

double tan(double x) noexcept {
    if ((bitsOf(x) & kExponentMask) == kExponentMask) return x - x;
    // Below 2^-27, x + x^3/3 rounds to x.
    if (magnitude(x) < 0x1p-27) return x;
    const ReducedAngle angle = reduceAngle(x);
    const DoubleDouble s = sinKernel(angle.r);
    const DoubleDouble c = cosKernel(angle.r);
    // tan(r + k pi/2) is tan r for even k and -cot r for odd k.
    if ((angle.quadrant & 1) != 0) return -divide(c, s).hi;
    return divide(s, c).hi;
}

double atan(double x) noexcept {
    if (isNaN(x)) return x + x;
    const double ax = magnitude(x);
    // Below 2^-27, x - x^3/3 rounds to x.
    if (ax < 0x1p-27) return x;
    DoubleDouble angle;
    if (ax <= 1.0) {
        angle = atanKernel({ax, 0.0});
    } else if (ax < 0x1p60) {
        // atan x = pi/2 - atan(1/x), with 1/x as a double-double from its exact remainder.
        const double inverse = 1.0 / ax;
        const DoubleDouble product = twoProduct(inverse, ax);
        const double inverseLow = ((1.0 - product.hi) - product.lo) / ax;
        angle = subtract(kHalfPi, atanKernel(fastTwoSum(inverse, inverseLow)));
    } else {
        angle = fastTwoSum(kHalfPi.hi, kHalfPi.lo - 1.0 / ax);
    }
    return isNegative(x) ? -angle.hi : angle.hi;
}

double atan2(double y, double x) noexcept {
    if (isNaN(x) || isNaN(y)) return x + y;
    const double ay = magnitude(y);
    const double ax = magnitude(x);
    const bool left = isNegative(x);
    // The angle for |y|, in [0, pi]; y's sign is applied at the end.
    double angle = 0.0;
    if (ay == 0.0) {
        angle = left ? kPi.hi : 0.0;
    } else if (ax == kInfinity) {
        if (ay == kInfinity)
            angle = left ? kThreeQuarterPi : kQuarterPi;
        else
            angle = left ? kPi.hi : 0.0;
    } else if (ay == kInfinity || ax == 0.0) {
        angle = kHalfPi.hi;
    } else {
        // atan(small / large), then reflected: pi/2 - a when |y| > |x|, pi - a when x < 0.
        const bool steep = ay > ax;
        double small = steep ? ax : ay;
        double large = steep ? ay : ax;
        DoubleDouble a;
        if (small * 0x1p60 < large) {
            // atan t rounds to t: the quotient is all there is.
            a = {small / large, 0.0};
        } else {
            // Scale both where the remainder below is exact; small >= large 2^-60 stays normal.
            if (large > 0x1p800) {
                small *= 0x1p-900;
                large *= 0x1p-900;
            } else if (large < 0x1p-800) {
                small *= 0x1p900;
                large *= 0x1p900;
            }
            const double quotient = small / large;
            const DoubleDouble product = twoProduct(quotient, large);
            const double quotientLow = ((small - product.hi) - product.lo) / large;
            a = atanKernel(fastTwoSum(quotient, quotientLow));
        }
        if (steep) a = subtract(kHalfPi, a);
        if (left) a = subtract(kPi, a);
        angle = a.hi;
    }
    return isNegative(y) ? -angle : angle;
}

double exp(double x) noexcept {
    if (isNaN(x)) return x + x;
    if (x > kExpOverflowBound) return kInfinity;
    if (x < kExpUnderflowBound) return 0.0;
    return expOfDoubleDouble(x, 0.0);
}

double log(double x) noexcept {
    if (isNaN(x)) return x + x;
    if (x < 0.0) return kNaN;
    if (x == 0.0) return -kInfinity;
    if (x == kInfinity) return x;
    return logOfPositive(x).hi;
}

double pow(double x, double y) noexcept {
    if (y == 0.0 || x == 1.0) return 1.0;
    if (isNaN(x) || isNaN(y)) return x + y;
    const double ax = magnitude(x);
    const double ay = magnitude(y);
    if (ay == kInfinity) {
        if (ax == 1.0) return 1.0;
        return ((ax < 1.0) == (y > 0.0)) ? 0.0 : kInfinity;
    }
    // Every double of magnitude 2^53 or more is an even integer.
    const bool yInteger = ay >= 0x1p53 || std::trunc(y) == y;
    const bool yOdd = ay < 0x1p53 && yInteger && (static_cast<int64_t>(y) & 1) != 0;
    if (ax == 0.0 || ax == kInfinity) {
        // 0^y and inf^y: zero or infinity, negative only for a negative base and an odd y.
        const bool infinite = (ax == 0.0) == (y < 0.0);
        const double result = infinite ? kInfinity : 0.0;
        return (yOdd && isNegative(x)) ? -result : result;
    }
    if (isNegative(x) && !yInteger) return kNaN;
    const double sign = (isNegative(x) && yOdd) ? -1.0 : 1.0;
    if (y == 0.5) return std::sqrt(ax);
    // From here |y ln|x|| >= 2^64 * 2^-53 whenever |y| >= 2^64, far beyond the limits.
    if (ay >= 0x1p64) return ((ax < 1.0) == (y > 0.0)) ? 0.0 : kInfinity;
    const DoubleDouble logX = logOfPositive(ax);
    DoubleDouble z = twoProduct(y, logX.hi);
    z = fastTwoSum(z.hi, z.lo + y * logX.lo);
    if (z.hi > kExpOverflowBound) return sign * kInfinity;
    if (z.hi < kExpUnderflowBound) return sign * 0.0;
    return sign * expOfDoubleDouble(z.hi, z.lo);
}

} // namespace om::DetMath
