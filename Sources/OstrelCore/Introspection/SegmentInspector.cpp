// The road card: its length and traffic, who carries on it, what its next upgrade waits for, pack
// donkeys, its direction and its two flags.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Economy/Waterways/Waterways.hpp"
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Introspection/InspectorText.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/DonkeySystem/PackDonkey.hpp"

namespace om::Inspector {

namespace {

using Tone = InspectorRow::Tone;

bool hasFinishedPaverHut(const Simulation& sim) {
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        const Building& b = *sim.state.buildings.find(id);
        if (b.type == BuildingType::paver && b.isConstructed()) return true;
    }
    return false;
}

// The one row about the road's next level, when there is one to show.
std::optional<InspectorRow> upgradeRow(const Simulation& sim, const RoadSegment& road) {
    if (road.paver) {
        const Worker* paver = sim.state.workers.find(*road.paver);
        if (paver && paver->pavingSegment == road.id)
            return InspectorRow("Road works",
                                cat(label(sim, EntityRef::worker(*road.paver)), " is laying stone"),
                                EntityRef::worker(*road.paver), Tone::good);
    }
    if (road.upgradeOrdered.value_or(false)) {
        if (hasFinishedPaverHut(sim))
            return InspectorRow("Upgrade",
                                cat("Marked — waiting for a paver with ", road.upgradeStone(), " stone"),
                                std::nullopt, Tone::warn);
        return InspectorRow("Upgrade", "Marked — build a Paver's Hut within reach", std::nullopt, Tone::bad);
    }
    const std::optional<RoadLevel> next = om::next(road.level);
    if (next && sim.pavesOnItsOwn(road, std::nullopt))
        return InspectorRow("Upgrade",
                            cat("Busy ", AsciiText::lowerCase(name(road.level)),
                                " — a paver in reach will make it a ", name(*next), " on its own"),
                            std::nullopt, Tone::dim);
    if (next == RoadLevel::highRoad && !road.canUpgrade())
        return InspectorRow("Upgrade",
                            cat("Too long for a High Road (at most ", Logistics::maxHighRoadLength,
                                " tiles) — add a waypost first"),
                            std::nullopt, Tone::dim);
    return std::nullopt;
}

} // namespace

std::optional<InspectorModel> inspectSegment(const Simulation& sim, std::int64_t id) {
    const RoadSegment* found = sim.state.segments.find(id);
    if (!found) return std::nullopt;
    const RoadSegment& road = *found;
    const bool water = road.isWaterway();

    InspectorSection main;
    main.rows.emplace_back("Length", cat(road.length(), " tiles"));
    main.rows.emplace_back("Traffic", cat(fixed1(road.traffic), " trips / min"), std::nullopt,
                           road.traffic > 12.0 ? Tone::warn : Tone::normal);
    main.rows.emplace_back("Goods waiting", cat(road.waiting), std::nullopt,
                           road.waiting >= 6   ? Tone::bad
                           : road.waiting >= 3 ? Tone::warn
                                               : Tone::normal);
    for (const std::int64_t carrier : road.carriers)
        main.rows.emplace_back("Carrier", label(sim, EntityRef::worker(carrier)), EntityRef::worker(carrier));
    if (road.carriers.empty()) {
        std::string_view text = "None — waiting for a settler";
        if (water && Waterways::freeSkiffs(sim) <= 0)
            text = Waterways::yards(sim) == 0 ? "None — build a Shipwright's Yard for a skiff"
                                              : "None — waiting for a skiff from the Shipwright's Yard";
        main.rows.emplace_back("Carrier", std::string(text), std::nullopt, Tone::warn);
    }
    if (water) {
        main.rows.emplace_back(
            "Skiffs", cat(Waterways::inUse(sim), " of ", Waterways::skiffs(sim), " out on the water"),
            std::nullopt, Tone::dim);
        main.rows.emplace_back(
            "Waterway", "Rowed in a skiff, one good a trip · no waypost, paving or pack donkeys on the water",
            std::nullopt, Tone::dim);
    } else if (std::optional<InspectorRow> row = upgradeRow(sim, road)) {
        main.rows.push_back(std::move(*row));
    }
    if (road.level == RoadLevel::highRoad)
        main.rows.emplace_back("High Road",
                               cat("Carriers prefer it — counts ",
                                   rounded(routeFactor(RoadLevel::highRoad) * 100),
                                   "% of the way and the queue"),
                               std::nullopt, Tone::good);
    if (DonkeySystem::walks(road.level)) {
        std::int64_t donkeys = 0;
        if (sim.state.donkeys)
            for (const PackDonkey& d : *sim.state.donkeys)
                donkeys += d.segment == id ? 1 : 0;
        const std::int64_t lanes = om::lanes(road.level);
        const auto carriers = static_cast<std::int64_t>(road.carriers.size());
        main.rows.emplace_back("Pack donkeys",
                               cat("Haul here on their own · ", lanes, " lane", pluralS(lanes), ", ",
                                   carriers, " carrier", pluralS(carriers), ", ", donkeys, " donkey",
                                   pluralS(donkeys), " at work"),
                               std::nullopt, donkeys > 0 ? Tone::good : Tone::dim);
    } else if (!water) {
        main.rows.emplace_back("Pack donkeys", "Only on Paved and High Roads", std::nullopt, Tone::dim);
    }
    if (road.oneWayFrom)
        main.rows.emplace_back("Direction",
                               cat("One-way: ", label(sim, EntityRef::node(*road.oneWayFrom)), " → ",
                                   label(sim, EntityRef::node(road.other(*road.oneWayFrom))),
                                   " · ×1.2 speed, +1 carrier"));
    else
        main.rows.emplace_back("Direction", "Both ways", std::nullopt, Tone::dim);
    main.rows.emplace_back("From", label(sim, EntityRef::node(road.a)), EntityRef::node(road.a));
    main.rows.emplace_back("To", label(sim, EntityRef::node(road.b)), EntityRef::node(road.b));

    InspectorSection debug{"Debug", {}, true};
    debug.rows.emplace_back("Route cost", fixed1(RoadRouter::segmentCost(road)));
    debug.rows.emplace_back("Trips total", cat(road.trips));
    debug.rows.emplace_back("Speed", cat("×", fixed2(road.speed())));

    InspectorModel model;
    model.ref = EntityRef::segment(id);
    model.title = water ? std::string("WATERWAY") : AsciiText::upperCase(name(road.level));
    model.subtitle = cat("Road #", id);
    model.sections.push_back(std::move(main));
    model.sections.push_back(std::move(debug));
    model.highlightPath.reserve(road.tiles.size());
    for (const Tile& t : road.tiles)
        model.highlightPath.push_back(t.center());
    model.highlightWorkers = road.carriers;
    return model;
}

} // namespace om::Inspector
