// PPM and PNG assembly, the two checksums and the colour count.
#include "OstrelWin/FrameDump.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>

namespace om::FrameDump {

namespace {

constexpr std::size_t maxStoredBlock = 65535;

void appendRgb(std::vector<std::uint8_t>& out, std::uint32_t pixel) {
    out.push_back(static_cast<std::uint8_t>(pixel >> 16));
    out.push_back(static_cast<std::uint8_t>(pixel >> 8));
    out.push_back(static_cast<std::uint8_t>(pixel));
}

void be(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (const int shift : {24, 16, 8, 0})
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Length, type, data and the CRC-32 of type and data.
void chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
    be(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    be(out, crc32(std::span(out).subspan(typeAt)));
}

} // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    // The byte table of the reflected polynomial, and three more that carry a byte's effect 8, 16 and 24
    // bits further, so that four bytes are taken at a step; the result is the byte-at-a-time CRC's.
    std::array<std::array<std::uint32_t, 256>, 4> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n)
        for (std::size_t t = 1; t < 4; ++t)
            table[t][n] = table[0][table[t - 1][n] & 0xFFu] ^ (table[t - 1][n] >> 8);
    std::uint32_t crc = 0xFFFFFFFFu;
    const std::uint8_t* b = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 4; left -= 4, b += 4) {
        crc ^= std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
               std::uint32_t{b[3]} << 24;
        crc = table[3][crc & 0xFFu] ^ table[2][(crc >> 8) & 0xFFu] ^ table[1][(crc >> 16) & 0xFFu] ^
              table[0][crc >> 24];
    }
    for (; left > 0; --left, ++b)
        crc = table[0][(crc ^ *b) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t mod = 65521;
    std::uint32_t a = 1, b = 0;
    // Sums of up to 5552 bytes cannot overflow 32 bits before they are reduced.
    const std::uint8_t* p = bytes.data();
    for (std::size_t left = bytes.size(); left > 0;) {
        const std::size_t n = std::min<std::size_t>(left, 5552);
        for (const std::uint8_t* end = p + n; p != end; ++p) {
            a += *p;
            b += a;
        }
        a %= mod;
        b %= mod;
        left -= n;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> ppm(const HostSurface& surface) {
    const std::string header =
        "P6\n" + std::to_string(surface.width()) + " " + std::to_string(surface.height()) + "\n255\n";
    std::vector<std::uint8_t> out;
    out.reserve(header.size() + surface.pixels().size() * 3);
    out.insert(out.end(), header.begin(), header.end());
    for (const std::uint32_t pixel : surface.pixels())
        appendRgb(out, pixel);
    return out;
}

std::vector<std::uint8_t> png(const HostSurface& surface) {
    const std::int64_t width = surface.width(), height = surface.height();
    // The filtered image: each row a filter byte 0, then R, G, B of its pixels.
    const std::int64_t imageSize = (width * 3 + 1) * height;
    std::vector<std::uint8_t> image(imageSize > 0 ? static_cast<std::size_t>(imageSize) : 0);
    {
        std::uint8_t* at = image.data();
        const std::uint32_t* pixel = surface.pixels().data();
        for (std::int64_t y = 0; y < height; ++y) {
            *at++ = 0;
            for (std::int64_t x = 0; x < width; ++x, ++pixel) {
                at[0] = static_cast<std::uint8_t>(*pixel >> 16);
                at[1] = static_cast<std::uint8_t>(*pixel >> 8);
                at[2] = static_cast<std::uint8_t>(*pixel);
                at += 3;
            }
        }
    }

    // The zlib stream of stored blocks; an empty image still gets one final empty block.
    const std::size_t blocks = std::max<std::size_t>(1, (image.size() + maxStoredBlock - 1) / maxStoredBlock);
    const std::size_t zlibSize = 2 + image.size() + blocks * 5 + 4;
    std::vector<std::uint8_t> out;
    out.reserve(8 + 25 + 12 + zlibSize + 12);
    for (const std::uint8_t b : {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A})
        out.push_back(b);
    std::vector<std::uint8_t> header;
    be(header, static_cast<std::uint32_t>(width));
    be(header, static_cast<std::uint32_t>(height));
    for (const std::uint8_t b : {8, 2, 0, 0, 0})
        header.push_back(b);
    chunk(out, "IHDR", header);

    // IDAT is written in place: its length, type, the stream, then the CRC of type and stream.
    be(out, static_cast<std::uint32_t>(zlibSize));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), {'I', 'D', 'A', 'T', 0x78, 0x01});
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(image.size() - at, maxStoredBlock);
        const auto len = static_cast<std::uint16_t>(length);
        const auto nlen = static_cast<std::uint16_t>(~len);
        out.insert(out.end(), {static_cast<std::uint8_t>(at + length == image.size() ? 1 : 0),
                               static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                               static_cast<std::uint8_t>(nlen), static_cast<std::uint8_t>(nlen >> 8)});
        out.insert(out.end(), image.begin() + static_cast<std::ptrdiff_t>(at),
                   image.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < image.size());
    be(out, adler32(image));
    be(out, crc32(std::span(out).subspan(typeAt)));
    chunk(out, "IEND", {});
    return out;
}

bool wantsPng(std::string_view path) {
    if (path.size() < 4) return false;
    std::string tail(path.substr(path.size() - 4));
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tail == ".png";
}

Summary summary(const HostSurface& surface, std::optional<std::uint32_t> clear) {
    std::unordered_set<std::uint32_t> colors;
    Summary s;
    for (const std::uint32_t pixel : surface.pixels()) {
        colors.insert(pixel);
        if (clear && pixel != *clear) ++s.differing;
    }
    s.colors = static_cast<std::int64_t>(colors.size());
    return s;
}

} // namespace om::FrameDump
