// Surveys: the order that sends a geologist out, the survey state of the tiles with their markers,
// and the deposits a survey has revealed.
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/Systems/GeologistSystem/GeologistMarker.hpp"
#include "OstrelCore/Systems/GeologistSystem/GeologistSystem.hpp"

#include <algorithm>
#include <climits>

namespace om {
namespace {

bool walkableOnMap(const Terrain& terrain, Tile t) {
    return terrain.contains(t) && isWalkable(terrain.biomeAt(t));
}

// The centre followed by the offset spots on the map and not on water, rocky and mountain ground
// first (each group in table order), cut to the first nine.
std::vector<Tile> surveyRoute(const Terrain& terrain, Tile center) {
    std::vector<Tile> spots;
    for (const Tile& offset : GeologistSystem::spotOffsets) {
        const Tile t{center.x + offset.x, center.y + offset.y};
        if (terrain.contains(t) && !isWater(terrain.biomeAt(t))) spots.push_back(t);
    }
    std::stable_partition(spots.begin(), spots.end(), [&](const Tile& t) {
        const Biome b = terrain.biomeAt(t);
        return b == Biome::rocky || b == Biome::mountain;
    });
    std::vector<Tile> route{center};
    for (const Tile& t : spots) {
        if (route.size() == GeologistSystem::maxSpots) break;
        route.push_back(t);
    }
    return route;
}

} // namespace

std::optional<std::string> Simulation::sendGeologist(Tile to) {
    const Terrain& terrain = state.terrain;
    if (!terrain.contains(to)) return "Outside the map";
    const Building* hallBuilding = state.buildings.find(state.hall);
    if (!hallBuilding || hallBuilding->population <= 0) return "No free settler to send";
    if (isWater(terrain.biomeAt(to))) return "Can't survey water";
    const auto index = static_cast<std::size_t>(terrain.index(to));
    if (!state.explored.empty() && !(index < state.explored.size() && state.explored[index]))
        return "That land is still unexplored";

    std::vector<Tile> route = surveyRoute(terrain, to);
    Tile standing = to;
    if (!walkableOnMap(terrain, to)) {
        for (const Tile& n : to.neighbors()) {
            if (walkableOnMap(terrain, n)) {
                standing = n;
                break;
            }
        }
    }
    const std::int64_t hallId = hallBuilding->id;
    auto path = terrainPath(hallBuilding->tile.center(), standing);
    if (!path) return "No walkable way to get there";
    const auto worker = spawnWorker(Profession::geologist, WorkerJob::geologist(to), hallId, std::move(*path),
                                    "Walking to survey around " + to.description());
    if (!worker) return "No free settler to send";
    state.workers.find(*worker)->tasks = std::move(route);
    return std::nullopt;
}

std::optional<Deposit> Simulation::deposit(Tile at) const {
    const auto i = state.tileIndex(at);
    if (!i || *i >= state.surveyed.size() || !state.surveyed[*i] || *i >= state.deposits.size())
        return std::nullopt;
    return state.deposits[*i];
}

void WorldState::markSurveyed(std::int64_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= surveyed.size()) return;
    const auto i = static_cast<std::size_t>(index);
    const auto now = static_cast<std::int32_t>(std::clamp<std::int64_t>(tick, INT32_MIN, INT32_MAX));
    surveyed[i] = true;
    if (!surveyedAt || surveyedAt->size() != surveyed.size())
        surveyedAt = std::vector<std::int32_t>(surveyed.size(), now);
    (*surveyedAt)[i] = now;
}

bool WorldState::surveyMarkerVisible(std::int64_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= surveyed.size() ||
        !surveyed[static_cast<std::size_t>(index)])
        return false;
    if (!surveyedAt || surveyedAt->size() < static_cast<std::size_t>(index) + 1) return true;
    return GeologistMarker::isVisible((*surveyedAt)[static_cast<std::size_t>(index)], tick);
}

} // namespace om
