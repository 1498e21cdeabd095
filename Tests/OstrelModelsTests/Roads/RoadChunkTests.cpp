// The road meshes by chunk: kept chunks rebuilt only where their change key moved equal a build of every
// chunk after each change of a sequence of road, building, ownership, exploration and terrain changes.
#include "OstrelModels/Ground/RealmGround.hpp"

#include "OstrelModelsTests/Ground/GroundFixtures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace om {
namespace {

// A mesh and its detail meshes as the scene keeps them: vertices and indices of each.
struct KeptChunk {
    std::uint64_t signature = 0;
    MeshData base;
    std::map<std::pair<std::int64_t, std::int64_t>, MeshData> detail;
};

KeptChunk keep(RealmGround::RoadChunkLayers& layers, std::uint64_t signature) {
    KeptChunk k;
    k.signature = signature;
    k.base = layers.base.takeMeshData();
    for (RoadDetailChunk& d : layers.detail)
        k.detail[{d.cx, d.cy}] = d.builder.takeMeshData();
    return k;
}

// Rebuilds the chunks whose key moved, as the scene does; returns how many were rebuilt.
std::size_t update(const Simulation& sim, std::span<const RoadSegment> theirs,
                   std::map<std::int64_t, KeptChunk>& kept) {
    std::vector<std::uint64_t> keys;
    RealmGround::roadChunkSignatures(sim, theirs, keys);
    std::vector<std::uint8_t> want(keys.size(), 0);
    std::size_t rebuilt = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const auto it = kept.find(static_cast<std::int64_t>(k));
        const std::uint64_t was = it == kept.end() ? 0 : it->second.signature;
        if (was == keys[k]) continue;
        if (it != kept.end()) kept.erase(it);
        want[k] = keys[k] != 0 ? 1 : 0;
        rebuilt += want[k];
    }
    const std::int64_t cols = RealmGround::roadChunkColumns(sim.state.terrain);
    if (rebuilt > 0)
        for (RealmGround::RoadChunkLayers& layers : RealmGround::roadChunks(sim, theirs, want)) {
            const std::int64_t k = layers.cy * cols + layers.cx;
            kept[k] = keep(layers, keys[static_cast<std::size_t>(k)]);
        }
    return rebuilt;
}

std::int64_t addBuilding(Simulation& sim, BuildingType type, Tile at) {
    return sim.state.buildings.insert([&](std::int64_t id) {
        Building b;
        b.id = id;
        b.type = type;
        b.tile = at;
        return b;
    });
}

TEST(RoadChunks, KeptChunksRebuiltWhereTheirKeyMovedEqualAFullBuild) {
    auto sim = test::bareRealm(48, 48);
    test::ridge(sim->state.terrain, 1.4f);
    SplitMix64 rng(11);
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(test::addSegment(*sim, test::randomPath(rng, sim->state.terrain, 3 + i % 4),
                                       static_cast<RoadLevel>(i % 4), i % 13 == 12));
    addBuilding(*sim, BuildingType::farm, {10, 30});
    std::vector<RoadSegment> theirs;
    for (int i = 0; i < 6; ++i) {
        RoadSegment seg;
        seg.id = i + 1;
        seg.tiles = test::randomPath(rng, sim->state.terrain, 4);
        seg.level = RoadLevel::road;
        theirs.push_back(std::move(seg));
    }

    std::map<std::int64_t, KeptChunk> kept;
    EXPECT_GT(update(*sim, theirs, kept), 4u);
    WorldState& s = sim->state;
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"road built",
         [&] {
             test::addSegment(*sim, {{20, 20}, {21, 20}, {22, 21}, {23, 21}}, RoadLevel::trail);
         }},
        {"road upgraded", [&] { s.segments.find(ids[3])->level = RoadLevel::trail; }},
        {"road removed", [&] { s.segments.remove(ids[5]); }},
        {"building finished",
         [&] {
             addBuilding(*sim, BuildingType::woodcutter, {30, 12});
         }},
        {"ownership lost",
         [&] {
             for (std::int64_t y = 0; y < 20; ++y)
                 for (std::int64_t x = 0; x < 24; ++x)
                     s.owned[static_cast<std::size_t>(y * 48 + x)] = false;
         }},
        {"exploration and a tree",
         [&] {
             s.explored.assign(s.owned.size(), true);
             for (std::size_t i = 40 * 48; i < s.explored.size(); i += 7)
                 s.explored[i] = false;
             s.flora[static_cast<std::size_t>(20 * 48 + 21)].kind = FloraKind::tree;
         }},
        {"terrain reshaped",
         [&] {
             for (std::int64_t j = 30; j < 34; ++j)
                 for (std::int64_t i = 30; i < 34; ++i)
                     test::setCorner(s.terrain, i, j, 0.9f);
             s.terrainVersion = s.terrainVersion.value_or(0) + 1;
         }},
        {"foreign road gone", [&] { theirs.pop_back(); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        const std::size_t rebuilt = update(*sim, theirs, kept);
        EXPECT_GT(rebuilt, 0u) << name;
        EXPECT_LT(rebuilt, kept.size()) << name; // a change reaches some chunks, not every one
        std::map<std::int64_t, KeptChunk> full;
        update(*sim, theirs, full);
        ASSERT_EQ(kept.size(), full.size()) << name;
        for (const auto& [k, chunk] : full) {
            const KeptChunk& mine = kept.at(k);
            EXPECT_EQ(mine.signature, chunk.signature) << name << " chunk " << k;
            EXPECT_TRUE(mine.base == chunk.base) << name << " chunk " << k;
            EXPECT_TRUE(mine.detail == chunk.detail) << name << " chunk " << k;
        }
    }
}

TEST(RoadChunks, TheJoinedChunksHoldEveryRoadOnce) {
    auto sim = test::bareRealm(40, 40);
    SplitMix64 rng(3);
    for (int i = 0; i < 12; ++i)
        test::addSegment(*sim, test::randomPath(rng, sim->state.terrain, 5), static_cast<RoadLevel>(i % 4));
    const std::vector<RealmGround::RoadChunkLayers> chunks = RealmGround::roadChunks(*sim, {});
    const RealmGround::RoadLayers joined = RealmGround::roadLayers(*sim, {});
    std::size_t base = 0, detail = 0, joinedDetail = 0;
    for (const RealmGround::RoadChunkLayers& c : chunks) {
        base += c.base.vertices.size();
        for (const RoadDetailChunk& d : c.detail)
            detail += d.builder.vertices.size();
    }
    for (const RoadDetailChunk& d : joined.detail)
        joinedDetail += d.builder.vertices.size();
    EXPECT_EQ(joined.base.vertices.size(), base);
    EXPECT_EQ(joinedDetail, detail);
    EXPECT_GT(chunks.size(), 1u);
}

} // namespace
} // namespace om
