// MatchView: what the presentation reads of a realm's settlement: its people and their homes, their
// mood, the food in store and the promises made on it. Every query reads the match; none changes it.
#pragma once

#include "OstrelCore/Systems/Contentment/MigrationPace.hpp"
#include "OstrelCore/Systems/Contentment/MoodFactor.hpp"
#include "OstrelCore/Systems/Contentment/Rations.hpp"
#include "OstrelCore/Systems/Contentment/SupperForecast.hpp"
#include "OstrelCore/Systems/Contentment/Tithe.hpp"
#include "OstrelCore/Systems/EconomySystem/PantryReserve.hpp"
#include "OstrelCore/Systems/TomorrowsPromise/TomorrowsPromise.hpp"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace om {
class Simulation;

namespace MatchView {
// ---- People and homes ----
// The settlers the realm houses at most now.
std::int64_t populationCap(const Simulation& sim);
// What the housing cap is made of, for its tooltip.
std::string populationCapBreakdown(const Simulation& sim);
void populationCapBreakdown(const Simulation& sim, std::string& into);
// Home id → settlers whose home it is.
std::map<std::int64_t, std::int64_t> homeOccupancy(const Simulation& sim);
// The buildings with someone inside now.
std::set<std::int64_t> occupiedBuildings(const Simulation& sim);

// ---- Mood ----
// The mood factor lines in display order.
std::vector<MoodFactor> moodFactors(const Simulation& sim);
void moodFactors(const Simulation& sim, std::vector<MoodFactor>& into);
// The popularity the mood pulls towards, 0 to 100.
double targetPopularity(const Simulation& sim);
MigrationPace migration(const Simulation& sim);
// The free meals in store against what the settlers eat at today's rations.
SupperForecast supperForecast(const Simulation& sim);

// ---- The pantry reserve ----
using PantryWaiting = PantryReserve::Waiting;
// The reserve levels the player is offered, in meals.
inline constexpr const auto& pantryReserveSteps = PantryReserve::steps;
// The reserve set for the realm, 0 without one.
std::int64_t pantryReserve(const Simulation& sim);
// The largest offered level strictly below `level`; 0 when none is.
std::int64_t pantryReserveBelow(std::int64_t level);
// The free meals in store above the reserve.
std::int64_t pantrySpare(const Simulation& sim);
// The buildings whose meal requests the reserve held back.
std::vector<PantryWaiting> pantryWaiting(const Simulation& sim);

// ---- Tomorrow's promise ----
using PromiseForecast = TomorrowsPromise::Forecast;
// The levels that can be promised, and the mood a kept or broken promise moves.
inline constexpr const auto& promiseLevels = TomorrowsPromise::levels;
inline constexpr double promiseMood = TomorrowsPromise::mood;
// The meals a promise of the level needs and the free meals in store.
PromiseForecast promiseForecast(const Simulation& sim, Rations level);
} // namespace MatchView
} // namespace om
