// The figures' work per frame: for 2,000 walking or working settlers the detail test, the looks, the
// walk, field or craft pose and the leg matrices, and for 100 rowers the rowing pose with its bisection,
// the hands, the oars and the seated legs (aim: at most 2 ms a frame on one core, no heap allocation
// per figure); and the work-sound pacer asked for 500 settlers on screen.
#include "../AllocationCounter.hpp"

#include "OstrelModels/Figures/FigureModels.hpp"
#include "OstrelModels/Figures/FigureStyle.hpp"
#include "OstrelModels/Sound/WorkSoundPacer.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace om;
using namespace om::FigureStyle;

struct Posed {
    Mat4 legs[6];
    Float3 cloth;
    float armL = 0, armR = 0, lean = 0;
};

// One frame of the 2,000 walkers and workers and the 100 rowers at time t.
void poseFrame(std::vector<Posed>& out, float t) {
    constexpr int walkers = 2000, rowers = 100;
    for (int i = 0; i < walkers + rowers; ++i) {
        Posed& p = out[static_cast<std::size_t>(i)];
        const auto id = static_cast<std::int64_t>(i);
        const auto profession = static_cast<Profession>(i % 46);
        const float depth = 2 + 0.004f * static_cast<float>(i); // about half of them near enough
        const bool detailed = HumanFigure::detailed(depth, 720, 0.8f);
        p.cloth = clothTint(clothColors(profession).value_or(Float3{1, 1, 1}), id);
        benchmark::DoNotOptimize(torsoName(profession, detailed).data());
        const std::optional<SoldierLook> look = soldierLook(profession, id % 3);
        benchmark::DoNotOptimize(look);
        WalkPose walk;
        if (i >= walkers) {
            const RowPose row = rowPose(static_cast<float>(i) * 0.7f + 3 * t, 1, t, static_cast<float>(id));
            const RowHands hands = rowHands(row);
            p.legs[4] = oar(Skiff::locks[0], hands.left);
            p.legs[5] = oar(Skiff::locks[1], hands.right);
            p.armL = row.armL;
            p.armR = row.armR;
            p.lean = row.lean;
            walk.rest(0, true);
        } else if (i % 10 < 7) {
            walk = walkPose(static_cast<float>(i) * 0.7f + 6 * t, 0.576f, 1, detailed);
            p.armL = walk.armL;
            p.armR = walk.armR;
            p.lean = walk.lean;
        } else if (i % 10 < 9) {
            const CraftPose craft = craftPose(i % 2 == 0 ? BuildingType::smelter : BuildingType::brewery,
                                              t + static_cast<float>(i));
            p.armL = craft.armL;
            p.armR = craft.armR;
            p.lean = craft.lean;
            walk.rest(craft.legSwing, false);
        } else {
            const FieldPose field = fieldPose(Activity::chop, t, id);
            p.armL = field.armL;
            p.armR = field.armR;
            p.lean = field.lean;
            walk.rest(0, false);
        }
        for (int side = 0; side < 2; ++side) {
            const LegMatrices m = legParts(side == 0 ? walk.left : walk.right,
                                           {0, walk.hip, (side == 0 ? -0.022f : 0.022f) + walk.sway});
            p.legs[side * 3] = m.thigh;
            p.legs[side * 3 + 1] = m.shin;
            p.legs[side * 3 + 2] = m.foot;
        }
    }
}

void BM_FigurePosesPerFrame(benchmark::State& state) {
    std::vector<Posed> out(2100);
    float t = 0;
    poseFrame(out, t); // warm
    const bench::Allocations before = bench::allocationsSoFar();
    std::int64_t frames = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        poseFrame(out, t);
        benchmark::DoNotOptimize(out.data());
        ++frames;
    }
    const bench::Allocations after = bench::allocationsSoFar();
    state.counters["figures"] = 2100;
    state.counters["allocs/frame"] = static_cast<double>(after.count - before.count) /
                                     static_cast<double>(std::max<std::int64_t>(frames, 1));
}
BENCHMARK(BM_FigurePosesPerFrame)->Unit(benchmark::kMillisecond);

void BM_RowPose(benchmark::State& state) {
    float t = 0;
    for (auto _ : state) {
        t += 0.013f;
        benchmark::DoNotOptimize(rowPose(t * 3, 1, t, 7));
    }
}
BENCHMARK(BM_RowPose)->Unit(benchmark::kNanosecond);

void BM_DetailedWalkPose(benchmark::State& state) {
    float t = 0;
    for (auto _ : state) {
        t += 0.013f;
        benchmark::DoNotOptimize(walkPose(t * 6, 0.576f, 1, true));
    }
}
BENCHMARK(BM_DetailedWalkPose)->Unit(benchmark::kNanosecond);

// 500 settlers on screen, each frame: the rhythm of its activity and, for a paced one, shouldPlay.
void BM_WorkSoundPacer500(benchmark::State& state) {
    const Activity activities[] = {Activity::chop, Activity::saw,   Activity::hammer, Activity::dig,
                                   Activity::reap, Activity::knead, Activity::walk,   Activity::idle};
    WorkSoundPacer pacer;
    double time = 0;
    std::int64_t played = 0;
    const auto frame = [&] {
        time += 1.0 / 60;
        for (std::int64_t id = 1; id <= 500; ++id) {
            const auto paced = WorkSoundPacer::rhythm(activities[id % 8], static_cast<Profession>(id % 46));
            if (paced &&
                pacer.shouldPlay(paced->sound, paced->rhythm, id, time + 0.01 * static_cast<double>(id)))
                ++played;
        }
        pacer.prune([](std::int64_t id) { return id <= 500; });
    };
    frame(); // warm: every settler known
    const bench::Allocations before = bench::allocationsSoFar();
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const bench::Allocations after = bench::allocationsSoFar();
    benchmark::DoNotOptimize(played);
    state.counters["allocs/frame"] = static_cast<double>(after.count - before.count) /
                                     static_cast<double>(std::max<std::int64_t>(frames, 1));
}
BENCHMARK(BM_WorkSoundPacer500)->Unit(benchmark::kMicrosecond);

} // namespace
