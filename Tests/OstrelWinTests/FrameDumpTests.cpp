// The frame dump's bytes: PPM and PNG of the smallest surfaces, the stored-block split, the checksums and
// the colour count.
#include "OstrelWin/FrameDump.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace om {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ascii(std::string_view text) { return Bytes(text.begin(), text.end()); }

HostSurface surfaceOf(std::int64_t width, std::int64_t height, std::uint32_t pixel) {
    HostSurface s(width, height);
    s.withUnsafeMutablePixels([&](std::span<std::uint32_t> p) { std::fill(p.begin(), p.end(), pixel); });
    return s;
}

// The IDAT chunk's data of a PNG made by FrameDump (its IHDR is always 13 bytes).
Bytes idat(const Bytes& png) {
    const std::size_t at = 8 + 25;
    const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                               (std::size_t{png[at + 2]} << 8) | png[at + 3];
    return Bytes(png.begin() + at + 8, png.begin() + at + 8 + length);
}

TEST(FrameDump, OnePixel) {
    const HostSurface s = surfaceOf(1, 1, 0xFF102030);
    Bytes ppm = ascii("P6\n1 1\n255\n");
    ppm.insert(ppm.end(), {0x10, 0x20, 0x30});
    EXPECT_EQ(FrameDump::ppm(s), ppm);

    const Bytes png = FrameDump::png(s);
    const Bytes signature{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), signature);
    const Bytes ihdr{0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0};
    EXPECT_EQ(Bytes(png.begin() + 8, png.begin() + 8 + 21), ihdr);
    const std::uint32_t adler = FrameDump::adler32(Bytes{0x00, 0x10, 0x20, 0x30});
    Bytes zlib{0x78, 0x01, 0x01, 0x04, 0x00, 0xFB, 0xFF, 0x00, 0x10, 0x20, 0x30};
    for (const int shift : {24, 16, 8, 0})
        zlib.push_back(static_cast<std::uint8_t>(adler >> shift));
    EXPECT_EQ(idat(png), zlib);
    const Bytes iend{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    EXPECT_EQ(Bytes(png.end() - 12, png.end()), iend);
}

TEST(FrameDump, EmptySurface) {
    const HostSurface s(0, 0);
    EXPECT_EQ(FrameDump::ppm(s), ascii("P6\n0 0\n255\n"));
    const Bytes png = FrameDump::png(s);
    EXPECT_EQ(idat(png), (Bytes{0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(png.size(), 8u + 25u + 12u + 11u + 12u);
}

TEST(FrameDump, StoredBlocksHoldAtMost65535Bytes) {
    struct Case {
        std::int64_t width, height;
        std::vector<std::size_t> blocks;
    };
    // (3 × width + 1) × height bytes: 65535 fit one final block, 65536 need a second one of 1 byte.
    const Case cases[] = {{1456, 15, {65535}}, {21845, 1, {65535, 1}}, {5, 4096, {65535, 1}}};
    for (const Case& c : cases) {
        const Bytes z = idat(FrameDump::png(surfaceOf(c.width, c.height, 0xFF000000)));
        std::size_t at = 2;
        std::vector<std::size_t> lengths;
        bool last = false;
        while (!last) {
            last = z[at] == 1;
            const std::size_t length = z[at + 1] | (std::size_t{z[at + 2]} << 8);
            EXPECT_EQ(length ^ 0xFFFF, z[at + 3] | (std::size_t{z[at + 4]} << 8));
            lengths.push_back(length);
            at += 5 + length;
        }
        EXPECT_EQ(at + 4, z.size());
        EXPECT_EQ(lengths, c.blocks) << c.width;
    }
}

TEST(FrameDump, ChecksumsAndFormatChoice) {
    EXPECT_EQ(FrameDump::crc32(ascii("IEND")), 0xAE426082u);
    EXPECT_EQ(FrameDump::crc32({}), 0u);
    EXPECT_EQ(FrameDump::crc32(ascii("123456789")), 0xCBF43926u);
    EXPECT_EQ(FrameDump::adler32({}), 1u);
    EXPECT_EQ(FrameDump::adler32(ascii("Wikipedia")), 0x11E60398u);
    // Sums kept below overflow however long the input.
    EXPECT_EQ(FrameDump::adler32(Bytes(100000, 0xFF)), 0x149A302Cu);
    for (const auto& [path, png] : {std::pair{"b.png", true},
                                    {"B.PNG", true},
                                    {"x.Png", true},
                                    {"b.bmp", false},
                                    {"png", false},
                                    {"b.png.ppm", false}})
        EXPECT_EQ(FrameDump::wantsPng(path), png) << path;
}

TEST(FrameDump, SummaryCountsColoursAndDifferences) {
    const HostSurface one = surfaceOf(4, 3, 0xFF112233);
    EXPECT_EQ(FrameDump::summary(one, 0xFF112233u).colors, 1);
    EXPECT_EQ(FrameDump::summary(one, 0xFF112233u).differing, 0);
    EXPECT_EQ(FrameDump::summary(one, 0x00112233u).differing, 12);
    EXPECT_EQ(FrameDump::summary(one, std::nullopt).differing, 0);
    HostSurface two = one;
    two.withUnsafeMutablePixels([](std::span<std::uint32_t> p) { p[5] = 0x80112233; });
    EXPECT_EQ(FrameDump::summary(two, 0xFF112233u).colors, 2);
    EXPECT_EQ(FrameDump::summary(two, 0xFF112233u).differing, 1);
}

} // namespace
} // namespace om
