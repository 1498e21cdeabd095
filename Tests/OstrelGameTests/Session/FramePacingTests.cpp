// The frame statistics' summary lines.
#include "OstrelGame/Session/FramePacing.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace om {
namespace {

TEST(FramePacing, ReportsTheStagesAndTheIntervals) {
    FramePacing empty;
    EXPECT_EQ(empty.report(),
              std::vector<std::string>{"cpu per frame (avg/p95/max ms): sim 0.00/0.00/0.00, scene "
                                       "0.00/0.00/0.00, hud 0.00/0.00/0.00, render+present 0.00/0.00/0.00"});

    FramePacing p;
    p.intervals = {0.010, 0.020, 0.030, 0.040};
    p.sim = {0.001, 0.003};
    p.refreshHz = 60;
    EXPECT_EQ(p.report(), (std::vector<std::string>{
                              "cpu per frame (avg/p95/max ms): sim 2.00/3.00/3.00, scene 0.00/0.00/0.00, hud "
                              "0.00/0.00/0.00, render+present 0.00/0.00/0.00",
                              "frame interval (ms): p50 30.00, p95 40.00, p99 40.00, max 40.00; hitches "
                              "(>1.5x p50) 0 of 4"}));
    p.intervals = {0.010, 0.010, 0.015, 0.016};
    p.blocked = FramePacing::Blocked{5.0, 3.0};
    p.syncInterval = 1;
    const auto lines = p.report();
    ASSERT_EQ(lines.size(), 3u);
    // p50 is 0.015: 0.015 × 1.5 is not a hitch, 0.016 is not above 0.0225 either.
    EXPECT_EQ(lines[1],
              "frame interval (ms): p50 15.00, p95 16.00, p99 16.00, max 16.00; hitches (>1.5x p50) 0 of 4");
    EXPECT_EQ(lines[2],
              "present pacing: refresh 60 Hz, sync interval 1; blocked in Present 2.50 ms/frame, waiting "
              "for the GPU 1.50 ms/frame");
    EXPECT_EQ(FramePacing::percentile({0.02, 0.03, 0.01}, 0.5), 0.02);
}

// A run longer than the lists keep: the lists stop growing, the newest frames take the oldest's places, and
// the present pacing still divides by every frame of the run.
TEST(FramePacing, KeepsTheLatestFramesOfALongRun) {
    FramePacing p;
    const auto frames = static_cast<std::int64_t>(FramePacing::kept) + 10;
    for (std::int64_t i = 0; i < frames; ++i) {
        const double slow = i < 10 ? 1.0 : 0.002; // the first ten frames were slow
        p.addFrame(slow, slow, slow, slow);
        p.addInterval(slow);
    }
    for (const std::vector<double>* list : {&p.intervals, &p.sim, &p.scene, &p.hud, &p.render}) {
        EXPECT_EQ(list->size(), FramePacing::kept);
        EXPECT_EQ(*std::max_element(list->begin(), list->end()), 0.002);
    }
    EXPECT_EQ(p.frameCount, frames);
    p.blocked = FramePacing::Blocked{static_cast<double>(frames), 0};
    EXPECT_EQ(p.report().back(), "present pacing: refresh 0 Hz, sync interval 0; blocked in Present 1.00 "
                                 "ms/frame, waiting for the GPU 0.00 ms/frame");
}

} // namespace
} // namespace om
