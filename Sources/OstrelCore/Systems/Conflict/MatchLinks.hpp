// What the meetings of realms read of the match around them: the realms by seat, who is at war, who
// is played by a person, the fronts of the seats, the towers held and who stands raised up.
// Stand-in: each of these is the conflict code's own copy of a rule the realms, diplomacy and tower
// code own; once those stand, each call goes to theirs (the names say which).
#pragma once

#include "OstrelCore/Rival/Frontier/FrontierState.hpp"
#include "OstrelCore/Systems/Muster/SoldierState.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace om {

class Simulation;
struct Worker;

namespace Frontier {

// Stand-in for Simulation::realmsBySeat: the world, then its rivals; the position is the seat.
std::vector<Simulation*> realmsBySeat(Simulation& world);
// A realm is AI-played without a realm record or when its record says so.
bool isAIPlayed(const Simulation& sim);
// Stand-in for Simulation::isHumanSeat: a seat from 1 up whose realm record says a person plays it.
bool isHumanSeat(const Simulation& sim);
// Stand-in for Simulation::areHostile (on the world): different seats, not teammates, and at war:
// always with diplomacy off, else by the stored relation (none stored is peace).
bool areHostile(const Simulation& world, std::int64_t a, std::int64_t b);
// Stand-in for Simulation::soldierElevated: on a built wall or aboard his lookout tower.
bool soldierElevated(const Simulation& sim, const Worker& worker);
// Stand-in for Simulation::holdKey: how a realm numbers a tower hold in the realm of a seat.
std::int64_t holdKey(const Simulation& sim, std::int64_t targetSeat);
// Stand-in for Simulation::heldGarrison: the realm's soldiers holding that tower, ascending.
std::vector<std::int64_t> heldGarrison(const Simulation& sim, const TowerHold& hold);
// Stand-in for Simulation::frontKey: "a>b".
std::string frontKey(std::int64_t seat, std::int64_t realm);
// Stand-in for Simulation::frontier(of:against:): the front of seat a against seat b.
std::optional<FrontierState> seatFront(Simulation& world, std::int64_t a, std::int64_t b);
// Stand-in for Simulation::matchOutcome(forSeat:): defeat when any front against an AI foe is lost,
// victory when every one is won, else none.
std::optional<FrontierOutcome> matchOutcome(Simulation& world, std::int64_t seat);
// Stand-in for Simulation::addNews: appends the lines to the stored front of the seat against `about`.
void addNews(Simulation& world, const std::vector<FrontierNote>& news, std::int64_t seat, std::int64_t about);

} // namespace Frontier
} // namespace om
