// Roads and walls drawn as a start and an end with a live preview, chained from each new end; quick roads
// pulled out of a flag; one-way roads.
#include "OstrelGame/Session/RoadDrawing.hpp"

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Session/ToolCounters.hpp"

#include <algorithm>

namespace om {

Tile RoadDrawing::roadAnchor(Tile t) const {
    if (const auto id = session_.realm().buildingID(t))
        if (const Building* b = session_.realm().state.buildings.find(*id)) return b->flagTile();
    return t;
}

std::optional<std::vector<Tile>> RoadDrawing::planRoad(Tile from, Tile to) {
    return session_.realm().planRoad(from, to, roadScratch_);
}

void RoadDrawing::beginRoad(Tile t) {
    const Tile a = roadAnchor(t);
    if (!session_.realm().canAnchorRoad(a) || !session_.realm().isOwned(a)) {
        session_.flash("Start a road at a flag, waypost, road or free ground");
        return;
    }
    roadStart_ = a;
    roadPreview_.assign(1, a);
    roadError_.reset();
}

void RoadDrawing::beginQuickRoad(Tile t) {
    quickRoad_ = true;
    beginRoad(t);
}

void RoadDrawing::updateRoadPreview(Tile t) {
    if (!roadStart_) return;
    const Tile s = *roadStart_;
    const Tile e = roadAnchor(t);
    if (e == s) {
        roadPreview_.assign(1, s);
        roadError_.reset();
        return;
    }
    if (auto path = planRoad(s, e)) {
        roadPreview_ = std::move(*path);
        roadError_.reset();
        return;
    }
    roadPreview_ = {s, e};
    roadError_ =
        session_.realm().isOwned(e) ? MatchView::roadRefusal(session_.realm(), s, e) : "Outside your land";
}

void RoadDrawing::commitRoad(Tile s, Tile t, bool chain, bool flipOneWay) {
    const Tile e = roadAnchor(t);
    if (e == s) return;
    const std::optional<std::vector<Tile>> path = planRoad(s, e);
    if (!path) {
        session_.flash(session_.realm().isOwned(e) ? MatchView::roadRefusal(session_.realm(), s, e)
                                                   : "Outside your land");
        return;
    }
    const bool onNetwork =
        session_.realm().nodeID(e).has_value() || session_.realm().segmentID(e).has_value();
    if (chain || (quickRoad_ && !onNetwork)) {
        roadStart_ = e;
        roadPreview_.assign(1, e);
    } else {
        if (quickRoad_) session_.tools().setTool(GameTool{});
        roadStart_.reset();
        roadPreview_.clear();
    }
    roadError_.reset();
    const auto steps = static_cast<std::int64_t>(path->size()) - 1;
    session_.act(PlayerCommand(Orders::Road{s, e, flipOneWay != drawOneWay_}),
                 [this, s, e, steps](const PlayerCommand::Outcome& o) {
                     if (o.ok) {
                         ++counters_.roadsBuilt;
                         session_.logLine("road: " + std::to_string(steps) + " tiles from " +
                                          s.description() + " to " + e.description());
                     } else if (roadStart_ == e) {
                         roadStart_.reset();
                         roadPreview_.clear();
                     }
                 });
}

void RoadDrawing::beginWall(Tile t) {
    if (!MatchView::canPlanWall(session_.realm(), t)) {
        session_.flash("Walls go on open ground inside your land");
        return;
    }
    wallStart_ = t;
    wallPreview_.assign(1, t);
}

void RoadDrawing::commitWall(Tile s, Tile t, WallKind kind) {
    wallStart_ = t;
    wallPreview_.assign(1, t);
    session_.act(PlayerCommand(Orders::Wall{s, t, kind}), [this, t](const PlayerCommand::Outcome& o) {
        if (!o.ok && wallStart_ == t) {
            wallStart_.reset();
            wallPreview_.clear();
        }
    });
}

void RoadDrawing::hover(Tile t, bool roadTool) {
    if (roadTool && roadStart_) updateRoadPreview(t);
    if (wallStart_) wallPreview_ = PlayerCommand::wallPath(*wallStart_, t);
}

void RoadDrawing::end(bool roadTool) {
    roadStart_.reset();
    roadPreview_.clear();
    roadError_.reset();
    wallStart_.reset();
    wallPreview_.clear();
    if (!roadTool) quickRoad_ = false;
}

bool RoadDrawing::stepBack() {
    if (wallStart_) {
        wallStart_.reset();
        wallPreview_.clear();
        return true;
    }
    if (!roadStart_) return false;
    roadStart_.reset();
    roadPreview_.clear();
    roadError_.reset();
    if (quickRoad_) session_.tools().setTool(GameTool{});
    return true;
}

void RoadDrawing::mark(SceneMarkers& m) const {
    if (wallStart_) {
        m.roadPreview.assign(wallPreview_.begin(), wallPreview_.end());
        m.roadPreviewValid = std::all_of(wallPreview_.begin(), wallPreview_.end(),
                                         [&](Tile t) { return MatchView::canPlanWall(session_.realm(), t); });
    } else {
        m.roadPreview.assign(roadPreview_.begin(), roadPreview_.end());
        m.roadPreviewValid = !roadError_;
    }
}

} // namespace om
