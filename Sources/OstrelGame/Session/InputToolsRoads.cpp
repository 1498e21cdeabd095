// Roads and walls drawn as a start and an end with a live preview, chained from each new end; quick roads
// pulled out of a flag; one-way roads; and demolition, with a confirmation for buildings.
#include "OstrelGame/Session/InputTools.hpp"

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"

namespace om {

Tile InputTools::roadAnchor(Tile t) const {
    if (const auto id = session_.realm().buildingID(t))
        if (const Building* b = session_.realm().state.buildings.find(*id)) return b->flagTile();
    return t;
}

std::optional<std::vector<Tile>> InputTools::planRoad(Tile from, Tile to) {
    return session_.realm().planRoad(from, to, roadScratch_);
}

void InputTools::beginRoad(Tile t) {
    const Tile a = roadAnchor(t);
    if (!session_.realm().canAnchorRoad(a) || !session_.realm().isOwned(a)) {
        session_.flash("Start a road at a flag, waypost, road or free ground");
        return;
    }
    roadStart_ = a;
    roadPreview_.assign(1, a);
    roadError_.reset();
}

void InputTools::startQuickRoad(Tile t) {
    if (!session_.realm().nodeID(t)) return;
    const std::optional<EntityRef> kept = selection_;
    setTool(GameTool::of(GameTool::Kind::road));
    quickRoad_ = true;
    beginRoad(t);
    selection_ = kept;
    if (roadStart_) session_.flash("Pull the road out: click or drag where it should go \u00B7 Esc to stop");
}

void InputTools::updateRoadPreview(Tile t) {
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

void InputTools::commitRoad(Tile s, Tile t, bool chain, bool flipOneWay) {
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
        if (quickRoad_) setTool(GameTool{});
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

void InputTools::toggleOneWayHere() {
    std::optional<std::int64_t> segment;
    if (selection_ && selection_->kind == EntityRef::Kind::segment)
        segment = selection_->id;
    else if (hoverTile_)
        segment = session_.realm().segmentID(*hoverTile_);
    if (!segment) {
        session_.flash("Select or point at a road to make it one-way");
        return;
    }
    session_.act(PlayerCommand(Orders::CycleOneWay{*segment}));
}

void InputTools::beginWall(Tile t) {
    if (!MatchView::canPlanWall(session_.realm(), t)) {
        session_.flash("Walls go on open ground inside your land");
        return;
    }
    wallStart_ = t;
    wallPreview_.assign(1, t);
}

void InputTools::hover(std::optional<Tile> t) {
    hoverTile_ = t;
    if (!t) return;
    if (tool_.kind == GameTool::Kind::road && roadStart_) updateRoadPreview(*t);
    if (wallStart_) wallPreview_ = PlayerCommand::wallPath(*wallStart_, *t);
}

void InputTools::commitWall(Tile s, Tile t, WallKind kind) {
    wallStart_ = t;
    wallPreview_.assign(1, t);
    session_.act(PlayerCommand(Orders::Wall{s, t, kind}), [this, t](const PlayerCommand::Outcome& o) {
        if (!o.ok && wallStart_ == t) {
            wallStart_.reset();
            wallPreview_.clear();
        }
    });
}

void InputTools::demolishClick(Tile at, Float2 p) {
    if (MatchView::wallAt(session_.realm(), at) && !session_.realm().buildingID(at)) {
        session_.act(PlayerCommand(Orders::RemoveWall{at}));
        return;
    }
    std::optional<EntityRef> ref = session_.view().pick(p);
    if (!ref)
        if (const auto segment = session_.realm().segmentID(at)) ref = EntityRef::segment(*segment);
    if (ref) demolish(*ref);
}

void InputTools::demolish(EntityRef ref) {
    const auto counted = [this](const PlayerCommand::Outcome& o) {
        if (o.ok) ++counters_.demolished;
    };
    switch (ref.kind) {
    case EntityRef::Kind::building:
        session_.act(PlayerCommand(Orders::Demolish{ref.id}), counted);
        break;
    case EntityRef::Kind::node:
        session_.act(PlayerCommand(Orders::RemoveFlag{ref.id}));
        break;
    case EntityRef::Kind::segment:
        session_.act(PlayerCommand(Orders::RemoveRoad{ref.id}), counted);
        break;
    case EntityRef::Kind::worker:
    case EntityRef::Kind::item:
        break;
    }
    if (selection_ == ref) selection_.reset();
}

void InputTools::requestDemolish(EntityRef ref) {
    if (ref.kind != EntityRef::Kind::building) {
        demolish(ref);
        return;
    }
    // A selection can outlive its building for a moment: a building that is gone asks nothing.
    const Building* b = session_.realm().state.buildings.find(ref.id);
    if (!b) return;
    if (b->type == BuildingType::ostrelHall) {
        session_.flash("The Ostrel Hall can't be demolished");
        return;
    }
    pending_.demolish = b->id;
}

void InputTools::confirmPending() {
    if (pending_.demolish) {
        confirmDemolish();
    } else if (const std::optional<std::int64_t> realm = pending_.war) {
        pending_.war.reset();
        session_.orders().changeRelation(DiploStatus::war, *realm);
    } else if (pending_.advance) {
        pending_.advance = false;
        session_.orders().advanceChapter();
    }
}

void InputTools::confirmDemolish() {
    if (!pending_.demolish) return;
    const std::int64_t id = *pending_.demolish;
    pending_.demolish.reset();
    demolish(EntityRef::building(id));
}

} // namespace om
