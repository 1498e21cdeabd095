// WavFormat: the 44-byte header and the sample conversion of a 44100 Hz, 2-channel, 16-bit PCM WAV file.
#pragma once

#include <array>
#include <cstdint>

namespace om::WavFormat {

inline constexpr std::int64_t kHeaderBytes = 44;
inline constexpr std::int64_t kBytesPerFrame = 4;
// The most frames whose size the header's 32-bit fields can state.
inline constexpr std::int64_t kMaxFrames = (0xFFFFFFFFLL - 36) / kBytesPerFrame;

// The header of a file of `frames` stereo frames (0 to kMaxFrames), little-endian.
std::array<std::uint8_t, kHeaderBytes> header(std::int64_t frames);

// A float sample as a 16-bit one: full scale is +-32000; 1 and above (and NaN) give 32000, -1 and below
// -32000, truncated toward zero.
inline std::int16_t sample16(float x) noexcept {
    const float scaled = x < 1.0f ? (x < -1.0f ? -1.0f : x) * 32000.0f : 32000.0f;
    return static_cast<std::int16_t>(scaled);
}

} // namespace om::WavFormat
