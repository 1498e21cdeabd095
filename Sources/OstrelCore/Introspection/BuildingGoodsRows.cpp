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
    rows.emplace_back("Room", EconomySystem::capacityBreakdown(sim));
    if (full)
        rows.emplace_back("Full", "No newcomers until there is more room — build or enlarge a Cottage",
                          std::nullopt, Tone::warn);
    const std::int64_t food = sim.units(hall.storage, Goods::provisions);
    const bool fed = food >= 2;
    rows.emplace_back("Provisions", cat(food / 2, " / ", EconomySystem::pantrySize(hall)), std::nullopt,
                      fed ? Tone::good : Tone::warn);
    const auto every =
        static_cast<std::int64_t>(SimClock::seconds(EconomySystem::growthTicks * (fed ? 1 : 2)));
    rows.emplace_back(
        "Newcomers",
        cat("one every ", every, fed ? " s — fed from the pantry" : " s — bring food to speed this up"),
        std::nullopt, fed ? Tone::good : Tone::warn);
}

} // namespace

std::vector<Arrival> arrivals(const Simulation& sim, RouteReader& routes, const Building& b) {
    std::vector<Arrival> list;
    list.reserve(b.incoming.size());
    for (const std::int64_t id : b.incoming)
        if (const Item* item = sim.state.items.find(id)) list.push_back({item, eta(sim, routes, *item)});
    std::stable_sort(list.begin(), list.end(), [](const Arrival& x, const Arrival& y) {
        return x.eta.value_or(noEstimate) < y.eta.value_or(noEstimate);
    });
    return list;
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
    rows.emplace_back(
        "Next delivery",
        cat(rounded(*arrivals.front().eta), " sec — ", AsciiText::lowerCase(name(item.good)), " #", item.id),
        EntityRef::item(item.id));
}

std::optional<InspectorSection> inventorySection(const Simulation& sim, const Building& b) {
    if (!b.spec().isStorage) return std::nullopt;
    InspectorSection section{"Inventory", {}, false};
    const auto stored = countsByGood(sim, b.storage);
    const auto leaving = countsByGood(sim, b.outputs);
    for (const Good good : allCases<Good>()) {
        const auto i = static_cast<std::size_t>(good);
        if (stored[i] + leaving[i] <= 0) continue;
        std::string value = cat(stored[i]);
        if (leaving[i] >= 1) value += cat("  (+", leaving[i], " leaving)");
        section.rows.emplace_back(std::string(plural(good)), std::move(value));
    }
    if (section.rows.empty()) section.rows.emplace_back("Stores", "Empty", std::nullopt, Tone::dim);
    if (b.type == BuildingType::ostrelHall) hallRows(sim, b, section.rows);
    return section;
}

std::optional<InspectorSection> tradeSection(const Simulation& sim, const Building& b) {
    if (b.type != BuildingType::tradePost || !sim.state.trade) return std::nullopt;
    InspectorSection section{"Trade", {}, false};
    for (const TradeRoute& road : sim.tradeRoutes())
        if (road.post == b.id)
            section.rows.emplace_back(cat("Rider #", road.id),
                                      cat("To ", sim.realmName(road.partnerRealm), ": ", tradeGoods(road),
                                          " · ", sim.tradeStatus(road), " · ", road.trips, " trips"));
    for (const auto& [seat, road] : sim.incomingTradeRoads())
        if (road.partnerPost == b.id)
            section.rows.emplace_back(
                cat("From ", sim.realmName(seat)),
                cat(tradeGoods(road), " · ", sim.tradeStatus(road), " · ", road.trips, " trips"));
    for (const auto& [seat, road] : sim.tradeOffers()) {
        std::string value = cat(sim.realmName(seat), " offers ", AsciiText::lowerCase(plural(road.give)));
        if (road.take) value += cat(" for ", AsciiText::lowerCase(plural(*road.take)));
        value += " — answer in the trade panel";
        section.rows.emplace_back("Offer", std::move(value), std::nullopt, Tone::warn);
    }
    const auto wanted = sim.state.trade->wants.find(cat(b.id));
    if (wanted != sim.state.trade->wants.end())
        section.rows.emplace_back("Ready to load", cat(countOf(sim, b.inputs, wanted->second), " / ", 6, " ",
                                                       AsciiText::lowerCase(plural(wanted->second))));
    if (section.rows.empty())
        section.rows.emplace_back(
            "Trade", "No trade road yet — lay one to a neighbour; a donkey from the stalls carries the rider",
            std::nullopt, Tone::dim);
    return section;
}

std::optional<InspectorSection> onTheWaySection(const Simulation& sim, const std::vector<Arrival>& arrivals) {
    if (arrivals.empty()) return std::nullopt;
    InspectorSection section{cat("On the way (", static_cast<std::int64_t>(arrivals.size()), ")"), {}, false};
    for (std::size_t i = 0; i < arrivals.size() && i < 6; ++i) {
        const Item& item = *arrivals[i].item;
        std::string value = arrivals[i].eta ? cat(rounded(*arrivals[i].eta), " s") : std::string("—");
        value += " · ";
        const ItemLocation& at = item.location;
        switch (at.kind) {
        case ItemLocation::Kind::node:
            value += cat("waiting at ", label(sim, EntityRef::node(at.id)));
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
            value += cat("leaving ", label(sim, EntityRef::building(at.id)));
            break;
        }
        section.rows.emplace_back(cat(name(item.good), " #", item.id), std::move(value),
                                  EntityRef::item(item.id));
    }
    return section;
}

InspectorSection debugSection(const Simulation& sim, const Building& b) {
    InspectorSection section{"Debug", {}, true};
    section.rows.emplace_back("Priority", std::string(name(b.priority)));
    section.rows.emplace_back("Tile", b.tile.description());
    std::string flag = label(sim, EntityRef::node(b.flagNode));
    if (sim.isSharedFlag(b.flagNode)) flag += " · shared front flag";
    section.rows.emplace_back("Flag", std::move(flag), EntityRef::node(b.flagNode));
    section.rows.emplace_back("Placed", ago(sim, b.placedTick));
    for (const EconomySystem::Request& request : EconomySystem::requests(sim, b))
        section.rows.emplace_back("Demand", cat(plural(request.good), " × ", request.missing, " · score ",
                                                static_cast<std::int64_t>(request.score)));
    const auto ids = [](const std::vector<std::int64_t>& list) {
        std::string text;
        for (const std::int64_t id : list) {
            if (!text.empty()) text += ' ';
            text += cat("#", id);
        }
        return text;
    };
    if (!b.inputs.empty()) section.rows.emplace_back("Input items", ids(b.inputs));
    if (!b.outputs.empty()) section.rows.emplace_back("Output items", ids(b.outputs));
    return section;
}

} // namespace om::Inspector::Card
