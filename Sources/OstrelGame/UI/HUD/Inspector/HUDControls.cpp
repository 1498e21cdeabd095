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

namespace {

const std::map<std::string, std::string, std::less<>>& fixedHelp() {
    static const std::string oneWay =
        "One-way roads carry goods in one direction only \u2014 a fifth faster, with "
        "an extra carrier. Build loops! (O)";
    static const std::map<std::string, std::string, std::less<>> table = {
        {"Show path inside",
         "Mark one way a wolf could walk in to the hall, or confirm that the walls seal it"},
        {"Pause construction",
         "No more materials are sent for and the builder walks home. Deliveries already "
         "on the way still arrive."},
        {"Cancel construction", "Materials already built in are spent. Unbuilt ones are set down at the flag "
                                "and carried back; the builder walks home."},
        {"Resume work", "Lets the building hire again; a free settler with the right tools walks over."},
        {"Stop work", "The staff walk home and nobody is hired until you resume. Goods inside stay; no new "
                      "inputs are sent for."},
        {"Cancel upgrade",
         "The builder walks home. Materials already built in are spent; the rest are set down "
         "at the flag and carried back to the stores."},
        // The text ended with a sentence about another platform's right click; that sentence is dropped.
        {"Move...", "Then click (or tap) where to go \u2014 a raised wall tile garrisons it."},
        {"Man the walls", "Each soldier climbs onto the nearest free stretch of raised wall (\u21E7T)"},
        {"Dismiss", "The soldier hangs up the kit and goes back to the Ostrel Hall as a settler"},
        {"Make one-way", oneWay},
        {"Reverse", oneWay},
        {"Make two-way", oneWay},
    };
    return table;
}

// Each word's first letter made a capital: "swordsmen" → "Swordsmen".
std::string titleCase(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i)
        if ((i == 0 || out[i - 1] == ' ') && out[i] >= 'a' && out[i] <= 'z')
            out[i] = static_cast<char>(out[i] - 32);
    return out;
}

} // namespace

std::string HUD::stockpileLabel(Profession kind) { return titleCase(plural(kind)); }

std::optional<std::string_view> HUD::flowHelpOf(std::string_view label) const {
    if (const std::string* found = flowHelp.find(label)) return *found;
    if (actionHelp)
        if (const auto found = fixedHelp().find(label); found != fixedHelp().end()) return found->second;
    return std::nullopt;
}

void HUD::picker(int x, int& y, int width, std::string_view label, std::string_view key,
                 const std::vector<std::string>& options, std::optional<int> selected,
                 std::optional<std::string_view> help, HUDChoice<int> action) {
    c->text(label, x, y, small, 0x6B5745, 1);
    if (help) hit({x, y, small.width(label), small.lineHeight}, join({key, "-help"}), help, [] {});
    y += small.lineHeight + s(2);
    note(label);
    y += segmented(options, selected, x, y, width, key, std::move(action)) + s(6);
}

void HUD::line(int x, int& y, int width, std::string_view text, std::uint32_t rgb, int gap) {
    y += para(text, x, y, width, &tiny, rgb, true) + s(gap);
}

void HUD::flowRow(int x, int& y, int width, const std::vector<FlowItem>& items, int gap) {
    y += flow(items, x, y, width) + s(gap);
}

void HUD::flowButton(int x, int& y, int width, std::string_view label, std::string_view key, Style style,
                     bool enabled, HUDAction action, int gap) {
    static std::vector<FlowItem> one(1);
    FlowItem& item = one.front();
    item.label.assign(label);
    item.key.assign(key);
    item.style = style;
    item.enabled = enabled;
    item.action = std::move(action);
    flowRow(x, y, width, one, gap);
    item.action = {};
}

int HUD::controls(EntityRef ref, int x, int y, int width) {
    flowHelp.clear();
    actionHelp = true;
    const Simulation& realm = sim();
    switch (ref.kind) {
    case EntityRef::Kind::building:
        if (const Building* b = realm.state.buildings.find(ref.id)) return buildingControls(*b, x, y, width);
        return 0;
    case EntityRef::Kind::worker: {
        const Worker* worker = realm.state.workers.find(ref.id);
        if (!worker || !worker->soldier) return 0;
        return soldierControls(*worker, x, y, width);
    }
    case EntityRef::Kind::node:
        if (!realm.state.nodes.find(ref.id)) return 0;
        return flagControls(ref.id, x, y, width);
    case EntityRef::Kind::segment:
        if (!realm.state.segments.find(ref.id)) return 0;
        return roadControls(ref.id, x, y, width);
    case EntityRef::Kind::item:
        break;
    }
    return 0;
}

int HUD::buildingControls(const Building& b, int x, int y0, int width) {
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
            std::string& kit = flowHelp[stockpileLabel(k)];
            kit = name(k);
            kit += ": ";
            const std::size_t start = kit.size();
            for (const Good g : MatchView::kit(k)) {
                if (kit.size() > start) kit += ", ";
                AsciiText::appendLowerCase(kit, name(g));
            }
        }
    postingHelp(b);

    if (b.type == BuildingType::ostrelHall) hallUpgradeSection(b, x, y, width);
    if (b.homeTier()) homeUpgradeSection(b, x, y, width);
    if (b.type == BuildingType::ostrelHall) hallExtras(x, y, width);
    if (b.type == BuildingType::barracks && built) barracks(id, x, y, width);
    if (b.type == BuildingType::roadwatchLodge && built) lodgeSection(b, x, y, width);
    if (b.type == BuildingType::ostrelwardKeep) keepSection(b, x, y, width);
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
    if (built && MatchView::workplaceUpgrade(b.type)) workplaceUpgradeSection(b, x, y, width);
    if (b.type == BuildingType::watchtower && built) {
        towerSection(b, x, y, width);
        towerUpgradeSection(b, x, y, width);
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
    if (b.type == BuildingType::tradePost && built && realm.state.trade) trade(id, x, y, width);
    if (spec.isStorage) storage(id, b, x, y, width);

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

void HUD::hallExtras(int x, int& y, int width) {
    GameSession* ses = &session;
    if (next(MatchView::currentChapter(sim()))) y += chapterCard(x, y, width, false) + s(8);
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

void HUD::outputChoices(const Building& b, const std::vector<Good>& allowed, int x, int& y, int width) {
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
