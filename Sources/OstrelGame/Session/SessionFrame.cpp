// The session's frame: the camera fitted to the window, the markers of what the interface points at, and
// the scene asked for the frame; where the camera goes to look at something; the tile under the pointer
// and panning by held keys.
#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include <algorithm>

namespace om {

RenderFrame GameSession::frame(std::int64_t width, std::int64_t height, float alpha) {
    RenderFrame out;
    frame(out, width, height, alpha);
    return out;
}

void GameSession::frame(RenderFrame& out, std::int64_t width, std::int64_t height, float alpha) {
    camera_.viewSize = {static_cast<float>(std::max<std::int64_t>(width, 1)),
                        static_cast<float>(std::max<std::int64_t>(height, 1))};

    SceneMarkers& m = *markers_;
    m.selection = tools_.selection;
    m.hover = tools_.tool_.kind == GameTool::Kind::select ? std::nullopt : tools_.hoverTile;
    if (tools_.wallStart) {
        m.roadPreview.assign(tools_.wallPreview_.begin(), tools_.wallPreview_.end());
        m.roadPreviewValid = std::all_of(tools_.wallPreview_.begin(), tools_.wallPreview_.end(),
                                         [&](Tile t) { return MatchView::canPlanWall(realm(), t); });
    } else {
        m.roadPreview.assign(tools_.roadPreview.begin(), tools_.roadPreview.end());
        m.roadPreviewValid = !tools_.roadError_;
    }
    if (ui_.tradePreviewPost && (tools_.selection != EntityRef::building(*ui_.tradePreviewPost) ||
                                 tools_.tool_.kind != GameTool::Kind::select)) {
        ui_.tradePreview.clear();
        ui_.tradePreviewPost.reset();
    }
    m.tradePreview.assign(ui_.tradePreview.begin(), ui_.tradePreview.end());
    const std::vector<const Simulation*>& others = neighbours();
    m.otherRealms.assign(others.begin(), others.end());
    m.ghost.reset();
    if (tools_.tool_.kind == GameTool::Kind::build && tools_.hoverTile) {
        const Facing f = tools_.facing(tools_.tool_.building);
        m.ghost = SceneMarkers::Ghost{
            tools_.tool_.building, *tools_.hoverTile, f,
            !realm().checkPlacement(tools_.tool_.building, *tools_.hoverTile, f).has_value()};
    }

    scene_->frame(out, realm(), camera_, m, alpha, static_cast<float>(time_));
}

void GameSession::focus(EntityRef on) {
    const WorldState& s = realm().state;
    std::optional<Vec2> at;
    switch (on.kind) {
    case EntityRef::Kind::building:
        if (const Building* b = s.buildings.find(on.id)) at = b->tile.center();
        break;
    case EntityRef::Kind::worker:
        if (const Worker* w = s.workers.find(on.id)) at = w->pos;
        break;
    case EntityRef::Kind::node:
        if (const RoadNode* n = s.nodes.find(on.id)) at = n->tile.center();
        break;
    case EntityRef::Kind::segment:
        if (const RoadSegment* g = s.segments.find(on.id); g && !g->tiles.empty())
            at = g->tiles[g->tiles.size() / 2].center();
        break;
    case EntityRef::Kind::item:
        if (const Item* item = s.items.find(on.id)) {
            const ItemLocation& where = item->location;
            switch (where.kind) {
            case ItemLocation::Kind::node:
                if (const RoadNode* n = s.nodes.find(where.id)) at = n->tile.center();
                break;
            case ItemLocation::Kind::carried:
                if (const Worker* w = s.workers.find(where.id)) at = w->pos;
                break;
            case ItemLocation::Kind::packed:
                if (const PackDonkey* d = s.donkey(where.id)) at = d->pos;
                break;
            case ItemLocation::Kind::building:
                if (const Building* b = s.buildings.find(where.id)) at = b->tile.center();
                break;
            }
        }
        break;
    }
    if (!at) return;
    camera_.target = RealmSpace::point(s.terrain, *at, 0);
    camera_.velocity = {0, 0};
}

void GameSession::centerOnHall() {
    const Building* hall = realm().hall();
    if (!hall) return;
    const Vec2 c = hall->tile.center();
    camera_.target = RealmSpace::point(realm().state.terrain, Vec2{c.x, c.y + 0.3}, 0);
    const float a = camera_.viewSize.y < 1 ? camera_.viewSize.x : camera_.viewSize.x / camera_.viewSize.y;
    camera_.zoom = camera_.targetZoom = a >= 1 ? 0.85f : 0.6f;
    camera_.velocity = {0, 0};
}

void GameSession::lookAtCoopSeat() {
    const Simulation* partner = realm().coopSeat();
    if (!partner) return;
    const Building* hall = partner->hall();
    if (!hall) return;
    const Vec2 c = hall->tile.center();
    camera_.target = RealmSpace::point(realm().state.terrain, Vec2{c.x, c.y + 0.3}, 0);
}

void GameSession::showHallGap() {
    ui_.hallGap = MatchView::hallGap(realm());
    hallGapWallVersion_ = realm().state.wallVersion;
}

void GameSession::updateHover(Float2 p) {
    const Tile t = tile(p);
    const Terrain& terrain = realm().state.terrain;
    tools_.hoverTile = t.x >= 0 && t.x < terrain.width && t.y >= 0 && t.y < terrain.height
                           ? std::optional<Tile>(t)
                           : std::nullopt;
    if (tools_.tool_.kind == GameTool::Kind::road && tools_.roadStart && tools_.hoverTile)
        updateRoadPreview(t);
    if (tools_.wallStart && tools_.hoverTile) updateWallPreview(*tools_.hoverTile);
}

void GameSession::updateKeyPan() {
    Float2 pan{0, 0};
    for (const GameKey& k : tools_.heldKeys) {
        if (k == GameKey::character(U'a') || k == GameKey::named(GameKey::Case::left)) pan.x -= 1;
        if (k == GameKey::character(U'd') || k == GameKey::named(GameKey::Case::right)) pan.x += 1;
        if (k == GameKey::character(U'w') || k == GameKey::named(GameKey::Case::up)) pan.y -= 1;
        if (k == GameKey::character(U's') || k == GameKey::named(GameKey::Case::down)) pan.y += 1;
    }
    camera_.keyPan = {std::clamp(pan.x, -1.0f, 1.0f), std::clamp(pan.y, -1.0f, 1.0f)};
}

} // namespace om
