// The autoplay script's frames, checks and site search.
#include "OstrelGame/Session/AutoplayScript.hpp"

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/MatchView/InspectView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"

#include <algorithm>
#include <cmath>

namespace om {

namespace {

std::vector<InputEvent> click(Float2 p) {
    return {MouseMoveEvent{p, InputModifiers{}}, MouseDownEvent{MouseButton::left, p, InputModifiers{}},
            MouseUpEvent{MouseButton::left, p, InputModifiers{}}};
}

std::vector<InputEvent> press(GameKey key) { return {KeyDownEvent{key, InputModifiers{}}, KeyUpEvent{key}}; }

GameKey character(char c) { return GameKey::character(static_cast<char32_t>(c)); }

} // namespace

void AutoplayScript::ok(const std::string& text) { report.push_back("autoplay: " + text); }

void AutoplayScript::fail(const std::string& text) {
    failures.push_back(text);
    report.push_back("autoplay: FAILED " + text);
}

std::optional<std::pair<Tile, Float2>> AutoplayScript::findSite(GameSession& session) {
    const Simulation& sim = session.realm();
    const Building* hall = sim.hall();
    if (!hall) return std::nullopt;
    const Tile flag = hall->flagTile();
    std::vector<Tile> candidates;
    for (std::int64_t dy = -8; dy <= 8; ++dy)
        for (std::int64_t dx = -8; dx <= 8; ++dx)
            if (std::abs(dx) + std::abs(dy) >= 3) candidates.push_back(Tile{flag.x + dx, flag.y + dy});
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](Tile a, Tile b) { return a.distanceSquared(flag) < b.distanceSquared(flag); });
    const auto onScreen = [&](Tile t) -> std::optional<Float2> {
        const std::optional<Float2> p = session.view().screenPoint(t, 0);
        if (!p || session.view().tile(*p) != t) return std::nullopt;
        if (std::any_of(session.ui().hits().hudBlocks.begin(), session.ui().hits().hudBlocks.end(),
                        [&](const UIRect& r) { return inside(*p, r); }))
            return std::nullopt;
        return p;
    };
    for (const Tile t : candidates) {
        if (sim.checkPlacement(BuildingType::woodcutter, t, Facing::south)) continue;
        const Tile f = t + step(Facing::south);
        if (!session.tools().drawing().planRoad(f, flag)) continue;
        const std::optional<Float2> p = onScreen(t);
        if (!p || !onScreen(f)) continue;
        return std::pair{t, *p};
    }
    return std::nullopt;
}

std::vector<InputEvent> AutoplayScript::events(std::int64_t frame, GameSession& session) {
    const Simulation& sim = session.realm();
    const Float2 centre{session.view().camera().viewSize.x / 2, session.view().camera().viewSize.y / 2};
    switch (frame) {
    case 8:
        return press(character('b'));
    case 10:
        if (!session.ui().panels().showBuildPanel) {
            fail("B did not open the build list");
            return {};
        }
        return press(character('1'));
    case 12: {
        if (session.tools().tool() != GameTool::build(BuildingType::woodcutter)) {
            fail("key 1 did not pick the Woodcutter (tool " + InputTools::label(session.tools().tool()) +
                 ")");
            return {};
        }
        ok("build list -> Woodcutter");
        const auto found = findSite(session);
        if (!found) {
            fail("no free Woodcutter site on screen near the hall");
            return {};
        }
        site = found->first;
        siteFlag = found->first + step(Facing::south);
        return click(found->second);
    }
    case 14: {
        if (!site) return {};
        const auto id = sim.buildingID(*site);
        const Building* b = id ? sim.state.buildings.find(*id) : nullptr;
        if (!b || b->type != BuildingType::woodcutter) {
            fail("click did not place a Woodcutter at " + site->description());
            return {};
        }
        ok("placed Woodcutter at " + site->description() + " by mouse click");
        return press(character('r'));
    }
    case 16: {
        const std::optional<Float2> p = session.tools().tool().kind == GameTool::Kind::road && siteFlag
                                            ? session.view().screenPoint(*siteFlag, 0)
                                            : std::nullopt;
        if (!p) {
            fail("road tool / site flag not on screen");
            return {};
        }
        return click(*p);
    }
    case 18: {
        const Building* hall = sim.hall();
        const std::optional<Float2> p = session.tools().drawing().roadStart() && hall
                                            ? session.view().screenPoint(hall->flagTile(), 0)
                                            : std::nullopt;
        if (!p) {
            fail("road did not start at the site flag");
            return {};
        }
        return click(*p);
    }
    case 20: {
        bool linked = false;
        if (session.tools().counters().roadsBuilt > 0 && siteFlag) {
            if (sim.segmentID(*siteFlag)) {
                linked = true;
            } else if (const auto node = sim.nodeID(*siteFlag)) {
                const RoadNode* n = sim.state.nodes.find(*node);
                linked = n && !n->segments.empty();
            }
        }
        if (!linked) {
            fail("no road between the Woodcutter and the hall");
            return {};
        }
        ok("road built from the Woodcutter flag to the Ostrel Hall");
        return press(character('v'));
    }
    case 22: {
        const Building* hall = sim.hall();
        const std::optional<Float2> p = hall ? session.view().screenPoint(hall->tile, 0.6f) : std::nullopt;
        if (!p) {
            fail("hall not on screen");
            return {};
        }
        return click(*p);
    }
    case 24: {
        if (!session.tools().picks().selection()) {
            fail("clicking the hall selected nothing");
            return {};
        }
        const auto model =
            MatchView::inspect(sim, session.reports().routes(), *session.tools().picks().selection());
        ok("selected " +
           (model ? model->title : MatchView::label(sim, *session.tools().picks().selection())));
        return press(GameKey::named(GameKey::Case::space));
    }
    case 26:
        if (session.clock().speed() != 0) {
            fail("Space did not pause");
            return {};
        }
        return press(GameKey::named(GameKey::Case::space));
    case 28:
        if (session.clock().speed() <= 0) {
            fail("Space did not resume");
            return {};
        }
        ok("pause / resume");
        zoomBefore = session.view().camera().targetZoom;
        return {WheelEvent{2.0f, centre}};
    case 30:
        if (!zoomBefore || !(session.view().camera().targetZoom > *zoomBefore)) {
            fail("wheel did not zoom");
            return {};
        }
        cameraBefore = session.view().camera().target;
        return {MouseDownEvent{MouseButton::right, centre, InputModifiers{}},
                MouseMoveEvent{{centre.x + 40, centre.y + 10}, InputModifiers{}},
                MouseMoveEvent{{centre.x + 120, centre.y + 40}, InputModifiers{}},
                MouseUpEvent{MouseButton::right, {centre.x + 120, centre.y + 40}, InputModifiers{}}};
    case 32: {
        const Float3 now = session.view().camera().target;
        if (!cameraBefore ||
            !(std::hypot(now.x - cameraBefore->x, now.y - cameraBefore->y, now.z - cameraBefore->z) > 0.5f)) {
            fail("right-drag did not pan the camera");
            return {};
        }
        ok("camera zoom + pan");
        return press(character('h'));
    }
    case 44:
        finished = true;
        if (failures.empty())
            ok("all steps passed");
        else
            ok(std::to_string(failures.size()) + " step(s) failed");
        return {};
    default:
        return {};
    }
}

} // namespace om
