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

void materialsSection(const Simulation& sim, const Building& b, Card::Sections& sections) {
    Card::Rows rows(sections.next("Materials").rows);
    for (const GoodAmount& entry : b.spec().cost) {
        const std::int64_t have = builtIn(*b.construction, entry.good) + countOf(sim, b.inputs, entry.good);
        const std::int64_t coming = countOf(sim, b.incoming, entry.good);
        std::string value = cat(have, " / ", entry.count);
        if (coming > 0) value += cat("  (+", coming, " on the way)");
        rows.emplace_back(plural(entry.good), std::move(value), std::nullopt,
                          have >= entry.count ? Tone::good : Tone::normal);
    }
}

void enlargementSection(const Simulation& sim, const Building& b, Card::Sections& sections) {
    const ConstructionState& state = *b.upgrade;
    const bool hall = b.type == BuildingType::ostrelHall;
    InspectorSection& section = sections.next(std::string_view());
    if (hall)
        section.title = "Rebuilding into the Great Hall";
    else
        catInto(section.title, "Enlarging into a ", b.upgradeName().value_or("bigger home"));
    Card::Rows rows(section.rows);
    rows.emplace_back("Progress", percent(state.fraction()), std::nullopt, Tone::good);
    builderRow(sim, state, rows);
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
            rows.emplace_back(plural(entry.good), cat(built, " / ", entry.count, " built in · ", detail),
                              std::nullopt, built >= entry.count ? Tone::good : Tone::normal);
        }
    }
}

void statusRow(const BuildingStatus& status, Card::Rows& rows) {
    const bool working = status.kind == BuildingStatus::Kind::working;
    rows.emplace_back(working ? "Status" : "Waiting because", status.text(), std::nullopt,
                      status.isProblem() ? Tone::bad
                      : working          ? Tone::good
                                         : Tone::warn);
}

void appendIds(std::vector<std::int64_t>& into, const std::vector<std::int64_t>& ids) {
    into.insert(into.end(), ids.begin(), ids.end());
}

// The untitled first section: the site's or the finished building's rows, then its status and goods.
void mainRows(const Simulation& sim, const Building& b, const BuildingStatus& status,
              const std::vector<Card::Arrival>& arrivals, Card::Rows& rows) {
    if (b.construction) {
        rows.emplace_back("Construction", percent(b.construction->fraction()), std::nullopt, Tone::good);
        builderRow(sim, *b.construction, rows);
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
    statusRow(status, rows);
    Card::pantryReserveRow(sim, b, rows);
    Card::nextDeliveryRow(arrivals, rows);
}

} // namespace

std::optional<InspectorModel> inspectBuilding(const Simulation& sim, RouteReader& routes, std::int64_t id) {
    InspectorModel model;
    if (!inspectBuilding(sim, routes, id, model)) return std::nullopt;
    return model;
}

bool inspectBuilding(const Simulation& sim, RouteReader& routes, std::int64_t id, InspectorModel& model) {
    const Building* found = sim.state.buildings.find(id);
    if (!found) return false;
    const Building& b = *found;
    const BuildingSpec& spec = b.spec();
    thread_local BuildingStatus status; // its text serves every card of the thread
    effectiveStatus(sim, routes, b, status);

    Card::Sections sections(model.sections);
    thread_local std::vector<Card::Arrival> arrivals; // its storage serves every card of the thread
    Card::arrivals(sim, routes, b, arrivals);
    {
        Card::Rows rows(sections.next(std::string_view()).rows);
        mainRows(sim, b, status, arrivals, rows);
    }
    if (b.construction) {
        materialsSection(sim, b, sections);
        if (b.type == BuildingType::ostrelwardKeep)
            sections.next("Keep stages · Etapy").rows = keepStageRows(sim, b, *b.construction);
    }
    if (b.upgrade) enlargementSection(sim, b, sections);
    Card::inventorySection(sim, b, sections);
    Card::tradeSection(sim, b, sections);
    Card::onTheWaySection(sim, arrivals, sections);
    Card::debugSection(sim, b, sections);

    model.ref = EntityRef::building(id);
    model.title = AsciiText::upperCase(b.displayName());
    if (b.type == BuildingType::ostrelwardKeep)
        catInto(model.subtitle, "#", id, " · ", keepCzechName, " · Does not claim land · Nezabírá území");
    else
        catInto(model.subtitle, "#", id, " · ", spec.blurb);
    model.highlightPath.clear();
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
    model.highlightNodes.assign(1, b.flagNode);
    return true;
}

} // namespace om::Inspector
