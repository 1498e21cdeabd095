// The tools' road and demolition clicks: a quick road pulled out of a flag, one-way roads, the hover that
// draws the preview, and demolition by click or at once.
#include "OstrelGame/Session/InputTools.hpp"

#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"

namespace om {

void InputTools::startQuickRoad(Tile t) {
    if (!session_.realm().nodeID(t)) return;
    const std::optional<EntityRef> kept = picks_.selection();
    setTool(GameTool::of(GameTool::Kind::road));
    drawing_.beginQuickRoad(t);
    picks_.select(kept);
    if (drawing_.roadStart())
        session_.flash("Pull the road out: click or drag where it should go \u00B7 Esc to stop");
}

void InputTools::toggleOneWayHere() {
    std::optional<std::int64_t> segment;
    if (picks_.selection() && picks_.selection()->kind == EntityRef::Kind::segment)
        segment = picks_.selection()->id;
    else if (hoverTile_)
        segment = session_.realm().segmentID(*hoverTile_);
    if (!segment) {
        session_.flash("Select or point at a road to make it one-way");
        return;
    }
    session_.act(PlayerCommand(Orders::CycleOneWay{*segment}));
}

void InputTools::hover(std::optional<Tile> t) {
    hoverTile_ = t;
    if (t) drawing_.hover(*t, tool_.kind == GameTool::Kind::road);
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
    if (picks_.selection() == ref) picks_.deselect();
}

} // namespace om
