// newWorker: the record of a settler stepping out of doors, as every newly made worker starts.
#pragma once

#include "OstrelCore/Workers/Worker.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace om {

// A worker standing at `at`, facing right, about to walk `path` at `speed`, in `phase` since `tick`.
Worker newWorker(std::int64_t id, std::string name, Profession profession, WorkerJob job, WorkerPhase phase,
                 std::int64_t tick, Vec2 at, std::vector<Vec2> path, double speed, std::string intent);

} // namespace om
