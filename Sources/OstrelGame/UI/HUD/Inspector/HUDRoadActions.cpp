// The inspector's actions on a flag (relieve a jam, the roads that meet there, remove a waypost) and on
// a road (work priority, upgrade, one-way, remove).
#include "OstrelCore/MatchView/LandView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"

namespace om {

namespace {

PlayerCommand fixCommand(const FlagJam::Fix& fix) {
    return std::visit(
        [](const auto& f) -> PlayerCommand {
            using F = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<F, FlagJam::CycleOneWay>)
                return PlayerCommand(Orders::CycleOneWay{f.segment});
            else if constexpr (std::is_same_v<F, FlagJam::OrderRoadUpgrade>)
                return PlayerCommand(Orders::OrderRoadUpgrade{f.segment, f.on});
            else
                return PlayerCommand(Orders::Waypost{f.tile});
        },
        fix);
}

EntityRef linkRef(const FlagJam::Link& link) {
    return link.kind == FlagJam::Link::Kind::node ? EntityRef::node(link.id) : EntityRef::segment(link.id);
}

std::string upgradeLabel(const RoadSegment& seg, RoadLevel to) {
    return "Upgrade to " + std::string(name(to)) + " (" + std::to_string(seg.upgradeStone()) + " stone)";
}

} // namespace

int HUDRouteActions::flagControls(std::int64_t id, int x, int y0, int width) {
    GameSession* ses = &session;
    const Simulation& realm = sim();
    int y = y0;
    if (const std::optional<FlagJam> jam = MatchView::flagJam(realm, session.reports().routes(), id);
        jam && jam->fixLabel) {
        HUDAction action = [] {};
        if (jam->fix)
            action = cmd(fixCommand(*jam->fix));
        else if (jam->link)
            action = [ses, link = linkRef(*jam->link)] {
                ses->tools().picks().select(link);
                ses->view().focus(link);
            };
        flowRow(x, y, width, {{*jam->fixLabel, Style::prominent, true, std::move(action), "fix-jam"}}, 4);
    }
    for (const std::int64_t segId : realm.roadSegments(id)) {
        const RoadSegment* seg = realm.state.segments.find(segId);
        if (!seg) continue;
        std::vector<FlowItem> items = {
            {"Select road (" + std::to_string(seg->length()) + (seg->length() == 1 ? " tile)" : " tiles)"),
             Style::plain, true, [ses, segId] { ses->tools().picks().select(EntityRef::segment(segId)); },
             "select-road-" + std::to_string(segId)}};
        if (const std::optional<RoadLevel> to = next(seg->level)) {
            if (seg->upgradeOrdered.value_or(false))
                items.push_back({"Cancel upgrade", Style::plain, true,
                                 cmd(PlayerCommand(Orders::OrderRoadUpgrade{segId, false})),
                                 "cancel-road-upgrade-" + std::to_string(segId)});
            else if (seg->canUpgrade())
                items.push_back({upgradeLabel(*seg, *to), Style::plain, true,
                                 cmd(PlayerCommand(Orders::OrderRoadUpgrade{segId, true})),
                                 "upgrade-road-" + std::to_string(segId)});
        }
        flowRow(x, y, width, items, 4);
    }
    if (!realm.state.nodes.find(id)->building)
        flowRow(x, y, width,
                {{"Remove waypost", Style::destructive, true,
                  [ses, id] { ses->tools().demolish(EntityRef::node(id)); }, "remove-waypost"}},
                0);
    return y - y0;
}

int HUDRouteActions::roadControls(std::int64_t id, int x, int y0, int width) {
    GameSession* ses = &session;
    const RoadSegment& seg = *sim().state.segments.find(id);
    int y = y0;
    picker(x, y, width, "Work priority", "work-priority", caseNames<WorkPriority>(),
           static_cast<int>(rawValue(seg.workPrioritySetting.value_or(WorkPriority::normal))),
           WorkPriorities::roadHelp, [ses, id](int i) {
               ses->act(PlayerCommand(Orders::WorkPriority{
                   EntityRef::segment(id), allCases<WorkPriority>()[static_cast<std::size_t>(i)]}));
           });
    std::vector<FlowItem> items;
    if (const std::optional<RoadLevel> to = next(seg.level)) {
        const std::string label = upgradeLabel(seg, *to);
        flowHelp[label] =
            *to == RoadLevel::highRoad
                ? "A paver lays broad flagstones. Carriers prefer a High Road even when it is the "
                  "longer way, so goods steer around busy flags. Join two High Roads into one up "
                  "to " +
                      std::to_string(12) + " tiles by removing the waypost between them."
                : std::string("A paver from a Paver's Hut brings the stone and lays it. Faster walking") +
                      ".";
        if (seg.upgradeOrdered.value_or(false))
            items.push_back({"Cancel upgrade", Style::plain, true,
                             cmd(PlayerCommand(Orders::OrderRoadUpgrade{id, false})), "cancel-road-upgrade"});
        else if (seg.canUpgrade())
            items.push_back({label, Style::plain, true,
                             cmd(PlayerCommand(Orders::OrderRoadUpgrade{id, true})), "upgrade-road"});
    }
    const char* oneWay = !seg.oneWayFrom            ? "Make one-way"
                         : *seg.oneWayFrom == seg.a ? "Reverse"
                                                    : "Make two-way";
    items.push_back(
        {oneWay, Style::plain, true, cmd(PlayerCommand(Orders::CycleOneWay{id})), "cycle-one-way"});
    items.push_back({"Remove road", Style::destructive, true,
                     [ses, id] { ses->tools().demolish(EntityRef::segment(id)); }, "remove-road"});
    flowRow(x, y, width, items, 4);
    line(
        x, y, width,
        "One-way roads carry goods in one direction only \u2014 a fifth faster, with an extra carrier. Build "
        "loops! (O)",
        0x6B5745, 3);
    return y - y0;
}

} // namespace om
