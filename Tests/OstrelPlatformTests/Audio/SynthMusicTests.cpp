// Synth's ambience and music: phrases and rests, the festival's every-eighth notes and drums, the music
// clock standing still while muted, the tempo, the birds and the murmur heard only from above.
#include "SynthRun.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace om {
namespace {

using test::digest;
using test::renderSynth;

constexpr std::int64_t kRate = 44100;

// Only the music: no ambience and no birds.
AudioParams musicOnly(bool festive) {
    AudioParams p;
    p.music = 1.0f;
    p.ambience = 0.0f;
    p.night = 1.0f;
    p.festive = festive;
    return p;
}

// Voices of `kind` started during the last block of `blockFrames` frames. A voice the music starts at
// frame i sounds from frame i + 1; a bird starts at frame 0 and sounds from it.
std::int64_t startedInLastBlock(const Synth& synth, Sound kind, std::int64_t blockFrames) {
    const float framesSounding = static_cast<float>(blockFrames) + (kind == Sound::chirp ? 0.5f : -0.5f);
    const float limit = framesSounding / static_cast<float>(kRate);
    std::int64_t count = 0;
    for (const Synth::Voice& v : synth.voices())
        count += v.kind == kind && v.age < limit ? 1 : 0;
    return count;
}

TEST(SynthMusic, OutsideFestivalsEightBarsPlayAndFourRest) {
    Synth synth;
    std::int64_t lastBar = -1;
    std::int64_t barsSeen = 0;
    for (std::int64_t block = 0; block < 90 * kRate / 4096; ++block) {
        renderSynth(synth, 4096, 4096, musicOnly(false));
        const Synth::MusicState& m = synth.music();
        if (m.bar == lastBar) continue;
        lastBar = m.bar;
        ++barsSeen;
        EXPECT_EQ(m.phraseOn, m.bar % 12 < 8) << "bar " << m.bar;
    }
    EXPECT_GE(barsSeen, 24);
}

TEST(SynthMusic, DuringAFestivalEveryEighthSoundsAndTheDrumBeats) {
    Synth synth;
    std::int64_t plucks = 0;
    std::int64_t thuds = 0;
    for (std::int64_t block = 0; block < 20 * kRate / 64; ++block) {
        renderSynth(synth, 64, 64, musicOnly(true));
        plucks += startedInLastBlock(synth, Sound::pluck, 64);
        thuds += startedInLastBlock(synth, Sound::thud, 64);
        EXPECT_TRUE(synth.music().phraseOn);
    }
    const auto eighths = static_cast<std::int64_t>(std::floor(2.0 * synth.music().beat));
    EXPECT_EQ(plucks, eighths);
    EXPECT_EQ(thuds, eighths / 2); // on every even eighth: the bar's start and its lighter beats
}

TEST(SynthMusic, OddEighthsOutsideFestivalsSoundOnlySometimes) {
    Synth synth;
    std::int64_t plucks = 0;
    for (std::int64_t block = 0; block < 28 * kRate / 64; ++block) { // within the first eight bars
        renderSynth(synth, 64, 64, musicOnly(false));
        plucks += startedInLastBlock(synth, Sound::pluck, 64);
    }
    const auto eighths = static_cast<std::int64_t>(std::floor(2.0 * synth.music().beat));
    EXPECT_GT(plucks, eighths / 2);
    EXPECT_LT(plucks, eighths);
}

TEST(SynthMusic, TheTempoIs66BeatsAMinuteOr108DuringAFestival) {
    for (const bool festive : {false, true}) {
        Synth synth;
        renderSynth(synth, 10 * kRate, 1024, musicOnly(festive));
        EXPECT_NEAR(synth.music().beat, festive ? 18.0 : 11.0, 1e-3);
    }
}

TEST(SynthMusic, MutedMusicStandsStillAndResumesWhereItStopped) {
    Synth synth;
    AudioParams params = musicOnly(false);
    renderSynth(synth, kRate, 1024, params);
    const double beat = synth.music().beat;
    params.music = 0.001f;
    renderSynth(synth, 60 * kRate, 4096, params);
    EXPECT_EQ(synth.music().beat, beat);
    params.music = 0.5f;
    renderSynth(synth, 1024, 1024, params);
    EXPECT_NEAR(synth.music().beat, beat + 1024.0 / kRate * 1.1, 1e-4);
}

// Birds: none at night; the first after dawn in the first block of day; at most one per block; their gain.
TEST(SynthAmbience, BirdsSingOnlyByDayAndAtMostOncePerBlock) {
    Synth synth;
    AudioParams params;
    params.music = 0.0f;
    params.night = 0.5f;
    params.forest = 1.0f;
    params.ambience = 0.5f;
    for (int block = 0; block < 30 * kRate / 4096; ++block) {
        renderSynth(synth, 4096, 4096, params);
        ASSERT_EQ(startedInLastBlock(synth, Sound::chirp, 4096), 0);
    }
    EXPECT_LE(synth.birdTimer(), 0.0f);

    params.night = 0.0f;
    renderSynth(synth, 4096, 4096, params);
    ASSERT_EQ(startedInLastBlock(synth, Sound::chirp, 4096), 1);
    EXPECT_FLOAT_EQ(synth.voices().back().gain, 0.28f * 0.5f);
    std::int64_t birds = 1;
    for (int block = 0; block < 60 * kRate / 4096; ++block) {
        renderSynth(synth, 4096, 4096, params);
        const std::int64_t started = startedInLastBlock(synth, Sound::chirp, 4096);
        ASSERT_LE(started, 1);
        birds += started;
    }
    EXPECT_GT(birds, 10);
}

TEST(SynthAmbience, TheSettlementIsSilentFromCloseBy) {
    const auto render = [](float settlement, float distance) {
        AudioParams params;
        params.settlement = settlement;
        params.distance = distance;
        Synth synth;
        return digest(renderSynth(synth, kRate, 1024, params));
    };
    EXPECT_EQ(render(0.0f, 0.0f), render(1.0f, 0.0f));
    EXPECT_NE(render(0.0f, 1.0f), render(1.0f, 1.0f));
}

} // namespace
} // namespace om
