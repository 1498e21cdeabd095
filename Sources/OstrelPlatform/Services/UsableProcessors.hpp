// How many processors this process may run on: the worker pools size themselves to it, as threads beyond
// it only wait for one another's turns.
#pragma once

namespace om {

// The processors of the process's affinity mask (sched_getaffinity; GetProcessAffinityMask on Windows),
// the machine's hardware threads where the mask cannot be read; at least 1.
int usableProcessors();

} // namespace om
