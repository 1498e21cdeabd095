// PantryReserve: the stored food the player keeps back from workplaces' meal demands, as goods
// dispatch and direct hauls read it.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Economy/Goods/ItemLocation.hpp"

#include <cstdint>

namespace om {

class Simulation;
struct Building;

namespace EconomySystem {
struct Request;
}

namespace PantryReserve {

// The reserve set for the realm when positive, else 0.
std::int64_t level(const Simulation& sim);
// Whether the reserve holds the request back: a meal good asked for by a building other than the hall.
bool applies(const EconomySystem::Request& request, const Building& building);
// The stored food in half meals: 2 per food item and 1 per fruit in finished storehouses.
std::int64_t freeHalves(const Simulation& sim);
// Half meals one item of the good counts for: 2 for a food, 1 for fruit, 0 for anything else.
std::int64_t halves(Good good);
// Whether the location is the stock of an existing, finished storehouse.
bool isStored(const Simulation& sim, const ItemLocation& location);

} // namespace PantryReserve
} // namespace om
