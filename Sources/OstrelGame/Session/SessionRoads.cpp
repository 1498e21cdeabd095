// Roads and walls drawn as a start and an end with a live preview, chained from each new end; quick roads
// pulled out of a flag; one-way roads; and demolition, with a confirmation for buildings.
#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"

namespace om {

Tile GameSession::roadAnchor(Tile t) const {
    if (const auto id = realm().buildingID(t))
        if (const Building* b = realm().state.buildings.find(*id)) return b->flagTile();
    return t;
}

std::optional<std::vector<Tile>> GameSession::planRoad(Tile from, Tile to) {
    return realm().planRoad(from, to, tools_.roadScratch_);
}

void GameSession::beginRoad(Tile t) {
    const Tile a = roadAnchor(t);
    if (!realm().canAnchorRoad(a) || !realm().isOwned(a)) {
        flash("Start a road at a flag, waypost, road or free ground");
        return;
    }
    tools_.roadStart = a;
    tools_.roadPreview.assign(1, a);
    tools_.roadError_.reset();
}

void GameSession::startQuickRoad(Tile t) {
    if (!realm().nodeID(t)) return;
    const std::optional<EntityRef> kept = tools_.selection;
    setTool(GameTool::of(GameTool::Kind::road));
    tools_.quickRoad_ = true;
    beginRoad(t);
    tools_.selection = kept;
    if (tools_.roadStart) flash("Pull the road out: click or drag where it should go \u00B7 Esc to stop");
}

void GameSession::updateRoadPreview(Tile t) {
    if (!tools_.roadStart) return;
    const Tile s = *tools_.roadStart;
    const Tile e = roadAnchor(t);
    if (e == s) {
        tools_.roadPreview.assign(1, s);
        tools_.roadError_.reset();
        return;
    }
    if (auto path = planRoad(s, e)) {
        tools_.roadPreview = std::move(*path);
        tools_.roadError_.reset();
        return;
    }
    tools_.roadPreview = {s, e};
    tools_.roadError_ = realm().isOwned(e) ? MatchView::roadRefusal(realm(), s, e) : "Outside your land";
}

void GameSession::commitRoad(Tile s, Tile t, bool chain, bool flipOneWay) {
    const Tile e = roadAnchor(t);
    if (e == s) return;
    const std::optional<std::vector<Tile>> path = planRoad(s, e);
    if (!path) {
        flash(realm().isOwned(e) ? MatchView::roadRefusal(realm(), s, e) : "Outside your land");
        return;
    }
    const bool onNetwork = realm().nodeID(e).has_value() || realm().segmentID(e).has_value();
    if (chain || (tools_.quickRoad_ && !onNetwork)) {
        tools_.roadStart = e;
        tools_.roadPreview.assign(1, e);
    } else {
        if (tools_.quickRoad_) setTool(GameTool{});
        tools_.roadStart.reset();
        tools_.roadPreview.clear();
    }
    tools_.roadError_.reset();
    const auto steps = static_cast<std::int64_t>(path->size()) - 1;
    act(PlayerCommand(Orders::Road{s, e, flipOneWay != tools_.drawOneWay}),
        [this, s, e, steps](const PlayerCommand::Outcome& o) {
            if (o.ok) {
                ++counters_.roadsBuilt;
                logLine("road: " + std::to_string(steps) + " tiles from " + s.description() + " to " +
                        e.description());
            } else if (tools_.roadStart == e) {
                tools_.roadStart.reset();
                tools_.roadPreview.clear();
            }
        });
}

void GameSession::toggleOneWayHere() {
    std::optional<std::int64_t> segment;
    if (tools_.selection && tools_.selection->kind == EntityRef::Kind::segment)
        segment = tools_.selection->id;
    else if (tools_.hoverTile)
        segment = realm().segmentID(*tools_.hoverTile);
    if (!segment) {
        flash("Select or point at a road to make it one-way");
        return;
    }
    act(PlayerCommand(Orders::CycleOneWay{*segment}));
}

void GameSession::beginWall(Tile t) {
    if (!MatchView::canPlanWall(realm(), t)) {
        flash("Walls go on open ground inside your land");
        return;
    }
    tools_.wallStart = t;
    tools_.wallPreview_.assign(1, t);
}

void GameSession::updateWallPreview(Tile t) {
    if (tools_.wallStart) tools_.wallPreview_ = PlayerCommand::wallPath(*tools_.wallStart, t);
}

void GameSession::commitWall(Tile s, Tile t, WallKind kind) {
    tools_.wallStart = t;
    tools_.wallPreview_.assign(1, t);
    act(PlayerCommand(Orders::Wall{s, t, kind}), [this, t](const PlayerCommand::Outcome& o) {
        if (!o.ok && tools_.wallStart == t) {
            tools_.wallStart.reset();
            tools_.wallPreview_.clear();
        }
    });
}

void GameSession::demolishClick(Tile at, Float2 p) {
    if (MatchView::wallAt(realm(), at) && !realm().buildingID(at)) {
        act(PlayerCommand(Orders::RemoveWall{at}));
        return;
    }
    std::optional<EntityRef> ref = pick(p);
    if (!ref)
        if (const auto segment = realm().segmentID(at)) ref = EntityRef::segment(*segment);
    if (ref) demolish(*ref);
}

void GameSession::demolish(EntityRef ref) {
    const auto counted = [this](const PlayerCommand::Outcome& o) {
        if (o.ok) ++counters_.demolished;
    };
    switch (ref.kind) {
    case EntityRef::Kind::building:
        act(PlayerCommand(Orders::Demolish{ref.id}), counted);
        break;
    case EntityRef::Kind::node:
        act(PlayerCommand(Orders::RemoveFlag{ref.id}));
        break;
    case EntityRef::Kind::segment:
        act(PlayerCommand(Orders::RemoveRoad{ref.id}), counted);
        break;
    case EntityRef::Kind::worker:
    case EntityRef::Kind::item:
        break;
    }
    if (tools_.selection == ref) tools_.selection.reset();
}

void GameSession::requestDemolish(EntityRef ref) {
    if (ref.kind != EntityRef::Kind::building) {
        demolish(ref);
        return;
    }
    // A selection can outlive its building for a moment: a building that is gone asks nothing.
    const Building* b = realm().state.buildings.find(ref.id);
    if (!b) return;
    if (b->type == BuildingType::ostrelHall) {
        flash("The Ostrel Hall can't be demolished");
        return;
    }
    tools_.pendingDemolish = b->id;
}

void GameSession::confirmPending() {
    if (tools_.pendingDemolish) {
        confirmDemolish();
    } else if (const std::optional<std::int64_t> realm = tools_.pendingWar) {
        tools_.pendingWar.reset();
        changeRelation(DiploStatus::war, *realm);
    } else if (tools_.pendingAdvance) {
        tools_.pendingAdvance = false;
        advanceChapter();
    }
}

void GameSession::confirmDemolish() {
    if (!tools_.pendingDemolish) return;
    const std::int64_t id = *tools_.pendingDemolish;
    tools_.pendingDemolish.reset();
    demolish(EntityRef::building(id));
}

} // namespace om
