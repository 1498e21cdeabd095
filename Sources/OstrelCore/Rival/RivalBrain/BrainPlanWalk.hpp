// BrainPlanWalk: what the economy step has worked out by the time it walks the build plan, and the
// walk itself.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace om {

class RivalHand;

namespace RivalBrain {

// The values of one economy pass that the plan walk reads; `open` grows with every placement.
struct EconomyPass {
    Tile hall;
    bool hungry = false;
    bool hasSoldiers = false;
    bool musterWaits = false;
    bool mothballed = false;
    std::span<const Good> piled; // the pass's list of the goods piled at jammed flags
    std::int64_t maxOpen = 3;
    std::int64_t open = 0;
};

// Walks the plan until the open-site budget is spent, the muster gate holds it or a chapter must be
// saved for; true when it ended saving (the status then says for which chapter).
bool walkPlan(RivalHand& hand, RivalBrainState& memory, EconomyPass& pass);

} // namespace RivalBrain
} // namespace om
