// The scene's per-frame operation: light the frame, cull to the tiles the camera sees, then draw the
// full-detail path or the simple path with its flora, flags, walls, buildings, settlers, trade riders and
// pack donkeys of every realm.
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"

#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelCore/Core/Basics/SimClock.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/Effects/RealmPalette.hpp"
#include "OstrelModels/Ground/RealmGround.hpp"
#include "OstrelModels/Village/VillageModels.hpp"

#include <algorithm>
#include <cmath>

namespace om {

using SceneGrid::Bounds;
using SceneGrid::instance;

namespace {

constexpr float turn = 6.283f; // the full turn of the per-tile hashes, as the look was tuned with

Float4 opaque(Float3 c) { return {c.x, c.y, c.z, 1}; }

} // namespace

void RealmScene::SimpleLists::clear() {
    for (std::vector<DrawInstance>* list :
         {&tree, &pine, &stump, &rock, &flag, &walls, &bodies, &roofs, &settlers, &goods, &marks, &riders,
          &cargo, &donkeys, &loads, &tiles, &rings, &ghost})
        list->clear();
    selection.clear();
}

std::vector<DrawInstance>& RealmScene::pushBatch(RenderFrame& frame, MeshHandle mesh, RenderPass pass) {
    DrawBatch batch;
    if (!spareBatches_.empty()) {
        batch = std::move(spareBatches_.back());
        spareBatches_.pop_back();
        batch.instances.clear();
    }
    batch.mesh = mesh;
    batch.pass = pass;
    frame.batches.push_back(std::move(batch));
    return frame.batches.back().instances;
}

void RealmScene::add(RenderFrame& frame, std::string_view key, const std::vector<DrawInstance>& instances) {
    if (instances.empty()) return;
    const auto it = models_.find(key);
    if (it == models_.end()) return;
    std::vector<DrawInstance>& out = pushBatch(frame, it->second, RenderPass::opaque);
    keepAssign(out, instances);
}

void RealmScene::gatherRealms(const Simulation& sim, const SceneMarkers& markers) {
    realms_.clear();
    if (!markers.otherRealms.empty()) {
        for (const Simulation* r : markers.otherRealms)
            if (r) realms_.push_back(r);
        return;
    }
    for (const auto& r : sim.rivals)
        if (r) realms_.push_back(r.get());
}

RenderFrame RealmScene::frame(const Simulation& sim, const GameCamera& camera, const SceneMarkers& markers,
                              float alpha, float time) {
    RenderFrame out;
    frame(out, sim, camera, markers, alpha, time);
    return out;
}

void RealmScene::frame(RenderFrame& out, const Simulation& sim, const GameCamera& camera,
                       const SceneMarkers& markers, float alpha, float time) {
    ++frameIndex_;
    const WorldState& s = sim.state;
    // A fresh frame, whose batch lists come from the last one: the spares are taken from the back, so they
    // are stacked last batch first and a steady frame's batches each get their own list back.
    for (auto b = out.batches.rbegin(); b != out.batches.rend(); ++b)
        spareBatches_.push_back(std::move(*b));
    out.batches.clear();
    out.lines.clear();
    out.billboards.clear();
    out.params = FrameParams();
    out.shadows = true;
    out.clearColor.reset();
    out.viewportWidth = SceneGrid::truncated(camera.viewSize.x);
    out.viewportHeight = SceneGrid::truncated(camera.viewSize.y);
    light(out, sim, camera, alpha, time);

    const GridBounds view = camera.visibleGridBounds(2);
    const Bounds bounds{std::max<std::int64_t>(view.minX, 0), std::max<std::int64_t>(view.minY, 0),
                        std::min(view.maxX, s.terrain.width - 1), std::min(view.maxY, s.terrain.height - 1)};
    if (bounds.empty()) return;
    gatherRealms(sim, markers);

    if (!detailModels_) {
        simpleFrame(out, sim, markers, bounds, alpha);
        return;
    }
    syncGround(sim);
    const auto identity = [&](MeshHandle mesh, RenderPass pass) {
        pushBatch(out, mesh, pass).push_back(instance(Mat4::identity()));
    };
    for (const GroundChunkMesh& ground : groundChunks_)
        if (ground.mesh) identity(*ground.mesh, RenderPass::opaque);
    if (waterMesh_) identity(*waterMesh_, RenderPass::water);
    for (const RoadChunkMeshes& roads : groundRoads_)
        if (roads.base) identity(*roads.base, RenderPass::opaque);
    if (groundDetail && camera.zoom > 0.55f) {
        const std::int64_t c = RealmGround::roadDetailChunk;
        for (const RoadChunkMeshes& roads : groundRoads_)
            for (const RoadDetailMesh& r : roads.detail)
                if (r.x * c <= bounds.maxX && (r.x + 1) * c > bounds.minX && r.y * c <= bounds.maxY &&
                    (r.y + 1) * c > bounds.minY)
                    identity(r.mesh, RenderPass::opaque);
    }
    detailFrame(out, sim, camera, bounds, markers, alpha, time);
}

void RealmScene::simpleFrame(RenderFrame& out, const Simulation& sim, const SceneMarkers& markers,
                             const Bounds& b, float alpha) {
    const WorldState& s = sim.state;
    const Terrain& t = s.terrain;
    SimpleLists& L = simple_;
    L.clear();

    // 1. Terrain chunks.
    syncChunks(sim, frameIndex_ - lastChunkCheck_ >= chunkCheckInterval);
    if (chunkRows_ <= 0 || chunkCols_ <= 0) return;
    for (std::int64_t cy = b.minY / chunkSize; cy <= std::min(b.maxY / chunkSize, chunkRows_ - 1); ++cy)
        for (std::int64_t cx = b.minX / chunkSize; cx <= std::min(b.maxX / chunkSize, chunkCols_ - 1); ++cx) {
            const std::size_t i = static_cast<std::size_t>(cy * chunkCols_ + cx);
            if (i < chunks_.size() && chunks_[i].mesh)
                pushBatch(out, *chunks_[i].mesh, RenderPass::opaque).push_back(instance(Mat4::identity()));
        }

    // 2. Roads.
    syncRoads(sim);
    if (const std::optional<MeshHandle> roads = roads_.mesh())
        pushBatch(out, *roads, RenderPass::opaque).push_back(instance(Mat4::identity()));

    // 3. Flora.
    for (std::int64_t y = b.minY; y <= b.maxY; ++y)
        for (std::int64_t x = b.minX; x <= b.maxX; ++x) {
            const Tile tile(x, y);
            const std::size_t i = SceneGrid::indexOf(s, tile);
            if (i >= s.flora.size()) continue;
            const Flora& f = s.flora[i];
            if (f.kind == FloraKind::none || f.kind == FloraKind::field) continue;
            if (!SceneGrid::explored(s, tile)) continue;
            const std::uint64_t h = hash2(x, y, t.seed + 77);
            const float yaw = static_cast<float>((h >> 16) & 255) / 255 * turn;
            const float jx = static_cast<float>(h & 255) / 255 * 0.3f - 0.15f;
            const float jz = static_cast<float>((h >> 8) & 255) / 255 * 0.3f - 0.15f;
            const Vec2 c = tile.center();
            const Float3 p = RealmSpace::point(t, {c.x + jx, c.y + jz});
            const Mat4 at = Mat4::translation(p) * Mat4::rotationY(yaw);
            switch (f.kind) {
            case FloraKind::tree: {
                const float g = static_cast<float>(std::min<std::int64_t>(f.growth, 1000));
                const float sz =
                    (0.85f + 0.35f * static_cast<float>((h >> 24) & 255) / 255) * (0.35f + 0.65f * g / 1000);
                const float phase = static_cast<float>(h & 0xFFFF) / 65535 * turn;
                ((h & 0x60) == 0 ? L.pine : L.tree)
                    .push_back(
                        {at * Mat4::scale({sz, sz, sz}), SceneGrid::white, {phase, SceneGrid::noClip, 0, 0}});
                break;
            }
            case FloraKind::fallingTree: {
                // The timer counts the fall down from its full length: a tree starts upright and ends lying.
                const float fallen =
                    static_cast<float>(SimClock::ticks(1.4) - static_cast<std::int64_t>(f.timer));
                const float tilt = std::clamp(fallen * 0.05f, 0.0f, 1.4f);
                L.tree.push_back(instance(at * Mat4::rotationZ(tilt)));
                break;
            }
            case FloraKind::stump:
                L.stump.push_back(instance(at));
                break;
            case FloraKind::rock: {
                const float sz = static_cast<float>(f.amount) * 0.5f / 12 + 0.6f;
                L.rock.push_back(instance(at * Mat4::scale({sz, std::fmin(sz, 1.3f), sz})));
                break;
            }
            default:
                break;
            }
        }
    add(out, "tree", L.tree);
    add(out, "pine", L.pine);
    add(out, "stump", L.stump);
    add(out, "rock", L.rock);

    // 4. Flags: the local realm's and those of the other realms drawn in full (a shared match's partner).
    const auto flags = [&](const WorldState& realm) {
        realm.nodes.forEach([&](std::int64_t, const RoadNode& n) {
            if (!b.contains(n.tile) || !SceneGrid::explored(s, n.tile)) return;
            L.flag.push_back(instance(Mat4::translation(RealmSpace::point(t, n.tile.center(), 0.02f))));
        });
    };
    flags(s);
    for (const Simulation* r : realms_)
        if (SceneGrid::drawnInFull(r->state)) flags(r->state);
    add(out, "flag", L.flag);

    // 5. Walls, explored or not.
    if (s.walls) {
        for (std::int64_t y = b.minY; y <= b.maxY; ++y)
            for (std::int64_t x = b.minX; x <= b.maxX; ++x) {
                const std::size_t i = SceneGrid::indexOf(s, {x, y});
                if (i >= s.walls->size() || (*s.walls)[i] == 0) continue;
                const std::optional<WallTile> w = MatchView::wallAt(sim, {x, y});
                if (!w) continue;
                const bool stone = w->kind == WallKind::stone;
                const Float4 tint = stone ? Float4{0.62f, 0.62f, 0.6f, 1} : Float4{0.55f, 0.4f, 0.26f, 1};
                const float h = !w->built ? 0.08f : stone ? 0.7f : 0.45f;
                L.walls.push_back(instance(Mat4::translation(RealmSpace::point(t, Tile(x, y).center())) *
                                               Mat4::scale({0.9f, h, 0.9f}),
                                           tint));
            }
        add(out, "box", L.walls);
    }

    // 6. Buildings: the local realm's, then every other realm's, in its colour unless drawn in full.
    // A building shows when its tile is in view, or its diagonal neighbour one column and one row on is
    // (so a large building whose anchor lies just outside still shows).
    const auto visible = [&](const Building& bd) {
        const bool seen = b.contains(bd.tile) ||
                          (b.contains(Tile(bd.tile.x + 1, bd.tile.y + 1)) && SceneGrid::onMap(s, bd.tile));
        return seen && SceneGrid::explored(s, bd.tile);
    };
    s.buildings.forEach([&](std::int64_t id, const Building& bd) {
        if (!visible(bd)) return;
        const bool selected = markers.selection && *markers.selection == EntityRef::building(id);
        buildingInstances(bd, t, std::nullopt, selected, L.bodies, L.roofs);
    });
    const auto colourOf = [&](std::size_t r) -> std::optional<Float4> {
        if (SceneGrid::drawnInFull(realms_[r]->state)) return std::nullopt;
        return opaque(RealmPalette::color(*realms_[r], static_cast<std::int64_t>(r)));
    };
    for (std::size_t r = 0; r < realms_.size(); ++r) {
        const std::optional<Float4> color = colourOf(r);
        realms_[r]->state.buildings.forEach([&](std::int64_t, const Building& bd) {
            if (visible(bd)) buildingInstances(bd, t, color, false, L.bodies, L.roofs);
        });
    }
    add(out, "house", L.bodies);
    add(out, "roof", L.roofs);

    // 7. Settlers and their loads.
    addSimpleWorkers(sim, std::nullopt, sim, b, markers, alpha);
    for (std::size_t r = 0; r < realms_.size(); ++r)
        addSimpleWorkers(*realms_[r], colourOf(r), sim, b, markers, alpha);
    add(out, "settler", L.settlers);
    add(out, "box", L.goods);

    // 8. Trade roads and riders; 9. pack donkeys; the local realm first.
    const auto visit = [&](auto&& body) {
        body(sim);
        for (const Simulation* r : realms_)
            body(*r);
    };
    const auto shows = [&](const Vec2& q) {
        const std::optional<Tile> at = SceneGrid::tileAt(q);
        return at && b.contains(*at) && SceneGrid::explored(s, *at);
    };
    visit([&](const Simulation& realm) {
        for (const TradeRoute& route : realm.tradeRoutes()) {
            for (std::size_t k = 1; k + 1 < route.path.size(); ++k) {
                const Tile& tile = route.path[k];
                if (!b.contains(tile) || !SceneGrid::explored(s, tile)) continue;
                L.marks.push_back(instance(Mat4::translation(RealmSpace::point(t, tile.center())) *
                                           Mat4::scale({0.7f, 0.7f, 0.7f})));
            }
            if (route.phase == TradeRoute::Phase::home) continue;
            const Vec2 q = SceneGrid::between(route.prevPos, route.pos, alpha);
            if (!shows(q)) continue;
            const Vec2 d = route.pos - route.prevPos;
            const Mat4 m = Mat4::translation(RealmSpace::point(t, q)) *
                           Mat4::rotationY(static_cast<float>(std::atan2(-d.y, d.x)));
            L.riders.push_back(instance(m));
            for (std::size_t k = 0; k < std::min<std::size_t>(route.cargo.size(), 4); ++k) {
                const Float3 o{-0.08f, 0.17f + 0.05f * static_cast<float>(k / 2),
                               k % 2 == 0 ? -0.035f : 0.035f};
                L.cargo.push_back(instance(m * Mat4::translation(o) * Mat4::scale({0.05f, 0.05f, 0.05f}),
                                           SceneColours::goodColor(route.cargo[k])));
            }
        }
    });
    visit([&](const Simulation& realm) {
        if (!realm.state.donkeys) return;
        for (const PackDonkey& dk : *realm.state.donkeys) {
            const Vec2 q = SceneGrid::between(dk.prevPos, dk.pos, alpha);
            if (!shows(q)) continue;
            const Vec2 d = dk.pos - dk.prevPos;
            const Mat4 body = Mat4::translation(RealmSpace::point(t, q)) *
                              Mat4::rotationY(static_cast<float>(std::atan2(-d.y, d.x))) *
                              Mat4::scale({1.5f, 1.5f, 1.5f});
            L.donkeys.push_back(instance(body * Mat4::translation({0, VillageModels::donkeyHip, 0})));
            for (std::size_t k = 0; k < dk.load.size(); ++k) {
                const Item* item = realm.state.items.find(dk.load[k]);
                if (!item) continue;
                L.loads.push_back(instance(body * Mat4::translation({0, 0.16f, k == 0 ? -0.035f : 0.035f}) *
                                               Mat4::scale({0.04f, 0.04f, 0.04f}),
                                           SceneColours::goodColor(item->good)));
            }
        }
    });
    add(out, "n.ground", L.marks);
    add(out, "a.tradeRider", L.riders);
    add(out, "box", L.cargo);
    add(out, "a.packDonkey", L.donkeys);
    add(out, "box", L.loads);

    // 11. Markers.
    markerBatches(out, sim, markers, true);
}

} // namespace om
