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
// Constants. Every table entry and every coefficient below is the double (or double-double) nearest to
// the exact value, worked out once with 2000-bit arithmetic; the polynomial coefficients are the Taylor
// coefficients 1/n!, 1/n and 1/(2n+1), whose truncation error is far below the rounding error here.

constexpr DoubleDouble kHalfPi{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr DoubleDouble kPi{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// pi/2 cut in four: the first three have 33 significant bits, so k * part is exact for |k| < 2^20, and
// their sum is within 2^-159 of pi/2.
constexpr double kHalfPiPart1 = 0x1.921fb544p+0;
constexpr double kHalfPiPart2 = 0x1.0b4611a6p-34;
constexpr double kHalfPiPart3 = 0x1.3198a2ep-69;
constexpr double kHalfPiPart4 = 0x1.b839a252049c1p-104;

// The first 1280 bits of the binary expansion of 2/pi = 0.101000101111..., 64 per word.
constexpr uint64_t kTwoOverPiBits[] = {
    0xA2F9836E4E441529, 0xFC2757D1F534DDC0, 0xDB6295993C439041, 0xFE5163ABDEBBC561, 0xB7246E3A424DD2E0,
    0x06492EEA09D1921C, 0xFE1DEB1CB129A73E, 0xE88235F52EBB4484, 0xE99C7026B45F7E41, 0x3991D639835339F4,
    0x9C845F8BBDF9283B, 0x1FF897FFDE05980F, 0xEF2F118B5A0A6D1F, 0x6D367ECF27CB09B7, 0x4F463F669E5FEA2D,
    0x7527BAC7EBE5F17B, 0x3D0739F78A5292EA, 0x6BFB5FB11F8D5D08, 0x56033046FC7B6BAB, 0xF0CFBC209AF4361D,
};
constexpr int kTwoOverPiWordCount = static_cast<int>(sizeof(kTwoOverPiBits) / sizeof(kTwoOverPiBits[0]));

// ln(2)/128 cut in two (the first part has 29 significant bits, so k * part is exact for |k| < 2^24).
constexpr double kLn2Over128Hi = 0x1.62e42ffp-8;
constexpr double kLn2Over128Lo = -0x1.718432a1b0e26p-42;
constexpr double kInverseLn2Over128 = 0x1.71547652b82fep+7;

// ln(2) cut in two (the first part has 42 significant bits, so k * part is exact for |k| < 2^11).
constexpr double kLn2Hi = 0x1.62e42fefa38p-1;
constexpr double kLn2Lo = 0x1.ef35793c7673p-45;
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;

// 2^(j/128) for j = 0..127.
// clang-format off
constexpr DoubleDouble kExp2Table[128] = {
    {0x1.0000000000000p+0, 0.0}, {0x1.0163da9fb3335p+0, 0x1.b61299ab8cdb7p-54},
    {0x1.02c9a3e778061p+0, -0x1.19083535b085dp-56}, {0x1.04315e86e7f85p+0, -0x1.0a31c1977c96ep-54},
    {0x1.059b0d3158574p+0, 0x1.d73e2a475b465p-55}, {0x1.0706b29ddf6dep+0, -0x1.c91dfe2b13c27p-55},
    {0x1.0874518759bc8p+0, 0x1.186be4bb284ffp-57}, {0x1.09e3ecac6f383p+0, 0x1.1487818316136p-54},
    {0x1.0b5586cf9890fp+0, 0x1.8a62e4adc610bp-54}, {0x1.0cc922b7247f7p+0, 0x1.01edc16e24f71p-54},
    {0x1.0e3ec32d3d1a2p+0, 0x1.03a1727c57b53p-59}, {0x1.0fb66affed31bp+0, -0x1.b9bedc44ebd7bp-57},
    {0x1.11301d0125b51p+0, -0x1.6c51039449b3ap-54}, {0x1.12abdc06c31ccp+0, -0x1.1b514b36ca5c7p-58},
    {0x1.1429aaea92de0p+0, -0x1.32fbf9af1369ep-54}, {0x1.15a98c8a58e51p+0, 0x1.2406ab9eeab0ap-55},
    {0x1.172b83c7d517bp+0, -0x1.19041b9d78a76p-55}, {0x1.18af9388c8deap+0, -0x1.11023d1970f6cp-54},
    {0x1.1a35beb6fcb75p+0, 0x1.e5b4c7b4968e4p-55}, {0x1.1bbe084045cd4p+0, -0x1.95386352ef607p-54},
    {0x1.1d4873168b9aap+0, 0x1.e016e00a2643cp-54}, {0x1.1ed5022fcd91dp+0, -0x1.1df98027bb78cp-54},
    {0x1.2063b88628cd6p+0, 0x1.dc775814a8495p-55}, {0x1.21f49917ddc96p+0, 0x1.2a97e9494a5eep-55},
    {0x1.2387a6e756238p+0, 0x1.9b07eb6c70573p-54}, {0x1.251ce4fb2a63fp+0, 0x1.ac155bef4f4a4p-55},
    {0x1.26b4565e27cddp+0, 0x1.2bd339940e9d9p-55}, {0x1.284dfe1f56381p+0, -0x1.a4c3a8c3f0d7ep-54},
    {0x1.29e9df51fdee1p+0, 0x1.612e8afad1255p-55}, {0x1.2b87fd0dad990p+0, -0x1.10adcd6381aa4p-59},
    {0x1.2d285a6e4030bp+0, 0x1.0024754db41d5p-54}, {0x1.2ecafa93e2f56p+0, 0x1.1ca0f45d52383p-56},
    {0x1.306fe0a31b715p+0, 0x1.6f46ad23182e4p-55}, {0x1.32170fc4cd831p+0, 0x1.a9ce78e18047cp-55},
    {0x1.33c08b26416ffp+0, 0x1.32721843659a6p-54}, {0x1.356c55f929ff1p+0, -0x1.b5cee5c4e4628p-55},
    {0x1.371a7373aa9cbp+0, -0x1.63aeabf42eae2p-54}, {0x1.38cae6d05d866p+0, -0x1.e958d3c9904bdp-54},
    {0x1.3a7db34e59ff7p+0, -0x1.5e436d661f5e3p-56}, {0x1.3c32dc313a8e5p+0, -0x1.efff8375d29c3p-54},
    {0x1.3dea64c123422p+0, 0x1.ada0911f09ebcp-55}, {0x1.3fa4504ac801cp+0, -0x1.7d023f956f9f3p-54},
    {0x1.4160a21f72e2ap+0, -0x1.ef3691c309278p-58}, {0x1.431f5d950a897p+0, -0x1.1c7dde35f7999p-55},
    {0x1.44e086061892dp+0, 0x1.89b7a04ef80d0p-59}, {0x1.46a41ed1d0057p+0, 0x1.c944bd1648a76p-54},
    {0x1.486a2b5c13cd0p+0, 0x1.3c1a3b69062f0p-56}, {0x1.4a32af0d7d3dep+0, 0x1.9cb62f3d1be56p-54},
    {0x1.4bfdad5362a27p+0, 0x1.d4397afec42e2p-56}, {0x1.4dcb299fddd0dp+0, 0x1.8ecdbbc6a7833p-54},
    {0x1.4f9b2769d2ca7p+0, -0x1.4b309d25957e3p-54}, {0x1.516daa2cf6642p+0, -0x1.f768569bd93efp-55},
    {0x1.5342b569d4f82p+0, -0x1.07abe1db13cadp-55}, {0x1.551a4ca5d920fp+0, -0x1.d689cefede59bp-55},
    {0x1.56f4736b527dap+0, 0x1.9bb2c011d93adp-54}, {0x1.58d12d497c7fdp+0, 0x1.295e15b9a1de8p-55},
    {0x1.5ab07dd485429p+0, 0x1.6324c054647adp-54}, {0x1.5c9268a5946b7p+0, 0x1.c4b1b816986a2p-60},
    {0x1.5e76f15ad2148p+0, 0x1.ba6f93080e65ep-54}, {0x1.605e1b976dc09p+0, -0x1.3e2429b56de47p-54},
    {0x1.6247eb03a5585p+0, -0x1.383c17e40b497p-54}, {0x1.6434634ccc320p+0, -0x1.c483c759d8933p-55},
    {0x1.6623882552225p+0, -0x1.bb60987591c34p-54}, {0x1.68155d44ca973p+0, 0x1.038ae44f73e65p-57},
    {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54}, {0x1.6c012750bdabfp+0, -0x1.2895667ff0b0dp-56},
    {0x1.6dfb23c651a2fp+0, -0x1.bbe3a683c88abp-57}, {0x1.6ff7df9519484p+0, -0x1.83c0f25860ef6p-55},
    {0x1.71f75e8ec5f74p+0, -0x1.16e4786887a99p-55}, {0x1.73f9a48a58174p+0, -0x1.0a8d96c65d53cp-54},
    {0x1.75feb564267c9p+0, -0x1.0245957316dd3p-54}, {0x1.780694fde5d3fp+0, 0x1.866b80a02162dp-54},
    {0x1.7a11473eb0187p+0, -0x1.41577ee04992fp-55}, {0x1.7c1ed0130c132p+0, 0x1.f124cd1164dd6p-54},
    {0x1.7e2f336cf4e62p+0, 0x1.05d02ba15797ep-56}, {0x1.80427543e1a12p+0, -0x1.27c86626d972bp-54},
    {0x1.82589994cce13p+0, -0x1.d4c1dd41532d8p-54}, {0x1.8471a4623c7adp+0, -0x1.8d684a341cdfbp-55},
    {0x1.868d99b4492edp+0, -0x1.fc6f89bd4f6bap-54}, {0x1.88ac7d98a6699p+0, 0x1.994c2f37cb53ap-54},
    {0x1.8ace5422aa0dbp+0, 0x1.6e9f156864b27p-54}, {0x1.8cf3216b5448cp+0, -0x1.0d55e32e9e3aap-56},
    {0x1.8f1ae99157736p+0, 0x1.5cc13a2e3976cp-55}, {0x1.9145b0b91ffc6p+0, -0x1.dd6792e582524p-54},
    {0x1.93737b0cdc5e5p+0, -0x1.75fc781b57ebcp-57}, {0x1.95a44cbc8520fp+0, -0x1.64b7c96a5f039p-56},
    {0x1.97d829fde4e50p+0, -0x1.d185b7c1b85d1p-54}, {0x1.9a0f170ca07bap+0, -0x1.173bd91cee632p-54},
    {0x1.9c49182a3f090p+0, 0x1.c7c46b071f2bep-56}, {0x1.9e86319e32323p+0, 0x1.824ca78e64c6ep-56},
    {0x1.a0c667b5de565p+0, -0x1.359495d1cd533p-54}, {0x1.a309bec4a2d33p+0, 0x1.6305c7ddc36abp-54},
    {0x1.a5503b23e255dp+0, -0x1.d2f6edb8d41e1p-54}, {0x1.a799e1330b358p+0, 0x1.bcb7ecac563c7p-54},
    {0x1.a9e6b5579fdbfp+0, 0x1.0fac90ef7fd31p-54}, {0x1.ac36bbfd3f37ap+0, -0x1.f9234cae76cd0p-55},
    {0x1.ae89f995ad3adp+0, 0x1.7a1cd345dcc81p-54}, {0x1.b0e07298db666p+0, -0x1.bdef54c80e425p-54},
    {0x1.b33a2b84f15fbp+0, -0x1.2805e3084d708p-57}, {0x1.b59728de5593ap+0, -0x1.c71dfbbba6de3p-54},
    {0x1.b7f76f2fb5e47p+0, -0x1.5584f7e54ac3bp-56}, {0x1.ba5b030a1064ap+0, -0x1.efcd30e54292ep-54},
    {0x1.bcc1e904bc1d2p+0, 0x1.23dd07a2d9e84p-55}, {0x1.bf2c25bd71e09p+0, -0x1.efdca3f6b9c73p-54},
    {0x1.c199bdd85529cp+0, 0x1.11065895048ddp-55}, {0x1.c40ab5fffd07ap+0, 0x1.b4537e083c60ap-54},
    {0x1.c67f12e57d14bp+0, 0x1.2884dff483cadp-54}, {0x1.c8f6d9406e7b5p+0, 0x1.1acbc48805c44p-56},
    {0x1.cb720dcef9069p+0, 0x1.503cbd1e949dbp-56}, {0x1.cdf0b555dc3fap+0, -0x1.dd83b53829d72p-55},
    {0x1.d072d4a07897cp+0, -0x1.cbc3743797a9cp-54}, {0x1.d2f87080d89f2p+0, -0x1.d487b719d8578p-54},
    {0x1.d5818dcfba487p+0, 0x1.2ed02d75b3707p-55}, {0x1.d80e316c98398p+0, -0x1.11ec18beddfe8p-54},
    {0x1.da9e603db3285p+0, 0x1.c2300696db532p-54}, {0x1.dd321f301b460p+0, 0x1.2da5778f018c3p-54},
    {0x1.dfc97337b9b5fp+0, -0x1.1a5cd4f184b5cp-54}, {0x1.e264614f5a129p+0, -0x1.7b627817a1496p-54},
    {0x1.e502ee78b3ff6p+0, 0x1.39e8980a9cc8fp-55}, {0x1.e7a51fbc74c83p+0, 0x1.2d522ca0c8de2p-54},
    {0x1.ea4afa2a490dap+0, -0x1.e9c23179c2893p-54}, {0x1.ecf482d8e67f1p+0, -0x1.c93f3b411ad8cp-54},
    {0x1.efa1bee615a27p+0, 0x1.dc7f486a4b6b0p-54}, {0x1.f252b376bba97p+0, 0x1.3a1a5bf0d8e43p-54},
    {0x1.f50765b6e4540p+0, 0x1.9d3e12dd8a18bp-54}, {0x1.f7bfdad9cbe14p+0, -0x1.dbb12d006350ap-54},
    {0x1.fa7c1819e90d8p+0, 0x1.74853f3a5931ep-55}, {0x1.fd3c22b8f71f1p+0, 0x1.2eb74966579e7p-57},
};
// clang-format on

// For i = 91..181: the double nearest to 128/i, and minus its natural logarithm.
struct LogTableEntry {
    double inverse;
    double minusLogHi;
    double minusLogLo;
};
constexpr int kLogTableFirst = 91;
constexpr LogTableEntry kLogTable[] = {
    {0x1.6816816816817p+0, -0x1.5d5bddf595f31p-2, -0x1.d5f75b9a23ae4p-59}, // i = 91
    {0x1.642c8590b2164p+0, -0x1.522ae0738a3d7p-2, -0x1.3840b263acb43p-56}, // i = 92
    {0x1.6058160581606p+0, -0x1.4718dc271c41cp-2, -0x1.d8fb4c14c56eep-56}, // i = 93
    {0x1.5c9882b931057p+0, -0x1.3c25277333183p-2, -0x1.152d81af5713ap-56}, // i = 94
    {0x1.58ed2308158edp+0, -0x1.314f1e1d35ce3p-2, -0x1.22966f61a3c23p-56}, // i = 95
    {0x1.5555555555555p+0, -0x1.269621134db91p-2, -0x1.e0efadd9db02ap-56}, // i = 96
    {0x1.51d07eae2f815p+0, -0x1.1bf99635a6b95p-2, 0x1.e9575c2124912p-56},  // i = 97
    {0x1.4e5e0a72f0539p+0, -0x1.1178e8227e47ap-2, -0x1.b8ce2d07f1cb7p-56}, // i = 98
    {0x1.4afd6a052bf5bp+0, -0x1.07138604d5864p-2, 0x1.24e912b16ec8bp-60},  // i = 99
    {0x1.47ae147ae147bp+0, -0x1.f991c6cb3b37ap-3, -0x1.ecca0cdf30143p-58}, // i = 100
    {0x1.446f86562d9fbp+0, -0x1.e530effe71013p-3, 0x1.f7627ef82f3f0p-57},  // i = 101
    {0x1.4141414141414p+0, -0x1.d1037f2655e7bp-3, 0x1.3f3adb7b71cbcp-58},  // i = 102
    {0x1.3e22cbce4a902p+0, -0x1.bd087383bd8aap-3, 0x1.1165504ad749ep-59},  // i = 103
    {0x1.3b13b13b13b14p+0, -0x1.a93ed3c8ad9e5p-3, -0x1.bcafa9de97202p-57}, // i = 104
    {0x1.3813813813814p+0, -0x1.95a5adcf70182p-3, -0x1.8a16283fdbd1cp-57}, // i = 105
    {0x1.3521cfb2b78c1p+0, -0x1.823c16551a3c0p-3, -0x1.6dcd318f4187ep-57}, // i = 106
    {0x1.323e34a2b10bfp+0, -0x1.6f0128b756ab9p-3, 0x1.37967087859b9p-59},  // i = 107
    {0x1.2f684bda12f68p+0, -0x1.5bf406b543db0p-3, 0x1.1f5b44c0df7f7p-61},  // i = 108
    {0x1.2c9fb4d812ca0p+0, -0x1.4913d8333b563p-3, 0x1.0d5604930f137p-58},  // i = 109
    {0x1.29e4129e4129ep+0, -0x1.365fcb0159014p-3, -0x1.bea08d2dca256p-57}, // i = 110
    {0x1.27350b8812735p+0, -0x1.23d712a49c201p-3, -0x1.51c7e9efae297p-57}, // i = 111
    {0x1.2492492492492p+0, -0x1.1178e8227e47ap-3, 0x1.0e63a5f01c693p-58},  // i = 112
    {0x1.21fb78121fb78p+0, -0x1.fe89139dbd565p-4, 0x1.ac9f4215f9394p-58},  // i = 113
    {0x1.1f7047dc11f70p+0, -0x1.da7276384469ep-4, -0x1.401fa71733017p-58}, // i = 114
    {0x1.1cf06ada2811dp+0, -0x1.b6ac88dad5b1dp-4, 0x1.002bf768e52d0p-58},  // i = 115
    {0x1.1a7b9611a7b96p+0, -0x1.9335e5d594988p-4, 0x1.478a85704ccb7p-58},  // i = 116
    {0x1.1811811811812p+0, -0x1.700d30aeac0e8p-4, -0x1.a36a677b4c8b2p-59}, // i = 117
    {0x1.15b1e5f75270dp+0, -0x1.4d3115d207eacp-4, -0x1.da7d0b1e10b2fp-60}, // i = 118
    {0x1.135c81135c811p+0, -0x1.2aa04a44717a1p-4, -0x1.aea2c72d05c08p-58}, // i = 119
    {0x1.1111111111111p+0, -0x1.08598b59e3a06p-4, 0x1.dd7009902bf32p-58},  // i = 120
    {0x1.0ecf56be69c90p+0, -0x1.ccb73cdddb2d0p-5, 0x1.e48fb0500efd5p-59},  // i = 121
    {0x1.0c9714fbcda3bp+0, -0x1.894aa149fb34bp-5, 0x1.2ba0b44cfaee5p-59},  // i = 122
    {0x1.0a6810a6810a7p+0, -0x1.466aed42de3f9p-5, 0x1.9badefe942718p-60},  // i = 123
    {0x1.0842108421084p+0, -0x1.0415d89e74440p-5, -0x1.c05cf1d753621p-59}, // i = 124
    {0x1.0624dd2f1a9fcp+0, -0x1.8492528c8cac5p-6, 0x1.d192d0619fa68p-60},  // i = 125
    {0x1.0410410410410p+0, -0x1.0205658935837p-6, -0x1.27c8e8416e717p-60}, // i = 126
    {0x1.0204081020408p+0, -0x1.010157588de69p-7, -0x1.46662d417cecep-62}, // i = 127
    {0x1.0000000000000p+0, 0.0, 0.0},                                      // i = 128
    {0x1.fc07f01fc07f0p-1, 0x1.fe02a6b106799p-8, -0x1.e44b7e3711e7fp-67},  // i = 129
    {0x1.f81f81f81f820p-1, 0x1.fc0a8b0fc03c4p-7, -0x1.83092c5964281p-62},  // i = 130
    {0x1.f44659e4a4271p-1, 0x1.7b91b07d5b126p-6, -0x1.6d80ab38e9430p-62},  // i = 131
    {0x1.f07c1f07c1f08p-1, 0x1.f829b0e7832f8p-6, 0x1.33e3f04f1ef25p-60},   // i = 132
    {0x1.ecc07b301ecc0p-1, 0x1.39e87b9febd68p-5, -0x1.5bfa937f551b7p-59},  // i = 133
    {0x1.e9131abf0b767p-1, 0x1.77458f632dcffp-5, 0x1.8d3ca87b92968p-63},   // i = 134
    {0x1.e573ac901e574p-1, 0x1.b42dd711971b9p-5, 0x1.0a34531f67db5p-59},   // i = 135
    {0x1.e1e1e1e1e1e1ep-1, 0x1.f0a30c01162a8p-5, 0x1.85f325c5bbacdp-59},   // i = 136
    {0x1.de5d6e3f8868ap-1, 0x1.16536eea37ae3p-4, 0x1.2189705cf74cap-58},   // i = 137
    {0x1.dae6076b981dbp-1, 0x1.341d7961bd1d0p-4, -0x1.3599f227becbbp-58},  // i = 138
    {0x1.d77b654b82c34p-1, 0x1.51b073f06183cp-4, -0x1.5b61c65e5741ap-58},  // i = 139
    {0x1.d41d41d41d41dp-1, 0x1.6f0d28ae56b4ep-4, -0x1.20db323097324p-59},  // i = 140
    {0x1.d0cb58f6ec074p-1, 0x1.8c345d6319b23p-4, -0x1.294d2f5668495p-58},  // i = 141
    {0x1.cd85689039b0bp-1, 0x1.a926d3a4ad562p-4, -0x1.d7a16eab1e2adp-59},  // i = 142
    {0x1.ca4b3055ee191p-1, 0x1.c5e548f5bc743p-4, 0x1.2eb0bf7c0b0d9p-59},   // i = 143
    {0x1.c71c71c71c71cp-1, 0x1.e27076e2af2eap-4, -0x1.61578001e015ap-60},  // i = 144
    {0x1.c3f8f01c3f8f0p-1, 0x1.fec9131dbeabcp-4, -0x1.5746b9981b36cp-58},  // i = 145
    {0x1.c0e070381c0e0p-1, 0x1.0d77e7cd08e5bp-3, 0x1.9a5dc5e9030adp-57},   // i = 146
    {0x1.bdd2b899406f7p-1, 0x1.1b72ad52f67a2p-3, -0x1.fbe7ee5c69946p-57},  // i = 147
    {0x1.bacf914c1bad0p-1, 0x1.29552f81ff521p-3, 0x1.301771c407dc0p-57},   // i = 148
    {0x1.b7d6c3dda338bp-1, 0x1.371fc201e8f75p-3, 0x1.e6cb62af18a02p-62},   // i = 149
    {0x1.b4e81b4e81b4fp-1, 0x1.44d2b6ccb7d1cp-3, 0x1.7d3d950f87e23p-59},   // i = 150
    {0x1.b2036406c80d9p-1, 0x1.526e5e3a1b438p-3, -0x1.546ff8a470d3ap-57},  // i = 151
    {0x1.af286bca1af28p-1, 0x1.5ff3070a793d6p-3, -0x1.bc60efafc6f6cp-58},  // i = 152
    {0x1.ac5701ac5701bp-1, 0x1.6d60fe719d21bp-3, 0x1.d551d97132e87p-57},   // i = 153
    {0x1.a98ef606a63bep-1, 0x1.7ab890210d907p-3, -0x1.1072534a57e7dp-57},  // i = 154
    {0x1.a6d01a6d01a6dp-1, 0x1.87fa06520c911p-3, -0x1.9f7fdbfa08d9ap-57},  // i = 155
    {0x1.a41a41a41a41ap-1, 0x1.9525a9cf456b6p-3, -0x1.26fb3e2b1d1dap-57},  // i = 156
    {0x1.a16d3f97a4b02p-1, 0x1.a23bc1fe2b561p-3, 0x1.24dc46c1ea664p-57},   // i = 157
    {0x1.9ec8e951033d9p-1, 0x1.af3c94e80bff3p-3, 0x1.a3398064df33ep-57},   // i = 158
    {0x1.9c2d14ee4a102p-1, 0x1.bc286742d8cd4p-3, 0x1.cfce744870f57p-58},   // i = 159
    {0x1.999999999999ap-1, 0x1.c8ff7c79a9a20p-3, -0x1.4f689f8434011p-57},  // i = 160
    {0x1.970e4f80cb872p-1, 0x1.d5c216b4fbb94p-3, -0x1.a37794d03657dp-58},  // i = 161
    {0x1.948b0fcd6e9e0p-1, 0x1.e27076e2af2e8p-3, -0x1.61578001e015ep-59},  // i = 162
    {0x1.920fb49d0e229p-1, 0x1.ef0adcbdc5935p-3, 0x1.e8637950dc20dp-57},   // i = 163
    {0x1.8f9c18f9c18fap-1, 0x1.fb9186d5e3e29p-3, 0x1.355519b0de535p-57},   // i = 164
    {0x1.8d3018d3018d3p-1, 0x1.0402594b4d041p-2, -0x1.08ec217a5022dp-57},  // i = 165
    {0x1.8acb90f6bf3aap-1, 0x1.0a324e27390e2p-2, 0x1.bdcfde8061c03p-56},   // i = 166
    {0x1.886e5f0abb04ap-1, 0x1.1058bf9ae4ad4p-2, 0x1.3f415699663ecp-63},   // i = 167
    {0x1.8618618618618p-1, 0x1.1675cababa60fp-2, 0x1.ce63eab883727p-61},   // i = 168
    {0x1.83c977ab2beddp-1, 0x1.1c898c16999fbp-2, 0x1.9f1a39d500e3cp-56},   // i = 169
    {0x1.8181818181818p-1, 0x1.22941fbcf7966p-2, -0x1.dbd7ac258a2bdp-58},  // i = 170
    {0x1.7f405fd017f40p-1, 0x1.2895a13de86a4p-2, 0x1.7ad24c13f040fp-56},   // i = 171
    {0x1.7d05f417d05f4p-1, 0x1.2e8e2bae11d31p-2, -0x1.1e99b72bd7bf2p-57},  // i = 172
    {0x1.7ad2208e0ecc3p-1, 0x1.347dd9a987d56p-2, -0x1.16ea62c048cfbp-56},  // i = 173
    {0x1.78a4c8178a4c8p-1, 0x1.3a64c556945eap-2, 0x1.cbcd735d03424p-60},   // i = 174
    {0x1.767dce434a9b1p-1, 0x1.404308686a7e4p-2, -0x1.f79f6c1059cdbp-57},  // i = 175
    {0x1.745d1745d1746p-1, 0x1.4618bc21c5ec2p-2, -0x1.7a42642661c62p-61},  // i = 176
    {0x1.724287f46debcp-1, 0x1.4be5f957778a1p-2, -0x1.4b366b609027ap-58},  // i = 177
    {0x1.702e05c0b8170p-1, 0x1.51aad872df82ep-2, -0x1.d8db0a7cc1543p-56},  // i = 178
    {0x1.6e1f76b4337c7p-1, 0x1.5767717455a6cp-2, -0x1.fb2a49af933e8p-57},  // i = 179
    {0x1.6c16c16c16c17p-1, 0x1.5d1bdbf5809cap-2, -0x1.7dc9c7c23801fp-56},  // i = 180
    {0x1.6a13cd1537290p-1, 0x1.62c82f2b9c796p-2, -0x1.090a0dd59fe35p-58},  // i = 181
};

// atan(j/64) for j = 0..64.
constexpr DoubleDouble kAtanTable[65] = {
    {0.0, 0.0},                                     // atan(0/64)
    {0x1.fff555bbb729bp-7, -0x1.220c39d4dff50p-61}, // atan(1/64)
    {0x1.ffd55bba97625p-6, -0x1.5ec431444912cp-60}, // atan(2/64)
    {0x1.7fb818430da2ap-5, -0x1.86ef8f794f105p-63}, // atan(3/64)
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60}, // atan(4/64)
    {0x1.3f59f0e7c559dp-4, 0x1.ac4ce285df847p-58},  // atan(5/64)
    {0x1.7ee182602f10fp-4, -0x1.cfb654c0c3d98p-58}, // atan(6/64)
    {0x1.be39ebe6f07c3p-4, 0x1.f7b8f29a05987p-58},  // atan(7/64)
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59}, // atan(8/64)
    {0x1.1e1fafb043727p-3, -0x1.b485914dacf8cp-59}, // atan(9/64)
    {0x1.3d6eee8c6626cp-3, 0x1.61a3b0ce9281bp-57},  // atan(10/64)
    {0x1.5c9811e3ec26ap-3, -0x1.054ab2c010f3dp-58}, // atan(11/64)
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},  // atan(12/64)
    {0x1.9a6a8e96c8626p-3, 0x1.cf601e7b4348ep-59},  // atan(13/64)
    {0x1.b90d7529260a2p-3, 0x1.17b10d2e0e5abp-61},  // atan(14/64)
    {0x1.d77d5df205736p-3, 0x1.c648d1534597ep-57},  // atan(15/64)
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},  // atan(16/64)
    {0x1.09dc597d86362p-2, 0x1.62e47390cb865p-56},  // atan(17/64)
    {0x1.18bf5a30bf178p-2, 0x1.30ca4748b1bf9p-57},  // atan(18/64)
    {0x1.278372057ef46p-2, -0x1.077cdd36dfc81p-56}, // atan(19/64)
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57}, // atan(20/64)
    {0x1.44aa436c2af0ap-2, -0x1.5d5e43c55b3bap-56}, // atan(21/64)
    {0x1.530ad9951cd4ap-2, -0x1.2566480884082p-57}, // atan(22/64)
    {0x1.614840309cfe2p-2, -0x1.a725715711f00p-56}, // atan(23/64)
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56}, // atan(24/64)
    {0x1.7d5604b63b3f7p-2, 0x1.69c885c2b249ap-56},  // atan(25/64)
    {0x1.8b24d394a1b25p-2, 0x1.b6d0ba3748fa8p-56},  // atan(26/64)
    {0x1.98cd5454d6b18p-2, 0x1.9e6c988fd0a77p-56},  // atan(27/64)
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56}, // atan(28/64)
    {0x1.b3a911da65c6cp-2, 0x1.ae187b1ca5040p-56},  // atan(29/64)
    {0x1.c0db4c94ec9f0p-2, -0x1.cc1ce70934c34p-56}, // atan(30/64)
    {0x1.cde53432c1351p-2, -0x1.a2cfa4418f1adp-56}, // atan(31/64)
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},  // atan(32/64)
    {0x1.e77eb7f175a34p-2, 0x1.0e53dc1bf3435p-56},  // atan(33/64)
    {0x1.f40dd0b541418p-2, -0x1.a3992dc382a23p-57}, // atan(34/64)
    {0x1.0039c73c1a40cp-1, -0x1.b32c949c9d593p-55}, // atan(35/64)
    {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56}, // atan(36/64)
    {0x1.0c6145b5b43dap-1, 0x1.974fa13b5404fp-58},  // atan(37/64)
    {0x1.1255d9bfbd2a9p-1, -0x1.2bdaee1c0ee35p-58}, // atan(38/64)
    {0x1.1835a88be7c13p-1, 0x1.c621cec00c301p-55},  // atan(39/64)
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58}, // atan(40/64)
    {0x1.23b71e2cc9e6ap-1, 0x1.c421c9f38224ep-57},  // atan(41/64)
    {0x1.2958e59308e31p-1, -0x1.09e73b0c6c087p-56}, // atan(42/64)
    {0x1.2ee628406cbcap-1, 0x1.c5d5e9ff0cf8dp-55},  // atan(43/64)
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},  // atan(44/64)
    {0x1.39c391cd4171ap-1, -0x1.2304331d8bf46p-55}, // atan(45/64)
    {0x1.3f13fb89e96f4p-1, 0x1.ecf8b492644f0p-56},  // atan(46/64)
    {0x1.445065b795b56p-1, -0x1.f76d0163f79c8p-56}, // atan(47/64)
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},  // atan(48/64)
    {0x1.4e8de5bb6ec04p-1, 0x1.4a33dbeb3796cp-55},  // atan(49/64)
    {0x1.538f57b89061fp-1, -0x1.1bb74abda520cp-55}, // atan(50/64)
    {0x1.587d81f732fbbp-1, -0x1.5e5c9d8c5a950p-56}, // atan(51/64)
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},  // atan(52/64)
    {0x1.6220d115d7b8ep-1, -0x1.2b785350ee8c1p-57}, // atan(53/64)
    {0x1.66d663923e087p-1, -0x1.6ea6febe8bbbap-56}, // atan(54/64)
    {0x1.6b798920b3d99p-1, -0x1.a80386188c50ep-55}, // atan(55/64)
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56}, // atan(56/64)
    {0x1.748978fba8e0fp-1, 0x1.7b2a6165884a1p-59},  // atan(57/64)
    {0x1.78f6bbd5d315ep-1, 0x1.406a089803740p-55},  // atan(58/64)
    {0x1.7d528289fa093p-1, 0x1.560821e2f3aa9p-55},  // atan(59/64)
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56}, // atan(60/64)
    {0x1.85d69576cc2c5p-1, 0x1.6b66e7fc8b8c3p-57},  // atan(61/64)
    {0x1.89ff5ff57f1f8p-1, -0x1.55b9a5e177a1bp-55}, // atan(62/64)
    {0x1.8e17aa99cc05ep-1, -0x1.ec182ab042f61p-56}, // atan(63/64)
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},  // atan(64/64)
};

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
    constexpr DoubleDouble kMinusOneSixth{-0x1.5555555555555p-3, -0x1.5555555555555p-57};
    const DoubleDouble r2 = square(r);
    const double z = r2.hi;
    const double tail = z * (0x1.1111111111111p-7 +
                             z * (-0x1.a01a01a01a01ap-13 +
                                  z * (0x1.71de3a556c734p-19 +
                                       z * (-0x1.ae64567f544e4p-26 +
                                            z * (0x1.6124613a86d09p-33 + z * (-0x1.ae7f3e733b81fp-41 +
                                                                              z * 0x1.952c77030ad4ap-49))))));
    const DoubleDouble r3 = multiply(r2, r);
    return add(r, multiply(r3, add(kMinusOneSixth, tail)));
}

// cos(r) for |r| <= 0.8 as a double-double, relative error below 2^-62:
// 1 - r^2/2 + r^4 (1/4! - r^2/6! + r^4/8! - ... - r^14/18!).
DoubleDouble cosKernel(DoubleDouble r) noexcept {
    constexpr DoubleDouble kOneTwentyFourth{0x1.5555555555555p-5, 0x1.5555555555555p-59};
    const DoubleDouble r2 = square(r);
    const double z = r2.hi;
    const double tail =
        z * (-0x1.6c16c16c16c17p-10 +
             z * (0x1.a01a01a01a01ap-16 +
                  z * (-0x1.27e4fb7789f5cp-22 +
                       z * (0x1.1eed8eff8d898p-29 +
                            z * (-0x1.93974a8c07c9dp-37 +
                                 z * (0x1.ae7f3e733b81fp-45 + z * -0x1.6827863b97d97p-53))))));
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
        const double z = u * u;
        return u * z *
               (-0x1.5555555555555p-2 +
                z * (0x1.999999999999ap-3 + z * (-0x1.2492492492492p-3 + z * 0x1.c71c71c71c71cp-4)));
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
    const double r2 = r * r;
    const double expm1 =
        r + (r2 * (0x1p-1 + r * (0x1.5555555555555p-3 +
                                 r * (0x1.5555555555555p-5 +
                                      r * (0x1.1111111111111p-7 + r * 0x1.6c16c16c16c17p-10)))) +
             rLow);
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
    const double rh = r.hi;
    const double tail =
        r2.hi * rh *
        (0x1.5555555555555p-2 +
         rh * (-0x1p-2 + rh * (0x1.999999999999ap-3 +
                               rh * (-0x1.5555555555555p-3 +
                                     rh * (0x1.2492492492492p-3 +
                                           rh * (-0x1p-3 + rh * (0x1.c71c71c71c71cp-4 +
                                                                 rh * -0x1.999999999999ap-4)))))));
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
