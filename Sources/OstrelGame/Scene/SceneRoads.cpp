// The simple path's roads: one static mesh of the local realm's roads and of the roads it has seen of
// the other realms drawn in full, rebuilt when the networks' signature changes.
#include "OstrelGame/Scene/SceneRoads.hpp"

#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Scene/SceneGrid.hpp"
#include "OstrelGame/Scene/SceneMeshes.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace om {

namespace {

struct RoadLook {
    Float4 color;
    float halfWidth;
};

RoadLook roadLook(RoadLevel level) {
    switch (level) {
    case RoadLevel::trail:
        return {{0.7f, 0.58f, 0.4f, 1}, 0.16f};
    case RoadLevel::road:
        return {{0.6f, 0.5f, 0.38f, 1}, 0.22f};
    case RoadLevel::paved:
        return {{0.6f, 0.6f, 0.6f, 1}, 0.22f};
    case RoadLevel::highRoad:
        return {{0.78f, 0.76f, 0.7f, 1}, 0.3f};
    }
    return {{0.7f, 0.58f, 0.4f, 1}, 0.16f};
}

// A road point a little above the ground at the map point p.
Float3 roadPoint(const Terrain& t, const Vec2& p) { return RealmSpace::point(t, p, 0.04f); }

void addQuad(MeshData& m, const std::array<Float3, 4>& corners, Float4 color) {
    const auto b = static_cast<std::uint32_t>(m.vertices.size());
    for (const Float3& p : corners)
        m.vertices.push_back({p, {0, 1, 0}, color, {1, 0, 0, 0}});
    m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

} // namespace

std::uint64_t SceneMeshes::roadNetworkSignature(const Simulation& sim) {
    const WorldState& s = sim.state;
    std::uint64_t h = static_cast<std::uint64_t>(s.topologyVersion) * 1000003u +
                      static_cast<std::uint64_t>(s.segments.count());
    s.segments.forEach([&](std::int64_t id, const RoadSegment& seg) {
        h = h * 31 + static_cast<std::uint64_t>(id) + static_cast<std::uint64_t>(seg.level) + 1;
    });
    return h;
}

namespace {

// Whether the local realm has seen any tile of a segment of another realm.
bool seenBy(const WorldState& local, const RoadSegment& segment) {
    return std::any_of(segment.tiles.begin(), segment.tiles.end(),
                       [&](const Tile& t) { return SceneGrid::explored(local, t); });
}

// The road quads of one realm; of another realm's roads only those the local realm has seen.
void addRoads(MeshData& m, const Terrain& t, const Simulation& realm, const WorldState* local) {
    realm.state.segments.forEach([&](std::int64_t, const RoadSegment& seg) {
        if (seg.tiles.empty() || seg.isWaterway()) return;
        if (local && !seenBy(*local, seg)) return;
        const RoadLook look = roadLook(seg.level);
        const float w = look.halfWidth;
        for (std::size_t i = 0; i < seg.tiles.size(); ++i) {
            const Vec2 c = seg.tiles[i].center();
            const Float3 p = roadPoint(t, c);
            addQuad(m,
                    {Float3{p.x - w, p.y, p.z + w},
                     {p.x + w, p.y, p.z + w},
                     {p.x + w, p.y, p.z - w},
                     {p.x - w, p.y, p.z - w}},
                    look.color);
            if (i + 1 >= seg.tiles.size()) continue;
            const Vec2 n = seg.tiles[i + 1].center();
            const std::array<Float3, 3> along{p, roadPoint(t, (c + n) * 0.5), roadPoint(t, n)};
            const Float3 d = OMath::normalize(Float3{along[2].x - p.x, 0, along[2].z - p.z});
            const Float3 o{-w * d.z, 0, w * d.x};
            for (std::size_t k = 0; k < 2; ++k) {
                const Float3 a = along[k], b = along[k + 1];
                addQuad(m, {a - o, a + o, b + o, b - o}, look.color);
            }
        }
    });
}

} // namespace

MeshData SceneMeshes::roadMeshData(const Simulation& sim) {
    MeshData m;
    addRoads(m, sim.state.terrain, sim, nullptr);
    return m;
}

void SceneRoads::sync(RenderBackend& renderer, const Simulation& sim,
                      std::span<const Simulation* const> realms) {
    // The roads of the other realms drawn in full (a shared match's partner) join the local ones, as far
    // as the local realm has explored.
    std::uint64_t signature = SceneMeshes::roadNetworkSignature(sim);
    for (const Simulation* r : realms)
        if (SceneGrid::drawnInFull(r->state))
            signature = signature * 31 + SceneMeshes::roadNetworkSignature(*r) +
                        static_cast<std::uint64_t>(sim.state.exploredCount / 24);
    if (signature == signature_) return;
    signature_ = signature;
    if (mesh_) renderer.releaseMesh(*mesh_);
    mesh_.reset();
    MeshData m = SceneMeshes::roadMeshData(sim);
    for (const Simulation* r : realms)
        if (SceneGrid::drawnInFull(r->state)) addRoads(m, sim.state.terrain, *r, &sim.state);
    if (!m.isEmpty()) mesh_ = renderer.makeMesh(std::move(m), "roads");
}

} // namespace om
