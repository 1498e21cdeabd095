// Barracks: soldiers' kits and kegs in the stockpile, why a kind cannot be hired, the drillmaster's
// step and the end of a drill, and how much of each good a barracks takes in.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Workers/Profession.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace om {

class Simulation;
struct Building;
struct Worker;

namespace Barracks {

// Soldiers one barracks keeps in beer, and kits of one kind it takes in at most.
inline constexpr std::int64_t maxSoldiers = 8;
inline constexpr std::int64_t stockpile = 4;
inline constexpr std::array<Profession, 5> kinds{Profession::archer, Profession::swordsman,
                                                 Profession::spearman, Profession::crossbowman,
                                                 Profession::ostrelguard};
inline constexpr std::array<Profession, 4> defaultKinds{Profession::archer, Profession::swordsman,
                                                        Profession::spearman, Profession::crossbowman};

// The goods of a kind's kit, the keg (beer) last.
std::vector<Good> kit(Profession kind);
// The kinds the barracks stockpiles for: the player's choice, else the default kinds.
std::vector<Profession> allowed(const Building& barracks);
// The workers whose job is soldier of the barracks, ascending.
std::vector<std::int64_t> soldiers(const Simulation& sim, std::int64_t barracks);
// Kegs in the inputs: a beer, or two ciders.
std::int64_t kegs(const Simulation& sim, const Building& barracks);
// Complete kits of the kind in the inputs.
std::int64_t kitsReady(const Simulation& sim, const Building& barracks, Profession kind);
// The items of one complete kit of the kind; none when a piece is missing.
std::optional<std::vector<std::int64_t>> kitItems(const Simulation& sim, const Building& barracks,
                                                  Profession kind);
// The missing pieces of the kind's kit, in goods order ("beer or 2 cider" for the keg).
std::vector<std::string> lacking(const Simulation& sim, const Building& barracks, Profession kind);
// Why the kind cannot be hired at the building now; none when it can.
std::optional<std::string> hireBlocker(const Simulation& sim, const Building& building, Profession kind);
// One step of the drillmaster; true when a drill started. The caller stores both records.
bool work(Simulation& sim, Worker& drillmaster, Building& barracks);
// Turns the drilled recruit into a soldier mustering by the barracks flag.
void finishTraining(Simulation& sim, Building& barracks);
// How many of the good the barracks takes into its inputs.
std::int64_t inputCap(const Simulation& sim, const Building& barracks, Good good);

} // namespace Barracks
} // namespace om
