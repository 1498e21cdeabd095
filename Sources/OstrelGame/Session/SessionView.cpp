// The session's view: the camera fitted to the map and to the window, the markers of what the interface
// points at, and the scene asked for the frame; points of the world on the screen and the tile under a
// point; where the camera goes to look at something.
#include "OstrelGame/Session/SessionView.hpp"

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Scene/RealmSpace.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include <algorithm>

namespace om {

SessionView::SessionView(GameSession& session)
    : session_(session), scene_(std::make_unique<RealmScene>()), markers_(std::make_unique<SceneMarkers>()) {}

SessionView::~SessionView() = default;

void SessionView::attach(const std::shared_ptr<RenderBackend>& renderer) {
    scene_->attach(renderer);
    scene_->prepareGround(session_.realm());
}

void SessionView::detach() { scene_->detach(); }

void SessionView::fitCamera() {
    const std::shared_ptr<const Simulation> held = session_.link().shared();
    camera_.groundHeight = [held](float x, float z) { return RealmSpace::height(held->state.terrain, x, z); };
    const Terrain& terrain = session_.realm().state.terrain;
    camera_.bounds = {2.0f, static_cast<float>(static_cast<double>(terrain.width) * HexGrid::colPitch - 2.0)};
    camera_.boundsZ =
        std::pair<float, float>{2.0f, static_cast<float>(static_cast<double>(terrain.height) + 0.5 - 2.0)};
}

std::optional<Float2> SessionView::screenPoint(Tile t, float lift) const {
    const Vec2 c = t.center();
    Projection& k = projection_;
    const GameCamera& c0 = camera_;
    if (!k.known || !(k.target == c0.target && k.yaw == c0.yaw && k.pitch == c0.pitch && k.zoom == c0.zoom &&
                      k.fovY == c0.fovY && k.viewSize == c0.viewSize)) {
        k = {true, c0.target, c0.yaw, c0.pitch, c0.zoom, c0.fovY, c0.viewSize, c0.viewProj()};
    }
    const std::optional<Float2> p =
        camera_.project(RealmSpace::point(session_.realm().state.terrain, c, lift), projection_.viewProj);
    if (!p) return std::nullopt;
    if (!(p->x >= 0 && p->x < camera_.viewSize.x && p->y >= 0 && p->y < camera_.viewSize.y))
        return std::nullopt;
    return p;
}

Tile SessionView::tile(Float2 atScreen) const {
    const std::optional<Float3> g = camera_.groundPoint(atScreen);
    if (!g) return Tile{-1, -1};
    return Vec2{static_cast<double>(g->x), static_cast<double>(g->z)}.tile();
}

RenderFrame SessionView::frame(std::int64_t width, std::int64_t height, float alpha) {
    RenderFrame out;
    frame(out, width, height, alpha);
    return out;
}

void SessionView::frame(RenderFrame& out, std::int64_t width, std::int64_t height, float alpha) {
    camera_.viewSize = {static_cast<float>(std::max<std::int64_t>(width, 1)),
                        static_cast<float>(std::max<std::int64_t>(height, 1))};

    SceneMarkers& m = *markers_;
    const InputTools& tools = session_.tools();
    tools.mark(m);
    InterfaceState& ui = session_.ui();
    if (ui.cards().tradePreviewPost &&
        (tools.picks().selection() != EntityRef::building(*ui.cards().tradePreviewPost) ||
         tools.tool().kind != GameTool::Kind::select)) {
        ui.cards().forgetTradeRoad();
    }
    m.tradePreview.assign(ui.cards().tradePreview.begin(), ui.cards().tradePreview.end());
    const std::vector<const Simulation*>& others = session_.link().neighbours();
    m.otherRealms.assign(others.begin(), others.end());

    scene_->frame(out, session_.realm(), camera_, m, alpha, static_cast<float>(session_.clock().time()));
}

void SessionView::focus(EntityRef on) {
    const WorldState& s = session_.realm().state;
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

void SessionView::centerOnHall() {
    const Building* hall = session_.realm().hall();
    if (!hall) return;
    const Vec2 c = hall->tile.center();
    camera_.target = RealmSpace::point(session_.realm().state.terrain, Vec2{c.x, c.y + 0.3}, 0);
    const float a = camera_.viewSize.y < 1 ? camera_.viewSize.x : camera_.viewSize.x / camera_.viewSize.y;
    camera_.zoom = camera_.targetZoom = a >= 1 ? 0.85f : 0.6f;
    camera_.velocity = {0, 0};
}

void SessionView::lookAtCoopSeat() {
    const Simulation* partner = session_.realm().coopSeat();
    if (!partner) return;
    const Building* hall = partner->hall();
    if (!hall) return;
    const Vec2 c = hall->tile.center();
    camera_.target = RealmSpace::point(session_.realm().state.terrain, Vec2{c.x, c.y + 0.3}, 0);
}

} // namespace om
