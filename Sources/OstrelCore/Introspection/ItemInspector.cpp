// The item card: where a good came from, where it is, where it goes and why, when it arrives, along
// which flags, and its dated history.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Introspection/InspectorText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"

#include <algorithm>
#include <cmath>

namespace om::Inspector {

namespace {

using Tone = InspectorRow::Tone;

std::string_view slotPhrase(ItemSlot slot) {
    switch (slot) {
    case ItemSlot::input:
        return "Delivered To";
    case ItemSlot::output:
        return "Ready To Leave";
    case ItemSlot::storage:
        return "Stored In";
    }
    return "";
}

// The destination building when the item has one that still stands.
const Building* destinationOf(const Simulation& sim, const Item& item) {
    return item.destination ? sim.state.buildings.find(*item.destination) : nullptr;
}

} // namespace

double walkingSpeed(const Simulation& sim) { return WorkerSystem::walkFactor(sim.state.popularity); }

std::pair<std::string, std::optional<EntityRef>> describeLocation(const Simulation& sim, const Item& item) {
    const ItemLocation& at = item.location;
    const std::string since = duration(sim.state.tick - item.sinceTick);
    switch (at.kind) {
    case ItemLocation::Kind::node: {
        std::string text = cat("Waiting at ", label(sim, EntityRef::node(at.id)), " for ", since);
        if (item.claimedBy) text += cat(" — carrier #", *item.claimedBy, " is coming");
        return {std::move(text), EntityRef::node(at.id)};
    }
    case ItemLocation::Kind::carried:
        return {cat("Carried by ", label(sim, EntityRef::worker(at.id))), EntityRef::worker(at.id)};
    case ItemLocation::Kind::packed:
        if (const PackDonkey* donkey = sim.state.donkey(at.id))
            return {cat("On a pack donkey on ", label(sim, EntityRef::segment(donkey->segment))),
                    EntityRef::segment(donkey->segment)};
        return {"On a pack donkey", std::nullopt};
    case ItemLocation::Kind::building:
        return {cat(slotPhrase(at.slot), ' ', label(sim, EntityRef::building(at.id)), " (", since, ")"),
                EntityRef::building(at.id)};
    }
    return {"", std::nullopt};
}

std::optional<std::vector<std::int64_t>> routeNodes(const Simulation& sim, RouteReader& routes,
                                                    const Item& item) {
    const Building* target = destinationOf(sim, item);
    if (!target) return std::nullopt;
    const std::optional<std::int64_t> from = sim.supplyNode(item);
    if (!from) return std::nullopt;
    return routes.nodePath(sim, *from, target->flagNode, false);
}

std::optional<double> eta(const Simulation& sim, RouteReader& routes, const Item& item) {
    const Building* target = destinationOf(sim, item);
    if (!target) return std::nullopt;
    const std::int64_t to = target->flagNode;
    const double speed = walkingSpeed(sim);
    std::int64_t start = 0;
    double base = 0;
    const ItemLocation& at = item.location;
    switch (at.kind) {
    case ItemLocation::Kind::node:
        start = at.id;
        base = 1;
        break;
    case ItemLocation::Kind::carried: {
        const Worker* w = sim.state.workers.find(at.id);
        if (!w) return std::nullopt;
        const std::vector<Vec2> ahead = walkAhead(*w);
        double walk = 0;
        for (std::size_t i = 1; i < ahead.size(); ++i)
            walk += ahead[i - 1].distance(ahead[i]);
        base = walk / speed + 1;
        if (!w->targetNode) return std::nullopt;
        start = *w->targetNode;
        break;
    }
    case ItemLocation::Kind::packed: {
        const PackDonkey* donkey = sim.state.donkey(at.id);
        if (!donkey) return std::nullopt;
        const RoadSegment* road = sim.state.segments.find(donkey->segment);
        if (!road) return std::nullopt;
        const double left = std::max(
            0.0, static_cast<double>(static_cast<std::int64_t>(road->tiles.size()) - 1) - donkey->progress);
        base = left / (road->speed() * 0.88) + 1;
        start = donkey->to;
        break;
    }
    case ItemLocation::Kind::building: {
        const Building* b = sim.state.buildings.find(at.id);
        if (!b) return std::nullopt;
        start = b->flagNode;
        base = 4;
        break;
    }
    }
    const double distance = routes.distance(sim, start, to, false);
    if (!std::isfinite(distance)) return std::nullopt;
    return base + distance / speed * 1.4;
}

std::optional<InspectorModel> inspectItem(const Simulation& sim, RouteReader& routes, std::int64_t id) {
    const Item* found = sim.state.items.find(id);
    if (!found) return std::nullopt;
    const Item& item = *found;
    const std::int64_t now = sim.state.tick;

    InspectorSection main;
    if (item.origin)
        main.rows.emplace_back(
            "Created", cat(label(sim, EntityRef::building(*item.origin)), " · ", ago(sim, item.createdTick)),
            EntityRef::building(*item.origin));
    else
        main.rows.emplace_back("Created", "Starting stock");
    auto [where, whereLink] = describeLocation(sim, item);
    main.rows.emplace_back("Current state", std::move(where), whereLink);
    if (item.destination)
        main.rows.emplace_back("Destination", label(sim, EntityRef::building(*item.destination)),
                               EntityRef::building(*item.destination), Tone::good);
    else
        main.rows.emplace_back("Destination", "None yet", std::nullopt, Tone::warn);
    if (item.reason) main.rows.emplace_back("Reason", *item.reason);
    if (const std::optional<double> seconds = eta(sim, routes, item))
        main.rows.emplace_back("Arrives in", cat("~", rounded(*seconds), " s"));
    const std::optional<std::vector<std::int64_t>> route = routeNodes(sim, routes, item);
    if (route) {
        std::string path;
        for (const std::int64_t node : *route) {
            path += cat("Node ", node);
            path += " → ";
        }
        path += label(sim, EntityRef::building(*item.destination));
        main.rows.emplace_back("Path", std::move(path));
    }
    if (item.nextSegment)
        main.rows.emplace_back("Next road", label(sim, EntityRef::segment(*item.nextSegment)),
                               EntityRef::segment(*item.nextSegment));
    main.rows.emplace_back("Hops so far", cat(item.hops));

    InspectorSection history{"History", {}, false};
    history.rows.reserve(item.history.size());
    for (auto event = item.history.rbegin(); event != item.history.rend(); ++event)
        history.rows.emplace_back(duration(now - event->tick), event->text, std::nullopt, Tone::dim);

    InspectorModel model;
    model.ref = EntityRef::item(id);
    model.title = cat(AsciiText::upperCase(name(item.good)), " #", id);
    model.subtitle = "Physical good";
    model.sections.push_back(std::move(main));
    model.sections.push_back(std::move(history));
    if (route) {
        model.highlightNodes = *route;
        if (item.location.isCarried()) {
            if (const Worker* w = sim.state.workers.find(item.location.id))
                model.highlightPath = walkAhead(*w);
        }
        const std::vector<Vec2> along = sim.tilePath(*route);
        model.highlightPath.insert(model.highlightPath.end(), along.begin(), along.end());
        model.highlightPath.push_back(sim.state.buildings.find(*item.destination)->tile.center());
    }
    if (item.location.isCarried()) model.highlightWorkers.push_back(item.location.id);
    return model;
}

} // namespace om::Inspector
