// The simple path's frame lists: the flora, flags, walls, buildings, settlers, trade riders and pack donkeys
// of every realm over the tiles drawn, as batches of the low-detail models.
#include "OstrelGame/Scene/SceneFrameLists.hpp"

#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Scene/SceneBatches.hpp"
#include "OstrelGame/Scene/SceneColours.hpp"
#include "OstrelGame/Scene/SceneMarkers.hpp"

#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelCore/Core/Basics/SimClock.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelModels/Effects/RealmPalette.hpp"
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

void SceneFrameLists::Lists::clear() {
    for (std::vector<DrawInstance>* list :
         {&tree, &pine, &stump, &rock, &flag, &walls, &bodies, &roofs, &settlers, &goods, &marks, &riders,
          &cargo, &donkeys, &loads, &tiles, &rings, &ghost})
        list->clear();
    selection.clear();
}

void SceneFrameLists::draw(RenderFrame& out, SceneBatches& batches, const Simulation& sim,
                           std::span<const Simulation* const> realms, const SceneMarkers& markers,
                           const Bounds& b, float alpha) {
    const WorldState& s = sim.state;
    const Terrain& t = s.terrain;
    Lists& L = lists_;
    L.clear();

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
    batches.add(out, "tree", L.tree);
    batches.add(out, "pine", L.pine);
    batches.add(out, "stump", L.stump);
    batches.add(out, "rock", L.rock);

    // 4. Flags: the local realm's and those of the other realms drawn in full (a shared match's partner).
    const auto flags = [&](const WorldState& realm) {
        realm.nodes.forEach([&](std::int64_t, const RoadNode& n) {
            if (!b.contains(n.tile) || !SceneGrid::explored(s, n.tile)) return;
            L.flag.push_back(instance(Mat4::translation(RealmSpace::point(t, n.tile.center(), 0.02f))));
        });
    };
    flags(s);
    for (const Simulation* r : realms)
        if (SceneGrid::drawnInFull(r->state)) flags(r->state);
    batches.add(out, "flag", L.flag);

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
        batches.add(out, "box", L.walls);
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
        if (SceneGrid::drawnInFull(realms[r]->state)) return std::nullopt;
        return opaque(RealmPalette::color(*realms[r], static_cast<std::int64_t>(r)));
    };
    for (std::size_t r = 0; r < realms.size(); ++r) {
        const std::optional<Float4> color = colourOf(r);
        realms[r]->state.buildings.forEach([&](std::int64_t, const Building& bd) {
            if (visible(bd)) buildingInstances(bd, t, color, false, L.bodies, L.roofs);
        });
    }
    batches.add(out, "house", L.bodies);
    batches.add(out, "roof", L.roofs);

    // 7. Settlers and their loads.
    addSimpleWorkers(sim, std::nullopt, sim, b, markers, alpha);
    for (std::size_t r = 0; r < realms.size(); ++r)
        addSimpleWorkers(*realms[r], colourOf(r), sim, b, markers, alpha);
    batches.add(out, "settler", L.settlers);
    batches.add(out, "box", L.goods);

    // 8. Trade roads and riders; 9. pack donkeys; the local realm first.
    const auto visit = [&](auto&& body) {
        body(sim);
        for (const Simulation* r : realms)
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
    batches.add(out, "n.ground", L.marks);
    batches.add(out, "a.tradeRider", L.riders);
    batches.add(out, "box", L.cargo);
    batches.add(out, "a.packDonkey", L.donkeys);
    batches.add(out, "box", L.loads);
}

} // namespace om
