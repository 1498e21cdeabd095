// KeepSystem: the finished keep serving its garrison: the meal step with its grace and stop, the
// keep's status, a soldier's drink at the keep and the meals and drinks it asks the economy for.
#pragma once

#include "OstrelCore/Buildings/BuildingStatus.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace om {

class Simulation;
struct Building;

namespace KeepSystem {

// One meal step of the keep: the garrison eats when its meal is due, else the grace starts or runs out.
void serve(Simulation& sim, std::int64_t keep);
BuildingStatus status(const Simulation& sim, const Building& keep);
// Pours the posted soldier a drink from the keep's stock while the keep is in service; true when poured.
bool drink(Simulation& sim, std::int64_t keep, const std::string& name);
// Appends the finished keep's meal and drink demands, manned or not.
void requests(const Simulation& sim, const Building& keep, std::vector<EconomySystem::Request>& into);

} // namespace KeepSystem
} // namespace om
