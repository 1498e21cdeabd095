// The ground and road meshes at rebuild speed: the shoreline with its coast strip and the ground mesh on
// generated valleys of the three map sizes, the ground of the 256 valley by chunk (every chunk, and one
// ownership change rebuilding only the chunks it reaches), the road layers of a 500-segment network with and
// without foreign segments, its full rebuild by chunk and one road change rebuilding only the chunks it
// reaches, the particles at their cap, and the two change keys as the scene asks them each frame beside five
// rivals (with the heap allocations they make).
#include "../AllocationCounter.hpp"
#include "OstrelModels/Effects/Particles3D.hpp"
#include "OstrelModels/Ground/GroundKeys.hpp"
#include "OstrelModels/Ground/RealmGround.hpp"
#include "OstrelModelsTests/Ground/GroundFixtures.hpp"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using namespace om;

// One realm on a generated valley of each size, made once.
Simulation& valley(std::int64_t side) {
    static std::map<std::int64_t, std::unique_ptr<Simulation>> made;
    auto& sim = made[side];
    if (!sim) sim = std::make_unique<Simulation>(20240611, side, side);
    return *sim;
}

void BM_ShorelineAndCoast(benchmark::State& state) {
    const Simulation& sim = valley(state.range(0));
    std::size_t vertices = 0, water = 0;
    for (auto _ : state) {
        const Shoreline shore(sim.state.terrain);
        const Shoreline::CoastGeometry geo = shore.buildGeometry(sim.state.terrain);
        vertices = geo.vertices.size();
        water = geo.water.vertices.size();
        benchmark::DoNotOptimize(geo.indices.data());
    }
    state.counters["coastVertices"] = static_cast<double>(vertices);
    state.counters["waterVertices"] = static_cast<double>(water);
}
BENCHMARK(BM_ShorelineAndCoast)->Arg(128)->Arg(192)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_GroundMesh(benchmark::State& state) {
    const Simulation& sim = valley(state.range(0));
    const Shoreline shore(sim.state.terrain);
    const Shoreline::CoastGeometry coast = shore.buildGeometry(sim.state.terrain);
    std::size_t vertices = 0, triangles = 0;
    for (auto _ : state) {
        const MeshBuilder mb = RealmGround::terrain(sim, shore, coast);
        vertices = mb.vertices.size();
        triangles = mb.indices.size() / 3;
        benchmark::DoNotOptimize(mb.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_GroundMesh)->Arg(128)->Arg(192)->Arg(256)->Unit(benchmark::kMillisecond);

// The ground of the 256 valley by chunk: a full build of every chunk, and one terrain change as the scene
// takes it (a building finishing: the tiles within 9 of it change owner, in and back in turn), the chunks'
// change keys worked out again and the chunks whose key moved rebuilt.
struct GroundOf256 {
    Simulation& sim = valley(256);
    Shoreline shore{sim.state.terrain};
    Shoreline::CoastGeometry coast = shore.buildGeometry(sim.state.terrain);
    RealmGround::GroundChunkPlan plan = RealmGround::groundChunkPlan(sim.state.terrain, coast);
};
GroundOf256& groundOf256() {
    static GroundOf256 made;
    return made;
}

// Marks in want the chunks whose key moved from kept; returns how many.
std::size_t movedKeys(const std::vector<std::uint64_t>& keys, const std::vector<std::uint64_t>& kept,
                      std::vector<std::uint8_t>& want) {
    want.assign(keys.size(), 0);
    std::size_t moved = 0;
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (keys[k] != kept[k]) {
            want[k] = 1;
            ++moved;
        }
    return moved;
}

void BM_GroundChunksFull(benchmark::State& state) {
    const GroundOf256& g = groundOf256();
    std::vector<std::uint64_t> keys;
    for (auto _ : state) {
        RealmGround::groundChunkSignatures(g.sim, g.plan, keys);
        const std::vector<RealmGround::GroundChunk> chunks =
            RealmGround::groundChunks(g.sim, g.shore, g.coast, g.plan);
        benchmark::DoNotOptimize(chunks.data());
    }
}
BENCHMARK(BM_GroundChunksFull)->Unit(benchmark::kMillisecond);

void BM_GroundChunkChange(benchmark::State& state) {
    GroundOf256& g = groundOf256();
    const Tile centre{100, 120};
    const auto own = [&](bool owned) {
        for (std::int64_t y = centre.y - 9; y <= centre.y + 9; ++y)
            for (std::int64_t x = centre.x - 9; x <= centre.x + 9; ++x)
                if (Tile(x, y).hexDistance(centre) <= 9)
                    g.sim.state.owned[static_cast<std::size_t>(y * 256 + x)] = owned;
    };
    std::vector<std::uint64_t> keys, kept;
    RealmGround::groundChunkSignatures(g.sim, g.plan, kept);
    std::vector<std::uint8_t> want;
    std::size_t rebuilt = 0;
    bool owned = false;
    for (auto _ : state) {
        owned = !owned;
        own(owned);
        RealmGround::groundChunkSignatures(g.sim, g.plan, keys);
        rebuilt = movedKeys(keys, kept, want);
        const std::vector<RealmGround::GroundChunk> chunks =
            RealmGround::groundChunks(g.sim, g.shore, g.coast, g.plan, want);
        benchmark::DoNotOptimize(chunks.data());
        kept.swap(keys);
    }
    own(false);
    state.counters["chunksRebuilt"] = static_cast<double>(rebuilt);
}
BENCHMARK(BM_GroundChunkChange)->Unit(benchmark::kMillisecond);

// 500 segments of 2 to 6 tiles (flag to flag) over the generated 128 valley's hills, of every level in turn,
// each twentieth a waterway; flags at every end; and, for the foreign case, 250 more from a rival.
struct Network {
    std::unique_ptr<Simulation> sim;
    std::vector<RoadSegment> theirs;

    Network() {
        sim = std::make_unique<Simulation>(20240611, 128, 128);
        WorldState& s = sim->state;
        s.buildings = {};
        s.nodes = {};
        s.segments = {};
        SplitMix64 rng(500);
        for (int i = 0; i < 500; ++i)
            test::addSegment(*sim,
                             test::randomPath(rng, s.terrain, 2 + static_cast<std::size_t>(rng.nextInt(5))),
                             static_cast<RoadLevel>(i % 4), i % 20 == 19);
        for (int i = 0; i < 250; ++i) {
            RoadSegment seg;
            seg.id = i + 1;
            seg.tiles = test::randomPath(rng, s.terrain, 2 + static_cast<std::size_t>(rng.nextInt(5)));
            seg.level = static_cast<RoadLevel>((i + 1) % 4);
            theirs.push_back(std::move(seg));
        }
    }
};

const Network& network() {
    static const Network n;
    return n;
}

void BM_RoadLayers(benchmark::State& state) {
    const Network& n = network();
    const std::span<const RoadSegment> theirs =
        state.range(0) != 0 ? std::span<const RoadSegment>(n.theirs) : std::span<const RoadSegment>();
    std::size_t base = 0, detail = 0, chunks = 0;
    for (auto _ : state) {
        const RealmGround::RoadLayers layers = RealmGround::roadLayers(*n.sim, theirs);
        base = layers.base.vertices.size();
        detail = 0;
        for (const RoadDetailChunk& c : layers.detail)
            detail += c.builder.vertices.size();
        chunks = layers.detail.size();
        benchmark::DoNotOptimize(layers.base.vertices.data());
    }
    state.counters["baseVertices"] = static_cast<double>(base);
    state.counters["detailVertices"] = static_cast<double>(detail);
    state.counters["chunks"] = static_cast<double>(chunks);
}
BENCHMARK(BM_RoadLayers)->ArgName("foreign")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The scene's full road rebuild at 500 segments: every chunk's change key, then every chunk's meshes.
void BM_RoadChunksFull(benchmark::State& state) {
    const Network& n = network();
    std::vector<std::uint64_t> keys;
    std::size_t chunks = 0;
    for (auto _ : state) {
        RealmGround::roadChunkSignatures(*n.sim, {}, keys);
        const std::vector<RealmGround::RoadChunkLayers> layers = RealmGround::roadChunks(*n.sim, {});
        chunks = layers.size();
        benchmark::DoNotOptimize(layers.data());
    }
    state.counters["chunks"] = static_cast<double>(chunks);
}
BENCHMARK(BM_RoadChunksFull)->Unit(benchmark::kMillisecond);

// One road change at 500 segments as the scene takes it: a segment's level steps up and back in turn, the
// chunks' change keys are worked out again and the chunks whose key moved are rebuilt.
void BM_RoadChunkChange(benchmark::State& state) {
    Network& n = const_cast<Network&>(network());
    RoadSegment& changed = *n.sim->state.segments.find(n.sim->state.segments.liveIds()[250]);
    const RoadLevel was = changed.level;
    std::vector<std::uint64_t> keys, kept;
    RealmGround::roadChunkSignatures(*n.sim, {}, kept);
    std::vector<std::uint8_t> want;
    std::size_t rebuilt = 0;
    for (auto _ : state) {
        changed.level = changed.level == was ? RoadLevel::highRoad : was;
        RealmGround::roadChunkSignatures(*n.sim, {}, keys);
        rebuilt = movedKeys(keys, kept, want);
        const std::vector<RealmGround::RoadChunkLayers> layers = RealmGround::roadChunks(*n.sim, {}, want);
        benchmark::DoNotOptimize(layers.data());
        kept.swap(keys);
    }
    changed.level = was;
    state.counters["chunksRebuilt"] = static_cast<double>(rebuilt);
}
BENCHMARK(BM_RoadChunkChange)->Unit(benchmark::kMillisecond);

void BM_ParticlesAtCap(benchmark::State& state) {
    Particles3D ps;
    // Smoke lives 3.5 to 4.5 s; steps of a microsecond keep all 4000 alive for the whole run.
    ps.emit({10, 1, 10}, 4000, 1, Particles3D::Kind::smoke);
    float time = 0;
    std::size_t live = 0;
    for (auto _ : state) {
        ps.update(0.000001, time);
        time += 0.000001f;
        live = ps.size();
    }
    state.counters["particles"] = static_cast<double>(live);
}
BENCHMARK(BM_ParticlesAtCap)->Unit(benchmark::kMicrosecond);

// A realm on a 128 map with 300 segments and 40 finished buildings, beside five rivals of 300 segments
// each, half the map explored.
struct KeyedMatch {
    std::unique_ptr<Simulation> sim = test::bareRealm(128, 128);

    KeyedMatch() {
        SplitMix64 rng(9);
        const auto fill = [&](Simulation& realm) {
            for (int i = 0; i < 300; ++i)
                test::addSegment(realm, test::randomPath(rng, realm.state.terrain, 4),
                                 static_cast<RoadLevel>(i % 4), false, false);
        };
        fill(*sim);
        for (int i = 0; i < 40; ++i)
            sim->state.buildings.insert([&](std::int64_t id) {
                Building b;
                b.id = id;
                b.type = BuildingType::watchtower;
                b.tile = {i, 10};
                return b;
            });
        for (std::size_t i = 0; i < sim->state.explored.size(); ++i)
            sim->state.explored[i] = i % 2 == 0;
        sim->state.exploredCount = static_cast<std::int64_t>(sim->state.explored.size() / 2);
        for (int r = 0; r < 5; ++r) {
            sim->rivals.push_back(test::bareRealm(128, 128));
            fill(*sim->rivals.back());
        }
    }
};

void BM_GroundKeysPerFrame(benchmark::State& state) {
    static const KeyedMatch match;
    GroundKeys keys;
    keys.terrainKey(*match.sim);
    keys.roadKey(*match.sim);
    const bench::Allocations before = bench::allocationsSoFar();
    for (auto _ : state) {
        benchmark::DoNotOptimize(keys.terrainKey(*match.sim).size());
        benchmark::DoNotOptimize(keys.roadKey(*match.sim).size());
    }
    const bench::Allocations after = bench::allocationsSoFar();
    state.counters["allocsPerFrame"] =
        static_cast<double>(after.count - before.count) / static_cast<double>(state.iterations());
    state.counters["roadKeyLength"] = static_cast<double>(keys.roadKey(*match.sim).size());
}
BENCHMARK(BM_GroundKeysPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
