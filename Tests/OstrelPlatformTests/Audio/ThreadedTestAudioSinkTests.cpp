// ThreadedTestAudioSink: the engine fed on the sink's own thread while the main thread plays and updates
// (run under ThreadSanitizer too), pacing, one feeder at a time, and a sink that cannot start.
#include "OstrelPlatform/Audio/AudioEngine.hpp"
#include "OstrelPlatform/Audio/ThreadedTestAudioSink.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace om {
namespace {

using Clock = std::chrono::steady_clock;

TEST(ThreadedTestAudioSink, FeedsTheEngineWhileTheMainThreadPlaysAndUpdates) {
    auto sink = std::make_shared<ThreadedTestAudioSink>(44100.0);
    {
        AudioEngine engine(sink);
        engine.start();
        ASSERT_TRUE(engine.running());
        const auto begin = Clock::now();
        for (int frame = 0; Clock::now() - begin < std::chrono::milliseconds(400); ++frame) {
            engine.update([&](AudioParams& p) {
                p.festive = frame % 50 < 25;
                p.distance = static_cast<float>(frame % 10) / 10.0f;
            });
            for (int i = 0; i < 8; ++i)
                engine.play(static_cast<Sound>((frame + i) % kSoundCount), 0.4f,
                            0.1f * static_cast<float>(i - 4), 1.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        engine.stop();
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        const std::int64_t blocks = sink->blocksRendered();
        EXPECT_GE(blocks, 3);
        // Paced to real time: never more than the device would have asked for (plus the first block).
        EXPECT_LE(blocks, static_cast<std::int64_t>(seconds * 44100.0 / 1024.0) + 2);
        EXPECT_GT(sink->peak(), 0.0f);
        EXPECT_LE(sink->peak(), 1.0f);

        // A restart runs a new feeder; the engine's destructor stops it.
        engine.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        EXPECT_TRUE(sink->isRunning());
    }
    EXPECT_FALSE(sink->isRunning());
    const std::int64_t blocks = sink->blocksRendered();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(sink->blocksRendered(), blocks);
}

TEST(ThreadedTestAudioSink, AStartStopsTheEarlierFeederSoTwoNeverRunAtOnce) {
    ThreadedTestAudioSink sink(44100.0);
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<std::int64_t> firstCalls{0};
    std::atomic<std::int64_t> secondCalls{0};
    const auto callback = [&](std::atomic<std::int64_t>& calls) {
        return [&](float* left, float* right, std::int64_t frames) {
            if (inside.fetch_add(1) != 0) overlapped = true;
            EXPECT_EQ(frames, ThreadedTestAudioSink::kBlockFrames);
            for (std::int64_t i = 0; i < frames; ++i)
                left[i] = right[i] = 0.0f;
            ++calls;
            inside.fetch_sub(1);
        };
    };
    // A feeder thread may wait long for its first turn on a busy machine: each start waits for its own
    // feeder's first block (a stop before it would rightly render nothing).
    const auto waitForCall = [](const std::atomic<std::int64_t>& calls) {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (calls.load() == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return calls.load() > 0;
    };
    sink.start(callback(firstCalls));
    ASSERT_TRUE(waitForCall(firstCalls));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    sink.start(callback(secondCalls));
    const std::int64_t firstTotal = firstCalls.load();
    ASSERT_TRUE(waitForCall(secondCalls));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    sink.stop();
    EXPECT_EQ(firstCalls.load(), firstTotal) << "the first feeder ran on after the second start";
    EXPECT_FALSE(overlapped.load());
    sink.stop(); // stopping twice is harmless
}

TEST(ThreadedTestAudioSink, AnUnusableRateCannotStart) {
    auto sink = std::make_shared<ThreadedTestAudioSink>(0.0);
    EXPECT_THROW(sink->start([](float*, float*, std::int64_t) {}), AudioSinkError);
    AudioEngine engine(sink);
    testing::internal::CaptureStdout();
    engine.start();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("Audio unavailable: ", 0), 0u) << printed;
    EXPECT_FALSE(engine.running());
}

} // namespace
} // namespace om
