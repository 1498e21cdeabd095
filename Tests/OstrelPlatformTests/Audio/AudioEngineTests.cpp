// AudioEngine: what play queues (gain threshold, pan clamp, the 64-event cap, call order), parameters
// before start, starting and stopping a sink, a sink that cannot start, and the null sink.
#include "OstrelPlatform/Audio/AudioEngine.hpp"
#include "OstrelPlatform/Audio/NullAudioSink.hpp"
#include "SynthRun.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace om {
namespace {

constexpr std::int64_t kBlock = 512;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The engine's first block after the given plays, next to a fresh synthesiser's block with `expected`.
struct Comparison {
    std::uint64_t engine;
    std::uint64_t expected;
};

template <class Plays>
Comparison compareFirstBlock(Plays plays, const std::vector<AudioEvent>& expected) {
    auto sink = std::make_shared<NullAudioSink>(44100.0);
    AudioEngine engine(sink);
    engine.start();
    plays(engine);
    const NullAudioSink::Block block = sink->pull(kBlock);
    Synth synth;
    const test::Stereo oracle = test::renderSynth(synth, kBlock, kBlock, AudioParams{}, {{0, expected}});
    return {test::digest({block.left, block.right}), test::digest(oracle)};
}

TEST(AudioEngine, PlayQueuesOnlyGainsAboveTheThreshold) {
    struct Case {
        float gain;
        bool queued;
    };
    for (const Case c : {Case{0.002f, false}, Case{0.0021f, true}, Case{0.0f, false}, Case{-1.0f, false},
                         Case{kNaN, false}, Case{5.0f, true}}) {
        const AudioEvent event{Sound::hammer, c.gain, 0.0f, 1.0f};
        const Comparison result =
            compareFirstBlock([&](AudioEngine& e) { e.play(Sound::hammer, c.gain, 0.0f, 1.0f); },
                              c.queued ? std::vector<AudioEvent>{event} : std::vector<AudioEvent>{});
        EXPECT_EQ(result.engine, result.expected) << "gain " << c.gain;
    }
}

TEST(AudioEngine, PlayClampsThePanAndPassesGainAndPitchOn) {
    struct Case {
        float pan;
        float clamped;
    };
    for (const Case c : {Case{3.0f, 1.0f}, Case{-7.0f, -1.0f}, Case{kNaN, 1.0f}, Case{0.3f, 0.3f}}) {
        const Comparison result =
            compareFirstBlock([&](AudioEngine& e) { e.play(Sound::chop, 0.5f, c.pan, 1.0f); },
                              {{Sound::chop, 0.5f, c.clamped, 1.0f}});
        EXPECT_EQ(result.engine, result.expected) << "pan " << c.pan;
    }
    const Comparison loud = compareFirstBlock([](AudioEngine& e) { e.play(Sound::anvil, 40.0f, 0.0f, 7.5f); },
                                              {{Sound::anvil, 40.0f, 0.0f, 7.5f}});
    EXPECT_EQ(loud.engine, loud.expected);
}

TEST(AudioEngine, The65thEventBetweenTwoBlocksIsDroppedAndTheRestStartInCallOrder) {
    std::vector<AudioEvent> first64;
    for (int i = 0; i < 64; ++i)
        first64.push_back(
            {static_cast<Sound>(i % kSoundCount), 0.01f * static_cast<float>(i + 1), 0.0f, 1.0f});
    const Comparison result = compareFirstBlock(
        [&](AudioEngine& e) {
            for (const AudioEvent& ev : first64)
                e.play(ev.sound, ev.gain, ev.pan, ev.pitch);
            e.play(Sound::anvil, 0.9f, 0.0f, 1.0f);
        },
        first64);
    EXPECT_EQ(result.engine, result.expected);

    // The queue is empty again for the next block.
    auto sink = std::make_shared<NullAudioSink>(44100.0);
    AudioEngine engine(sink);
    engine.start();
    for (int i = 0; i < 70; ++i)
        engine.play(Sound::dig, 0.5f, 0.0f, 1.0f);
    sink->pull(kBlock);
    engine.play(Sound::thud, 0.5f, 0.0f, 1.0f);
    const NullAudioSink::Block second = sink->pull(kBlock);
    Synth synth;
    test::renderSynth(synth, kBlock, kBlock, AudioParams{},
                      {{0, std::vector<AudioEvent>(64, {Sound::dig, 0.5f, 0.0f, 1.0f})}});
    const test::Stereo oracle =
        test::renderSynth(synth, kBlock, kBlock, AudioParams{}, {{0, {{Sound::thud, 0.5f, 0.0f, 1.0f}}}});
    EXPECT_EQ(test::digest({second.left, second.right}), test::digest(oracle));
}

TEST(AudioEngine, PlayBeforeStartQueuesNothing) {
    auto sink = std::make_shared<NullAudioSink>(44100.0);
    AudioEngine engine(sink);
    engine.play(Sound::chop, 0.5f, 0.0f, 1.0f);
    engine.start();
    const NullAudioSink::Block block = sink->pull(kBlock);
    Synth synth;
    EXPECT_EQ(test::digest({block.left, block.right}),
              test::digest(test::renderSynth(synth, kBlock, kBlock, AudioParams{})));
}

TEST(AudioEngine, ParametersSetBeforeStartShapeTheFirstBlock) {
    auto sink = std::make_shared<NullAudioSink>(48000.0);
    AudioEngine engine(sink);
    AudioParams wanted;
    wanted.master = 0.3f;
    wanted.festive = true;
    wanted.distance = 0.9f;
    engine.update([&](AudioParams& p) { p = wanted; });
    engine.start();
    const NullAudioSink::Block block = sink->pull(2048);
    Synth synth;
    synth.setSampleRate(48000.0f);
    EXPECT_EQ(test::digest({block.left, block.right}),
              test::digest(test::renderSynth(synth, 2048, 2048, wanted)));
}

// A sink that counts its starts and stops, and can refuse to start.
class CountingSink final : public AudioSink {
  public:
    explicit CountingSink(bool fails) : fails_(fails) {}
    double sampleRate() const override { return 44100.0; }
    bool isRunning() const override { return running_; }
    void start(AudioRenderCallback render) override {
        ++starts;
        if (fails_) throw AudioSinkError("no device");
        render_ = std::move(render);
        running_ = true;
    }
    void stop() override {
        ++stops;
        render_ = nullptr;
        running_ = false;
    }
    int starts = 0;
    int stops = 0;

  private:
    bool fails_;
    bool running_ = false;
    AudioRenderCallback render_;
};

TEST(AudioEngine, StartTwiceStartsTheSinkOnceAndTheDestructorStopsIt) {
    auto sink = std::make_shared<CountingSink>(false);
    {
        AudioEngine engine(sink);
        engine.start();
        engine.start();
        EXPECT_TRUE(engine.running());
        EXPECT_EQ(sink->starts, 1);
    }
    EXPECT_EQ(sink->stops, 1);
    EXPECT_FALSE(sink->isRunning());
}

TEST(AudioEngine, ASinkThatCannotStartIsReportedOnceAndTheEngineStaysSilent) {
    auto sink = std::make_shared<CountingSink>(true);
    AudioEngine engine(sink);
    testing::internal::CaptureStdout();
    engine.start();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Audio unavailable: no device\n");
    EXPECT_FALSE(engine.running());
    engine.play(Sound::chop, 0.5f, 0.0f, 1.0f); // dropped, and nothing fails
    engine.update([](AudioParams& p) { p.master = 0.1f; });
}

TEST(AudioEngine, NeedsASink) { EXPECT_THROW(AudioEngine(nullptr), std::invalid_argument); }

TEST(AudioEngine, StopAndStartAgainKeepsTheSynthesisersState) {
    auto sink = std::make_shared<NullAudioSink>(44100.0);
    AudioEngine engine(sink);
    engine.start();
    engine.play(Sound::pluck, 0.5f, 0.0f, 1.0f);
    const NullAudioSink::Block first = sink->pull(kBlock);
    engine.stop();
    EXPECT_FALSE(engine.running());
    engine.start();
    const NullAudioSink::Block second = sink->pull(kBlock);

    Synth synth;
    const test::Stereo both = test::renderSynth(synth, 2 * kBlock, kBlock, AudioParams{},
                                                {{0, {{Sound::pluck, 0.5f, 0.0f, 1.0f}}}});
    std::vector<float> left = first.left;
    left.insert(left.end(), second.left.begin(), second.left.end());
    EXPECT_EQ(left, both.left);
}

TEST(NullAudioSink, PullsSilenceWithoutACallbackAndTheCallbacksSamplesWithOne) {
    NullAudioSink sink(44100.0);
    EXPECT_FALSE(sink.isRunning());
    const NullAudioSink::Block silent = sink.pull(256);
    EXPECT_EQ(silent.left, std::vector<float>(256, 0.0f));
    EXPECT_EQ(silent.right, std::vector<float>(256, 0.0f));

    std::int64_t calls = 0;
    sink.start([&](float* left, float* right, std::int64_t frames) {
        ++calls;
        for (std::int64_t i = 0; i < frames; ++i) {
            left[i] = 0.25f;
            right[i] = -0.5f;
        }
    });
    EXPECT_TRUE(sink.isRunning());
    const NullAudioSink::Block block = sink.pull(256);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(block.left, std::vector<float>(256, 0.25f));
    EXPECT_EQ(block.right, std::vector<float>(256, -0.5f));

    sink.stop();
    EXPECT_FALSE(sink.isRunning());
    EXPECT_EQ(sink.pull(16).left, std::vector<float>(16, 0.0f));
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace om
