// Room at a building's door for goods still to be brought to its flag.
#pragma once

namespace om {

class Simulation;
struct Building;
struct Item;

// Whether a carrier may bring the item to the building's flag to carry it straight in: as
// `Simulation::hasInputRoom`, but the goods of the same input pool already waiting at the flag to go in
// count too, as they go in first. Without them a busy workplace's flag fills past its room with goods
// it cannot take.
bool hasRoomToBringIn(const Simulation& sim, const Item& item, const Building& building);

} // namespace om
