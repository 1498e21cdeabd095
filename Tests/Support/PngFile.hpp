// Writes a picture as a PNG file for a person to look at: 8-bit RGB, the image data in stored (uncompressed)
// deflate blocks, so that no compression library is needed. The file appears whole or not at all: it is
// written beside its place and renamed over it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace om::test {

namespace png {

inline std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (const std::uint8_t b : bytes)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(std::span<const std::uint8_t>(out.data() + start, out.size() - start)));
}

// The PNG file of an 8-bit RGB picture from its filtered rows (`raw`) and their deflate stream.
inline std::vector<std::uint8_t> rgbFile(std::int64_t width, std::int64_t height,
                                         std::span<const std::uint8_t> raw,
                                         std::span<const std::uint8_t> deflated) {
    std::vector<std::uint8_t> z{0x78, 0x01};
    z.insert(z.end(), deflated.begin(), deflated.end());
    std::uint32_t a = 1, b = 0; // Adler-32 of the raw data
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);

    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter method, no interlace
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", z);
    chunk(file, "IEND", {});
    return file;
}

// Writes the bytes beside the path and renames them over it.
inline void replaceFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& file) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out) throw std::runtime_error("writePng: cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

} // namespace png

// Pixels are 0xAARRGGBB, row after row from the top; alpha is dropped.
inline void writePng(const std::filesystem::path& path, std::int64_t width, std::int64_t height,
                     std::span<const std::uint32_t> pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width * height))
        throw std::invalid_argument("writePng: the pixels do not fill the size");
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height * (width * 3 + 1)));
    for (std::int64_t y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (std::int64_t x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
            raw.push_back(static_cast<std::uint8_t>(p >> 16));
            raw.push_back(static_cast<std::uint8_t>(p >> 8));
            raw.push_back(static_cast<std::uint8_t>(p));
        }
    }
    std::vector<std::uint8_t> stored;
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        stored.push_back(last ? 1 : 0);
        stored.push_back(static_cast<std::uint8_t>(n));
        stored.push_back(static_cast<std::uint8_t>(n >> 8));
        stored.push_back(static_cast<std::uint8_t>(~n));
        stored.push_back(static_cast<std::uint8_t>(~n >> 8));
        stored.insert(stored.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                      raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (last) break;
    }
    png::replaceFile(path, png::rgbFile(width, height, raw, stored));
}

} // namespace om::test
