// AudioEngine::offlineTest: the statistics line of the fixed script, the WAV file's header, size and
// bytes, its sample conversion, and writing aside and renaming.
#include "OstrelPlatform/Audio/AudioEngine.hpp"
#include "OstrelPlatform/Audio/WavFormat.hpp"

#include "Support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

namespace om {
namespace {

namespace fs = std::filesystem;

// The files and folders in a folder.
std::int64_t entries(const fs::path& folder) {
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

std::vector<std::uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const std::uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001b3ULL;
    }
    return h;
}

TEST(OfflineAudioTest, OneSecondGivesThePinnedLineAndFile) {
    const test::ScratchFolder folder("audio-one-second");
    const std::string path = (folder / "test.wav").string();
    const std::string line = AudioEngine::offlineTest(1.0, path);
    EXPECT_EQ(line, "rms 0.0362 peak 0.200 nan 0");
    const std::vector<std::uint8_t> bytes = readAll(path);
    ASSERT_EQ(bytes.size(), 44u + 4u * 44100u);
    const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 44);
    const std::vector<std::uint8_t> expected = {
        'R',  'I',  'F', 'F', 0x34, 0xB1, 0x02, 0x00, 'W', 'A',  'V',  'E',  'f',  'm',  't',
        ' ',  16,   0,   0,   0,    1,    0,    2,    0,   0x44, 0xAC, 0,    0,    0x10, 0xB1,
        0x02, 0x00, 4,   0,   16,   0,    'd',  'a',  't', 'a',  0x10, 0xB1, 0x02, 0x00};
    EXPECT_EQ(header, expected);
    // Pinned: the same samples with -O0 and -O2, on Linux and on Windows.
    EXPECT_EQ(fnv1a(bytes), 0x349827404e91e07eULL);
    EXPECT_EQ(entries(folder), 1); // no temporary file left beside it

    // The same call gives the same line and bytes, replacing the file.
    EXPECT_EQ(AudioEngine::offlineTest(1.0, path), line);
    EXPECT_EQ(readAll(path), bytes);
    EXPECT_EQ(entries(folder), 1);
}

TEST(OfflineAudioTest, WithoutAPathOnlyTheLineIsMade) {
    EXPECT_EQ(AudioEngine::offlineTest(0.25, std::nullopt), AudioEngine::offlineTest(0.25, std::nullopt));
    // A run of no frames has an rms of 0 and a file with only the header.
    const test::ScratchFolder folder("audio-empty");
    EXPECT_EQ(AudioEngine::offlineTest(0.0, (folder / "empty.wav").string()), "rms 0.0000 peak 0.000 nan 0");
    EXPECT_EQ(readAll((folder / "empty.wav").string()).size(), 44u);
}

TEST(OfflineAudioTest, AnUnwritablePathStillGivesTheLine) {
    const test::ScratchFolder folder("audio-unwritable");
    const std::string line = AudioEngine::offlineTest(0.1, std::nullopt);
    EXPECT_EQ(AudioEngine::offlineTest(0.1, (folder / "missing-folder/test.wav").string()), line);
    // A folder in the way of the file: the rename fails, and the temporary file is cleaned up.
    fs::create_directories((folder / "taken.wav").string());
    EXPECT_EQ(AudioEngine::offlineTest(0.1, (folder / "taken.wav").string()), line);
    EXPECT_EQ(entries(folder), 1);
}

TEST(OfflineAudioTest, RefusesLengthsItCannotRenderOrDescribe) {
    for (const double seconds :
         {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(AudioEngine::offlineTest(seconds, std::nullopt), std::invalid_argument) << seconds;
    // More than 2^32 bytes of samples: refused before anything is rendered or written.
    const test::ScratchFolder folder("audio-too-long");
    EXPECT_THROW(AudioEngine::offlineTest(7.0 * 3600.0, (folder / "long.wav").string()),
                 std::invalid_argument);
    EXPECT_EQ(entries(folder), 0);
}

TEST(WavFormat, SamplesScaleTo32000AndTruncateTowardZero) {
    struct Case {
        float x;
        std::int16_t sample;
    };
    const Case cases[] = {
        {0.0f, 0},
        {1.0f, 32000},
        {1.5f, 32000},
        {-1.0f, -32000},
        {-7.0f, -32000},
        {0.5f, 16000},
        {-0.5f, -16000},
        {0.99999994f, 31999},
        {-0.99999994f, -31999},
        {1.0f / 32000.0f, 1},
        {-0.9f / 32000.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 32000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WavFormat::sample16(c.x), c.sample) << c.x;
}

} // namespace
} // namespace om
