// PantryReserve: the stored food the player keeps back from workplaces' meal demands, as goods
// dispatch and direct hauls read it, and as the mood panel offers and reports it.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Economy/Goods/ItemLocation.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

// The reserve levels the player is offered, in meals.
inline constexpr std::array<std::int64_t, 4> steps{0, 12, 24, 48};
// The largest offered level strictly below `level`; 0 when none is.
std::int64_t lower(std::int64_t level);
// The free meals in store (whole meals) above the reserve; never below 0.
std::int64_t spare(const Simulation& sim);

// A building whose meal requests the reserve held back, named for display.
struct Waiting {
    std::int64_t id = 0;
    std::string name; // display name + " #" + id

    friend bool operator==(const Waiting&, const Waiting&) = default;
};
// The buildings the last goods dispatch held back for the reserve, in its order, skipping those gone.
std::vector<Waiting> waiting(const Simulation& sim);

} // namespace PantryReserve
} // namespace om
