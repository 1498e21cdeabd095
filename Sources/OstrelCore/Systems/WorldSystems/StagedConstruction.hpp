// StagedConstruction: the rules of a site raised in stages (the keep): its current stage, the goods
// budget up to a stage and the goods of that budget still missing.
#pragma once

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Buildings/ConstructionState.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace om {

class Simulation;

namespace StagedConstruction {

using Stages = std::vector<std::vector<GoodAmount>>;

// The goods of stages 0 to k together, each good once in the order of its first appearance.
std::vector<GoodAmount> budget(const Stages& stages, std::int64_t through);
// The number of goods in stages 0 to k together; 0 below 0.
std::int64_t steps(const Stages& stages, std::int64_t through);
// The current stage: the stored stage clamped into range, else the first stage whose goods so far
// exceed the steps done, else the last (−1 without stages).
std::int64_t stage(const Stages& stages, const ConstructionState& state);
// The goods a site may have delivered so far: the budget up to its stage for a staged site, else the
// type's whole cost.
std::vector<GoodAmount> allowed(const Building& building, const ConstructionState& state);
// The goods of the allowed budget neither built in nor lying in the site's inputs.
std::vector<GoodAmount> stageMissing(const Simulation& sim, const Building& building);

} // namespace StagedConstruction
} // namespace om
