// DetMath: agreement with the host's maths library on large samples, the IEEE-754 / C99 special values,
// and golden bit patterns that every platform and build type must reproduce exactly.
#include "OstrelCore/Core/Math/DetMath.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace om {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();
constexpr double kMax = std::numeric_limits<double>::max();

using Unary = double (*)(double);
using Binary = double (*)(double, double);

// Distance between two doubles in units in the last place: the number of doubles from one to the other.
// Two NaNs are 0 apart, a NaN and a number are infinitely far apart (the largest int64), and +0 == -0.
std::int64_t ulpDistance(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
    if (a == b) return 0;
    // Map the bit patterns onto a line on which neighbouring doubles are neighbouring integers.
    const auto key = [](double d) {
        const auto bits = std::bit_cast<std::int64_t>(d);
        return bits < 0 ? -(bits & INT64_MAX) : bits;
    };
    const std::int64_t difference = key(a) - key(b);
    return difference < 0 ? -difference : difference;
}

// The samples' own SplitMix64 stream, kept apart from the game's generator so that the samples never move.
class SampleStream {
  public:
    explicit SampleStream(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        state_ += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi).
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(next() >> 11) * 0x1p-53);
    }
    // |x| spread evenly over the binades 2^minExponent .. 2^maxExponent (subnormals below -1022), with a
    // random sign when withSign is set.
    double logUniform(int minExponent, int maxExponent, bool withSign) {
        const std::uint64_t bits = next();
        const int exponent =
            minExponent +
            static_cast<int>((bits >> 12) % static_cast<std::uint64_t>(maxExponent - minExponent + 1));
        const std::uint64_t mantissa = next() & 0x000fffffffffffffULL;
        // A subnormal in [2^e, 2^(e+1)) is m 2^-1074 with m in [2^(e+1074), 2^(e+1075)).
        const std::uint64_t pattern = exponent < -1022
                                          ? ((1ULL << 52) | mantissa) >> (-1022 - exponent)
                                          : (static_cast<std::uint64_t>(exponent + 1023) << 52) | mantissa;
        const double x = std::bit_cast<double>(pattern);
        return (withSign && (bits & 1) != 0) ? -x : x;
    }

  private:
    std::uint64_t state_;
};

// The largest difference allowed between our results and the host's: glibc is correctly rounded or very
// nearly, and so are we, so any two results are at most 1 ulp apart.
constexpr std::int64_t kHostTolerance = 1;

#ifdef _WIN32
// mingw-w64's libm, as run under Wine, agrees with us to 1 ulp as well, except in two places where it is
// far off and a wider tolerance would not help: its sin and cos reduce the argument x87 style, with a
// 66-bit pi, and lose from a few ulp just past pi/4 (near pi, 3pi, ...) to millions of ulp near 1e6; and
// its pow multiplies integer exponents out, losing up to 50 ulp. Those sweeps run on Linux only; here the
// golden tables check the same ranges bit for bit.
constexpr bool kHostReducesAnglesAccurately = false;
constexpr bool kHostPowAccurateForIntegerExponents = false;
#else
constexpr bool kHostReducesAnglesAccurately = true;
constexpr bool kHostPowAccurateForIntegerExponents = true;
#endif

// What a sweep found: the largest distance, where, and how many arguments went past the tolerance.
struct SweepResult {
    std::int64_t maxUlps = 0;
    double worstX = 0;
    double worstY = 0;
    double ours = 0;
    double host = 0;
    std::int64_t failures = 0;

    void record(double x, double y, double oursValue, double hostValue) {
        const std::int64_t ulps = ulpDistance(oursValue, hostValue);
        if (ulps > kHostTolerance) ++failures;
        if (ulps > maxUlps) {
            maxUlps = ulps;
            worstX = x;
            worstY = y;
            ours = oursValue;
            host = hostValue;
        }
    }
};

std::string describe(const SweepResult& r) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "%lld beyond tolerance; worst %lld ulp at (%.17g, %.17g): ours %.17g, host %.17g",
                  static_cast<long long>(r.failures), static_cast<long long>(r.maxUlps), r.worstX, r.worstY,
                  r.ours, r.host);
    return text;
}

// A range of arguments for a sweep: uniform in [lo, hi), or log-uniform over binades lo .. hi.
struct ArgumentRange {
    const char* name;
    double lo;
    double hi;
    bool logScale = false;
    int count = 50'000;
    // Whether the host's sin and cos must reduce the argument by pi/2 here.
    bool needsReduction = false;
};

double draw(SampleStream& stream, const ArgumentRange& range) {
    if (range.logScale)
        return stream.logUniform(static_cast<int>(range.lo), static_cast<int>(range.hi), true);
    return stream.uniform(range.lo, range.hi);
}

struct UnarySweep {
    const char* name;
    Unary ours;
    Unary host;
    std::vector<ArgumentRange> ranges;
    // Whether the host is to be trusted where the argument needs reducing.
    bool hostReducesAccurately = true;
};

// The sample of every function is 200,000 arguments or more, spread over the ranges the game uses.
const std::vector<ArgumentRange> kAngleRanges = {
    {"[-pi/4, pi/4]", -0.7853981633974483, 0.7853981633974483},
    {"[-10, 10]", -10.0, 10.0, false, 50'000, true},
    {"[-1e6, 1e6]", -1e6, 1e6, false, 50'000, true},
    {"log-uniform 2^-30 .. 2^20", -30, 20, true, 50'000, true},
};

const UnarySweep kUnarySweeps[] = {
    {"sin", DetMath::sin, [](double x) { return std::sin(x); }, kAngleRanges, kHostReducesAnglesAccurately},
    {"cos", DetMath::cos, [](double x) { return std::cos(x); }, kAngleRanges, kHostReducesAnglesAccurately},
    {"tan", DetMath::tan, [](double x) { return std::tan(x); }, kAngleRanges},
    {"atan",
     DetMath::atan,
     [](double x) { return std::atan(x); },
     {{"[-2, 2]", -2.0, 2.0, false, 100'000}, {"log-uniform 2^-40 .. 2^70", -40, 70, true, 100'000}}},
    {"exp",
     DetMath::exp,
     [](double x) { return std::exp(x); },
     {{"[-1, 1]", -1.0, 1.0},
      {"[-50, 50]", -50.0, 50.0},
      {"[-745.2, 709.8]", -745.2, 709.8, false, 100'000}}},
    // The log-uniform draws carry a random sign, dropped here.
    {"log",
     [](double x) { return DetMath::log(std::fabs(x)); },
     [](double x) { return std::log(std::fabs(x)); },
     {{"[0.5, 2]", 0.5, 2.0},
      {"[0.99, 1.01]", 0.99, 1.01},
      {"log-uniform over all positive doubles", -1074, 1023, true, 100'000}}},
};

TEST(DetMathHost, UnaryFunctionsMatchTheHostLibrary) {
    SampleStream stream(0x0572e1u);
    for (const UnarySweep& sweep : kUnarySweeps) {
        for (const ArgumentRange& range : sweep.ranges) {
            if (range.needsReduction && !sweep.hostReducesAccurately) continue;
            SweepResult result;
            for (int i = 0; i < range.count; ++i) {
                const double x = draw(stream, range);
                result.record(x, 0.0, sweep.ours(x), sweep.host(x));
            }
            EXPECT_LE(result.maxUlps, kHostTolerance)
                << sweep.name << " on " << range.name << ": " << describe(result);
        }
    }
}

TEST(DetMathHost, Atan2MatchesTheHostLibraryInEveryQuadrant) {
    SampleStream stream(0xa7a2u);
    SweepResult square;
    SweepResult wide;
    for (int i = 0; i < 100'000; ++i) {
        const double y = stream.uniform(-1.0, 1.0);
        const double x = stream.uniform(-1.0, 1.0);
        square.record(y, x, DetMath::atan2(y, x), std::atan2(y, x));
    }
    for (int i = 0; i < 100'000; ++i) {
        const double y = stream.logUniform(-30, 30, true);
        const double x = stream.logUniform(-30, 30, true);
        wide.record(y, x, DetMath::atan2(y, x), std::atan2(y, x));
    }
    EXPECT_LE(square.maxUlps, kHostTolerance) << "unit square: " << describe(square);
    EXPECT_LE(wide.maxUlps, kHostTolerance) << "2^-30 .. 2^30: " << describe(wide);
}

TEST(DetMathHost, PowMatchesTheHostLibrary) {
    SampleStream stream(0x90e5u);
    const auto sweep = [&](const char* name, int count, auto makeArguments) {
        SweepResult result;
        for (int i = 0; i < count; ++i) {
            const auto [x, y] = makeArguments();
            result.record(x, y, DetMath::pow(x, y), std::pow(x, y));
        }
        EXPECT_LE(result.maxUlps, kHostTolerance) << name << ": " << describe(result);
    };
    // The terrain generator's exponents, on bases in (0, 2].
    for (const double y : {0.5, 1.3, 2.2, 3.7, -1.5}) {
        sweep("terrain exponent", 20'000, [&] { return std::pair{2.0 - stream.uniform(0.0, 2.0), y}; });
    }
    sweep("bases in (0, 2], exponents in [-10, 10]", 50'000, [&] {
        return std::pair{2.0 - stream.uniform(0.0, 2.0), stream.uniform(-10.0, 10.0)};
    });
    // Any positive base, with an exponent that keeps the result finite and nonzero: |y ln x| < 700.
    sweep("wide bases", 50'000, [&] {
        const double x = stream.logUniform(-1000, 1000, false);
        return std::pair{x, stream.uniform(-700.0, 700.0) / std::fabs(DetMath::log(x))};
    });
    // Results in the subnormal range, where rounding happens at a coarser step.
    sweep("subnormal results", 20'000, [&] {
        const double x = stream.logUniform(-1000, 1000, false);
        return std::pair{x, -stream.uniform(708.5, 744.0) / DetMath::log(x)};
    });
    // Bases next to 1 with large exponents, which need ln x to far more than double precision.
    sweep("bases near 1", 20'000, [&] {
        return std::pair{1.0 + stream.uniform(-1e-6, 1e-6), stream.uniform(-1e8, 1e8)};
    });
    if (kHostPowAccurateForIntegerExponents) {
        sweep("negative bases, integer exponents", 20'000, [&] {
            return std::pair{-stream.uniform(0.01, 10.0), std::floor(stream.uniform(-40.0, 40.0))};
        });
    }
}

TEST(DetMathHost, PowOfOneHalfIsTheSquareRoot) {
    SampleStream stream(0x5027u);
    for (int i = 0; i < 100'000; ++i) {
        const double x = stream.logUniform(-1074, 1023, false);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(DetMath::pow(x, 0.5)),
                  std::bit_cast<std::uint64_t>(std::sqrt(x)))
            << "x = " << x;
    }
}

// Exact symmetries hold bit for bit: sin, tan and atan are odd, cos is even, and atan2 mirrors with y.
TEST(DetMathProperties, SymmetriesHoldExactly) {
    SampleStream stream(0x5133u);
    for (int i = 0; i < 50'000; ++i) {
        const double x = stream.logUniform(-30, 60, false);
        const double y = stream.logUniform(-30, 30, true);
        ASSERT_EQ(DetMath::sin(-x), -DetMath::sin(x)) << x;
        ASSERT_EQ(DetMath::cos(-x), DetMath::cos(x)) << x;
        ASSERT_EQ(DetMath::tan(-x), -DetMath::tan(x)) << x;
        ASSERT_EQ(DetMath::atan(-x), -DetMath::atan(x)) << x;
        ASSERT_EQ(DetMath::atan2(-y, x), -DetMath::atan2(y, x)) << y << ", " << x;
    }
    // ln(2^-e) = -ln(2^e) for every normal power of two.
    for (int e = 1; e <= 1022; ++e) {
        const double x = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + e) << 52);
        ASSERT_EQ(DetMath::log(1.0 / x), -DetMath::log(x)) << "2^" << e;
    }
}

// Expects the same double, bit for bit: signed zeros are told apart, and any NaN matches any NaN.
void expectSameDouble(double actual, double expected, const std::string& what) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << " gave " << actual;
    } else {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
            << what << " gave " << actual << ", expected " << expected;
    }
}

// "name(x)" with x printed in full, for failure messages.
std::string call(const char* name, double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%s(%.17g)", name, x);
    return text;
}

std::string call(const char* name, double x, double y) {
    char text[96];
    std::snprintf(text, sizeof text, "%s(%.17g, %.17g)", name, x, y);
    return text;
}

struct UnaryCase {
    double x;
    double expected;
};

struct BinaryCase {
    double x;
    double y;
    double expected;
};

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kThreeQuarterPi = 2.356194490192345;

TEST(DetMathSpecialValues, SinCosTan) {
    // clang-format off
    const UnaryCase sinCases[] = {
        {0.0, 0.0}, {-0.0, -0.0}, {kInf, kNaN}, {-kInf, kNaN}, {kNaN, kNaN}, {1e-300, 1e-300},
        {-kDenormMin, -kDenormMin}, {0x1p-28, 0x1p-28}, {kHalfPi, 1.0}, {-kHalfPi, -1.0},
    };
    const UnaryCase cosCases[] = {
        {0.0, 1.0}, {-0.0, 1.0}, {kInf, kNaN}, {-kInf, kNaN}, {kNaN, kNaN}, {1e-300, 1.0}, {kDenormMin, 1.0},
        {0x1p-28, 1.0}, {kPi, -1.0}, {-kPi, -1.0},
    };
    const UnaryCase tanCases[] = {
        {0.0, 0.0}, {-0.0, -0.0}, {kInf, kNaN}, {-kInf, kNaN}, {kNaN, kNaN}, {1e-300, 1e-300},
        {-kDenormMin, -kDenormMin}, {kQuarterPi, 0.9999999999999999}, {-kQuarterPi, -0.9999999999999999},
    };
    // clang-format on
    for (const auto& c : sinCases)
        expectSameDouble(DetMath::sin(c.x), c.expected, call("sin", c.x));
    for (const auto& c : cosCases)
        expectSameDouble(DetMath::cos(c.x), c.expected, call("cos", c.x));
    for (const auto& c : tanCases)
        expectSameDouble(DetMath::tan(c.x), c.expected, call("tan", c.x));
}

TEST(DetMathSpecialValues, AtanAndAtan2) {
    // clang-format off
    const UnaryCase atanCases[] = {
        {0.0, 0.0}, {-0.0, -0.0}, {kInf, kHalfPi}, {-kInf, -kHalfPi}, {kNaN, kNaN}, {1.0, kQuarterPi},
        {-1.0, -kQuarterPi}, {kMax, kHalfPi}, {1e-300, 1e-300}, {-kDenormMin, -kDenormMin},
    };
    // atan2(y, x) as C99 Annex F lists them: zeros, infinities, NaN, then a few exact quadrant cases.
    const BinaryCase atan2Cases[] = {
        {0.0, 0.0, 0.0}, {-0.0, 0.0, -0.0}, {0.0, -0.0, kPi}, {-0.0, -0.0, -kPi},
        {0.0, -1.0, kPi}, {-0.0, -1.0, -kPi}, {0.0, 1.0, 0.0}, {-0.0, 1.0, -0.0},
        {1.0, 0.0, kHalfPi}, {1.0, -0.0, kHalfPi}, {-1.0, 0.0, -kHalfPi}, {-1.0, -0.0, -kHalfPi},
        {1.0, -kInf, kPi}, {-1.0, -kInf, -kPi}, {1.0, kInf, 0.0}, {-1.0, kInf, -0.0},
        {kInf, 1.0, kHalfPi}, {-kInf, -1.0, -kHalfPi}, {kInf, -kInf, kThreeQuarterPi},
        {-kInf, -kInf, -kThreeQuarterPi}, {kInf, kInf, kQuarterPi}, {-kInf, kInf, -kQuarterPi},
        {kNaN, 1.0, kNaN}, {1.0, kNaN, kNaN}, {kNaN, kNaN, kNaN},
        {1.0, 1.0, kQuarterPi}, {-1.0, -1.0, -kThreeQuarterPi}, {kDenormMin, kMax, 0.0},
        {kMax, kDenormMin, kHalfPi},
    };
    // clang-format on
    for (const auto& c : atanCases)
        expectSameDouble(DetMath::atan(c.x), c.expected, call("atan", c.x));
    for (const auto& c : atan2Cases) {
        expectSameDouble(DetMath::atan2(c.x, c.y), c.expected, call("atan2", c.x, c.y));
    }
}

TEST(DetMathSpecialValues, ExpAndLog) {
    // clang-format off
    const UnaryCase expCases[] = {
        {0.0, 1.0}, {-0.0, 1.0}, {kInf, kInf}, {-kInf, 0.0}, {kNaN, kNaN}, {710.0, kInf}, {kMax, kInf},
        {-746.0, 0.0}, {-kMax, 0.0}, {-745.0, kDenormMin}, {1.0, 2.718281828459045}, {0x1p-60, 1.0},
        {-0x1p-60, 1.0}, {0.6931471805599453, 2.0},
    };
    const UnaryCase logCases[] = {
        {1.0, 0.0}, {0.0, -kInf}, {-0.0, -kInf}, {-1.0, kNaN}, {-kInf, kNaN}, {kInf, kInf}, {kNaN, kNaN},
        {-kDenormMin, kNaN}, {2.0, 0.6931471805599453}, {kDenormMin, -744.4400719213812},
        {kMax, 709.782712893384}, {2.718281828459045, 1.0},
    };
    // clang-format on
    for (const auto& c : expCases)
        expectSameDouble(DetMath::exp(c.x), c.expected, call("exp", c.x));
    for (const auto& c : logCases)
        expectSameDouble(DetMath::log(c.x), c.expected, call("log", c.x));
}

TEST(DetMathSpecialValues, Pow) {
    // clang-format off
    const BinaryCase cases[] = {
        // x^±0 = 1 and 1^y = 1, even for NaN.
        {kNaN, 0.0, 1.0}, {kNaN, -0.0, 1.0}, {-kInf, 0.0, 1.0}, {1.0, kNaN, 1.0}, {1.0, -kInf, 1.0},
        {1.0, 1e300, 1.0}, {kNaN, 1.0, kNaN}, {2.0, kNaN, kNaN},
        // Zero bases.
        {0.0, -3.0, kInf}, {-0.0, -3.0, -kInf}, {0.0, -2.0, kInf}, {-0.0, -2.0, kInf}, {-0.0, -0.5, kInf},
        {0.0, -kInf, kInf}, {-0.0, -kInf, kInf}, {0.0, 3.0, 0.0}, {-0.0, 3.0, -0.0}, {-0.0, 2.0, 0.0},
        {-0.0, 0.5, 0.0}, {-0.0, kInf, 0.0},
        // Infinite exponents.
        {-1.0, kInf, 1.0}, {-1.0, -kInf, 1.0}, {0.5, -kInf, kInf}, {-0.5, -kInf, kInf}, {2.0, -kInf, 0.0},
        {0.5, kInf, 0.0}, {-0.5, kInf, 0.0}, {-2.0, kInf, kInf},
        // Infinite bases.
        {-kInf, -3.0, -0.0}, {-kInf, -2.0, 0.0}, {-kInf, 3.0, -kInf}, {-kInf, 2.0, kInf}, {-kInf, 0.5, kInf},
        {kInf, -1.0, 0.0}, {kInf, 0.5, kInf},
        // Negative bases: integer exponents only.
        {-2.0, 0.5, kNaN}, {-8.0, 1.0 / 3.0, kNaN}, {-2.0, 3.0, -8.0}, {-2.0, 2.0, 4.0}, {-2.0, -1.0, -0.5},
        {-1.0, 0x1p53, 1.0}, {-1.0, 0x1p53 - 1.0, -1.0}, {-2.0, -1075.0, -0.0},
        // Exact results.
        {2.0, 10.0, 1024.0}, {3.0, 2.0, 9.0}, {10.0, 2.0, 100.0}, {10.0, 15.0, 1e15}, {4.0, 0.5, 2.0},
        {0.25, -1.5, 8.0}, {2.0, -1074.0, kDenormMin}, {2.0, 1023.0, 0x1p1023}, {5.0, 1.0, 5.0},
        {0.1, 1.0, 0.1}, {7.0, -1.0, 1.0 / 7.0},
        // Overflow and underflow.
        {2.0, 1024.0, kInf}, {0.5, -1024.0, kInf}, {2.0, -1075.0, 0.0}, {10.0, 400.0, kInf},
        {-10.0, 401.0, -kInf}, {1.0000001, 1e300, kInf}, {0.9999999, 1e300, 0.0}, {0.9999999, -1e300, kInf},
        {kMax, 2.0, kInf}, {kDenormMin, 2.0, 0.0}, {kDenormMin, -1.0, kInf},
    };
    // clang-format on
    for (const auto& c : cases)
        expectSameDouble(DetMath::pow(c.x, c.y), c.expected, call("pow", c.x, c.y));
}

// Golden bit patterns: each result below was produced by this code on Linux, checked against a 600-bit
// reference (every one of them is the correctly rounded value), and must come out bit for bit the same on
// Windows and in every build type. The angles include the doubles closest to multiples of pi/2 up to 2^1024.
struct UnaryGolden {
    double x;
    std::uint64_t bits;
};

struct BinaryGolden {
    double x;
    double y;
    std::uint64_t bits;
};

void expectGolden(const char* name, Unary f, const UnaryGolden* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(f(cases[i].x)), cases[i].bits) << call(name, cases[i].x);
    }
}

void expectGolden(const char* name, Binary f, const BinaryGolden* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(f(cases[i].x, cases[i].y)), cases[i].bits)
            << call(name, cases[i].x, cases[i].y);
    }
}

TEST(DetMathGolden, Sin) {
    // clang-format off
    const UnaryGolden cases[] = {
        {0.5, 0x3FDEAEE8744B05F0ULL}, {1.0, 0x3FEAED548F090CEEULL}, {-1.0, 0xBFEAED548F090CEEULL},
        {2.0, 0x3FED18F6EAD1B446ULL}, {3.0, 0x3FC210386DB6D55BULL}, {-4.5, 0x3FEF47ED3DC74080ULL},
        {0.1, 0x3FB98EAECB8BCB2CULL}, {-0.7, 0xBFE49D6E694619B8ULL}, {1e-5, 0x3EE4F8B588E1E8A2ULL},
        {3e-9, 0x3E29C511DC3A41DFULL}, {0.7853981633974483, 0x3FE6A09E667F3BCCULL},
        {1.5707963267948966, 0x3FF0000000000000ULL}, {3.141592653589793, 0x3CA1A62633145C07ULL},
        {6.283185307179586, 0xBCB1A62633145C07ULL}, {10.0, 0xBFE1689EF5F34F52ULL},
        {100.0, 0xBFE03425B78C4DB8ULL}, {-1e3, 0xBFEA75CC150A206BULL}, {12345.678, 0xBFE687D5890974A5ULL},
        {1e5, 0x3FA24DAA9C527E96ULL}, {1e6, 0xBFD6664B2568D867ULL}, {-1e6, 0x3FD6664B2568D867ULL},
        {1048575.5, 0xBFC4CB305757FA66ULL}, {1048576.0, 0x3FD526CCB2FC8656ULL},
        {1048577.25, 0x3FEFFEF292A2D12FULL}, {1e7, 0x3FDAEA414A8A3352ULL}, {-1e9, 0xBFE1778CAE83C69BULL},
        {1e15, 0x3FEB76F88136CEBAULL}, {1e22, 0xBFEB453AB76BF397ULL}, {1e100, 0xBFD85C5E5B929359ULL},
        {1e300, 0xBFEA2C16B010E385ULL}, {0x1.fffffffffffffp+1023, 0x3F7452FC98B34E97ULL},
        {45.553093477052, 0x3FF0000000000000ULL}, {321307.9594422229, 0xBFF0000000000000ULL},
        {0x1.6ac5b262ca1ffp+849, 0x3FF0000000000000ULL}, {14461176.67027838, 0xBFF0000000000000ULL},
        {410195257422896.8, 0x3C861C21D74E1F63ULL}, {0x1.e009c53148be1p+991, 0x3FF0000000000000ULL},
        {355.0, 0xBEFF9BD0307D1DE3ULL}, {20.0, 0x3FED36D8F55D3CE0ULL}, {7.0, 0x3FE50608C26D0A08ULL},
    };
    // clang-format on
    expectGolden("sin", DetMath::sin, cases, std::size(cases));
}

TEST(DetMathGolden, Cos) {
    // clang-format off
    const UnaryGolden cases[] = {
        {0.5, 0x3FEC1528065B7D50ULL}, {1.0, 0x3FE14A280FB5068CULL}, {-1.0, 0x3FE14A280FB5068CULL},
        {2.0, 0xBFDAA22657537205ULL}, {3.0, 0xBFEFAE04BE85E5D2ULL}, {-4.5, 0xBFCAFB5B54583D6AULL},
        {0.1, 0x3FEFD712F9A817C1ULL}, {-0.7, 0x3FE87996529F9D93ULL}, {1e-5, 0x3FEFFFFFFFF920C8ULL},
        {3e-9, 0x3FF0000000000000ULL}, {0.7853981633974483, 0x3FE6A09E667F3BCDULL},
        {1.5707963267948966, 0x3C91A62633145C07ULL}, {3.141592653589793, 0xBFF0000000000000ULL},
        {6.283185307179586, 0x3FF0000000000000ULL}, {10.0, 0xBFEAD9AC890C6B1FULL},
        {100.0, 0x3FEB981DBF665FDFULL}, {-1e3, 0x3FE1FF026793F1BBULL}, {12345.678, 0x3FE6B94C3BBE24B8ULL},
        {1e5, 0xBFEFFAC3841B3DA7ULL}, {1e6, 0x3FEDF9DF9906D32CULL}, {-1e6, 0x3FEDF9DF9906D32CULL},
        {1048575.5, 0x3FEF932EC65B1D71ULL}, {1048576.0, 0x3FEE33ADA92FE2AEULL},
        {1048577.25, 0xBF9069E8F04D583DULL}, {1e7, 0xBFED085BE7A8F4A1ULL}, {-1e9, 0x3FEACFF8C7364234ULL},
        {1e15, 0xBFE06C154609D33FULL}, {1e22, 0x3FE0BE2CEF01C8F4ULL}, {1e100, 0x3FED9757496841F5ULL},
        {1e300, 0xBFE2699022ADC4C1ULL}, {0x1.fffffffffffffp+1023, 0xBFEFFFE62ECFAB75ULL},
        {45.553093477052, 0xBC26D61B58C99C43ULL}, {321307.9594422229, 0xBC8988EFE18FF83FULL},
        {0x1.6ac5b262ca1ffp+849, 0xBC214AE72E6BA22FULL}, {14461176.67027838, 0xBC3F54F5227A4E84ULL},
        {410195257422896.8, 0xBFF0000000000000ULL}, {0x1.e009c53148be1p+991, 0x3C4295A3B0A64B1DULL},
        {355.0, 0xBFEFFFFFFFC18E4CULL}, {20.0, 0x3FDA1E043964A83FULL}, {7.0, 0x3FE81FF79ED92017ULL},
    };
    // clang-format on
    expectGolden("cos", DetMath::cos, cases, std::size(cases));
}

TEST(DetMathGolden, Tan) {
    // clang-format off
    const UnaryGolden cases[] = {
        {0.5, 0x3FE17B4F5BF3474AULL}, {1.0, 0x3FF8EB245CBEE3A6ULL}, {-1.0, 0xBFF8EB245CBEE3A6ULL},
        {2.0, 0xC0017AF62E0950F8ULL}, {3.0, 0xBFC23EF71254B86FULL}, {-4.5, 0xC0128CA0C62BF595ULL},
        {0.1, 0x3FB9AF8877430B80ULL}, {-0.7, 0xBFEAF406C2FC78AEULL}, {1e-5, 0x3EE4F8B588E6698EULL},
        {3e-9, 0x3E29C511DC3A41DFULL}, {0.7853981633974483, 0x3FEFFFFFFFFFFFFFULL},
        {1.5707963267948966, 0x434D02967C31CDB5ULL}, {3.141592653589793, 0xBCA1A62633145C07ULL},
        {6.283185307179586, 0xBCB1A62633145C07ULL}, {10.0, 0x3FE4BF5F34BE3782ULL},
        {100.0, 0xBFE2CA74D62B5D38ULL}, {-1e3, 0xBFF786729F34311AULL}, {12345.678, 0xBFEFBA5836323A4EULL},
        {1e5, 0xBFA250A9D503313DULL}, {1e6, 0xBFD7E9768AB734C0ULL}, {-1e6, 0x3FD7E9768AB734C0ULL},
        {1048575.5, 0xBFC512D9BF52026AULL}, {1048576.0, 0x3FD6692E5779206FULL},
        {1048577.25, 0xC04F307E4279A3C3ULL}, {1e7, 0xBFDDAA7D34937AC4ULL}, {-1e9, 0xBFE4D8B249E3DBA7ULL},
        {1e15, 0xBFFAC23600A95BE4ULL}, {1e22, 0xBFFA0F79C1B6B257ULL}, {1e100, 0xBFDA5807D6F76F7DULL},
        {1e300, 0x3FF6BE411F37AC77ULL}, {0x1.fffffffffffffp+1023, 0xBF74530CFE729484ULL},
        {45.553093477052, 0xC3B66B9EBC4850C6ULL}, {321307.9594422229, 0x43540D0D167BCCD6ULL},
        {0x1.6ac5b262ca1ffp+849, 0xC3BD9BA9A7975636ULL}, {14461176.67027838, 0x43A057584C429B3AULL},
        {410195257422896.8, 0xBC861C21D74E1F63ULL}, {0x1.e009c53148be1p+991, 0x439B8CBF7ECFAFFAULL},
        {355.0, 0x3EFF9BD030BACC16ULL}, {20.0, 0x4001E5B4A31AAB84ULL}, {7.0, 0x3FEBE2E6E13EEA79ULL},
    };
    // clang-format on
    expectGolden("tan", DetMath::tan, cases, std::size(cases));
}

TEST(DetMathGolden, Atan) {
    // clang-format off
    const UnaryGolden cases[] = {
        {1e-8, 0x3E45798EE2308C3AULL}, {0.001, 0x3F50624D77516E16ULL}, {0.01, 0x3F847AB48B1EFB5DULL},
        {0.1, 0x3FB983E282E2CC4DULL}, {0.25, 0x3FCF5B75F92C80DDULL}, {0.3333, 0x3FD49711CE92F359ULL},
        {0.5, 0x3FDDAC670561BB4FULL}, {0.75, 0x3FE4978FA3269EE1ULL}, {0.99, 0x3FE8F8D0F7321467ULL},
        {1.0, 0x3FE921FB54442D18ULL}, {1.01, 0x3FE94ABCD5CA9ACFULL}, {1.5, 0x3FEF730BD281F69BULL},
        {2.0, 0x3FF1B6E192EBBE44ULL}, {3.0, 0x3FF3FC176B7A8560ULL}, {10.0, 0x3FF789BD2C160054ULL},
        {100.0, 0x3FF8F905EB2DEF22ULL}, {1e5, 0x3FF921F0D7E968A8ULL}, {1e10, 0x3FF921FB543D4DE0ULL},
        {1e17, 0x3FF921FB54442D18ULL}, {1e20, 0x3FF921FB54442D18ULL}, {1e300, 0x3FF921FB54442D18ULL},
        {-0.2, 0xBFC94441F8F7260CULL}, {-0.6, 0xBFE14B1DD5F90CE1ULL}, {-1.2, 0xBFEC08AAE496EFA6ULL},
        {-7.0, 0xBFF6DCC57BB565FDULL}, {-1e8, 0xBFF921FB5194FB3CULL},
        {0x1.0000000000000p-26, 0x3E4FFFFFFFFFFFFFULL}, {7.45058059692383e-9, 0x3E40000000000001ULL},
        {0.0078125, 0x3F7FFFD555BBBA97ULL}, {0.0234375, 0x3F97FEE0184A5C36ULL},
        {0.9921875, 0x3FE901DB3EEEF187ULL}, {0.4921875, 0x3FDD45AEC9EC862BULL},
        {0.50390625, 0x3FDDDF85BB026974ULL}, {0.3333333333333333, 0x3FD4978FA3269EE1ULL},
        {0.7071067811865476, 0x3FE3B2028082E8D4ULL}, {1.7320508075688772, 0x3FF0C152382D7365ULL},
        {0.5773502691896257, 0x3FE0C152382D7365ULL}, {2.414213562373095, 0x3FF2D97C7F3321D2ULL},
        {0.41421356237309503, 0x3FD921FB54442D18ULL}, {123.456, 0x3FF900CDFEB560B4ULL},
    };
    // clang-format on
    expectGolden("atan", DetMath::atan, cases, std::size(cases));
}

TEST(DetMathGolden, Atan2) {
    // clang-format off
    const BinaryGolden cases[] = {
        {1.0, 1.0, 0x3FE921FB54442D18ULL}, {1.0, -1.0, 0x4002D97C7F3321D2ULL},
        {-1.0, -1.0, 0xC002D97C7F3321D2ULL}, {-1.0, 1.0, 0xBFE921FB54442D18ULL},
        {0.5, 2.0, 0x3FCF5B75F92C80DDULL}, {3.0, -4.0, 0x4003FC176B7A8560ULL},
        {-3.0, 4.0, 0xBFE4978FA3269EE1ULL}, {-3.0, -4.0, 0xC003FC176B7A8560ULL},
        {1e-300, 1.0, 0x01A56E1FC2F8F359ULL}, {1.0, 1e-300, 0x3FF921FB54442D18ULL},
        {1e300, 1e-300, 0x3FF921FB54442D18ULL}, {-2.0, 0.001, 0xBFF91FEF0A8CABE5ULL},
        {0.001, -2.0, 0x400920F52F686C7FULL}, {5e-324, 1.0, 0x0000000000000001ULL},
        {1.0, 5e-324, 0x3FF921FB54442D18ULL}, {1e-310, -1e-310, 0x4002D97C7F3321D2ULL},
        {1e308, 1e308, 0x3FE921FB54442D18ULL}, {1e308, -1.7e308, 0x4004E102C80931DCULL},
        {2.5, 2.5000000000000004, 0x3FE921FB54442D17ULL}, {0.3, 0.4, 0x3FE4978FA3269EE1ULL},
        {12.0, 5.0, 0x3FF2D0EAD6066395ULL}, {-5.0, 12.0, 0xBFD94441F8F7260BULL},
        {7.0, -24.0, 0x4006DCC57BB565FDULL}, {1e-20, -1.0, 0x400921FB54442D18ULL},
        {-1e-20, -1.0, 0xC00921FB54442D18ULL}, {1.0, 3.0, 0x3FD4978FA3269EE1ULL},
        {3.0, 1.0, 0x3FF3FC176B7A8560ULL}, {0.1, 0.7, 0x3FC229AEC47638DDULL},
        {1e5, 3.0, 0x3FF921DBDF33DFECULL}, {3.0, 1e5, 0x3EFF75104D2C951EULL},
        {0.9, 1.1, 0x3FE5F17F03E7D38EULL}, {1.1, 0.9, 0x3FEC5277A4A086A2ULL},
        {-0.25, 1e-17, 0xBFF921FB54442D18ULL}, {6.0, 0.5, 0x3FF7CD6F6DC59DB4ULL},
        {-100.0, -99.0, 0xC002CF31E7EE9BA6ULL}, {1e-200, 1e-180, 0x3BC79CA10C924223ULL},
        {1e200, 3e200, 0x3FD4978FA3269EE1ULL}, {0.7071, -0.7071, 0x4002D97C7F3321D2ULL},
        {2.0, 1e-16, 0x3FF921FB54442D18ULL}, {-1.0, 1e20, 0xBBC79CA10C924223ULL},
    };
    // clang-format on
    expectGolden("atan2", DetMath::atan2, cases, std::size(cases));
}

TEST(DetMathGolden, Exp) {
    // clang-format off
    const UnaryGolden cases[] = {
        {0.5, 0x3FFA61298E1E069CULL}, {1.0, 0x4005BF0A8B145769ULL}, {-1.0, 0x3FD78B56362CEF38ULL},
        {2.0, 0x401D8E64B8D4DDAEULL}, {10.0, 0x40D5829DCF950560ULL}, {-10.0, 0x3F07CD79B5647C9BULL},
        {100.0, 0x48F3494A9B171BF5ULL}, {700.0, 0x7F0D945DF4F8EC8EULL}, {709.78, 0x7FEFE9CE5C4C52B4ULL},
        {709.782712893384, 0x7FEFFFFFFFFFFF2AULL}, {-700.0, 0x00D14F2B0FB9307FULL},
        {-708.4, 0x000FF15B469EDF89ULL}, {-720.0, 0x0000000993B4DC95ULL}, {-745.0, 0x0000000000000001ULL},
        {-745.1332191019411, 0x0000000000000001ULL}, {1e-10, 0x3FF000000006DF38ULL},
        {-1e-17, 0x3FF0000000000000ULL}, {0.6931471805599453, 0x4000000000000000ULL},
        {50.5, 0x447CF65319C5751AULL}, {-0.3, 0x3FE7B4C869C37C05ULL}, {0.00390625, 0x3FF0100802AB5577ULL},
        {-0.0027, 0x3FEFE9E953AC0BF4ULL}, {3.3, 0x403B1CD5E7807B7BULL}, {20.0, 0x41BCEB088B68E804ULL},
        {-20.0, 0x3E21B48655F37267ULL}, {0.1, 0x3FF1AEC7B35A00D4ULL}, {1.5, 0x4011ED3FE64FC541ULL},
        {4.0, 0x404B4C902E273A58ULL}, {-4.0, 0x3F92C155B8213CF4ULL}, {300.5, 0x5B0719C25B8F5B4AULL},
        {-300.5, 0x24D629F5B5352A54ULL}, {7.25, 0x4096006B5D53E8D9ULL}, {0.9, 0x4003AD44655C78BCULL},
        {0.99, 0x400587A5F064DCF9ULL}, {0.001, 0x3FF0041919B7EE34ULL},
        {0.3333333333333333, 0x3FF6546DB1BA2D13ULL}, {88.7, 0x47EF4705BBFFAE5CULL},
        {-87.3, 0x38109874C0B9CACBULL}, {0.6931471805599453, 0x4000000000000000ULL},
        {709.782712893384, 0x7FEFFFFFFFFFFF2AULL},
    };
    // clang-format on
    expectGolden("exp", DetMath::exp, cases, std::size(cases));
}

TEST(DetMathGolden, Log) {
    // clang-format off
    const UnaryGolden cases[] = {
        {0.5, 0xBFE62E42FEFA39EFULL}, {2.0, 0x3FE62E42FEFA39EFULL}, {10.0, 0x40026BB1BBB55516ULL},
        {0.1, 0xC0026BB1BBB55515ULL}, {2.718281828459045, 0x3FF0000000000000ULL},
        {1.0000000000000002, 0x3CAFFFFFFFFFFFFFULL}, {0.9999999999999999, 0xBCA0000000000000ULL},
        {1e-300, 0xC085963447F87FB5ULL}, {5e-324, 0xC0874385446D71C3ULL},
        {0x1.fffffffffffffp+1023, 0x40862E42FEFA39EFULL}, {1.5, 0x3FD9F323ECBF984CULL},
        {0.75, 0xBFD269621134DB92ULL}, {1.0001, 0x3F1A368D0657FCD4ULL}, {1234.5678, 0x401C7951D51791D7ULL},
        {1e10, 0x4037069E2AA2AA5BULL}, {1e100, 0x406CC845B54B54F2ULL}, {0.999, 0xBF5064670D979B73ULL},
        {1.4142135623730951, 0x3FD62E42FEFA39F0ULL}, {0.7071067811865476, 0xBFD62E42FEFA39EEULL},
        {3.0, 0x3FF193EA7AAD030BULL}, {7.0, 0x3FFF2272AE325A57ULL}, {0.3, 0xBFF34378FCBDA721ULL},
        {1e-5, 0xC027069E2AA2AA5BULL}, {1e-100, 0xC06CC845B54B54F2ULL},
        {0x1.0000000000000p-1022, 0xC086232BDD7ABCD2ULL}, {0x0.8000000000000p-1022, 0xC08628B76E3A7B61ULL},
        {0.9999999, 0xBE7AD7F2B1049B9FULL}, {1.0000001, 0x3E7AD7F2847B6492ULL},
        {1.00390625, 0x3F6FF00AA2B10BC0ULL}, {0.99609375, 0xBF70080559588B35ULL},
        {1.41, 0x3FD5FD5FABE64084ULL}, {0.71, 0xBFD5EB5C7907E4CAULL}, {65536.0, 0x40262E42FEFA39EFULL},
        {1e300, 0x4085963447F87FB5ULL}, {0.123456789, 0xC000BC233ADD5D72ULL},
        {9.87654321, 0x40025240C14CBD7DULL}, {1.2, 0x3FC7565011E49675ULL}, {0.8, 0xBFCC8FF7C79A9A20ULL},
        {42.0, 0x400DE6BF542E3D2DULL}, {1e-200, 0xC07CC845B54B54F2ULL},
    };
    // clang-format on
    expectGolden("log", DetMath::log, cases, std::size(cases));
}

TEST(DetMathGolden, Pow) {
    // clang-format off
    const BinaryGolden cases[] = {
        {0.37, 0.5, 0x3FE376FFC2B649C7ULL}, {0.37, 1.3, 0x3FD192A6553972BAULL},
        {0.37, 2.2, 0x3FBCBA006CCBE5B5ULL}, {0.37, 3.7, 0x3F99DC6E7B65832BULL},
        {0.37, -1.5, 0x4011C5DA61C06F7FULL}, {1.62, 0.5, 0x3FF45D5B5C3F4F6BULL},
        {1.62, 1.3, 0x3FFDF4D617314A7DULL}, {1.62, 2.2, 0x40071F331863993BULL},
        {1.62, 3.7, 0x4017D677CE91ADEAULL}, {1.62, -1.5, 0x3FDF09FAA52E5B28ULL},
        {0.05, 1.3, 0x3F94D7D127E477BFULL}, {0.05, 2.2, 0x3F567F9F007E7ACCULL},
        {0.05, 3.7, 0x3EF0193FD741436EULL}, {0.05, -1.5, 0x40565C55827DF1D1ULL},
        {1.999, 3.7, 0x4029F1AB8B08763EULL}, {1.3, 2.2, 0x3FFC7F2B1DF60AE3ULL},
        {0.7, 3.7, 0x3FD11A11E26AD98EULL}, {1.9, -1.5, 0x3FD86FE570DFE800ULL},
        {0.2, 1.3, 0x3FBF9796142E702AULL}, {10.0, -3.0, 0x3F50624DD2F1A9FCULL},
        {1.0001, 1e5, 0x40D57FDD2FE62A3DULL}, {0.9999, -1e5, 0x40D5855EE18B250EULL},
        {2.5, 300.0, 0x58B7E43C8800759CULL}, {0.1, 320.0, 0x00000000000007E8ULL},
        {-2.5, 5.0, 0xC0586A0000000000ULL}, {-0.5, -7.0, 0xC060000000000000ULL},
        {7.0, 0.3333333333333333, 0x3FFE9B5DBA58189DULL}, {1e300, 1.02, 0x7F76C8E5CA239078ULL},
        {1e-300, 1.05, 0x000000000C1069CDULL}, {2.0, 1023.5, 0x7FE6A09E667F3BCDULL},
        {2.0, -1074.5, 0x0000000000000001ULL}, {3.0, 0.5, 0x3FFBB67AE8584CAAULL},
        {123.456, 7.89, 0x435C37E53D5E93D2ULL}, {0.999, 7e5, 0x00C863B98BAC5E73ULL},
        {1.5, -2.0, 0x3FDC71C71C71C71CULL}, {-1.5, 3.0, 0xC00B000000000000ULL},
        {-10.0, 21.0, 0xC44B1AE4D6E2EF50ULL}, {5.0, -300.0, 0x14656E1FC2F8F359ULL},
        {0.6, 1e3, 0x11E062DB54C2DA32ULL}, {1.0000000001, 1e12, 0x48F349550EB7664CULL},
    };
    // clang-format on
    expectGolden("pow", DetMath::pow, cases, std::size(cases));
}

// Digests of dense samples: every result's bits folded into one number per function, over enough arguments
// to pass through every entry of every table many times. A single changed bit anywhere changes the digest, so
// this pins all of them on every platform; the tables above say which argument went wrong.
std::uint64_t foldBits(std::uint64_t digest, double value) {
    return (digest ^ std::bit_cast<std::uint64_t>(value)) * 0x100000001b3ULL;
}

TEST(DetMathGolden, DigestsOfDenseSamples) {
    constexpr int kSamples = 40'000;
    constexpr std::uint64_t kStart = 0xcbf29ce484222325ULL;
    const auto unaryDigest = [&](Unary f, std::uint64_t seed, auto draw) {
        SampleStream stream(seed);
        std::uint64_t digest = kStart;
        for (int i = 0; i < kSamples; ++i)
            digest = foldBits(digest, f(draw(stream)));
        return digest;
    };
    const auto binaryDigest = [&](Binary f, std::uint64_t seed, auto draw) {
        SampleStream stream(seed);
        std::uint64_t digest = kStart;
        for (int i = 0; i < kSamples; ++i) {
            const auto [x, y] = draw(stream);
            digest = foldBits(digest, f(x, y));
        }
        return digest;
    };
    // Half the angles within two turns, half spread up to 2^1023.
    const auto angle = [](SampleStream& s) {
        return (s.next() & 1) != 0 ? s.uniform(-6.3, 6.3) : s.logUniform(-30, 1023, true);
    };
    const auto anyMagnitude = [](SampleStream& s) { return s.logUniform(-40, 70, true); };
    const auto expArgument = [](SampleStream& s) { return s.uniform(-745.2, 709.8); };
    const auto positive = [](SampleStream& s) { return s.logUniform(-1074, 1023, false); };
    const auto point = [](SampleStream& s) {
        return std::pair{s.logUniform(-30, 30, true), s.logUniform(-30, 30, true)};
    };
    const auto power = [](SampleStream& s) {
        return std::pair{2.0 - s.uniform(0.0, 2.0), s.uniform(-20.0, 20.0)};
    };
    EXPECT_EQ(unaryDigest(DetMath::sin, 1, angle), 0x36DDF9CE8F009DAEULL) << "sin";
    EXPECT_EQ(unaryDigest(DetMath::cos, 2, angle), 0x7B7C41808CCA9604ULL) << "cos";
    EXPECT_EQ(unaryDigest(DetMath::tan, 3, angle), 0xE6D870BA2E1F7FC8ULL) << "tan";
    EXPECT_EQ(unaryDigest(DetMath::atan, 4, anyMagnitude), 0x0217B779560D2668ULL) << "atan";
    EXPECT_EQ(binaryDigest(DetMath::atan2, 5, point), 0x3C934EB84D60099EULL) << "atan2";
    EXPECT_EQ(unaryDigest(DetMath::exp, 6, expArgument), 0x0732B1FCCB56E6A1ULL) << "exp";
    EXPECT_EQ(unaryDigest(DetMath::log, 7, positive), 0xA900CA9B79D65C1FULL) << "log";
    EXPECT_EQ(binaryDigest(DetMath::pow, 8, power), 0xB87A274FD239C57BULL) << "pow";
}

} // namespace
} // namespace om
