// WavFormat: the header bytes.
#include "OstrelPlatform/Audio/WavFormat.hpp"

namespace om::WavFormat {
namespace {

void put(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void put(std::uint8_t* at, const char (&text)[5]) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(text[i]);
}

} // namespace

std::array<std::uint8_t, kHeaderBytes> header(std::int64_t frames) {
    const auto dataBytes = static_cast<std::uint32_t>(frames * kBytesPerFrame);
    std::array<std::uint8_t, kHeaderBytes> h{};
    put(&h[0], "RIFF");
    put(&h[4], 36 + dataBytes, 4);
    put(&h[8], "WAVE");
    put(&h[12], "fmt ");
    put(&h[16], 16, 4);     // format chunk size
    put(&h[20], 1, 2);      // integer PCM
    put(&h[22], 2, 2);      // channels
    put(&h[24], 44100, 4);  // frames per second
    put(&h[28], 176400, 4); // bytes per second
    put(&h[32], 4, 2);      // bytes per frame
    put(&h[34], 16, 2);     // bits per sample
    put(&h[36], "data");
    put(&h[40], dataBytes, 4);
    return h;
}

} // namespace om::WavFormat
