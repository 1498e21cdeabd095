// The military actions of the inspector: a selected soldier's orders, and the garrison rows of the
// roadwatch lodge, the keep (with its construction controls) and the lookout tower.
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"

#include <algorithm>

namespace om {

namespace {

bool holds(const std::vector<std::int64_t>& ids, std::int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

int HUDBuildingActions::soldierControls(const Worker& worker, int x, int y0, int width) {
    GameSession* ses = &session;
    const std::int64_t id = worker.id;
    int y = y0;
    c->fill(x, y, width, 1, 0x3B2B21, 0.12f);
    y += s(6);
    std::vector<FlowItem> items = {
        {"Move...", Style::plain, true,
         [ses, id] {
             if (!holds(ses->tools().picks().squad(), id)) ses->tools().picks().setSquad({id});
             ses->tools().setTool(GameTool::of(GameTool::Kind::order));
         },
         "soldier-move"},
        {"Man the walls", Style::plain, true,
         [ses, id] {
             if (!holds(ses->tools().picks().squad(), id)) ses->tools().picks().setSquad({id});
             ses->squads().garrisonSquad();
         },
         "soldier-man-walls"},
        {"All soldiers", Style::plain, true, [ses] { ses->squads().selectAllSoldiers(); },
         "select-all-soldiers"},
    };
    const std::int64_t tier = worker.soldier->tier.value_or(0);
    if (tier < 2) {
        const std::int64_t nextTier = tier + 1;
        const std::string label = "Rank " + std::string(MatchView::rankName(nextTier)) + " \u00B7 " +
                                  std::to_string(nextTier >= 2 ? 4 : 2) + " coins";
        const std::optional<std::string> blocker = sim().upgradeBlocker(id);
        flowHelp[label] = blocker.value_or(
            "Pay gold coins from the barracks: more hit points and harder blows, and brighter kit");
        items.push_back({label, Style::plain, !blocker,
                         [ses, id] { ses->squads().upgradeSquad(std::vector<std::int64_t>{id}); },
                         "soldier-raise-rank"});
    }
    items.push_back({"Dismiss", Style::destructive, true,
                     [ses, id] { ses->squads().dismissSelectedSoldier(id); }, "dismiss-soldier"});
    flowRow(x, y, width, items, 0);
    return y - y0;
}

std::vector<std::int64_t> HUDBuildingActions::lodgeChosen(std::int64_t lodge) const {
    const std::vector<std::int64_t>& posted = MatchView::lodgePosted(sim(), lodge);
    std::vector<std::int64_t> chosen;
    for (const std::int64_t id : session.tools().picks().squad())
        if (!holds(posted, id)) chosen.push_back(id);
    return chosen;
}

void HUDBuildingActions::postingHelp(const Building& b) {
    switch (b.type) {
    case BuildingType::roadwatchLodge: {
        const std::string help =
            "Up to " + std::to_string(MatchView::lodgePlaces) +
            " soldiers from a Barracks \u2014 they keep their barracks and are supplied here";
        flowHelp["Post soldiers (select them first)"] = help;
        flowHelp["Post " + std::to_string(lodgeChosen(b.id).size()) + " selected here"] = help;
        break;
    }
    case BuildingType::ostrelwardKeep: {
        const std::string help =
            "Up to " + std::to_string(HUDBuildMenu::keepGarrison) +
            " soldiers from your barracks. They stay barracks soldiers, and drink the keep's "
            "beer while it has meals.";
        flowHelp["Post nearest soldiers"] = help;
        flowHelp["Post selected soldiers"] = help;
        break;
    }
    case BuildingType::watchtower: {
        const std::string help =
            "Up to " +
            std::to_string(b.level > 0 ? HUDBuildMenu::stoneTowerArchers : HUDBuildMenu::towerArchers) +
            " archers from your barracks climb up and shoot from the platform \u2014 further "
            "than on the ground. Swordsmen can't.";
        flowHelp["Post nearest archers"] = help;
        flowHelp["Post selected archers"] = help;
        break;
    }
    default:
        break;
    }
}

void HUDBuildingActions::lodgeSection(const Building& b, int x, int& y, int width) {
    GameSession* ses = &session;
    const std::int64_t id = b.id;
    const std::vector<std::int64_t> posted = MatchView::lodgePosted(sim(), id);
    const std::vector<std::int64_t> chosen = lodgeChosen(id);
    const auto post = [ses, id] { ses->squads().postSquad(id); };
    std::vector<FlowItem> items;
    if (!chosen.empty())
        items.push_back({"Post " + std::to_string(chosen.size()) + " selected here", Style::plain,
                         static_cast<std::int64_t>(posted.size()) < MatchView::lodgePlaces, post,
                         "lodge-post"});
    else
        items.push_back({"Post soldiers (select them first)", Style::plain, false, post, "lodge-post"});
    items.push_back({"Select posted", Style::plain, !posted.empty(),
                     [ses, posted] { ses->tools().picks().setSquad(posted); }, "lodge-select-posted"});
    items.push_back({"Release", Style::plain, !posted.empty(), cmd(PlayerCommand(Orders::ReleaseLodge{id})),
                     "lodge-release"});
    flowRow(x, y, width, items, 6);
}

void HUDBuildingActions::keepSection(const Building& b, int x, int& y, int width) {
    GameSession* ses = &session;
    const std::int64_t id = b.id;
    if (b.construction) {
        if (b.construction->isBlueprint) return;
        std::vector<FlowItem> items;
        if (b.construction->isPaused())
            items.push_back({"Resume construction", Style::prominent, true,
                             cmd(PlayerCommand(Orders::Construction{id, false})), "resume-construction"});
        else
            items.push_back({"Pause construction", Style::plain, true,
                             cmd(PlayerCommand(Orders::Construction{id, true})), "pause-construction"});
        items.push_back({"Cancel construction", Style::destructive, true,
                         [ses, id] { ses->tools().pending().requestDemolish(EntityRef::building(id)); },
                         "cancel-construction"});
        flowRow(x, y, width, items, 6);
        return;
    }
    const auto n = static_cast<std::int64_t>(sim().keepGarrison(id).size());
    flowRow(x, y, width,
            {{session.tools().picks().squad().empty() ? "Post nearest soldiers" : "Post selected soldiers",
              Style::plain, n < HUDBuildMenu::keepGarrison, [ses, id] { ses->squads().garrisonKeep(id); },
              "garrison-post"},
             {"Select garrison", Style::plain, n > 0,
              [ses, id] { ses->tools().picks().setSquad(ses->realm().keepGarrison(id)); }, "garrison-select"},
             {"Stand down", Style::plain, n > 0, cmd(PlayerCommand(Orders::StandDownKeep{id})),
              "garrison-stand-down"}},
            6);
}

void HUDBuildingActions::towerSection(const Building& b, int x, int& y, int width) {
    GameSession* ses = &session;
    const std::int64_t id = b.id;
    const auto n = static_cast<std::int64_t>(sim().towerGarrison(id).size());
    const std::int64_t cap = MatchView::towerPlaces(b.level);
    flowRow(
        x, y, width,
        {{session.tools().picks().squad().empty() ? "Post nearest archers" : "Post selected archers",
          Style::plain, n < cap, [ses, id] { ses->squads().garrisonTower(id); }, "garrison-post"},
         {"Select archers", Style::plain, n > 0,
          [ses, id] { ses->tools().picks().setSquad(ses->realm().towerGarrison(id)); }, "garrison-select"},
         {"Stand down", Style::plain, n > 0, cmd(PlayerCommand(Orders::StandDownTower{id})),
          "garrison-stand-down"}},
        4);
}

} // namespace om
