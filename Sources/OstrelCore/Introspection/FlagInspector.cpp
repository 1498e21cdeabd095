// The flag card: how full and whether jammed, whose flag it is, its removal, its roads, the queue of
// goods lying there, and the goods reserved to arrive.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Introspection/InspectorText.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WaitingRoad/WaitingRoad.hpp"

namespace om::Inspector {

namespace {

using Tone = InspectorRow::Tone;

EntityRef refOf(const FlagJam::Link& link) {
    return link.kind == FlagJam::Link::Kind::segment ? EntityRef::segment(link.id) : EntityRef::node(link.id);
}

} // namespace

std::optional<InspectorModel> inspectNode(const Simulation& sim, RouteReader& routes, std::int64_t id) {
    const RoadNode* found = sim.state.nodes.find(id);
    if (!found) return std::nullopt;
    const RoadNode& flag = *found;
    const std::int64_t now = sim.state.tick;

    InspectorSection main;
    const auto goods = static_cast<std::int64_t>(flag.items.size());
    const Tone fill = goods >= Logistics::nodeCapacity ? Tone::bad : goods >= 5 ? Tone::warn : Tone::normal;
    main.rows.emplace_back("Goods waiting", cat(goods, " / ", Logistics::nodeCapacity), std::nullopt, fill);
    if (const std::optional<FlagJam> jam = WaitingRoad::flagJam(sim, routes, id))
        main.rows.emplace_back("Held up", jam->text,
                               jam->link ? std::optional<EntityRef>(refOf(*jam->link)) : std::nullopt,
                               Tone::bad);
    if (flag.building) {
        const std::int64_t owner = *flag.building;
        main.rows.emplace_back("Flag of", label(sim, EntityRef::building(owner)), EntityRef::building(owner));
        for (const std::int64_t other : sim.flagSharers(id, owner))
            main.rows.emplace_back("Shared with", label(sim, EntityRef::building(other)),
                                   EntityRef::building(other));
    }
    if (flag.removalPending.value_or(false))
        main.rows.emplace_back("Removal", "Closed to new goods — waiting for carriers to empty the flag",
                               std::nullopt, Tone::warn);
    for (const std::int64_t road : flag.segments)
        main.rows.emplace_back("Road", label(sim, EntityRef::segment(road)), EntityRef::segment(road));

    InspectorSection queue{"Queue", {}, false};
    for (const std::int64_t itemId : flag.items) {
        const Item* item = sim.state.items.find(itemId);
        if (!item) continue;
        std::string value = item->destination ? cat("→ ", label(sim, EntityRef::building(*item->destination)))
                                              : std::string("no destination");
        value += cat(" · ", duration(now - item->sinceTick));
        queue.rows.emplace_back(cat(name(item->good), " #", itemId), std::move(value),
                                EntityRef::item(itemId));
    }

    InspectorSection debug{"Debug", {}, true};
    debug.rows.emplace_back("Incoming reservations", cat(flag.incoming));

    InspectorModel model;
    model.ref = EntityRef::node(id);
    model.title =
        AsciiText::upperCase(sim.isSharedFlag(id) ? std::string_view("Shared front flag") : flag.kindName());
    model.subtitle = cat("Node #", id, " at ", flag.tile.description());
    model.sections.push_back(std::move(main));
    model.sections.push_back(std::move(queue));
    model.sections.push_back(std::move(debug));
    model.highlightNodes.push_back(id);
    return model;
}

} // namespace om::Inspector
