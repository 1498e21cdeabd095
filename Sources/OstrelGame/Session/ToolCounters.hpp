// ToolCounters: the tallies of what the player did with the tools, printed in the run summary.
#pragma once

#include <cstdint>

namespace om {

struct ToolCounters {
    std::int64_t buildingsPlaced = 0;
    std::int64_t roadsBuilt = 0;
    std::int64_t selections = 0;
    std::int64_t demolished = 0;
    friend bool operator==(const ToolCounters&, const ToolCounters&) = default;
};

} // namespace om
