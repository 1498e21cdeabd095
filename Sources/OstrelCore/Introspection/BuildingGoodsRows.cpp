// The building card's goods: the pantry reserve holding food back, the next delivery, the stock of a
// store with the hall's population and growth, a trade post's roads and offers, and the goods on
// their way.
#include "OstrelCore/Core/Basics/SimClock.hpp"
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Introspection/BuildingCard.hpp"
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Introspection/InspectorText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"

#include <algorithm>
#include <array>

namespace om::Inspector::Card {

namespace {

using Tone = InspectorRow::Tone;

// An arrival without an estimate sorts as if it came in a billion seconds.
constexpr double noEstimate = 1'000'000'000.0;

std::string tradeGoods(const TradeRoute& road) {
    std::string text(plural(road.give));
    if (road.take) text += cat(" ⇄ ", plural(*road.take));
    return text;
}

// Counts of the live items by good, in one pass over the list.
std::array<std::int64_t, enumCount<Good>> countsByGood(const Simulation& sim,
                                                       const std::vector<std::int64_t>& list) {
    std::array<std::int64_t, enumCount<Good>> counts{};
    for (const std::int64_t id : list)
        if (const Item* item = sim.state.items.find(id)) ++counts[static_cast<std::size_t>(item->good)];
    return counts;
}

void hallRows(const Simulation& sim, const Building& hall, Rows& rows) {
    rows.emplace_back("Settlers resting", cat(hall.population));
    const std::int64_t people = hall.population + sim.state.workers.count();
    const std::int64_t cap = EconomySystem::effectivePopulationCap(sim);
    const bool full = cap <= people;
    rows.emplace_back("Population", cat(people, " / ", cap), std::nullopt, full ? Tone::warn : Tone::normal);
    EconomySystem::capacityBreakdown(sim, rows.emplace_back("Room", std::string_view()).value);
    if (full)
        rows.emplace_back("Full", "No newcomers until there is more room — build or enlarge a Cottage",
                          std::nullopt, Tone::warn);
    const std::int64_t food = sim.units(hall.storage, Goods::provisions);
    const bool fed = food >= 2;
    rows.emplace_back("Provisions", cat(food / 2, " / ", EconomySystem::pantrySize(hall)), std::nullopt,
                      fed ? Tone::good : Tone::warn);
    const auto every =
        static_cast<std::int64_t>(SimClock::seconds(EconomySystem::growthTicks * (fed ? 1 : 2)));
    catInto(
        rows.emplace_back("Newcomers", std::string_view(), std::nullopt, fed ? Tone::good : Tone::warn).value,
        "one every ", every, fed ? " s — fed from the pantry" : " s — bring food to speed this up");
}

} // namespace

void arrivals(const Simulation& sim, RouteReader& routes, const Building& b, std::vector<Arrival>& into) {
    into.clear();
    for (const std::int64_t id : b.incoming)
        if (const Item* item = sim.state.items.find(id))
            into.push_back({item, eta(sim, routes, *item), into.size()});
    // Soonest first, in list order among equals: a sort that needs no buffer of its own.
    std::sort(into.begin(), into.end(), [](const Arrival& x, const Arrival& y) {
        const double a = x.eta.value_or(noEstimate), b = y.eta.value_or(noEstimate);
        return a < b || (a == b && x.order < y.order);
    });
}

void pantryReserveRow(const Simulation& sim, const Building& b, Rows& rows) {
    const std::vector<std::int64_t>& held = sim.caches.reserveHeld;
    if (std::find(held.begin(), held.end(), b.id) == held.end()) return;
    const std::int64_t kept = std::max<std::int64_t>(sim.state.pantryReserve.value_or(0), 0);
    const std::int64_t shown = kept < 1 ? 0 : kept;
    if (b.type == BuildingType::roadwatchLodge)
        rows.emplace_back(
            "Meals", cat("Meals held by settlement reserve · Jídlo drží rezerva obce (", shown, " kept)"),
            std::nullopt, Tone::warn);
    else
        rows.emplace_back("Meals", cat("Held back by the pantry reserve (", shown, " kept for the settlers)"),
                          std::nullopt, Tone::warn);
}

void nextDeliveryRow(const std::vector<Arrival>& arrivals, Rows& rows) {
    if (arrivals.empty() || !arrivals.front().eta) return;
    const Item& item = *arrivals.front().item;
    std::string& value =
        rows.emplace_back("Next delivery", std::string_view(), EntityRef::item(item.id)).value;
    catInto(value, rounded(*arrivals.front().eta), " sec — ");
    AsciiText::appendLowerCase(value, name(item.good));
    appendPart(value, " #");
    appendPart(value, item.id);
}

void inventorySection(const Simulation& sim, const Building& b, Sections& sections) {
    if (!b.spec().isStorage) return;
    Rows rows(sections.next("Inventory").rows);
    const auto stored = countsByGood(sim, b.storage);
    const auto leaving = countsByGood(sim, b.outputs);
    for (const Good good : allCases<Good>()) {
        const auto i = static_cast<std::size_t>(good);
        if (stored[i] + leaving[i] <= 0) continue;
        InspectorRow& row = rows.emplace_back(plural(good), std::string_view());
        if (leaving[i] >= 1)
            catInto(row.value, stored[i], "  (+", leaving[i], " leaving)");
        else
            catInto(row.value, stored[i]);
    }
    if (rows.empty()) rows.emplace_back("Stores", "Empty", std::nullopt, Tone::dim);
    if (b.type == BuildingType::ostrelHall) hallRows(sim, b, rows);
}

void tradeSection(const Simulation& sim, const Building& b, Sections& sections) {
    if (b.type != BuildingType::tradePost || !sim.state.trade) return;
    InspectorSection& section = sections.next("Trade");
    Rows rows(section.rows);
    for (const TradeRoute& road : sim.tradeRoutes())
        if (road.post == b.id)
            rows.emplace_back(cat("Rider #", road.id),
                              cat("To ", sim.realmName(road.partnerRealm), ": ", tradeGoods(road), " · ",
                                  sim.tradeStatus(road), " · ", road.trips, " trips"));
    for (const auto& [seat, road] : sim.incomingTradeRoads())
        if (road.partnerPost == b.id)
            rows.emplace_back(
                cat("From ", sim.realmName(seat)),
                cat(tradeGoods(road), " · ", sim.tradeStatus(road), " · ", road.trips, " trips"));
    for (const auto& [seat, road] : sim.tradeOffers()) {
        std::string value = cat(sim.realmName(seat), " offers ", AsciiText::lowerCase(plural(road.give)));
        if (road.take) value += cat(" for ", AsciiText::lowerCase(plural(*road.take)));
        value += " — answer in the trade panel";
        rows.emplace_back("Offer", std::move(value), std::nullopt, Tone::warn);
    }
    const auto wanted = sim.state.trade->wants.find(cat(b.id));
    if (wanted != sim.state.trade->wants.end())
        rows.emplace_back("Ready to load", cat(countOf(sim, b.inputs, wanted->second), " / ", 6, " ",
                                               AsciiText::lowerCase(plural(wanted->second))));
    if (rows.empty())
        rows.emplace_back(
            "Trade", "No trade road yet — lay one to a neighbour; a donkey from the stalls carries the rider",
            std::nullopt, Tone::dim);
}

void onTheWaySection(const Simulation& sim, const std::vector<Arrival>& arrivals, Sections& sections) {
    if (arrivals.empty()) return;
    InspectorSection& section = sections.next(std::string_view());
    catInto(section.title, "On the way (", static_cast<std::int64_t>(arrivals.size()), ")");
    Rows rows(section.rows);
    for (std::size_t i = 0; i < arrivals.size() && i < 6; ++i) {
        const Item& item = *arrivals[i].item;
        InspectorRow& row =
            rows.emplace_back(std::string_view(), std::string_view(), EntityRef::item(item.id));
        catInto(row.label, name(item.good), " #", item.id);
        std::string& value = row.value;
        if (arrivals[i].eta)
            catInto(value, rounded(*arrivals[i].eta), " s");
        else
            value = "—";
        value += " · ";
        const ItemLocation& at = item.location;
        switch (at.kind) {
        case ItemLocation::Kind::node:
            value += "waiting at ";
            appendLabel(value, sim, EntityRef::node(at.id));
            break;
        case ItemLocation::Kind::carried:
            if (const Worker* w = sim.state.workers.find(at.id))
                value += cat("carried by ", w->name);
            else
                value += cat("carried by #", at.id);
            break;
        case ItemLocation::Kind::packed:
            value += "on a pack donkey";
            break;
        case ItemLocation::Kind::building:
            value += "leaving ";
            appendLabel(value, sim, EntityRef::building(at.id));
            break;
        }
    }
}

void debugSection(const Simulation& sim, const Building& b, Sections& sections) {
    Rows rows(sections.next("Debug", true).rows);
    rows.emplace_back("Priority", name(b.priority));
    rows.emplace_back("Tile", b.tile.description());
    std::string& flag = rows.emplace_back("Flag", std::string_view(), EntityRef::node(b.flagNode)).value;
    appendLabel(flag, sim, EntityRef::node(b.flagNode));
    if (sim.isSharedFlag(b.flagNode)) flag += " · shared front flag";
    rows.emplace_back("Placed", ago(sim, b.placedTick));
    for (const EconomySystem::Request& request : EconomySystem::requests(sim, b))
        rows.emplace_back("Demand", cat(plural(request.good), " × ", request.missing, " · score ",
                                        static_cast<std::int64_t>(request.score)));
    const auto ids = [&](std::string_view label, const std::vector<std::int64_t>& list) {
        if (list.empty()) return;
        std::string& text = rows.emplace_back(label, std::string_view()).value;
        for (const std::int64_t id : list) {
            if (!text.empty()) text += ' ';
            appendPart(text, '#');
            appendPart(text, id);
        }
    };
    ids("Input items", b.inputs);
    ids("Output items", b.outputs);
}

} // namespace om::Inspector::Card
