// Chronicle: the settlement's eighteen goals, the few open at a time, and their periodic completion
// with gifts of goods into the hall.
#pragma once

#include "OstrelCore/Systems/Chronicle/ChronicleGoal.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace om {

class Simulation;

namespace Chronicle {

// How many goals are open at once.
inline constexpr std::size_t openLimit = 3;

// The eighteen goals in their fixed order; built once, valid for the whole run.
const std::vector<ChronicleGoal>& goals();

// The first goals in table order that the realm has not completed, at most `openLimit`.
std::vector<const ChronicleGoal*> open(const Simulation& sim);
// The same goals written into `into`, whose storage serves again.
void open(const Simulation& sim, std::vector<const ChronicleGoal*>& into);

// Completes every open goal whose progress reached its target: its id is appended to the realm's
// chronicle and its gift created in the hall (no gift without a hall).
void update(Simulation& sim);

} // namespace Chronicle
} // namespace om
