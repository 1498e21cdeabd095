// NeedsSystem: hunger, rest and cheer of the settlers out of doors, stepped toward what the realm
// gives them: rations, sleep, a tavern, cider at home, a shrine and festivals.
#pragma once

#include "OstrelCore/Systems/NeedsSystem/CitizenNeeds.hpp"
#include "OstrelCore/Systems/NeedsSystem/NeedKind.hpp"

#include <cstdint>

namespace om {

class Simulation;

namespace NeedsSystem {

inline constexpr std::int64_t periodTicks = 20;
// A need above `low` is met; above `critical` it is wanting; at or below `critical` it is dire.
inline constexpr double low = 0.35;
inline constexpr double critical = 0.15;

// How far each need moves toward its goal in one period.
inline constexpr double hungerStep = 0.02;
inline constexpr double restGain = 0.01;   // while asleep, toward 1
inline constexpr double restLoss = 0.0012; // while awake, toward 0
inline constexpr double cheerStep = 0.01;

// The shares of the settlers that the tavern, cider kept at home and the shrine reach, each 0 to 1.
struct CheerShares {
    double tavern = 0;
    double homeDrink = 0;
    double shrine = 0;
    friend bool operator==(const CheerShares&, const CheerShares&) = default;
};

// Steps the needs of every carrier, builder, workplace hand and geologist by one period; a worker
// without needs starts fully met.
void update(Simulation& sim);
// The level of one need, 0 to 1.
double level(const CitizenNeeds& needs, NeedKind kind);
// The realm's tavern, home-drink and shrine shares as they stand now.
CheerShares cheerShares(const Simulation& sim);

} // namespace NeedsSystem
} // namespace om
