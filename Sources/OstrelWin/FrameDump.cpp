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
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes)
        crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t mod = 65521;
    std::uint32_t a = 1, b = 0;
    // Sums of up to 5552 bytes cannot overflow 32 bits before they are reduced.
    while (!bytes.empty()) {
        const std::size_t n = std::min<std::size_t>(bytes.size(), 5552);
        for (const std::uint8_t byte : bytes.first(n)) {
            a += byte;
            b += a;
        }
        a %= mod;
        b %= mod;
        bytes = bytes.subspan(n);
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
    std::vector<std::uint8_t> image;
    const std::int64_t imageSize = (width * 3 + 1) * height;
    if (imageSize > 0) image.reserve(static_cast<std::size_t>(imageSize));
    const auto pixels = surface.pixels();
    for (std::int64_t y = 0; y < height; ++y) {
        image.push_back(0);
        for (const std::uint32_t pixel :
             pixels.subspan(static_cast<std::size_t>(y * width), static_cast<std::size_t>(width)))
            appendRgb(image, pixel);
    }

    // The zlib stream of stored blocks; an empty image still gets one final empty block.
    const std::size_t blocks = std::max<std::size_t>(1, (image.size() + maxStoredBlock - 1) / maxStoredBlock);
    std::vector<std::uint8_t> zlib;
    zlib.reserve(2 + image.size() + blocks * 5 + 4);
    zlib.push_back(0x78);
    zlib.push_back(0x01);
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(image.size() - at, maxStoredBlock);
        const bool last = at + length == image.size();
        zlib.push_back(last ? 1 : 0);
        const auto len = static_cast<std::uint16_t>(length);
        const auto nlen = static_cast<std::uint16_t>(~len);
        for (const std::uint16_t v : {len, nlen}) {
            zlib.push_back(static_cast<std::uint8_t>(v));
            zlib.push_back(static_cast<std::uint8_t>(v >> 8));
        }
        zlib.insert(zlib.end(), image.begin() + static_cast<std::ptrdiff_t>(at),
                    image.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < image.size());
    be(zlib, adler32(image));

    std::vector<std::uint8_t> out;
    out.reserve(8 + 25 + 12 + zlib.size() + 12);
    for (const std::uint8_t b : {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A})
        out.push_back(b);
    std::vector<std::uint8_t> header;
    be(header, static_cast<std::uint32_t>(width));
    be(header, static_cast<std::uint32_t>(height));
    for (const std::uint8_t b : {8, 2, 0, 0, 0})
        header.push_back(b);
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", zlib);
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
