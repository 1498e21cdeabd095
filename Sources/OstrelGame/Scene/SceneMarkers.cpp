// Markers and previews over the realm: the hovered tile, the selection, the building about to be placed
// and the tiles of a road, wall or trade road being drawn, on both paths.
#include "OstrelGame/Scene/SceneMarkers.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Scene/SceneBatches.hpp"
#include "OstrelGame/Scene/SceneFrameLists.hpp"

#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

namespace om {

using SceneGrid::instance;

namespace {

constexpr Float4 allowed{0.45f, 0.95f, 0.45f, 1};
constexpr Float4 refused{0.95f, 0.35f, 0.3f, 1};

// A marker on the centre of a tile, lifted above the ground and scaled flat.
DrawInstance onTile(const Terrain& t, const Tile& tile, float lift, float sx, float sz, Float4 color) {
    return instance(
        Mat4::translation(RealmSpace::point(t, tile.center(), lift)) * Mat4::diagonal({sx, 1, sz, 1}), color);
}

} // namespace

void SceneSelection::selectionTiles(const Simulation& sim, const EntityRef& ref,
                                    std::vector<SceneMark>& out) {
    const WorldState& s = sim.state;
    const auto footprint = [&](const Building& b) {
        Building::FootprintTiles tiles;
        const std::size_t count = Building::footprint(b.type, b.tile, b.facing(), tiles);
        for (std::size_t i = 0; i < count; ++i)
            out.push_back({tiles[i].center(), 1.0f});
    };
    switch (ref.kind) {
    case EntityRef::Kind::building:
        if (const Building* b = s.buildings.find(ref.id)) footprint(*b);
        break;
    case EntityRef::Kind::worker:
        if (const Worker* w = s.workers.find(ref.id)) out.push_back({w->pos, 0.5f});
        break;
    case EntityRef::Kind::item: {
        const Item* item = s.items.find(ref.id);
        if (!item) break;
        const ItemLocation& at = item->location;
        switch (at.kind) {
        case ItemLocation::Kind::node:
            if (const RoadNode* n = s.nodes.find(at.id)) out.push_back({n->tile.center(), 0.5f});
            break;
        case ItemLocation::Kind::carried:
            if (const Worker* w = s.workers.find(at.id)) out.push_back({w->pos, 0.4f});
            break;
        case ItemLocation::Kind::packed:
            if (const PackDonkey* d = s.donkey(at.id)) out.push_back({d->pos, 0.4f});
            break;
        case ItemLocation::Kind::building:
            if (const Building* b = s.buildings.find(at.id)) out.push_back({b->tile.center(), 1.0f});
            break;
        }
        break;
    }
    case EntityRef::Kind::node:
        if (const RoadNode* n = s.nodes.find(ref.id)) out.push_back({n->tile.center(), 0.7f});
        break;
    case EntityRef::Kind::segment:
        if (const RoadSegment* seg = s.segments.find(ref.id))
            for (const Tile& t : seg->tiles)
                out.push_back({t.center(), 0.55f});
        break;
    }
}

std::vector<SceneMark> SceneSelection::selectionTiles(const Simulation& sim, const EntityRef& ref) {
    std::vector<SceneMark> out;
    SceneSelection::selectionTiles(sim, ref, out);
    return out;
}

void SceneFrameLists::markerBatches(RenderFrame& frame, SceneBatches& batches, const Simulation& sim,
                                    const SceneMarkers& markers, bool ghostModel) {
    const WorldState& s = sim.state;
    const Terrain& t = s.terrain;
    std::vector<DrawInstance>& tiles = lists_.tiles;
    std::vector<DrawInstance>& rings = lists_.rings;
    tiles.clear();
    rings.clear();

    if (const auto& g = markers.ghost) {
        const Float4 color = g->ok ? allowed : refused;
        const std::vector<Tile> footprint = Building::footprint(g->type, g->tile, g->facing);
        for (const Tile& tile : footprint)
            if (t.contains(tile)) tiles.push_back(onTile(t, tile, 0.05f, 0.95f, 0.95f, color));
        if (ghostModel) {
            const float size = static_cast<float>(MatchView::buildingSpec(g->type).size);
            lists_.ghost.clear();
            lists_.ghost.push_back(
                instance(Mat4::translation(RealmSpace::point(
                             t, Building::modelCenter(g->type, g->tile, g->facing), 0.02f)) *
                             Mat4::rotationY(SceneGrid::facingYaw(g->facing)) *
                             Mat4::diagonal({size * 0.7f, 0.3f, size * 0.7f, 1}),
                         color));
            batches.add(frame, "house", lists_.ghost);
        }
        const Tile flag = sim.flagSite(g->type, g->tile, g->facing, footprint, std::nullopt).tile;
        rings.push_back(onTile(t, flag, 0.06f, 0.6f, 0.6f, color));
    }
    if (!markers.roadPreview.empty()) {
        const Float4 color = markers.roadPreviewValid ? Float4{0.95f, 0.88f, 0.5f, 1} : refused;
        for (const Tile& tile : markers.roadPreview)
            if (t.contains(tile)) tiles.push_back(onTile(t, tile, 0.07f, 0.5f, 0.5f, color));
    }
    for (const Tile& tile : markers.tradePreview)
        if (SceneGrid::explored(s, tile))
            tiles.push_back(onTile(t, tile, 0.07f, 0.42f, 0.42f, {0.5f, 0.9f, 1, 1}));
    if (markers.hover && t.contains(*markers.hover))
        rings.push_back(onTile(t, *markers.hover, 0.08f, 1, 1, SceneGrid::white));
    if (markers.selection) {
        lists_.selection.clear();
        SceneSelection::selectionTiles(sim, *markers.selection, lists_.selection);
        for (const SceneMark& m : lists_.selection)
            rings.push_back(instance(Mat4::translation(RealmSpace::point(t, m.at, 0.09f)) *
                                         Mat4::diagonal({m.size, 1, m.size, 1}),
                                     {1, 0.85f, 0.25f, 1}));
    }
    batches.add(frame, "tile", tiles);
    batches.add(frame, "ring", rings);
}

} // namespace om
