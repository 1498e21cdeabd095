// TowerWatch: the per-tick routine of a soldier posted on a tower. Not built yet: it does nothing today.
#include "OstrelCore/Systems/LookoutWatch/LookoutWatch.hpp"

namespace om::TowerWatch {

void tend(Simulation&, Worker&, SoldierState&) {}

} // namespace om::TowerWatch
