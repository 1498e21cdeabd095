// AudioMath: golden results that every platform and build must reproduce bit for bit (each the float
// nearest the exact value, from 600-bit arithmetic), agreement with the host's double functions on Linux,
// and the remainder's exactness.
#include "OstrelPlatform/Audio/AudioMath.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace om {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMathNaN = std::numeric_limits<float>::quiet_NaN();

struct Golden {
    float x;
    float expected;
};

using Function = float (*)(float);

void expectGolden(const char* name, Function f, std::initializer_list<Golden> cases) {
    for (const Golden& c : cases)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(f(c.x)), std::bit_cast<std::uint32_t>(c.expected))
            << name << "(" << std::hexfloat << c.x << ") = " << f(c.x) << ", expected " << c.expected;
}

TEST(AudioMathGolden, Sin) {
    expectGolden("sin", AudioMath::sin,
                 {
                     {0.0f, 0.0f},
                     {0x1.5798eep-27f, 0x1.5798eep-27f},
                     {0x1p-1f, 0x1.eaee88p-2f},
                     {0x1.921fb6p-1f, 0x1.6a09e6p-1f},
                     {0x1.921fb6p+0f, 0x1p+0f},
                     {-0x1.921fb6p+1f, 0x1.777a5cp-24f},
                     {0x1.921cacp+2f, -0x1.84a222p-13f},
                     {0x1.9p+6f, -0x1.03425cp-1f},
                     {0x1.f44p+9f, 0x1.fd948cp-1f},
                     {-0x1.81cd6cp+13f, 0x1.68961p-1f},
                     {0x1.e847fcp+19f, -0x1.db3076p-2f},
                     {0x1.fffffcp+19f, 0x1.ae952cp-3f},
                     {0x1p+20f, 0x1.526cccp-2f},
                     {0x1.86ap+20f, -0x1.153286p-1f},
                     {-0x1.7d784p+24f, 0x1.de01f4p-2f},
                     {0x1.f37c8ap+95f, 0x1p+0f},
                     {0x1.2a05f2p+33f, -0x1.f334c8p-2f},
                     {0x1.fffffep+127f, -0x1.0b3366p-1f},
                     {0x1.fp+4f, -0x1.9dbc0cp-2f},
                     {0x1.dee1e6p+13f, -0x1.beef2cp-2f},
                     {-0.0f, -0.0f},
                 });
}

TEST(AudioMathGolden, Exp) {
    expectGolden("exp", AudioMath::exp,
                 {
                     {0.0f, 0x1p+0f},
                     {0x1.5798eep-27f, 0x1p+0f},
                     {0x1p+0f, 0x1.5bf0a8p+1f},
                     {-0x1p+0f, 0x1.78b564p-2f},
                     {0x1p-1f, 0x1.a61298p+0f},
                     {-0x1.59999ap+3f, 0x1.563f2ep-16f},
                     {-0x1.59999ap+2f, 0x1.27ffa6p-8f},
                     {-0x1.9cp+6f, 0x1p-149f},
                     {-0x1.9p+6f, 0x1.bp-145f},
                     {-0x1.5ep+6f, 0x1.b2cafp-127f},
                     {0x1.4p+4f, 0x1.ceb088p+28f},
                     {0x1.62e148p+6f, 0x1.fe8c9p+127f},
                     {0x1.62eb86p+6f, INFINITY},
                     {-0x1.a2p+6f, 0.0f},
                     {-0x1p-1f, 0x1.368b3p-1f},
                     {0x1.8p+1f, 0x1.415e5cp+4f},
                     {kInf, kInf},
                     {-kInf, 0.0f},
                 });
}

TEST(AudioMathGolden, Tanh) {
    expectGolden("tanh", AudioMath::tanh,
                 {
                     {0.0f, 0.0f},
                     {0x1.4484cp-100f, 0x1.4484cp-100f},
                     {0x1.4f8b58p-17f, 0x1.4f8b58p-17f},
                     {0x1.99999ap-4f, 0x1.983d78p-4f},
                     {-0x1p-1f, -0x1.d9353ep-2f},
                     {0x1.19999ap-1f, 0x1.00443p-1f},
                     {0x1p+0f, 0x1.85efacp-1f},
                     {0x1.4p+1f, 0x1.f92582p-1f},
                     {0x1.2p+3f, 0x1.fffffep-1f},
                     {0x1.20a3d8p+3f, 0x1p+0f},
                     {0x1.4p+3f, 0x1p+0f},
                     {0x1.9p+5f, 0x1p+0f},
                     {-0x1.8p+1f, -0x1.fd77d2p-1f},
                     {0x1.62d0e6p-2f, 0x1.55443p-2f},
                     {-0.0f, -0.0f},
                     {kInf, 1.0f},
                     {-kInf, -1.0f},
                 });
}

TEST(AudioMath, NaNGivesNaN) {
    for (const Function f : {AudioMath::sin, AudioMath::exp, AudioMath::tanh, AudioMath::fractionOf})
        EXPECT_TRUE(std::isnan(f(kMathNaN)));
    EXPECT_TRUE(std::isnan(AudioMath::sin(kInf)));
    EXPECT_TRUE(std::isnan(AudioMath::fractionOf(-kInf)));
}

TEST(AudioMath, FractionIsTheExactRemainderWithTheSignOfX) {
    expectGolden("fractionOf", AudioMath::fractionOf,
                 {
                     {0.0f, 0.0f},
                     {-0.0f, -0.0f},
                     {2.75f, 0.75f},
                     {-2.75f, -0.75f},
                     {-3.0f, -0.0f},
                     {0x1.fffffep22f, 0.5f},
                     {0x1p23f, 0.0f},
                     {-0x1p30f, -0.0f},
                     {1e-30f, 1e-30f},
                 });
}

#ifndef _WIN32
// On Linux the host's double functions, rounded to float, are the reference: over every float argument
// ours give the same bits (checked once exhaustively); here a spread sample of each binade keeps it so.
// The Windows runtime's sine reduces large angles inexactly, so the golden tables stand in there.
TEST(AudioMath, AgreesWithTheHostsDoubleFunctionsRoundedToFloat) {
    struct Case {
        const char* name;
        Function ours;
        double (*host)(double);
    };
    const Case cases[] = {
        {"sin", AudioMath::sin, [](double x) { return std::sin(x); }},
        {"exp", AudioMath::exp, [](double x) { return std::exp(x); }},
        {"tanh", AudioMath::tanh, [](double x) { return std::tanh(x); }},
    };
    for (const Case& c : cases) {
        std::int64_t mismatches = 0;
        // Every 4099th bit pattern: both signs, every binade, subnormals, infinities and NaNs.
        for (std::uint64_t bits = 0; bits < (1ULL << 32); bits += 4099) {
            const float x = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
            const float host = static_cast<float>(c.host(x));
            const float ours = c.ours(x);
            const bool same = std::bit_cast<std::uint32_t>(ours) == std::bit_cast<std::uint32_t>(host) ||
                              (std::isnan(ours) && std::isnan(host));
            if (!same && ++mismatches <= 5)
                ADD_FAILURE() << c.name << "(" << std::hexfloat << x << "): ours " << ours << ", host "
                              << host;
        }
        EXPECT_EQ(mismatches, 0) << c.name;
    }
}
#endif

} // namespace
} // namespace om
