// The pair of realms that meet in a contact, one soldier as the meeting sees him (Frontier::Fighter),
// and the numbers of the hall siege.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Workers/Profession.hpp"

#include <array>
#include <cstdint>

namespace om {

class Simulation;

namespace Frontier {

// The two realms of a meeting: side A first, side B second.
using Sides = std::array<Simulation*, 2>;

// Two realms that meet: the world steps the match; the record of the meeting speaks to side A.
struct Front {
    Simulation* world = nullptr;
    Simulation* sideA = nullptr;
    Simulation* sideB = nullptr;
    std::int64_t seatA = 0;
    std::int64_t seatB = 0;
};

// One soldier as a meeting sees him; `realm` is his side of the pair (0 for A, 1 for B).
struct Fighter {
    std::int64_t realm = 0;
    std::int64_t wid = 0;
    Vec2 pos;
    Profession kind = Profession::carrier;
    std::int64_t tier = 0;
    bool onWall = false;
    double reach = 0;
    bool home = false;
    bool thirsty = false;
    bool moving = false;
    double hurt = 0; // damage gathered against him in the current bout
};

// A hall falls when its siege meter reaches this; attackers besiege within siegeRadius of its centre
// and the defender's soldiers within reliefRadius relieve it.
inline constexpr std::int64_t siegeTicks = 1200;
inline constexpr double siegeRadius = 6.0;
inline constexpr double reliefRadius = 8.0;
// How far a siege meter moves per contact, and how often realms meet.
inline constexpr std::int64_t siegeStep = 10;
inline constexpr std::int64_t contactInterval = 10;

} // namespace Frontier
} // namespace om
