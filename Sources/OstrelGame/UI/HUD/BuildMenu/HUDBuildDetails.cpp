// The build menu's details card of one building type and its "Your settlement" overview tab.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/MatchView/InspectView.hpp"
#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelCore/MatchView/SettlementView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace om {

namespace {

// One item of the production strip: a good's picture, a count or a short text.
struct StripItem {
    std::optional<Good> good;
    int size = 0;
    std::string_view text;
    std::int64_t count = 0; // shown when there is neither a good nor a text
    const UIIcon* icon = nullptr;
};

} // namespace

std::string HUDBuildMenu::costList(std::span<const GoodAmount> cost) {
    return MatchView::goodsList(cost, true);
}

void HUDBuildMenu::detailFacts(BuildingType type, BuildCount count, Facts& into) {
    const BuildingSpec& spec = MatchView::buildingSpec(type);
    std::size_t used = 0;
    // The next row, over a row of an earlier call where there is one: its text keeps its storage.
    const auto fact = [&](std::string_view label) -> std::string& {
        if (used == into.size()) into.emplace_back();
        Fact& row = into[used++];
        row.label = label;
        row.value.clear();
        return row.value;
    };
    MatchView::appendGoodsList(fact("Cost"), spec.cost, false);
    if (spec.profession) {
        std::string& worker = fact("Worker");
        worker += name(*spec.profession);
        if (spec.requires_) {
            worker += " (needs ";
            AsciiText::appendLowerCase(worker, name(*spec.requires_));
            worker += ')';
        }
    }
    if (spec.workRadius > 0) Text::assign(fact("Reach"), spec.workRadius, " tiles");
    fact("Size") = spec.size == 1 ? "Small" : "Large (4 hexes)";
    if (type == BuildingType::ostrelwardKeep) {
        std::string& stages = fact("Stages");
        for (const MatchView::KeepStage& stage : MatchView::keepStages()) {
            if (!stages.empty()) stages += " \u2192 ";
            Text::appendPiece(stages, stage.name);
            stages += ": ";
            MatchView::appendGoodsList(stages, stage.cost, false);
        }
        Text::assign(fact("Garrison"), keepGarrison, " barracks soldiers \u00B7 ", keepMeals, " meals + ",
                     keepBeer, " beer");
        fact("Land") = "Does not claim land";
    }
    if (type == BuildingType::watchtower)
        Text::assign(fact("Archers"), "Up to ", towerArchers,
                     " barracks archers shoot from the platform \u00B7 ", MatchView::stoneWatchtowerName,
                     ": ", stoneTowerArchers);
    std::string& have = fact("You have");
    Text::appendPiece(have, count.built);
    if (count.building > 0) {
        have += " + ";
        Text::appendPiece(have, count.building);
        have += " under construction";
    }
    into.resize(used);
}

void HUDBuildMenu::prepareBuildingIcons() const {
    static double preparedAt = 0;
    if (u == preparedAt) return;
    // The sizes in the order a match first shows them.
    const std::array<int, 5> sizes{hud.bars().quickIconSize(false), hud.bars().quickIconSize(true), s(42),
                                   s(72), s(96)};
    if (UIIcons::prepareBuildings(sizes)) preparedAt = u;
}

int HUDBuildMenu::buildDetails(BuildingType type, int x, int y, int width, BuildCount count) {
    const BuildingSpec& spec = MatchView::buildingSpec(type);
    int cy = y;
    if (const auto icon = UIIcons::building(type, s(96))) {
        c->icon(*icon, x + (width - s(96)) / 2, y, 1);
        cy = y + s(96) + s(4);
    }
    c->text(spec.name, x, cy, title, 0x3B2B21, 1, false, width);
    cy += title.lineHeight + s(2);
    cy += para(spec.blurb, x, cy, width, &tiny, 0x6B5745, true) + s(4);

    if (!spec.recipe.empty() || spec.output) {
        // The strip and its text form, in storage kept from frame to frame.
        static std::vector<StripItem> strip;
        static std::string textForm;
        strip.clear();
        textForm.clear();
        for (std::size_t i = 0; i < spec.recipe.size(); ++i) {
            const Ingredient& line = spec.recipe[i];
            const std::size_t shown = std::min<std::size_t>(3, line.goods.size());
            if (i > 0) textForm += " + ";
            if (line.count >= 2) {
                Text::appendPiece(textForm, line.count);
                textForm += ' ';
            }
            for (std::size_t k = 0; k < shown; ++k)
                textForm.append(k > 0 ? " or " : "").append(name(line.goods[k]));
            if (i > 0) strip.push_back({std::nullopt, 0, "+"});
            if (line.count >= 2) strip.push_back({std::nullopt, 0, {}, line.count});
            for (std::size_t k = 0; k < shown; ++k)
                strip.push_back({line.goods[k], s(18), {}});
        }
        std::span<const Good> outputs;
        if (spec.outputChoices.size() >= 2)
            outputs = spec.outputChoices;
        else if (spec.output)
            outputs = std::span(&*spec.output, 1);
        if (!spec.recipe.empty()) textForm += " \u2192 ";
        for (std::size_t k = 0; k < outputs.size(); ++k)
            textForm.append(k > 0 ? ", " : "").append(name(outputs[k]));
        if (!spec.recipe.empty()) strip.push_back({std::nullopt, 0, "->"});
        for (const Good g : outputs)
            strip.push_back({g, s(20), {}});
        if (outputs.size() == 1) strip.push_back({std::nullopt, 0, name(outputs.front())});

        bool complete = true;
        for (StripItem& item : strip) {
            item.icon = item.good ? UIIcons::good(*item.good, item.size) : nullptr;
            if (item.good && !item.icon) complete = false;
        }
        if (complete) {
            const int rowH = s(22);
            int cx = x;
            for (const StripItem& item : strip) {
                if (item.good) {
                    if (cx + item.size > x + width) break;
                    c->icon(*item.icon, cx, cy + (rowH - item.size) / 2, 1);
                    cx += item.size + s(3);
                } else {
                    char digits[24];
                    const std::string_view text =
                        item.text.empty()
                            ? std::string_view(digits,
                                               std::to_chars(digits, digits + sizeof digits, item.count).ptr)
                            : item.text;
                    const bool sign = text == "+" || text == "->";
                    c->text(text, cx, cy + (rowH - smallBold.lineHeight) / 2, smallBold,
                            sign ? 0x6B5745 : 0x3B2B21, 1);
                    cx += smallBold.width(text) + s(3);
                }
            }
            note(textForm);
            cy += rowH + s(4);
        } else {
            cy += para(textForm, x, cy, width, &smallBold, 0x3B2B21, true) + s(4);
        }
    }

    static Facts facts; // kept from frame to frame
    detailFacts(type, count, facts);
    for (const auto& [label, value] : facts) {
        c->text(label, x, cy, tiny, 0x6B5745, 1);
        const int extent = para(value, x + s(62), cy, width - s(62), &tiny, 0x3B2B21, true);
        cy += std::max(extent, tiny.lineHeight) + s(1);
    }
    cy += s(6);
    if (!MatchView::isUnlocked(sim(), type))
        cy += para(join({MatchView::lockHint(type), " \u2014 advance the settlement from the Ostrel Hall"}),
                   x, cy, width, &tiny, 0x6B5745, true);
    return cy - y;
}

std::pair<std::uint32_t, std::string> HUDBuildMenu::overviewStatus(const Building& b) const {
    if (b.construction) {
        const std::string text = "Under construction \u2014 " +
                                 std::to_string(static_cast<std::int64_t>(b.construction->fraction() * 100)) +
                                 "%";
        return {b.construction->isBlueprint ? 0xC78521 : 0x4D8545, text};
    }
    const BuildingStatus status = MatchView::effectiveStatus(sim(), session.reports().routes(), b);
    std::string text(status.text());
    // A building with nothing to report (the hall of a fresh game) still gets a line.
    if (text.empty())
        text =
            b.type == BuildingType::ostrelHall ? std::to_string(b.population) + " settlers at home" : "Idle";
    switch (status.kind) {
    case BuildingStatus::Kind::working:
        return {0x4D8545, std::move(text)};
    case BuildingStatus::Kind::blocked:
        return {0xBD4033, std::move(text)};
    case BuildingStatus::Kind::idle:
    case BuildingStatus::Kind::waiting:
        break;
    }
    return {0xC78521, std::move(text)};
}

void HUDBuildMenu::buildOverview(int x, int y, int wd, int hgt) {
    const WorldState& st = sim().state;
    // The groups in one pass: each type's buildings in ascending id.
    std::array<std::vector<std::int64_t>, enumCount<BuildingType>> groups;
    for (const std::int64_t id : st.buildings.liveIds())
        groups[enumIndex(st.buildings.find(id)->type)].push_back(id);
    const int rowH = tiny.lineHeight + s(6);
    GameSession* ses = &session;
    // Rows outside the visible band cost only their height: the dry run and the rows scrolled away draw
    // nothing and record nothing that the frame keeps.
    const auto content = [&](int top, bool draw) {
        int cy = top;
        const Building* hall = sim().hall();
        std::int64_t carriers = 0;
        for (const std::int64_t id : st.workers.liveIds())
            if (st.workers.find(id)->profession == Profession::carrier) ++carriers;
        const std::array<std::pair<std::string_view, std::string>, 4> figures = {{
            {"Buildings", std::to_string(st.buildings.count())},
            {"Settlers", std::to_string((hall ? hall->population : 0) + st.workers.count()) + " / " +
                             std::to_string(MatchView::populationCap(sim()))},
            {"Carriers", std::to_string(carriers)},
            {"Roads", std::to_string(st.segments.count())},
        }};
        int sx = x;
        for (const auto& [label, value] : figures) {
            c->text(label, sx, cy, tiny, 0x6B5745, 1);
            c->text(value, sx, cy + tiny.lineHeight, number, 0x3B2B21, 1);
            sx += std::max(tiny.width(label), number.width(value)) + s(16);
        }
        cy += tiny.lineHeight + number.lineHeight + s(8);
        for (const BuildingType t : allCases<BuildingType>()) {
            const std::vector<std::int64_t>& list = groups[enumIndex(t)];
            if (list.empty()) continue;
            const std::string& typeName = MatchView::buildingSpec(t).name;
            c->text(typeName + " \u00D7 " + std::to_string(list.size()), x, cy, smallBold, 0x3B2B21, 1);
            cy += smallBold.lineHeight + s(2);
            for (const std::int64_t id : list) {
                if (!draw || cy + rowH < y || cy > y + hgt) {
                    cy += rowH;
                    continue;
                }
                const Building& b = *st.buildings.find(id);
                const auto [dot, text] = overviewStatus(b);
                c->roundRect(x + s(14), cy + rowH / 2 - s(3), s(7), s(7), s(3), dot, 1, 0);
                c->text(text, x + s(28), cy + s(3), tiny, 0x3B2B21, 1, false, wd - s(36));
                hit({x, cy, wd, rowH}, "inspect-building-" + std::to_string(id), std::nullopt, [ses, id] {
                    ses->tools().picks().select(EntityRef::building(id));
                    ses->view().focus(EntityRef::building(id));
                    ses->ui().panels().showBuildPanel = false;
                });
                cy += rowH;
            }
            cy += s(4);
        }
        return cy - top;
    };
    const int total = measure([&](int, int, bool) { return content(0, false); });
    const int off = scrollArea("buildOverview", {x, y, wd, hgt}, total);
    clipped(y, y + hgt, [&] { content(y - off, true); });
    note("Your settlement");
}

} // namespace om
