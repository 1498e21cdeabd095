// AudioMath: the exact reduction by pi/2 of large float angles, the slow path of AudioMath::sin.
#include "OstrelPlatform/Audio/AudioMath.hpp"

#ifdef __FAST_MATH__
#error "AudioMath must not be compiled with -ffast-math: its results would differ between platforms"
#endif

#include <algorithm>

namespace om::AudioMath::detail {
namespace {

// The first 320 bits of the binary expansion of 2/pi = 0.101000101111..., 64 per word: enough for the
// largest float exponent (2^104 times a 24-bit integer) plus a 128-bit window.
constexpr std::uint64_t kTwoOverPiBits[] = {
    0xA2F9836E4E441529, 0xFC2757D1F534DDC0, 0xDB6295993C439041, 0xFE5163ABDEBBC561, 0xB7246E3A424DD2E0,
};

// 64 bits of 2/pi starting after the first `skip` bits (skip <= 192).
std::uint64_t twoOverPiBitsAfter(std::int64_t skip) {
    const std::int64_t word = skip / 64;
    const std::int64_t shift = skip % 64;
    if (shift == 0) return kTwoOverPiBits[word];
    return (kTwoOverPiBits[word] << shift) | (kTwoOverPiBits[word + 1] >> (64 - shift));
}

// A 160-bit unsigned number as five 32-bit limbs, least significant first.
struct Wide160 {
    std::uint32_t limbs[5] = {};

    std::uint64_t limb(std::int64_t i) const { return i < 5 ? limbs[i] : 0; }

    // The 64 bits starting at bit `offset` (counted from the least significant bit).
    std::uint64_t bitsFrom(std::int64_t offset) const {
        const std::int64_t i = offset / 32;
        const std::int64_t shift = offset % 32;
        const std::uint64_t low = (limb(i) | (limb(i + 1) << 32)) >> shift;
        return shift == 0 ? low : low | (limb(i + 2) << (64 - shift));
    }
};

} // namespace

float sinLarge(float x) noexcept {
    if (!std::isfinite(x)) return x - x;
    // |x| >= 2^20, so x = +-m 2^e with m a 24-bit integer and e >= -3.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    const std::int64_t e = static_cast<std::int64_t>((bits >> 23) & 0xff) - 150;
    const std::uint64_t m = (bits & 0x7fffff) | 0x800000;

    // x * 2/pi modulo 4: the bits of 2/pi before position e - 1 only add multiples of 4, so skip them and
    // multiply m by the next 128 bits. The product carries its binary point `point` bits from the right.
    const std::int64_t skip = std::max<std::int64_t>(0, e - 2);
    const std::int64_t point = 128 + skip - e;
    const std::uint64_t high = twoOverPiBitsAfter(skip);
    const std::uint64_t low = twoOverPiBitsAfter(skip + 64);
    const std::uint32_t window[4] = {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
                                     static_cast<std::uint32_t>(high),
                                     static_cast<std::uint32_t>(high >> 32)};
    Wide160 product;
    std::uint64_t carry = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t t = m * window[i] + carry;
        product.limbs[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    product.limbs[4] = static_cast<std::uint32_t>(carry);

    // Quadrant and the fraction of a quarter turn, rounded to the nearest quadrant so |r| <= pi/4.
    std::int64_t quadrant = static_cast<std::int64_t>(product.bitsFrom(point) & 3);
    const std::uint64_t fraction = product.bitsFrom(point - 64);
    if (fraction >> 63) ++quadrant;
    const double turns = static_cast<double>(static_cast<std::int64_t>(fraction)) * 0x1p-64;
    const double r = turns * 0x1.921fb54442d18p+0;
    const double s = sinOfQuadrant(r, quadrant);
    return static_cast<float>(x < 0.0f ? -s : s);
}

} // namespace om::AudioMath::detail
