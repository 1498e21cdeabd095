// FrameDump: the last frame as the bytes of an image file, binary PPM or a minimal PNG (stored deflate
// blocks, our own CRC-32 and Adler-32, no image library), and the colour count of the run summary.
#pragma once

#include "OstrelPlatform/Render/HostSurface.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace om::FrameDump {

// "P6", the size and 255, then R, G, B of every pixel in surface order.
std::vector<std::uint8_t> ppm(const HostSurface& surface);
// An 8-bit RGB PNG with one IDAT chunk of stored deflate blocks; alpha is dropped.
std::vector<std::uint8_t> png(const HostSurface& surface);
// Whether a --dump-frame path asks for PNG: it ends in ".png" in any mix of capitals.
bool wantsPng(std::string_view path);

struct Summary {
    std::int64_t colors = 0;    // distinct 32-bit pixel values, alpha included
    std::int64_t differing = 0; // pixels other than `clear`; 0 without one
};
Summary summary(const HostSurface& surface, std::optional<std::uint32_t> clear);

// The CRC-32 of PNG and zlib (reflected 0xEDB88320, starting and ending with all bits flipped).
std::uint32_t crc32(std::span<const std::uint8_t> bytes);
// zlib's Adler-32.
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

} // namespace om::FrameDump
