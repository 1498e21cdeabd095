// A generated valley dressed for a picture: trails, roads, paved and high roads meeting at crossroads, a
// waterway, finished buildings at their flags, the local realm's and a rival's land, and a fogged corner;
// and its top-down frame through the CPU rasterizer, with boxes standing in for the building models and
// the border dashes laid as a flat ribbon mesh.
#pragma once

#include "OstrelModels/Effects/RealmPalette.hpp"
#include "OstrelModels/Effects/SceneLighting.hpp"
#include "OstrelModels/Effects/TerritoryBorder.hpp"
#include "OstrelModels/Ground/RealmGround.hpp"
#include "OstrelModels/Ground/TerrainNoise.hpp"
#include "OstrelModelsTests/Ground/GroundFixtures.hpp"
#include "OstrelPlatform/Render/HostSurface.hpp"
#include "OstrelPlatform/Render/SoftRasterizer.hpp"
#include "Support/BoxScenes.hpp"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace om::test {

// The shortest chain of neighbouring tiles from a to b over tiles that pass, none when there is none.
inline std::optional<std::vector<Tile>> route(const Terrain& t, Tile a, Tile b,
                                              const std::function<bool(const Tile&)>& pass) {
    std::map<Tile, Tile> from{{a, a}};
    std::deque<Tile> open{a};
    while (!open.empty()) {
        const Tile at = open.front();
        open.pop_front();
        if (at == b) {
            std::vector<Tile> path{b};
            while (path.back() != a)
                path.push_back(from.at(path.back()));
            return std::vector<Tile>(path.rbegin(), path.rend());
        }
        for (const Tile& n : at.neighbors())
            if (t.contains(n) && pass(n) && from.emplace(n, at).second) open.push_back(n);
    }
    return std::nullopt;
}

// The tile nearest to `near` (by rings) that passes.
inline Tile nearest(const Terrain& t, Tile near, const std::function<bool(const Tile&)>& pass) {
    for (std::int64_t r = 0; r < t.width + t.height; ++r)
        for (const Tile& c : near.ring(r))
            if (t.contains(c) && pass(c)) return c;
    return near;
}

struct ValleyScene {
    std::unique_ptr<Simulation> sim;
    std::size_t segments = 0, waterways = 0, buildings = 0;

    explicit ValleyScene(std::uint64_t seed = 11, std::int64_t side = 48) {
        sim = std::make_unique<Simulation>(seed, side, side);
        WorldState& s = sim->state;
        s.buildings = {};
        s.nodes = {};
        s.segments = {};
        const Terrain& t = s.terrain;
        const auto land = [&](const Tile& x) { return isWalkable(t.biomeAt(x)); };
        const auto wet = [&](const Tile& x) { return isWater(t.biomeAt(x)); };

        // Roads from flag to flag, cut every four steps, of the given level.
        const auto lay = [&](Tile a, Tile b, RoadLevel level) {
            const auto path = route(t, nearest(t, a, land), nearest(t, b, land), land);
            if (!path || path->size() < 2) return;
            for (std::size_t at = 0; at + 1 < path->size(); at += 4) {
                const std::size_t end = std::min(at + 4, path->size() - 1);
                ensureFlag(path->at(at));
                ensureFlag(path->at(end));
                addSegment(*sim,
                           {path->begin() + static_cast<std::ptrdiff_t>(at),
                            path->begin() + static_cast<std::ptrdiff_t>(end) + 1},
                           level, false, false);
                ++segments;
            }
        };
        const std::int64_t q = side / 4;
        const Tile hub{2 * q, 2 * q};
        lay({q, q}, hub, RoadLevel::trail);
        lay(hub, {3 * q, q}, RoadLevel::road);
        lay(hub, {3 * q, 3 * q}, RoadLevel::paved);
        lay({q, 3 * q}, hub, RoadLevel::highRoad);
        lay({q, q}, {q, 3 * q}, RoadLevel::trail);
        lay({3 * q, q}, {3 * q + 4, 2 * q + 2}, RoadLevel::road);

        // A waterway across the largest stretch of water near the middle.
        const Tile w0 = nearest(t, {q, 2 * q}, wet);
        if (wet(w0)) {
            Tile far = w0;
            for (const Tile& c : w0.within(8))
                if (t.contains(c) && wet(c) && c.hexDistance(w0) > far.hexDistance(w0) &&
                    route(t, w0, c, wet))
                    far = c;
            if (const auto path = route(t, w0, far, wet); path && path->size() >= 3) {
                ensureFlag(path->front());
                ensureFlag(path->back());
                addSegment(*sim, *path, RoadLevel::trail, true, false);
                ++waterways;
            }
        }

        // A finished building behind every third flag on land, facing it.
        std::int64_t k = 0;
        for (const std::int64_t id : std::vector<std::int64_t>(s.nodes.liveIds())) {
            const Tile flag = s.nodes.find(id)->tile;
            if (k++ % 3 != 0 || !land(flag)) continue;
            const BuildingType type = k % 2 == 0 ? BuildingType::farm : BuildingType::woodcutter;
            const Tile at = flag.neighbor(3);
            if (!land(at) || s.nodes.liveIds().end() !=
                                 std::find_if(s.nodes.liveIds().begin(), s.nodes.liveIds().end(),
                                              [&](std::int64_t n) { return s.nodes.find(n)->tile == at; }))
                continue;
            const std::int64_t b = s.buildings.insert([&](std::int64_t bid) {
                Building bd;
                bd.id = bid;
                bd.type = type;
                bd.tile = at;
                bd.flagAt = flag;
                return bd;
            });
            s.nodes.modify(id, [&](RoadNode& n) { n.building = b; });
            ++buildings;
        }

        // The local land around the hub, a rival's beside it; the far corner unexplored.
        s.owned.assign(s.tileCount(), false);
        for (std::size_t i = 0; i < s.tileCount(); ++i) {
            const Tile x = t.tile(static_cast<std::int64_t>(i));
            s.owned[i] = x.hexDistance(hub) <= q + 2;
            s.explored[i] = x.x + x.y < 2 * side - q;
        }
        sim->rivals.push_back(bareRealm(side, side));
        WorldState& r = sim->rivals.back()->state;
        for (std::size_t i = 0; i < s.tileCount(); ++i)
            r.owned[i] =
                !s.owned[i] && t.tile(static_cast<std::int64_t>(i)).hexDistance({3 * q + 3, 3 * q}) <= q;
        s.exploredCount = 0;
        for (const bool e : s.explored)
            s.exploredCount += e ? 1 : 0;
    }

    void ensureFlag(Tile at) {
        for (const std::int64_t id : sim->state.nodes.liveIds())
            if (sim->state.nodes.find(id)->tile == at) return;
        addFlag(*sim, at);
    }
};

// The frame's meshes, kept for the rasterizer's lookup by handle.
struct ValleyMeshes {
    std::vector<MeshData> meshes;
    MeshHandle add(MeshData m) {
        meshes.push_back(std::move(m));
        return {static_cast<std::int64_t>(meshes.size())};
    }
    const MeshData* find(MeshHandle h) const {
        return h.id >= 1 && h.id <= static_cast<std::int64_t>(meshes.size())
                   ? &meshes[static_cast<std::size_t>(h.id - 1)]
                   : nullptr;
    }
};

// Two dashes per border edge, flat ribbons on the ground in the realm's colour.
inline void addBorder(MeshData& mesh, const Simulation& local, const std::vector<bool>& owned, Float3 col) {
    const Terrain& t = local.state.terrain;
    const auto seen = [&](const Tile& x) {
        return local.state.explored[static_cast<std::size_t>(t.index(x))];
    };
    for (const auto& [a, b] : TerritoryBorder::segments(owned, t, 0, 0, t.width - 1, t.height - 1, seen))
        for (const auto& [f0, f1] : {std::pair{0.12, 0.42}, {0.58, 0.88}}) {
            const Vec2 p = a + (b - a) * f0, q = b + (a - b) * (1 - f1);
            const Float2 d =
                OMath::normalize(Float2(static_cast<float>(q.x - p.x), static_cast<float>(q.y - p.y)));
            const Float2 n = Float2(-d.y, d.x) * 0.06f;
            const auto y = [&](const Vec2& v) {
                return static_cast<float>(std::max(t.elevation(v), -0.05)) * 0.6f + 0.03f;
            };
            const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
            for (const auto& [v, s] : {std::pair{p, 1.0f}, {p, -1.0f}, {q, -1.0f}, {q, 1.0f}})
                mesh.vertices.push_back(
                    {{static_cast<float>(v.x) + n.x * s, y(v), static_cast<float>(v.y) + n.y * s},
                     {0, 1, 0},
                     Float4(col, 1),
                     {1, 0, 0.6f, 0}});
            mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
}

// The valley from straight above at mid-morning, width × height pixels: the whole map, or the square of
// half side `half` around world point (x, z) when one is given.
inline HostSurface renderValley(const ValleyScene& scene, std::int64_t width, std::int64_t height,
                                std::optional<Float3> zoom = std::nullopt) {
    const Simulation& sim = *scene.sim;
    const Terrain& t = sim.state.terrain;
    ValleyMeshes meshes;
    RenderFrame frame;
    frame.viewportWidth = width;
    frame.viewportHeight = height;
    float w = static_cast<float>(t.worldWidth()), h = static_cast<float>(t.worldHeight());
    Float3 centre{w / 2, 0, h / 2};
    if (zoom) {
        centre = {zoom->x, 0, zoom->y};
        w = 2 * zoom->z;
        h = w * static_cast<float>(height) / static_cast<float>(width);
    }
    const Float3 eye = centre + Float3(0, 30, 0);
    frame.params.view = Mat4::lookAt(eye, centre, {0, 0, -1});
    frame.params.viewProj = Mat4::orthographic(-w / 2, w / 2, -h / 2, h / 2, 1, 60) * frame.params.view;
    frame.params.cameraPos = Float4(eye, 1);
    const SceneLighting light = SceneLighting::at(0.3);
    frame.params.sunDir = Float4(light.sunDir, light.intensity);
    frame.params.sunColor = Float4(light.sun, 1);
    frame.params.skyColor = Float4(light.sky, 1);
    frame.params.groundColor = Float4(light.ground, 1);
    frame.params.fogColor = Float4(light.fog, 0);
    frame.params.params = {0, light.night, 0, 0};
    const DrawInstance identity{Mat4::identity(), {1, 1, 1, 0}, {}};
    const auto draw = [&](MeshData m, RenderPass pass, std::vector<DrawInstance> instances) {
        if (m.isEmpty()) return;
        frame.batches.push_back({meshes.add(std::move(m)), pass, std::move(instances)});
    };

    const Shoreline shore(t);
    Shoreline::CoastGeometry coast = shore.buildGeometry(t);
    draw(RealmGround::terrain(sim, shore, coast).takeMeshData(), RenderPass::opaque, {identity});
    MeshData water = coast.water.takeMeshData();
    // The scene's colour and code of water. The rasterizer reads the first slot as occlusion where the
    // water shader reads the depth, so the picture gives the sheet full light.
    for (RenderVertex& v : water.vertices) {
        v.color = {0.3f, 0.52f, 0.6f, 1};
        v.params.x = 1;
        v.params.w = 7;
    }
    const auto [key, theirs] = RealmGround::roadKey(sim);
    RealmGround::RoadLayers roads = RealmGround::roadLayers(sim, theirs);
    draw(roads.base.takeMeshData(), RenderPass::opaque, {identity});
    for (RoadDetailChunk& c : roads.detail)
        draw(c.builder.takeMeshData(), RenderPass::opaque, {identity});
    MeshData borders;
    addBorder(borders, sim, sim.state.owned, {1.0f, 0.93f, 0.72f});
    addBorder(borders, sim, sim.rivals.front()->state.owned, RealmPalette::color(0) * 1.25f);
    draw(std::move(borders), RenderPass::opaque, {identity});
    // The buildings as boxes on each building's model centre in the realm's tint: the picture is of the
    // ground, the roads and the borders.
    std::vector<DrawInstance> boxes;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        const Vec2 c = b.modelCenter();
        const bool large = BuildingCatalog::spec(b.type).size >= 2;
        const float side = large ? 0.9f : 0.5f;
        const float ground = TerrainNoise::meshHeight(t, static_cast<float>(c.x), static_cast<float>(c.y));
        boxes.push_back(placed({static_cast<float>(c.x), ground + 0.15f, static_cast<float>(c.y)},
                               {side, 0.3f, side}, RealmPalette::buildingTint(0)));
    });
    draw(boxMesh(), RenderPass::opaque, std::move(boxes));
    draw(std::move(water), RenderPass::water, {identity});

    HostSurface surface(width, height);
    SoftRasterizer raster(1);
    raster.draw(
        frame, surface, [&](MeshHandle m) { return meshes.find(m); },
        HostSurface::pack(Float4(light.fog, 1)));
    return surface;
}

} // namespace om::test
