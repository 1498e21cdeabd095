// The action area of the inspector: what the player can do to the selected building (stop, slow,
// choose outputs, priorities, build another) with the enlargement, garrison and card sections placed in
// its order; flags, roads and soldiers continue in their own files.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/Cards/PromiseCard.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"

#include <algorithm>

namespace om {

int HUDInspector::controls(EntityRef ref, int x, int y, int width) {
    flowHelp.forActions();
    const Simulation& realm = sim();
    switch (ref.kind) {
    case EntityRef::Kind::building:
        if (const Building* b = realm.state.buildings.find(ref.id)) return buildingControls(*b, x, y, width);
        return 0;
    case EntityRef::Kind::worker: {
        const Worker* worker = realm.state.workers.find(ref.id);
        if (!worker || !worker->soldier) return 0;
        return hud.buildingActions().soldierControls(*worker, x, y, width);
    }
    case EntityRef::Kind::node:
        if (!realm.state.nodes.find(ref.id)) return 0;
        return hud.routes().flagControls(ref.id, x, y, width);
    case EntityRef::Kind::segment:
        if (!realm.state.segments.find(ref.id)) return 0;
        return hud.routes().roadControls(ref.id, x, y, width);
    case EntityRef::Kind::item:
        break;
    }
    return 0;
}

int HUDInspector::buildingControls(const Building& b, int x, int y0, int width) {
    GameSession* ses = &session;
    const Simulation& realm = sim();
    const BuildingSpec& spec = MatchView::buildingSpec(b.type);
    const std::int64_t id = b.id;
    const bool built = !b.construction;
    int y = y0;
    c->fill(x, y, width, 1, 0x3B2B21, 0.12f);
    y += s(6);

    // Help entries made at run time.
    if (b.type == BuildingType::ostrelHall)
        flowHelp["Cancel upgrade"] = "The builder walks home. Materials already built in are spent; the rest "
                                     "return to the hall's stores.";
    const std::vector<Good> allowed = Simulation::allowedOutputs(b);
    for (const Good g : spec.outputChoices) {
        const bool made = std::find(allowed.begin(), allowed.end(), g) != allowed.end();
        std::string& help = flowHelp[plural(g)];
        help = made ? "Stop making " : "Make ";
        AsciiText::appendLowerCase(help, plural(g));
        help += made ? " here" : " here too";
    }
    // Only a barracks shows the hire and stockpile buttons.
    if (b.type == BuildingType::barracks)
        for (const Profession k : MatchView::soldierKinds) {
            std::string& hire = flowHelp[join({"Hire ", name(k)})];
            if (const std::optional<std::string> blocker = MatchView::hireBlocker(realm, b, k)) {
                hire = *blocker;
            } else {
                hire = "Spend one ";
                AsciiText::appendLowerCase(hire, name(k));
                hire += "'s kit and a free settler from the Ostrel Hall";
            }
            std::string& kit = flowHelp[HUDBuildingActions::stockpileLabel(k)];
            kit = name(k);
            kit += ": ";
            const std::size_t start = kit.size();
            for (const Good g : MatchView::kit(k)) {
                if (kit.size() > start) kit += ", ";
                AsciiText::appendLowerCase(kit, name(g));
            }
        }
    hud.buildingActions().postingHelp(b);

    if (b.type == BuildingType::ostrelHall) hud.buildingActions().hallUpgradeSection(b, x, y, width);
    if (b.homeTier()) hud.buildingActions().homeUpgradeSection(b, x, y, width);
    if (b.type == BuildingType::ostrelHall) hallExtras(x, y, width);
    if (b.type == BuildingType::barracks && built) hud.buildingActions().barracks(id, x, y, width);
    if (b.type == BuildingType::roadwatchLodge && built) hud.buildingActions().lodgeSection(b, x, y, width);
    if (b.type == BuildingType::ostrelwardKeep) hud.buildingActions().keepSection(b, x, y, width);
    if (b.canStopWork()) {
        if (b.isWorkStopped()) {
            flowRow(x, y, width,
                    {{"Resume work", Style::prominent, true, cmd(PlayerCommand(Orders::Work{id, false})),
                      "resume-work"}},
                    2);
            line(x, y, width, "Stopped \u2014 no production", 0xC78521, 3);
        } else {
            flowRow(
                x, y, width,
                {{"Stop work", Style::plain, true, cmd(PlayerCommand(Orders::Work{id, true})), "stop-work"}},
                6);
        }
    }
    if (built && spec.supportsWorkRate()) {
        picker(
            x, y, width, "Work rate", "work-rate", caseNames<WorkRate>(),
            static_cast<int>(enumIndex(b.workRate())),
            "Slow the staff to half or a quarter of the output \u2014 each cycle takes longer, no inputs are "
            "wasted.",
            [ses, id](int i) {
                ses->act(
                    PlayerCommand(Orders::WorkRate{id, allCases<WorkRate>()[static_cast<std::size_t>(i)]}));
            });
    }
    if (b.type == BuildingType::paver) {
        std::vector<std::string> options;
        for (const RoadLevel level : allCases<RoadLevel>())
            options.emplace_back(level == RoadLevel::trail ? "Off" : name(level));
        picker(
            x, y, width, "Pave busy roads up to", "pave-up-to", options,
            static_cast<int>(enumIndex(realm.autoPaveUpTo())),
            "Pavers raise the busiest roads in reach one level at a time, up to this level, with the stone "
            "the hut holds. Roads you mark still come first.",
            [ses](int i) {
                ses->act(PlayerCommand(Orders::AutoPave{allCases<RoadLevel>()[static_cast<std::size_t>(i)]}));
            });
    }
    if (built && MatchView::workplaceUpgrade(b.type))
        hud.buildingActions().workplaceUpgradeSection(b, x, y, width);
    if (b.type == BuildingType::watchtower && built) {
        hud.buildingActions().towerSection(b, x, y, width);
        hud.buildingActions().towerUpgradeSection(b, x, y, width);
    }
    if (spec.outputChoices.size() >= 2) outputChoices(b, allowed, x, y, width);

    {
        picker(x, y, width, "Priority", "priority", caseNames<BuildingPriority>(),
               static_cast<int>(enumIndex(b.priority)), std::nullopt, [ses, id](int i) {
                   ses->act(PlayerCommand(
                       Orders::Priority{id, allCases<BuildingPriority>()[static_cast<std::size_t>(i)]}));
               });
    }
    if (b.takesWorkPriority()) {
        picker(x, y, width, "Work priority", "work-priority", caseNames<WorkPriority>(),
               static_cast<int>(rawValue(b.workPriority())), WorkPriorities::buildingHelp, [ses, id](int i) {
                   ses->act(PlayerCommand(Orders::WorkPriority{
                       EntityRef::building(id), allCases<WorkPriority>()[static_cast<std::size_t>(i)]}));
               });
    }
    if (b.type == BuildingType::tradePost && built && realm.state.trade) hud.routes().trade(id, x, y, width);
    if (spec.isStorage) hud.buildingActions().storage(id, b, x, y, width);

    static std::vector<FlowItem> last; // its storage serves every frame
    last.clear();
    if (b.construction && b.construction->isBlueprint)
        last.push_back({"Start construction", Style::plain, true,
                        cmd(PlayerCommand(Orders::ActivateBlueprint{id})), "start-construction"});
    if (spec.playerBuildable)
        last.push_back({"Build another", Style::plain, true,
                        [ses, t = b.type] { ses->tools().pickTool(GameTool::build(t)); }, "build-another"});
    flowRow(x, y, width, last, 0);
    return y - y0;
}

void HUDInspector::hallExtras(int x, int& y, int width) {
    GameSession* ses = &session;
    if (next(MatchView::currentChapter(sim()))) y += hud.chronicle().chapterCard(x, y, width, false) + s(8);
    if (const auto& gap = session.ui().reports().hallGap) {
        line(x, y, width, gap->message, gap->enclosed() ? 0x4D8545 : 0xBD4033, 3);
        flowButton(
            x, y, width, "Hide path", "hall-path", Style::plain, true,
            [ses] { ses->ui().reports().hallGap.reset(); }, 6);
    } else {
        flowButton(
            x, y, width, "Show path inside", "hall-path", Style::plain, true,
            [ses] { ses->reports().showHallGap(); }, 6);
    }
    const std::optional<std::string> promise = PromiseCard::statusText(sim());
    line(x, y, width,
         promise ? std::string_view(*promise)
                 : "No promise given \u2014 promise rations for tomorrow in Contentment",
         0x6B5745, 3);
    flowButton(
        x, y, width, "Contentment", "show-contentment", Style::plain, true,
        [ses] { ses->ui().panels().showMood = true; }, 6);
}

void HUDInspector::outputChoices(const Building& b, const std::vector<Good>& allowed, int x, int& y,
                                 int width) {
    GameSession* ses = &session;
    const BuildingSpec& spec = MatchView::buildingSpec(b.type);
    c->text(b.type == BuildingType::toolmaker ? "Forge" : "Make", x, y, small, 0x6B5745, 1);
    y += small.lineHeight + s(2);
    std::vector<FlowItem> items;
    for (const Good g : spec.outputChoices) {
        const bool on = std::find(allowed.begin(), allowed.end(), g) != allowed.end();
        std::vector<Good> chosen;
        if (on)
            std::copy_if(allowed.begin(), allowed.end(), std::back_inserter(chosen),
                         [g](Good a) { return a != g; });
        else {
            chosen = allowed;
            chosen.push_back(g);
        }
        HUDAction action;
        if (chosen.empty())
            action = [ses, text = "A " + AsciiText::lowerCase(spec.name) +
                                  " has to make something \u2014 turn another on first"] {
                ses->flash(text);
            };
        else
            action = cmd(PlayerCommand(Orders::Makes{b.id, chosen}));
        items.push_back({std::string(plural(g)), on ? Style::on : Style::quiet, true, std::move(action),
                         std::string(join({"makes-", rawValue(g)}))});
    }
    flowRow(x, y, width, items, 3);
    std::string summary = "Makes whichever of these is wanted most";
    if (allowed.size() == spec.outputChoices.size())
        summary = "Makes whichever is wanted most";
    else if (allowed.size() == 1)
        summary = "Makes only " + AsciiText::lowerCase(plural(allowed.front()));
    line(x, y, width, summary, 0x6B5745, 3);
    if (allowed.size() < spec.outputChoices.size())
        flowRow(
            x, y, width,
            {{"All", Style::plain, true, cmd(PlayerCommand(Orders::Makes{b.id, std::nullopt})), "makes-all"}},
            6);
}

} // namespace om
