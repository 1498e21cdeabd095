// The realm scene's per-frame pieces that exist so far: the frame lighting with its sun shadow fit, and a
// warm frame of instance groups, which must not touch the heap.
#include "OstrelGame/Scene/DetailModels.hpp"
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"

#include "../AllocationCounter.hpp"
#include "Support/FlatMeadow.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace om {
namespace {

void BM_SceneLight(benchmark::State& state) {
    const auto sim = test::flatMeadowRealm(64, 64, {32, 32}, 7);
    RealmScene scene;
    GameCamera camera;
    RenderFrame frame;
    for (auto _ : state) {
        scene.settings().light(frame, *sim, camera, 0.5f, 1.0f);
        benchmark::DoNotOptimize(frame.params);
    }
}
BENCHMARK(BM_SceneLight);

// 2,000 instances over 60 keys, a ribbon and sprites, as a busy full-detail frame gathers them.
void BM_InstanceGroupsWarmFrame(benchmark::State& state) {
    std::vector<std::string> keys;
    for (int i = 0; i < 60; ++i)
        keys.push_back("b.model" + std::to_string(i));
    const std::vector<Float3> path{{0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {3, 0, 1}};
    InstanceGroups groups;
    const auto fill = [&] {
        groups.clear();
        for (int i = 0; i < 2000; ++i)
            groups.add(keys[static_cast<std::size_t>(i % 60)], Mat4::translation({float(i), 0, 0}),
                       {1, 1, 1, 1}, 0, 1000000, 0, false);
        for (int i = 0; i < 50; ++i) {
            groups.ribbon(path, 0.2f, {1, 1, 1, 0.5f}, 0.02f);
            groups.sprite({float(i), 1, 0}, 0.3f, {1, 0.8f, 0.4f, 1}, true);
        }
    };
    fill();
    const std::uint64_t before = bench::allocationsSoFar().count;
    for (auto _ : state) {
        fill();
        benchmark::DoNotOptimize(groups.lines.data());
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationsSoFar().count - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_InstanceGroupsWarmFrame);

} // namespace
} // namespace om
