// ChronicleGoal: one page of the settlement's chronicle: a goal with its target, how far the realm
// has come towards it, and the gift the hall receives when it is reached.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace om {

class Simulation;

struct ChronicleGoal {
    std::string id;
    std::string title;
    std::string text;
    std::int64_t target = 0;
    std::vector<GoodAmount> reward;
    // The realm's current count towards the target.
    std::int64_t (*progress)(const Simulation& sim) = nullptr;
};

} // namespace om
