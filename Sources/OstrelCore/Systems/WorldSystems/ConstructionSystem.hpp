// ConstructionSystem: a builder raising a construction site or carrying out the enlargement of a
// standing building, one good per step of work, and the completion of both.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace om {

class Simulation;
struct Building;
struct ConstructionState;

namespace ConstructionSystem {

// One tick of the builder of a site or enlargement: walking there, waiting for goods, or working a step.
void update(Simulation& sim, std::int64_t worker, std::int64_t site);
// Finishes a site whose construction state the caller has removed: leftover goods go to its flag, the
// statistics, the population cap and the territory follow.
void complete(Simulation& sim, std::int64_t building);
// Where a builder stands to work: between the building and its flag, a little aside.
Vec2 workSpot(const Building& building);
// The position in the building's inputs of the next good to build in, or none.
std::optional<std::size_t> buildableInput(const Simulation& sim, const Building& building,
                                          const ConstructionState& state, bool upgrade);
// The building's flag has a goods route to the hall's flag.
bool roadConnected(Simulation& sim, const Building& building);
// The name of the keep's current construction stage; none for every other type.
std::optional<std::string> stageName(const Building& building, const ConstructionState& state);

} // namespace ConstructionSystem
} // namespace om
