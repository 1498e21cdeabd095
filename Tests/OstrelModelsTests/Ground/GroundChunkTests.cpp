// The ground by chunk: every chunk's vertices are those of the whole ground mesh and together the chunks
// hold its triangles once; kept chunks rebuilt only where their change key moved equal a build of every
// chunk after each change of a sequence of ownership, exploration, tree, biome and terrain changes.
#include "OstrelModels/Ground/RealmGround.hpp"

#include "OstrelModelsTests/Ground/GroundFixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace om {
namespace {

// A 40 × 40 meadow with a lake across a chunk border and a steep ridge, so that chunks hold coast.
struct LakeMap {
    std::unique_ptr<Simulation> sim = test::bareRealm(40, 40);
    std::optional<Shoreline> shore;
    std::optional<Shoreline::CoastGeometry> coast;
    std::optional<RealmGround::GroundChunkPlan> plan;

    LakeMap() {
        test::ridge(sim->state.terrain, 1.4f);
        test::digLake(sim->state.terrain, {15, 17}, 4);
        shore.emplace(sim->state.terrain);
        coast = shore->buildGeometry(sim->state.terrain);
        plan = RealmGround::groundChunkPlan(sim->state.terrain, *coast);
    }
};

// The triangles of a mesh as vertex triples, in a set so that their order does not matter.
using Triangle = std::array<std::array<float, 3>, 3>;
void addTriangles(const MeshBuilder& mb, std::multiset<Triangle>& out) {
    for (std::size_t i = 0; i + 2 < mb.indices.size(); i += 3) {
        Triangle t;
        for (std::size_t j = 0; j < 3; ++j) {
            const Float3& p = mb.vertices[mb.indices[i + j]].position;
            t[j] = {p.x, p.y, p.z};
        }
        out.insert(t);
    }
}

TEST(GroundChunks, HoldTheWholeMeshsTrianglesOnceWithItsVertices) {
    const LakeMap m;
    ASSERT_FALSE(m.coast->indices.empty());
    const MeshBuilder whole = RealmGround::terrain(*m.sim, *m.shore, *m.coast);
    // The coast strip's border vertices may share a corner's position, so every vertex at a position counts.
    std::multimap<std::array<float, 3>, RenderVertex> byPosition;
    for (const RenderVertex& v : whole.vertices)
        byPosition.insert({{v.position.x, v.position.y, v.position.z}, v});
    std::multiset<Triangle> wanted, got;
    addTriangles(whole, wanted);
    const std::vector<RealmGround::GroundChunk> chunks =
        RealmGround::groundChunks(*m.sim, *m.shore, *m.coast, *m.plan);
    ASSERT_EQ(chunks.size(), 9u);
    for (const RealmGround::GroundChunk& c : chunks) {
        addTriangles(c.mesh, got);
        for (const RenderVertex& v : c.mesh.vertices) {
            const auto [from, to] = byPosition.equal_range({v.position.x, v.position.y, v.position.z});
            EXPECT_TRUE(std::any_of(from, to, [&](const auto& p) { return p.second == v; }))
                << c.cx << "," << c.cy;
        }
    }
    EXPECT_TRUE(got == wanted);
}

// Rebuilds the chunks whose key moved, as the scene does; returns how many were rebuilt.
std::size_t update(const LakeMap& m, std::map<std::int64_t, std::pair<std::uint64_t, MeshData>>& kept) {
    std::vector<std::uint64_t> keys;
    RealmGround::groundChunkSignatures(*m.sim, *m.plan, keys);
    std::vector<std::uint8_t> want(keys.size(), 0);
    std::size_t rebuilt = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const auto it = kept.find(static_cast<std::int64_t>(k));
        if (it != kept.end() && it->second.first == keys[k]) continue;
        want[k] = 1;
        ++rebuilt;
    }
    if (rebuilt > 0)
        for (RealmGround::GroundChunk& c :
             RealmGround::groundChunks(*m.sim, *m.shore, *m.coast, *m.plan, want)) {
            const std::int64_t k = c.cy * m.plan->columns + c.cx;
            kept[k] = {keys[static_cast<std::size_t>(k)], c.mesh.takeMeshData()};
        }
    return rebuilt;
}

TEST(GroundChunks, KeptChunksRebuiltWhereTheirKeyMovedEqualAFullBuild) {
    LakeMap m;
    std::map<std::int64_t, std::pair<std::uint64_t, MeshData>> kept;
    EXPECT_EQ(update(m, kept), 9u);
    WorldState& s = m.sim->state;
    const auto at = [&](std::int64_t x, std::int64_t y) { return static_cast<std::size_t>(y * 40 + x); };
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"ownership lost on a chunk corner",
         [&] {
             for (std::int64_t y = 14; y < 18; ++y)
                 for (std::int64_t x = 14; x < 18; ++x)
                     s.owned[at(x, y)] = false;
         }},
        {"exploration by the lake",
         [&] {
             s.explored.assign(s.owned.size(), true);
             for (std::int64_t x = 8; x < 14; ++x)
                 s.explored[at(x, 17)] = false;
         }},
        {"a tree beyond a chunk's edge", [&] { s.flora[at(32, 16)].kind = FloraKind::tree; }},
        {"a tile turned rocky", [&] { test::setBiome(s.terrain, 5, 30, Biome::rocky); }},
        {"terrain reshaped",
         [&] {
             for (std::int64_t j = 30; j < 34; ++j)
                 for (std::int64_t i = 30; i < 34; ++i)
                     test::setCorner(s.terrain, i, j, 0.9f);
         }},
        {"one corner raised on a chunk border", [&] { test::setCorner(s.terrain, 33, 16, 0.4f); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        const std::size_t rebuilt = update(m, kept);
        EXPECT_GT(rebuilt, 0u) << name;
        EXPECT_LT(rebuilt, kept.size()) << name; // a change reaches some chunks, not every one
        std::map<std::int64_t, std::pair<std::uint64_t, MeshData>> full;
        update(m, full);
        ASSERT_EQ(kept.size(), full.size()) << name;
        for (const auto& [k, chunk] : full) {
            EXPECT_EQ(kept.at(k).first, chunk.first) << name << " chunk " << k;
            EXPECT_TRUE(kept.at(k).second == chunk.second) << name << " chunk " << k;
        }
    }
}

} // namespace
} // namespace om
