// Synth: reproducible output, starting voices (cap, zero-frame blocks, string lengths, the pool), panning,
// the pause dimming and the limiter.
#include "SynthRun.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace om {
namespace {

using test::digest;
using test::renderSynth;
using test::voicesOnly;

constexpr std::int64_t kSynthRate = 44100;

// Every sound, every part of the mix (festival music, birds, murmur, wind, leaves) and odd block sizes.
test::Stereo renderScript() {
    Synth synth;
    AudioParams params;
    params.music = 1.0f;
    params.festive = true;
    params.forest = 1.0f;
    params.settlement = 1.0f;
    params.distance = 0.5f;
    std::map<std::int64_t, std::vector<AudioEvent>> events;
    for (int i = 0; i < kSoundCount; ++i) {
        const float pitch = 0.5f + 0.25f * static_cast<float>(i % 4);
        const float pan = -1.0f + 0.2f * static_cast<float>(i);
        events[3 * i].push_back({static_cast<Sound>(i), 0.6f, pan, pitch});
        events[3 * i + 1].push_back({static_cast<Sound>(kSoundCount - 1 - i), 0.3f, -pan, 1.0f});
    }
    return renderSynth(synth, 3 * kSynthRate, 441, params, events);
}

TEST(Synth, TwoFreshSynthesisersGiveTheSameSamplesOnEveryBuild) {
    const test::Stereo first = renderScript();
    const test::Stereo second = renderScript();
    EXPECT_EQ(digest(first), digest(second));
    // Pinned: the same bits with -O0 and -O2, on Linux and on Windows.
    EXPECT_EQ(digest(first), 0x23247f228f0d63c0ULL);
}

TEST(Synth, AZeroFrameBlockStartsItsEventsForTheNextBlock) {
    const std::vector<AudioEvent> events = {{Sound::chirp, 0.5f, 0.1f, 1.0f},
                                            {Sound::pluck, 0.5f, 0.0f, 1.0f}};
    Synth early;
    early.render(nullptr, nullptr, 0, AudioParams{}, events);
    ASSERT_EQ(early.voices().size(), 2u);
    EXPECT_EQ(early.voices()[0].age, 0.0f);
    EXPECT_EQ(early.secondsRendered(), 0.0);
    const test::Stereo later = renderSynth(early, 512, 512, AudioParams{});

    Synth onTime;
    const test::Stereo direct = renderSynth(onTime, 512, 512, AudioParams{}, {{0, events}});
    EXPECT_EQ(digest(later), digest(direct));
}

TEST(Synth, The42ndVoiceRemovesTheOldestWhateverItsSoundOrGroup) {
    Synth synth;
    std::vector<AudioEvent> events;
    events.push_back({Sound::pluck, 1.0f, 0.0f, 1.0f}); // the oldest is a music voice
    for (int i = 1; i < Synth::kMaxVoices; ++i)
        events.push_back({static_cast<Sound>(i % 7), static_cast<float>(i + 1), 0.0f, 1.0f});
    synth.render(nullptr, nullptr, 0, voicesOnly(), events);
    ASSERT_EQ(synth.voices().size(), 41u);
    EXPECT_EQ(synth.voices().front().kind, Sound::pluck);

    synth.render(nullptr, nullptr, 0, voicesOnly(),
                 std::vector<AudioEvent>{{Sound::thud, 99.0f, 0.0f, 1.0f}});
    ASSERT_EQ(synth.voices().size(), 41u);
    EXPECT_EQ(synth.voices().front().gain, 2.0f);
    EXPECT_EQ(synth.voices().back().gain, 99.0f);
}

TEST(Synth, PanSplitsAVoiceWithEqualPower) {
    // A thud draws no noise, so the same voice gives the same mono samples at every pan.
    const auto render = [](float pan) {
        Synth synth;
        return renderSynth(synth, 2048, 512, voicesOnly(), {{0, {{Sound::thud, 0.2f, pan, 1.0f}}}});
    };
    const test::Stereo centre = render(0.0f);
    const test::Stereo right = render(1.0f);
    const test::Stereo left = render(-1.0f);
    int checked = 0;
    for (std::size_t i = 0; i < 2048; ++i) {
        EXPECT_EQ(centre.left[i], centre.right[i]);
        EXPECT_EQ(right.left[i], 0.0f);
        EXPECT_EQ(left.right[i], 0.0f);
        EXPECT_EQ(left.left[i], right.right[i]);
        if (std::fabs(right.right[i]) > 1e-3f) {
            // Before the limiter a centred voice reaches each side at 0.7071 of its full-side level.
            EXPECT_NEAR(std::atanh(centre.left[i]) / std::atanh(right.right[i]), 0.70710678, 1e-5);
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST(Synth, AVoiceEndsWhenItsAgeReachesItsLength) {
    Synth synth;
    const test::Stereo sounding =
        renderSynth(synth, 7930, 1, voicesOnly(), {{0, {{Sound::chop, 0.5f, 0.0f, 1.0f}}}}); // 0.18 s = 7938
    EXPECT_EQ(synth.voices().size(), 1u);
    EXPECT_NE(sounding.left.back(), 0.0f);
    renderSynth(synth, 16, 1, voicesOnly());
    EXPECT_TRUE(synth.voices().empty());
    const test::Stereo after = renderSynth(synth, 64, 64, voicesOnly());
    for (const float x : after.left)
        EXPECT_EQ(x, 0.0f);
}

TEST(Synth, AChirpLastsBetween012And027Seconds) {
    Synth synth;
    synth.render(nullptr, nullptr, 0, voicesOnly(),
                 std::vector<AudioEvent>(41, {Sound::chirp, 0.5f, 0.0f, 1.0f}));
    float shortest = 1.0f;
    float longest = 0.0f;
    for (const Synth::Voice& v : synth.voices()) {
        shortest = std::min(shortest, v.dur);
        longest = std::max(longest, v.dur);
    }
    EXPECT_GE(shortest, 0.12f);
    EXPECT_LE(longest, 0.27f);
    EXPECT_LT(shortest, longest);
}

TEST(Synth, APluckedStringHoldsAtMostOneSecond) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float sampleRate;
        float pitch;
        std::int64_t length;
    };
    const Case cases[] = {
        {44100.0f, 1.0f, 200},     {44100.0f, 100.0f, 8},   {44100.0f, 0.25f, 801}, {48000.0f, 1.0f, 218},
        {44100.0f, 0.001f, 44100}, {44100.0f, 0.0f, 44100}, {44100.0f, kNaN, 8},    {44100.0f, -1.0f, 8},
    };
    for (const Case& c : cases) {
        Synth synth;
        synth.setSampleRate(c.sampleRate);
        synth.render(nullptr, nullptr, 0, voicesOnly(),
                     std::vector<AudioEvent>{{Sound::pluck, 0.5f, 0.0f, c.pitch}});
        ASSERT_EQ(synth.voices().size(), 1u);
        EXPECT_EQ(synth.voices()[0].ksLength, c.length) << c.sampleRate << " Hz, pitch " << c.pitch;
        EXPECT_TRUE(synth.voices()[0].music);
    }
}

TEST(Synth, PluckedStringsFindingNoRoomInThePoolAreNotStarted) {
    // One-second strings: the pool holds two of them, and more once the first have ended.
    Synth synth;
    const std::vector<AudioEvent> deep(5, {Sound::pluck, 0.5f, 0.0f, 0.001f});
    synth.render(nullptr, nullptr, 0, voicesOnly(), deep);
    EXPECT_EQ(synth.voices().size(), 2u);
    renderSynth(synth, 3 * kSynthRate, 4096, voicesOnly());
    EXPECT_TRUE(synth.voices().empty());
    synth.render(nullptr, nullptr, 0, voicesOnly(), deep);
    EXPECT_EQ(synth.voices().size(), 2u);
    synth.render(nullptr, nullptr, 0, voicesOnly(),
                 std::vector<AudioEvent>(3, {Sound::pluck, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(synth.voices().size(), 5u);
}

TEST(Synth, PauseDimsTheWholeMixBeforeTheLimiter) {
    AudioParams paused;
    paused.master = 1.0f;
    paused.paused = true;
    AudioParams quiet;
    quiet.master = 0.35f;
    const std::map<std::int64_t, std::vector<AudioEvent>> events = {{0, {{Sound::anvil, 0.9f, 0.3f, 1.0f}}}};
    Synth a;
    Synth b;
    EXPECT_EQ(digest(renderSynth(a, kSynthRate, 1024, paused, events)),
              digest(renderSynth(b, kSynthRate, 1024, quiet, events)));
}

TEST(Synth, OutputStaysWithinPlusMinusOneUnderManyLoudVoices) {
    Synth synth;
    AudioParams loud;
    loud.master = 10.0f;
    loud.music = 10.0f;
    loud.effects = 10.0f;
    loud.ambience = 10.0f;
    std::vector<AudioEvent> events;
    for (int i = 0; i < 41; ++i)
        events.push_back({static_cast<Sound>(i % kSoundCount), 1e6f, (i % 2) ? 1.0f : -1.0f,
                          1.0f + 0.1f * static_cast<float>(i)});
    const test::Stereo out = renderSynth(synth, kSynthRate, 1024, loud, {{0, events}, {20, events}});
    for (std::size_t i = 0; i < out.left.size(); ++i) {
        ASSERT_TRUE(out.left[i] >= -1.0f && out.left[i] <= 1.0f) << i;
        ASSERT_TRUE(out.right[i] >= -1.0f && out.right[i] <= 1.0f) << i;
    }
}

} // namespace
} // namespace om
