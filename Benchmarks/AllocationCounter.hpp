// Counts of the heap allocations made by this benchmark program, kept by its own global operator new.
#pragma once

#include <cstdint>

namespace om::bench {

struct Allocations {
    std::uint64_t count = 0;
    std::uint64_t bytes = 0;
};

// The allocations made so far by every thread of the program.
Allocations allocationsSoFar();

// Heap bytes in use now and the most in use since the last resetPeak (0 where the C library cannot tell
// an allocation's size).
std::uint64_t liveBytes();
std::uint64_t peakBytes();
void resetPeak();

} // namespace om::bench
