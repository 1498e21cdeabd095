// Contentment: what the settlers eat, drink and wear out from the stores, the tithe, the mood factors
// and popularity they add up to, and what popularity does to work and to newcomers.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Systems/Contentment/MigrationPace.hpp"
#include "OstrelCore/Systems/Contentment/MoodFactor.hpp"
#include "OstrelCore/Systems/Contentment/SupperForecast.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace om {

class Simulation;
struct Building;

namespace Contentment {

inline constexpr std::int64_t periodTicks = 100;
// Contentment periods in a minute of game time.
inline constexpr std::int64_t periodsPerMinute = 12;
// Settlers one pouring tavern serves.
inline constexpr std::int64_t tavernServes = 40;
// Settlers one staffed shrine serves.
inline constexpr std::int64_t shrineServes = 50;

// ---- The contentment period, in the order the tick calls it ----

// Settlers eat the meals due this period from the stores: food first, then fruit two for a meal.
void eat(Simulation& sim);
// Every minute the settlers at home without a pouring tavern drink cider from the stores.
void drinkAtHome(Simulation& sim);
// Pottery in store wears with use; a pot cracks for every whole unit of wear.
void wearPottery(Simulation& sim);
// Collects the tithe in gold bars into the hall, or hands the hall's gold out as gifts.
void collectTithe(Simulation& sim);

// ---- Mood and popularity ----

// The mood factor lines in display order; a line is listed only while its cause is present.
std::vector<MoodFactor> factors(const Simulation& sim);
// The same lines written into `into`, whose lines and texts keep their storage.
void factors(const Simulation& sim, std::vector<MoodFactor>& into);
// 50 plus the sum of the factors, within 0 to 100.
double targetPopularity(const Simulation& sim);
// The work added or taken this tick by popularity (absent counts as 60), −1 to +1.
std::int64_t workBonusTick(const Simulation& sim);
// How briskly newcomers arrive at the realm's popularity.
MigrationPace migration(const Simulation& sim);
// The free meals in store against what the settlers eat at today's rations.
SupperForecast supperForecast(const Simulation& sim);

// ---- What the mood reads ----

// Everyone who eats: the settlers waiting in the hall and every worker but the soldiers.
std::int64_t settlers(const Simulation& sim);
// One of the building's own staff is at its post (neither walking there nor leaving).
bool staffAtPost(const Simulation& sim, const Building& building);
// Finished taverns whose innkeeper is pouring (crafting) now.
std::int64_t pouringTaverns(const Simulation& sim);
// Workers with a home who are not served by a pouring tavern; may be 0 or negative.
std::int64_t uncoveredAtHome(const Simulation& sim);
// The share of settlers the pouring taverns serve, 0 to 1.
double tavernShare(const Simulation& sim);
// The share of settlers who drink cider at home (cider in store, nobody's tavern), 0 to 1.
double homeDrinkShare(const Simulation& sim);
// The share of settlers the staffed shrines serve, 0 to 1.
double shrineShare(const Simulation& sim);

// ---- The stores the settlers live from ----

// One item lying in a storehouse's stock.
struct StoredItem {
    std::int64_t building = 0;
    std::int64_t item = 0;
    Good good = Good::log;
};
// The first item of the goods in the stock of finished storage buildings, looking by ascending building
// id and in each stock's order.
std::optional<StoredItem> firstStored(const Simulation& sim, bool (*pick)(Good));
// How many items of the goods lie in the stock of finished storage buildings.
std::int64_t storedCount(const Simulation& sim, bool (*pick)(Good));
// Takes the item out of its building's stock and consumes it with the reason.
void takeFromStore(Simulation& sim, const StoredItem& stored, std::string_view reason);
// The gold bars in the hall's stock that nobody has claimed, in stock order; empty without a hall.
std::vector<std::int64_t> freeGoldInHall(const Simulation& sim);
// Whether the hall's stock holds a gold bar nobody has claimed.
bool anyFreeGoldInHall(const Simulation& sim);

} // namespace Contentment
} // namespace om
