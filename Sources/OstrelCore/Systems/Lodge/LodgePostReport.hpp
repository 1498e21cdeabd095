// LodgePostReport: what posting soldiers to a roadwatch lodge did, and the one line shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace om {

struct LodgePostReport {
    std::vector<std::int64_t> posted;  // now posted there
    std::vector<std::int64_t> full;    // the lodge keeps no more
    std::vector<std::int64_t> invalid; // no soldier
    std::string message;

    friend bool operator==(const LodgePostReport&, const LodgePostReport&) = default;
};

} // namespace om
