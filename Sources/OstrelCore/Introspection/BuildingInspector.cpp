// The building card's frame: the lookup, the construction site's rows and materials, the keep's
// stages, the row groups of a finished building in their order, the status row, the enlargement,
// and the order of the sections.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Introspection/BuildingCard.hpp"
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Introspection/InspectorText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Lodge/Lodge.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"

#include <cmath>

namespace om::Inspector {

namespace {

using Tone = InspectorRow::Tone;
using Card::countOf;

// The keep's name in Czech, as its subtitle shows it.
constexpr std::string_view keepCzechName = "Tvrz Ostrelward";

std::int64_t builtIn(const ConstructionState& state, Good good) {
    for (const GoodAmount& entry : state.used)
        if (entry.good == good) return entry.count;
    return 0;
}

std::string percent(double fraction) {
    return cat(static_cast<std::int64_t>(std::trunc(fraction * 100)), "%");
}

void builderRow(const Simulation& sim, const ConstructionState& state, Card::Rows& rows) {
    if (state.builder)
        rows.emplace_back("Builder", label(sim, EntityRef::worker(*state.builder)),
                          EntityRef::worker(*state.builder));
}

InspectorSection materialsSection(const Simulation& sim, const Building& b) {
    InspectorSection section{"Materials", {}, false};
    for (const GoodAmount& entry : b.spec().cost) {
        const std::int64_t have = builtIn(*b.construction, entry.good) + countOf(sim, b.inputs, entry.good);
        const std::int64_t coming = countOf(sim, b.incoming, entry.good);
        std::string value = cat(have, " / ", entry.count);
        if (coming > 0) value += cat("  (+", coming, " on the way)");
        section.rows.emplace_back(std::string(plural(entry.good)), std::move(value), std::nullopt,
                                  have >= entry.count ? Tone::good : Tone::normal);
    }
    return section;
}

InspectorSection enlargementSection(const Simulation& sim, const Building& b) {
    const ConstructionState& state = *b.upgrade;
    const bool hall = b.type == BuildingType::ostrelHall;
    InspectorSection section;
    if (hall)
        section.title = "Rebuilding into the Great Hall";
    else
        section.title = cat("Enlarging into a ", b.upgradeName().value_or("bigger home"));
    section.rows.emplace_back("Progress", percent(state.fraction()), std::nullopt, Tone::good);
    builderRow(sim, state, section.rows);
    if (const std::optional<std::vector<GoodAmount>> cost = b.upgradeCost()) {
        for (const GoodAmount& entry : *cost) {
            const std::int64_t built = builtIn(state, entry.good);
            const std::int64_t stock =
                countOf(sim, b.inputs, entry.good) + countOf(sim, b.storage, entry.good);
            std::string detail = cat(stock, hall ? " in store" : " on site");
            if (!hall) {
                const std::int64_t coming = countOf(sim, b.incoming, entry.good);
                if (coming >= 1) detail += cat(" (+", coming, " on the way)");
            }
            section.rows.emplace_back(std::string(plural(entry.good)),
                                      cat(built, " / ", entry.count, " built in · ", detail), std::nullopt,
                                      built >= entry.count ? Tone::good : Tone::normal);
        }
    }
    return section;
}

void statusRow(const BuildingStatus& status, Card::Rows& rows) {
    const bool working = status.kind == BuildingStatus::Kind::working;
    rows.emplace_back(working ? "Status" : "Waiting because", std::string(status.text()), std::nullopt,
                      status.isProblem() ? Tone::bad
                      : working          ? Tone::good
                                         : Tone::warn);
}

void appendIds(std::vector<std::int64_t>& into, const std::vector<std::int64_t>& ids) {
    into.insert(into.end(), ids.begin(), ids.end());
}

} // namespace

std::optional<InspectorModel> inspectBuilding(const Simulation& sim, RouteReader& routes, std::int64_t id) {
    const Building* found = sim.state.buildings.find(id);
    if (!found) return std::nullopt;
    const Building& b = *found;
    const BuildingSpec& spec = b.spec();
    const BuildingStatus status = effectiveStatus(sim, routes, b);

    InspectorModel model;
    Card::Rows rows;
    if (b.construction) {
        rows.emplace_back("Construction", percent(b.construction->fraction()), std::nullopt, Tone::good);
        builderRow(sim, *b.construction, rows);
        model.sections.push_back(materialsSection(sim, b));
        if (b.type == BuildingType::ostrelwardKeep)
            model.sections.push_back({"Keep stages · Etapy", keepStageRows(sim, b, *b.construction), false});
    } else {
        Card::staffRows(sim, b, rows);
        Card::watchtowerRows(sim, b, rows);
        Card::homeRows(sim, b, rows);
        Card::inputRows(sim, b, rows);
        Card::depositRow(sim, b, rows);
        Card::serviceRows(sim, b, rows);
        Card::hiringRow(sim, b, rows);
        Card::outputRows(sim, b, rows);
        Card::festivalRows(sim, b, rows);
        Card::landRows(sim, b, rows);
        Card::efficiencyRows(b, rows);
    }
    const std::vector<Card::Arrival> arrivals = Card::arrivals(sim, routes, b);
    statusRow(status, rows);
    Card::pantryReserveRow(sim, b, rows);
    Card::nextDeliveryRow(arrivals, rows);
    model.sections.insert(model.sections.begin(), InspectorSection{"", std::move(rows), false});

    if (b.upgrade) model.sections.push_back(enlargementSection(sim, b));
    if (auto section = Card::inventorySection(sim, b)) model.sections.push_back(std::move(*section));
    if (auto section = Card::tradeSection(sim, b)) model.sections.push_back(std::move(*section));
    if (auto section = Card::onTheWaySection(sim, arrivals)) model.sections.push_back(std::move(*section));
    model.sections.push_back(Card::debugSection(sim, b));

    model.ref = EntityRef::building(id);
    model.title = AsciiText::upperCase(b.displayName());
    if (b.type == BuildingType::ostrelwardKeep)
        model.subtitle = cat("#", id, " · ", keepCzechName, " · Does not claim land · Nezabírá území");
    else
        model.subtitle = cat("#", id, " · ", spec.blurb);
    model.highlightWorkers = b.workers;
    if (b.construction && b.construction->builder) model.highlightWorkers.push_back(*b.construction->builder);
    switch (b.type) {
    case BuildingType::barracks:
        appendIds(model.highlightWorkers, Barracks::soldiers(sim, id));
        break;
    case BuildingType::roadwatchLodge:
        appendIds(model.highlightWorkers, Lodge::posted(sim, id));
        break;
    case BuildingType::ostrelwardKeep:
        appendIds(model.highlightWorkers, sim.keepGarrison(id));
        break;
    case BuildingType::watchtower:
        appendIds(model.highlightWorkers, sim.towerGarrison(id));
        break;
    default:
        break;
    }
    model.highlightNodes.push_back(b.flagNode);
    return model;
}

} // namespace om::Inspector
