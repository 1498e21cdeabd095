// The parts of the building card, each adding its rows or section under its own condition; the frame
// (BuildingInspector.cpp) calls them in the card's order.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Introspection/InspectorModel.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

class RouteReader;
class Simulation;
struct Building;
struct Item;

namespace Inspector::Card {

using Rows = std::vector<InspectorRow>;

// The live items of the good in one of the building's id lists.
std::int64_t countOf(const Simulation& sim, const std::vector<std::int64_t>& list, Good good);

// A good on its way to the building and the estimate of its arrival.
struct Arrival {
    const Item* item = nullptr;
    std::optional<double> eta;
};
// The building's incoming goods that still exist, soonest first (no estimate last, in list order).
std::vector<Arrival> arrivals(const Simulation& sim, RouteReader& routes, const Building& b);

// Staff, inputs and production of a finished workplace.
void staffRows(const Simulation& sim, const Building& b, Rows& rows);
void inputRows(const Simulation& sim, const Building& b, Rows& rows);
void depositRow(const Simulation& sim, const Building& b, Rows& rows);
void hiringRow(const Simulation& sim, const Building& b, Rows& rows);
void outputRows(const Simulation& sim, const Building& b, Rows& rows);
void landRows(const Simulation& sim, const Building& b, Rows& rows);
void efficiencyRows(const Building& b, Rows& rows);

// Homes and special buildings.
void watchtowerRows(const Simulation& sim, const Building& b, Rows& rows);
void homeRows(const Simulation& sim, const Building& b, Rows& rows);
void serviceRows(const Simulation& sim, const Building& b, Rows& rows);
void festivalRows(const Simulation& sim, const Building& b, Rows& rows);

// Goods: the pantry reserve, the next delivery, stores, trade and the goods on their way.
void pantryReserveRow(const Simulation& sim, const Building& b, Rows& rows);
void nextDeliveryRow(const std::vector<Arrival>& arrivals, Rows& rows);
std::optional<InspectorSection> inventorySection(const Simulation& sim, const Building& b);
std::optional<InspectorSection> tradeSection(const Simulation& sim, const Building& b);
std::optional<InspectorSection> onTheWaySection(const Simulation& sim, const std::vector<Arrival>& arrivals);

// The diagnostic section that ends every building card.
InspectorSection debugSection(const Simulation& sim, const Building& b);

} // namespace Inspector::Card
} // namespace om
