// Reference pictures kept in the repository for checks of a look: a picture matches its reference when
// no more than `pixels` of its pixels differ from the reference by more than `channel` in a colour
// channel. On a mismatch (or a missing reference) the picture and a difference picture (the picture in
// grey, each pixel beyond the tolerance in red) are written to the folder OM_PICTURE_OUT names, or
// "ostrelmoor-pictures" in the temporary folder, so that the change of look is seen before a reference
// is replaced. With OM_UPDATE_REFERENCES set the picture is written as the new reference instead.
#pragma once

#include "Support/PngCodec.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

namespace om::test {

struct PictureTolerance {
    int channel = 0;         // a channel differing by this much or less counts as equal
    std::int64_t pixels = 0; // pixels allowed to differ by more
};

// The picture made `factor` times smaller in each direction, each pixel the rounded mean of its block (the
// last rows and columns that fill no whole block left out): a reference small enough to keep, which
// still shows every change of colour or shape larger than a block.
inline Picture reduced(std::int64_t width, std::int64_t height, std::span<const std::uint32_t> pixels,
                       int factor) {
    if (factor < 1 || pixels.size() != static_cast<std::size_t>(width * height))
        throw std::invalid_argument("reduced: the pixels do not fill the size");
    Picture out{width / factor, height / factor, {}};
    out.pixels.reserve(static_cast<std::size_t>(out.width * out.height));
    const auto n = static_cast<std::uint32_t>(factor * factor);
    for (std::int64_t y = 0; y < out.height; ++y)
        for (std::int64_t x = 0; x < out.width; ++x) {
            std::uint32_t sum[3] = {0, 0, 0};
            for (std::int64_t dy = 0; dy < factor; ++dy)
                for (std::int64_t dx = 0; dx < factor; ++dx) {
                    const std::uint32_t p =
                        pixels[static_cast<std::size_t>((y * factor + dy) * width + x * factor + dx)];
                    sum[0] += (p >> 16) & 0xFF;
                    sum[1] += (p >> 8) & 0xFF;
                    sum[2] += p & 0xFF;
                }
            out.pixels.push_back(0xFF000000u | (sum[0] + n / 2) / n << 16 | (sum[1] + n / 2) / n << 8 |
                                 (sum[2] + n / 2) / n);
        }
    return out;
}

// The folder the pictures of a failed comparison are written to.
inline std::filesystem::path pictureOutFolder() {
    if (const char* dir = std::getenv("OM_PICTURE_OUT")) return dir;
    return std::filesystem::temp_directory_path() / "ostrelmoor-pictures";
}

inline ::testing::AssertionResult
matchesReference(const Picture& picture, const std::filesystem::path& reference, PictureTolerance tolerance) {
    const std::string name = reference.stem().string();
    if (std::getenv("OM_UPDATE_REFERENCES")) {
        writeCompressedPng(reference, picture);
        return ::testing::AssertionSuccess() << "wrote " << reference.string();
    }
    const std::optional<Picture> expected = readPng(reference);
    const std::filesystem::path out = pictureOutFolder();
    std::filesystem::create_directories(out);
    const std::filesystem::path actualPath = out / (name + ".png");
    if (!expected) {
        writeCompressedPng(actualPath, picture);
        return ::testing::AssertionFailure() << "no reference " << reference.string() << "; the picture is "
                                             << actualPath.string() << " (OM_UPDATE_REFERENCES=1 writes it)";
    }
    if (expected->width != picture.width || expected->height != picture.height) {
        writeCompressedPng(actualPath, picture);
        return ::testing::AssertionFailure()
               << "the reference is " << expected->width << " x " << expected->height << ", the picture "
               << picture.width << " x " << picture.height;
    }
    Picture difference{picture.width, picture.height, std::vector<std::uint32_t>(picture.pixels.size())};
    std::int64_t beyond = 0;
    int largest = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t a = picture.pixels[i], b = expected->pixels[i];
        int most = 0;
        for (const int shift : {16, 8, 0})
            most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                           static_cast<int>((b >> shift) & 0xFF)));
        largest = std::max(largest, most);
        const std::uint32_t grey =
            (((a >> 16) & 0xFF) * 77 + ((a >> 8) & 0xFF) * 150 + (a & 0xFF) * 29) >> 9; // half-bright grey
        if (most > tolerance.channel) {
            ++beyond;
            difference.pixels[i] = 0xFFFF2020u;
        } else {
            difference.pixels[i] = 0xFF000000u | grey << 16 | grey << 8 | grey;
        }
    }
    if (beyond <= tolerance.pixels)
        return ::testing::AssertionSuccess()
               << beyond << " pixels beyond the tolerance, largest difference " << largest;
    const std::filesystem::path differencePath = out / (name + "-difference.png");
    writeCompressedPng(actualPath, picture);
    writeCompressedPng(differencePath, difference);
    return ::testing::AssertionFailure()
           << beyond << " pixels differ from " << reference.string() << " by more than " << tolerance.channel
           << " (allowed " << tolerance.pixels << "), largest difference " << largest << "; the picture is "
           << actualPath.string() << ", the difference " << differencePath.string();
}

} // namespace om::test
