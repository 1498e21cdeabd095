// The building card's rows of a finished workplace: its staff and work rate, its inputs, the deposit
// under a mine, what hiring needs from the hall, its outputs and yield, the land around it and its
// efficiency.
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Introspection/BuildingCard.hpp"
#include "OstrelCore/Introspection/InspectorText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"

namespace om::Inspector::Card {

namespace {

using Tone = InspectorRow::Tone;
using Case = ProductionKind::Case;

std::string_view activity(const Worker& w) {
    if (w.phase == WorkerPhase::inside && w.timer >= 1) return "Resting";
    if (!w.intent.empty()) return w.intent;
    return "Working";
}

// Goods by their plural, lowercased, joined by ", ".
std::string pluralList(const std::vector<Good>& goods) {
    std::string text;
    for (const Good g : goods) {
        if (!text.empty()) text += ", ";
        AsciiText::appendLowerCase(text, plural(g));
    }
    return text;
}

} // namespace

std::int64_t countOf(const Simulation& sim, const std::vector<std::int64_t>& list, Good good) {
    std::int64_t count = 0;
    for (const std::int64_t id : list)
        if (const Item* item = sim.state.items.find(id); item && item->good == good) ++count;
    return count;
}

void staffRows(const Simulation& sim, const Building& b, Rows& rows) {
    const BuildingSpec& spec = b.spec();
    for (const std::int64_t id : b.workers) {
        const Worker* w = sim.state.workers.find(id);
        std::string& value = rows.emplace_back("Worker", std::string_view(), EntityRef::worker(id)).value;
        if (w)
            catInto(value, w->name, " – ", activity(*w));
        else
            value = "? – ?";
    }
    if (spec.supportsWorkRate()) {
        const WorkRate rate = b.workRate();
        std::string value(name(rate));
        if (rate != WorkRate::full) value += cat(" · each cycle takes ", slowdown(rate), "× as long");
        rows.emplace_back("Work rate", std::move(value), std::nullopt,
                          rate == WorkRate::full ? Tone::dim : Tone::warn);
    }
    if (const BuildingCatalog::WorkplaceUpgrade* upgrade = BuildingCatalog::workplaceUpgrade(b.type)) {
        if (b.level < 1)
            rows.emplace_back(
                "Upgrade",
                cat(upgrade->name, ": ", goodsList(upgrade->cost, false), " · room for a second worker"),
                std::nullopt, Tone::dim);
        else
            rows.emplace_back(
                "Staff",
                cat(static_cast<std::int64_t>(b.workers.size()), " / ", b.staffWanted(), " · enlarged"),
                std::nullopt, Tone::good);
    }
    if (spec.profession && b.workers.empty())
        rows.emplace_back("Worker", b.isWorkStopped() ? "None (stopped)" : "None yet", std::nullopt,
                          Tone::warn);
}

void inputRows(const Simulation& sim, const Building& b, Rows& rows) {
    for (const Ingredient& line : b.spec().recipe) {
        const std::int64_t units = sim.units(b.inputs, line.goods);
        const std::int64_t scale = line.scale();
        const std::int64_t capacity = b.type == BuildingType::barracks && !line.goods.empty()
                                          ? Barracks::inputCap(sim, b, line.goods.front())
                                          : b.spec().inputCapacity;
        if (b.type == BuildingType::barracks && capacity == 0 && units == 0) continue;
        const std::int64_t out =
            b.type == BuildingType::masonry ? StaffSystem::wallMaterialsOut(sim, b, line.goods) : 0;
        const bool half = units >= 0 && units % 2 == 1 && scale == 2;
        std::string value = cat(line.name(), " ", units / scale - out, half ? "½" : "", " / ", capacity);
        if (out >= 1) value += cat(" · ", out, " out at the wall");
        rows.emplace_back("Input", std::move(value), std::nullopt, units == 0 ? Tone::warn : Tone::normal);
    }
}

void depositRow(const Simulation& sim, const Building& b, Rows& rows) {
    const BuildingSpec& spec = b.spec();
    if (spec.production.kind != Case::mine) return;
    const DepositKind kind = spec.production.deposit;
    const WorldState& s = sim.state;
    bool surveyed = false;
    std::int64_t total = 0;
    for (const DiscEntry& entry : HexGrid::disc(spec.mineRadius)) {
        const Tile t = b.tile + entry.off;
        const std::optional<std::size_t> index = s.tileIndex(t);
        if (!index) continue;
        if (*index < s.surveyed.size() && s.surveyed[*index]) surveyed = true;
        const bool foreign = s.foreign && *index < s.foreign->size() && ((*s.foreign)[*index] & 1) != 0;
        if (*index < s.deposits.size() && s.deposits[*index].kind == kind && !foreign)
            total += s.deposits[*index].amount;
    }
    const std::string value =
        surveyed ? cat(name(kind), ": about ", total, " hauls left") : std::string("Unknown — not surveyed");
    rows.emplace_back("Deposit", value, std::nullopt, total == 0 ? Tone::bad : Tone::normal);
}

void hiringRow(const Simulation& sim, const Building& b, Rows& rows) {
    if (!b.workers.empty() || b.isWorkStopped()) return;
    const std::optional<Good> need = EconomySystem::hireNeed(sim, b);
    if (!need) return;
    const auto there = static_cast<std::int64_t>(CivicChapters::freeInHall(sim, *need).size());
    rows.emplace_back("Hiring needs",
                      cat(AsciiText::capitalFirst(one(*need)), " from the Ostrel Hall · ", there, " there"),
                      std::nullopt, there == 0 ? Tone::warn : Tone::normal);
}

void outputRows(const Simulation& sim, const Building& b, Rows& rows) {
    (void)sim;
    const BuildingSpec& spec = b.spec();
    if (spec.outputChoices.size() > 1) {
        const std::vector<Good> allowed = Simulation::allowedOutputs(b);
        const std::string list = pluralList(allowed);
        rows.emplace_back("Makes",
                          allowed.size() < 2 ? cat("Only ", list) : cat(list, " — whichever is wanted most"),
                          std::nullopt, Tone::dim);
    }
    if (!spec.output) return;
    const Good o = *spec.output;
    const auto held = static_cast<std::int64_t>(b.outputs.size());
    rows.emplace_back("Output",
                      cat(spec.outputChoices.size() < 2 ? plural(o) : std::string_view("Goods"), " ", held,
                          " / ", spec.outputCapacity),
                      std::nullopt,
                      spec.outputCapacity < held + spec.outputPerCycle ? Tone::warn : Tone::normal);
    if (b.type == BuildingType::bakery)
        rows.emplace_back("Yield", "3 loaves per 2 flour", std::nullopt, Tone::dim);
    else if (spec.outputPerCycle > 1 && !spec.recipe.empty() && !spec.recipe.front().goods.empty())
        rows.emplace_back("Yield",
                          cat(spec.outputPerCycle, " ", AsciiText::lowerCase(plural(o)), " per ",
                              AsciiText::lowerCase(name(spec.recipe.front().goods.front()))),
                          std::nullopt, Tone::dim);
}

void landRows(const Simulation& sim, const Building& b, Rows& rows) {
    const BuildingSpec& spec = b.spec();
    switch (spec.production.kind) {
    case Case::pasture: {
        const std::int64_t open = StaffSystem::grazingAround(sim, b);
        const std::int64_t needs = StaffSystem::pastureMinGrazing(b.type);
        std::string value = cat(open, " open grass tiles within ", spec.workRadius);
        if (open < needs) value += cat(" — needs ", needs);
        rows.emplace_back("Pasture", std::move(value), std::nullopt,
                          open < needs ? Tone::warn : Tone::normal);
        break;
    }
    case Case::orchard: {
        const std::int64_t open = StaffSystem::meadowAround(sim, b);
        std::string value = cat(open, " open meadow tiles within ", spec.workRadius);
        if (open <= 5) value += " — too crowded";
        rows.emplace_back("Orchard", std::move(value), std::nullopt, open < 6 ? Tone::warn : Tone::normal);
        break;
    }
    case Case::apiary:
        rows.emplace_back(
            "Flowers", cat(StaffSystem::meadowAround(sim, b), " open meadow tiles within ", spec.workRadius));
        break;
    default:
        break;
    }
}

void efficiencyRows(const Building& b, Rows& rows) {
    const ProductionKind production = b.spec().production;
    if (production.kind != Case::plant && !production.isProducer()) return;
    rows.emplace_back("Efficiency", cat(rounded(b.efficiency * 100), "%"));
    rows.emplace_back("Produced", cat(b.producedCount));
}

} // namespace om::Inspector::Card
