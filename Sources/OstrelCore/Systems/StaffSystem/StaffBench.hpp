// The bench kinds of the staff cycle: work done in or at the building itself (workshops, mines,
// apiaries, orchards, pastures, the tavern, the village green, the stables).
#pragma once

namespace om {

class Simulation;
struct Building;
struct Worker;

namespace StaffBench {

// Whether the building's cycle is bench work.
bool isBenchKind(const Building& building);
// Starts the next cycle when everything it needs is there; false otherwise, with the building's
// status saying why.
bool start(Simulation& sim, Worker& worker, Building& building);
// Counts the cycle down by the realm's work step and completes it once it runs out.
void craft(Simulation& sim, Worker& worker, Building& building);

} // namespace StaffBench
} // namespace om
