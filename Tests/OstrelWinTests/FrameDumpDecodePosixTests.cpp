// The frame dumps read back by independent decoders: libpng for the PNG, a plain reading of the PPM; both
// must give the surface's pixels.
#include "OstrelWin/FrameDump.hpp"

#include <png.h>

#include <gtest/gtest.h>

#include <string>

namespace om {
namespace {

// The RGB pixels libpng reads from the bytes; none when it refuses them.
std::optional<std::vector<std::uint32_t>> decodePng(const std::vector<std::uint8_t>& bytes,
                                                    std::int64_t& width, std::int64_t& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
    width = image.width;
    height = image.height;
    std::vector<std::uint32_t> pixels;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        pixels.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
    return pixels;
}

TEST(FrameDumpDecoded, LibpngReadsTheSurfaceBack) {
    // Sizes across the 65535-byte block limit, and a one-pixel image.
    for (const auto& [w, h] : {std::pair{1, 1}, {37, 23}, {300, 200}, {21845, 2}}) {
        HostSurface s(w, h);
        s.withUnsafeMutablePixels([&](std::span<std::uint32_t> p) {
            for (std::size_t i = 0; i < p.size(); ++i)
                p[i] = static_cast<std::uint32_t>(i * 2654435761u) | 0x80000000u;
        });
        std::int64_t width = 0, height = 0;
        const auto pixels = decodePng(FrameDump::png(s), width, height);
        ASSERT_TRUE(pixels) << w << "x" << h;
        EXPECT_EQ(width, w);
        EXPECT_EQ(height, h);
        ASSERT_EQ(pixels->size(), s.pixels().size());
        std::int64_t wrong = 0;
        for (std::size_t i = 0; i < pixels->size(); ++i)
            wrong += (*pixels)[i] != (s.pixels()[i] & 0xFFFFFFu);
        EXPECT_EQ(wrong, 0) << w << "x" << h;

        const std::vector<std::uint8_t> ppm = FrameDump::ppm(s);
        const std::string header = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
        ASSERT_EQ(ppm.size(), header.size() + 3 * s.pixels().size());
        EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + static_cast<std::ptrdiff_t>(header.size())), header);
        for (std::size_t i = 0; i < s.pixels().size(); i += 97) {
            const std::uint8_t* rgb = ppm.data() + header.size() + 3 * i;
            EXPECT_EQ(std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2],
                      s.pixels()[i] & 0xFFFFFFu);
        }
    }
}

TEST(FrameDumpDecoded, LibpngRefusesADamagedDump) {
    HostSurface s(8, 8);
    std::vector<std::uint8_t> png = FrameDump::png(s);
    std::int64_t w = 0, h = 0;
    ASSERT_TRUE(decodePng(png, w, h));
    png[png.size() - 20] ^= 0x01; // a byte of the Adler-32 of the image data
    EXPECT_FALSE(decodePng(png, w, h));
}

} // namespace
} // namespace om
