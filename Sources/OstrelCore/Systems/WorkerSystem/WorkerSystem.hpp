// WorkerSystem: the per-tick dispatcher of every settler out of doors, and the walking and idling
// helpers the job systems share.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Workers/WorkerPhase.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

class Simulation;
struct Worker;

namespace WorkerSystem {

// A worker's rest need at or below this counts as tired for the pace of staff work.
inline constexpr double tiredRestNeed = 0.35;

// World units per second of game time a settler walks at the realm's popularity (none: not set).
double walkFactor(std::optional<double> popularity);
// World units per tick: the walk factor divided by 20.
double walkSpeed(std::optional<double> popularity);

// One dispatcher pass: every worker in ascending id order waits, rests, walks home or hands its tick
// to the system of its job.
void update(Simulation& sim);
// Walks the worker along its path by speed × its own speed; true once the path is finished.
bool move(Worker& worker, double speed);
// Counts an idle tick and picks the idle animation (idle, then sit, stretch or chat).
void idleActivity(Worker& worker, std::int64_t tick);
// A new path, walked from its first point.
void setPath(Worker& worker, std::vector<Vec2> path);
// Sets a path of the one point, reusing the worker's path storage.
void setPathTo(Worker& worker, Vec2 point);
void setPhase(Worker& worker, WorkerPhase phase, std::int64_t tick);

} // namespace WorkerSystem
} // namespace om
