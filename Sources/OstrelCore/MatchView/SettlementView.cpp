// MatchView: the settlement's reading, answered by the systems' own queries.
#include "OstrelCore/MatchView/SettlementView.hpp"

#include "OstrelCore/Systems/Contentment/Contentment.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/Residency/Residency.hpp"

namespace om::MatchView {
std::int64_t populationCap(const Simulation& sim) { return EconomySystem::effectivePopulationCap(sim); }
std::string populationCapBreakdown(const Simulation& sim) { return EconomySystem::capacityBreakdown(sim); }
void populationCapBreakdown(const Simulation& sim, std::string& into) {
    EconomySystem::capacityBreakdown(sim, into);
}
std::map<std::int64_t, std::int64_t> homeOccupancy(const Simulation& sim) {
    return Residency::occupancy(sim);
}
std::set<std::int64_t> occupiedBuildings(const Simulation& sim) { return Residency::occupied(sim); }

std::vector<MoodFactor> moodFactors(const Simulation& sim) { return Contentment::factors(sim); }
void moodFactors(const Simulation& sim, std::vector<MoodFactor>& into) { Contentment::factors(sim, into); }
double targetPopularity(const Simulation& sim) { return Contentment::targetPopularity(sim); }
MigrationPace migration(const Simulation& sim) { return Contentment::migration(sim); }
SupperForecast supperForecast(const Simulation& sim) { return Contentment::supperForecast(sim); }

std::int64_t pantryReserve(const Simulation& sim) { return PantryReserve::level(sim); }
std::int64_t pantryReserveBelow(std::int64_t level) { return PantryReserve::lower(level); }
std::int64_t pantrySpare(const Simulation& sim) { return PantryReserve::spare(sim); }
std::vector<PantryWaiting> pantryWaiting(const Simulation& sim) { return PantryReserve::waiting(sim); }

PromiseForecast promiseForecast(const Simulation& sim, Rations level) {
    return TomorrowsPromise::forecast(sim, level);
}
} // namespace om::MatchView
