// The work-sound pacer: its rhythm table, strokes, bursts, the global gap and pruning.
#include "OstrelModels/Sound/WorkSoundPacer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace om {
namespace {

// The times at which a settler asked every `step` seconds up to `until` sounds.
std::vector<double> strokes(WorkSoundPacer& pacer, Activity a, Profession p, std::int64_t worker, double step,
                            double until) {
    const auto paced = *WorkSoundPacer::rhythm(a, p);
    std::vector<double> out;
    for (int k = 0; k * step <= until; ++k)
        if (pacer.shouldPlay(paced.sound, paced.rhythm, worker, k * step)) out.push_back(k * step);
    return out;
}

TEST(WorkSoundPacer, RhythmTable) {
    EXPECT_EQ(WorkSoundPacer::rhythm(Activity::hammer, Profession::smith)->sound, Sound::anvil);
    EXPECT_EQ(WorkSoundPacer::rhythm(Activity::hammer, Profession::builder)->sound, Sound::hammer);
    EXPECT_EQ(WorkSoundPacer::rhythm(Activity::reap, Profession::farmer)->sound, Sound::dig);
    EXPECT_EQ(WorkSoundPacer::rhythm(Activity::knead, Profession::baker)->sound, Sound::thud);
    const auto saw = *WorkSoundPacer::rhythm(Activity::saw, Profession::sawyer);
    EXPECT_EQ(saw.rhythm, (WorkSoundPacer::Rhythm{0.3739991254273563, 3, 4.5, 0.3, 0.44f}));
    for (const Activity a :
         {Activity::idle, Activity::walk, Activity::plant, Activity::sit, Activity::chat, Activity::stretch,
          Activity::hidden, Activity::fish, Activity::dance, Activity::aim})
        EXPECT_FALSE(WorkSoundPacer::rhythm(a, Profession::smith));
}

TEST(WorkSoundPacer, StrokesAndBursts) {
    WorkSoundPacer pacer;
    const std::vector<double> saw = strokes(pacer, Activity::saw, Profession::sawyer, 4, 0.05, 6);
    ASSERT_GE(saw.size(), 4u);
    EXPECT_NEAR(saw[0], 0, 1e-9);
    EXPECT_NEAR(saw[1], 0.4, 1e-9);
    EXPECT_NEAR(saw[2], 0.8, 1e-9);
    EXPECT_NEAR(saw[3], 5.7, 1e-9);
    EXPECT_EQ(pacer.last(4)->strokes, 1);

    WorkSoundPacer chop;
    const std::vector<double> blows = strokes(chop, Activity::chop, Profession::woodcutter, 1, 0.1, 2);
    ASSERT_EQ(blows.size(), 3u);
    EXPECT_NEAR(blows[1], 0.9, 1e-9);
    EXPECT_NEAR(blows[2], 1.8, 1e-9);
    EXPECT_EQ(chop.last(1)->strokes, 1);
}

TEST(WorkSoundPacer, GapAcrossSettlersAndChangedActivity) {
    WorkSoundPacer pacer;
    const auto saw = WorkSoundPacer::rhythm(Activity::saw, Profession::sawyer)->rhythm;
    EXPECT_TRUE(pacer.shouldPlay(Sound::saw, saw, 1, 10.0));
    EXPECT_FALSE(pacer.shouldPlay(Sound::saw, saw, 2, 10.2)); // within 0.3 s of the first
    EXPECT_FALSE(pacer.last(2));
    EXPECT_TRUE(pacer.shouldPlay(Sound::saw, saw, 2, 10.3));
    EXPECT_EQ(*pacer.lastOfKind(Sound::saw), 10.3);
    // A new activity is judged against the last stroke of the old one.
    const auto dig = WorkSoundPacer::rhythm(Activity::dig, Profession::miner)->rhythm;
    EXPECT_FALSE(pacer.shouldPlay(Sound::dig, dig, 1, 10.5));
    EXPECT_TRUE(pacer.shouldPlay(Sound::dig, dig, 1, 11.2));
}

TEST(WorkSoundPacer, PruneForgetsTheSettlersThatAreGone) {
    WorkSoundPacer pacer;
    const auto chop = WorkSoundPacer::rhythm(Activity::chop, Profession::woodcutter)->rhythm;
    for (std::int64_t id = 1; id <= 10000; ++id)
        pacer.shouldPlay(Sound::chop, chop, id, static_cast<double>(id));
    EXPECT_EQ(pacer.trackedWorkers(), 10000);
    pacer.prune([](std::int64_t id) { return id % 100 == 0; });
    EXPECT_EQ(pacer.trackedWorkers(), 100);
    EXPECT_TRUE(pacer.last(500));
    EXPECT_FALSE(pacer.last(501));
    EXPECT_EQ(*pacer.lastOfKind(Sound::chop), 10000.0);
}

} // namespace
} // namespace om
