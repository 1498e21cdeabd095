// The realm scene's frame on both paths: (a) a standard map at zoom 1 with about 300 settlers, (b) a huge
// six-realm match with about 2,000 settlers at zoom 0.12 and 2; the chunk rebuild burst after a large
// territory change; and scene plus CPU render at 1280 × 720, whose warm frames must allocate nothing.
// Counters give the instances, batches and heap allocations per warm frame.
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"

#include "../AllocationCounter.hpp"
#include "../SixRealmMatch.hpp"
#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelPlatform/Render/NullRenderBackend.hpp"
#include "OstrelPlatform/Render/WindowsRenderBackends.hpp"
#include "Support/SceneVillage.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <string>

namespace om {
namespace {

constexpr std::array<Profession, 6> crowdJobs{Profession::carrier,    Profession::builder,
                                              Profession::woodcutter, Profession::stonecutter,
                                              Profession::archer,     Profession::farmer};
constexpr std::array<Activity, 6> crowdWork{Activity::walk,   Activity::walk, Activity::chop,
                                            Activity::hammer, Activity::idle, Activity::reap};

// Adds settlers until the realm has `total`, spread over a square of `spread` tiles around a tile, most
// walking, some at work, some carrying.
void crowd(Simulation& sim, std::int64_t total, Tile around, std::int64_t spread) {
    WorldState& s = sim.state;
    for (std::int64_t k = s.workers.count(); k < total; ++k) {
        const std::int64_t x = std::clamp<std::int64_t>(
            around.x + static_cast<std::int64_t>(hash2(k, 1, 99) % static_cast<std::uint64_t>(spread)) -
                spread / 2,
            1, s.terrain.width - 2);
        const std::int64_t y = std::clamp<std::int64_t>(
            around.y + static_cast<std::int64_t>(hash2(k, 2, 99) % static_cast<std::uint64_t>(spread)) -
                spread / 2,
            1, s.terrain.height - 2);
        s.workers.insert([&](std::int64_t id) {
            Worker w;
            w.id = id;
            w.profession = crowdJobs[static_cast<std::size_t>(k % 6)];
            w.activity = crowdWork[static_cast<std::size_t>(k % 6)];
            w.pos = Tile(x, y).center();
            w.prevPos = w.activity == Activity::walk ? w.pos + Vec2{-0.05, 0.02} : w.pos;
            if (w.profession == Profession::archer) w.soldier = SoldierState();
            return w;
        });
    }
}

struct SceneCase {
    std::shared_ptr<Simulation> sim;
    GameCamera camera;
};

GameCamera cameraOver(const Simulation& sim, float zoom) {
    const Terrain& t = sim.state.terrain;
    GameCamera c;
    c.viewSize = {1280, 720};
    c.zoom = c.targetZoom = zoom;
    c.bounds = {0, static_cast<float>(t.worldWidth())};
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    c.target =
        RealmSpace::point(t, hall ? hall->modelCenter() : Vec2{t.worldWidth() / 2, t.worldHeight() / 2});
    return c;
}

// (a) the standard village, 300 settlers; (b) the huge six-realm match, 2,000 settlers in all.
const SceneCase& sceneCase(bool huge) {
    static std::map<bool, SceneCase> cases;
    auto it = cases.find(huge);
    if (it != cases.end()) return it->second;
    SceneCase c;
    if (!huge) {
        c.sim = test::sceneVillage(2400);
        const Building* hall = c.sim->state.buildings.find(c.sim->state.hall);
        crowd(*c.sim, 300, hall->tile, 28);
    } else {
        c.sim = bench::sixRealmMatch();
        for (Simulation* r : c.sim->realmsBySeat()) {
            const Building* hall = r->state.buildings.find(r->state.hall);
            crowd(*r, 333, hall ? hall->tile : Tile(128, 128), 40);
        }
    }
    return cases.emplace(huge, std::move(c)).first->second;
}

void runFrames(benchmark::State& state, RealmDetail detail, bool huge, float zoom) {
    const SceneCase& c = sceneCase(huge);
    const GameCamera camera = cameraOver(*c.sim, zoom);
    const auto backend = std::make_shared<NullRenderBackend>();
    RealmScene scene;
    scene.settings().detail = detail;
    scene.settings().timeOfDay = 0.3;
    scene.attach(backend);
    RenderFrame frame;
    float time = 1;
    for (int i = 0; i < 25; ++i)
        scene.frame(frame, *c.sim, camera, {}, 0.5f, time += 1.0f / 60);
    const std::uint64_t before = bench::allocationsSoFar().count;
    for (auto _ : state) {
        scene.frame(frame, *c.sim, camera, {}, 0.5f, time += 1.0f / 60);
        benchmark::DoNotOptimize(frame.batches.data());
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationsSoFar().count - before) /
                                     static_cast<double>(state.iterations());
    state.counters["instances"] = static_cast<double>(frame.instanceCount());
    state.counters["batches"] = static_cast<double>(frame.batches.size());
    state.counters["workers"] = static_cast<double>(c.sim->state.workers.count());
    scene.detach();
}

void BM_SceneFrameStandard(benchmark::State& state) {
    runFrames(state, static_cast<RealmDetail>(state.range(0)), false, 1);
}
BENCHMARK(BM_SceneFrameStandard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SceneFrameHugeSixRealms(benchmark::State& state) {
    runFrames(state, static_cast<RealmDetail>(state.range(0)), true,
              static_cast<float>(state.range(1)) / 100);
}
BENCHMARK(BM_SceneFrameHugeSixRealms)
    ->Args({0, 12})
    ->Args({0, 200})
    ->Args({1, 12})
    ->Args({1, 200})
    ->Unit(benchmark::kMillisecond);

// Every chunk's ownership flips, as after a large territory change, and the next check rebuilds them all.
void BM_SceneChunkBurst(benchmark::State& state) {
    const SceneCase& c = sceneCase(false);
    const auto backend = std::make_shared<NullRenderBackend>();
    RealmScene scene;
    scene.attach(backend);
    scene.syncChunks(*c.sim, true);
    std::vector<bool>& owned = c.sim->state.owned;
    const std::vector<bool> kept = owned;
    std::int64_t rebuilt = 0;
    for (auto _ : state) {
        owned.flip();
        const std::int64_t before = scene.chunkRebuilds();
        scene.syncChunks(*c.sim, true);
        rebuilt = scene.chunkRebuilds() - before;
    }
    owned = kept;
    state.counters["chunks"] = static_cast<double>(rebuilt);
    scene.detach();
}
BENCHMARK(BM_SceneChunkBurst)->Unit(benchmark::kMillisecond);

// Scene and CPU render of the standard village at 1280 × 720, on the given raster threads.
void BM_SceneAndRender(benchmark::State& state) {
    const SceneCase& c = sceneCase(false);
    const GameCamera camera = cameraOver(*c.sim, 1);
    const auto backend = VulkanRenderBackend::hostClear(true);
    backend->host().raster().setThreads(static_cast<int>(state.range(1)));
    RealmScene scene;
    scene.settings().detail = static_cast<RealmDetail>(state.range(0));
    scene.settings().timeOfDay = 0.3;
    scene.attach(backend);
    RenderFrame frame;
    float time = 1;
    // Warm frames, until every kept list has grown to what a frame needs.
    for (int i = 0; i < 25; ++i) {
        scene.frame(frame, *c.sim, camera, {}, 0.5f, time += 1.0f / 60);
        backend->render(frame);
    }
    RenderStats stats;
    const std::uint64_t before = bench::allocationsSoFar().count;
    for (auto _ : state) {
        scene.frame(frame, *c.sim, camera, {}, 0.5f, time += 1.0f / 60);
        stats = backend->render(frame);
    }
    const std::uint64_t allocations = bench::allocationsSoFar().count - before;
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // The scene and the renderer keep every list they fill from frame to frame: a steady frame allocates
    // nothing.
    if (allocations != 0) {
        const std::string what = "steady frames of the scene and the renderer allocated " +
                                 std::to_string(allocations) + " times in " +
                                 std::to_string(state.iterations()) + " frames";
        state.SkipWithError(what.c_str());
    }
    state.counters["instances"] = static_cast<double>(stats.instances);
    state.counters["drawCalls"] = static_cast<double>(stats.drawCalls);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    scene.detach();
}
BENCHMARK(BM_SceneAndRender)
    ->Args({0, 8})
    ->Args({1, 1})
    ->Args({1, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace om
