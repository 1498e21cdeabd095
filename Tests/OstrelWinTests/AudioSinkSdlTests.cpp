// The SDL2 audio sink on SDL's dummy driver: the callback is pulled in 1024-frame buffers until stop,
// which waits for it; a second start is ignored; and the sample conversion, a NaN being silence.
#include "OstrelWin/AudioSinkSdl.hpp"

#include <SDL.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>

namespace om {
namespace {

TEST(SdlAudioSink, ConvertsSamplesToSixteenBits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float left[] = {1.0f, -1.0f, 0.5f, -0.00001f, nan, inf, -inf, 7.0f};
    const float right[] = {0.0f, -0.5f, 0.99999994f, 1.0f / 32000.0f, -nan, 0.25f, -2.0f, -0.0f};
    std::int16_t out[16];
    SdlAudioSink::convert(left, right, 8, out);
    const std::int16_t expected[] = {32000, 0, -32000, -16000, 16000,  31999,  0,     1,
                                     0,     0, 32000,  8000,   -32000, -32000, 32000, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
}

TEST(SdlAudioSink, RunsOnTheDummyDriverUntilStopped) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioSink sink;
    EXPECT_EQ(sink.sampleRate(), 44100.0);
    std::atomic<std::int64_t> calls{0};
    std::atomic<std::int64_t> largest{0};
    sink.start([&](float* left, float* right, std::int64_t frames) {
        calls.fetch_add(1);
        largest.store(std::max(largest.load(), frames));
        for (std::int64_t i = 0; i < frames; ++i)
            left[i] = right[i] = 0.25f;
    });
    ASSERT_TRUE(sink.isRunning());
    std::atomic<bool> second{false};
    sink.start([&](float*, float*, std::int64_t) { second = true; }); // ignored while running
    for (int wait = 0; wait < 500 && sink.framesRendered() < 4 * SdlAudioSink::bufferFrames; ++wait)
        SDL_Delay(10);
    sink.stop();
    EXPECT_FALSE(sink.isRunning());
    EXPECT_GE(sink.framesRendered(), 4 * SdlAudioSink::bufferFrames);
    EXPECT_LE(largest.load(), SdlAudioSink::bufferFrames);
    EXPECT_FALSE(second.load());
    const std::int64_t after = calls.load();
    SDL_Delay(100);
    EXPECT_EQ(calls.load(), after) << "no callback after stop";
    sink.stop(); // stopping twice does nothing
}

} // namespace
} // namespace om
