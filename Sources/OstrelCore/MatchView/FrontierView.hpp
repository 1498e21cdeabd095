// MatchView: what the presentation reads of a realm's soldiers and frontiers: hiring at barracks, ranks
// and hit points, lodges, towers and the keep, sorties, hall sieges, and the records of each frontier
// and relation between realms.
#pragma once

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Rival/Diplomacy/DiplomacyState.hpp"
#include "OstrelCore/Rival/Frontier/FrontierState.hpp"
#include "OstrelCore/Systems/Combat/Combat.hpp"
#include "OstrelCore/Systems/Conflict/Fighter.hpp"
#include "OstrelCore/Systems/Lodge/Lodge.hpp"
#include "OstrelCore/Systems/LookoutWatch/LookoutWatch.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelCore/Systems/Muster/SoldierState.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/OstrelwardKeep.hpp"
#include "OstrelCore/Workers/Profession.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace om {
class Simulation;
struct Worker;

namespace MatchView {
// ---- Barracks ----
// Every kind of soldier a barracks can hire, and the kinds it stockpiles for unless told otherwise.
inline constexpr const auto& soldierKinds = Barracks::kinds;
inline constexpr const auto& defaultSoldierKinds = Barracks::defaultKinds;
// The goods of a kind's kit, the keg last.
std::vector<Good> kit(Profession kind);
// The kinds the barracks stockpiles for.
std::vector<Profession> allowedKinds(const Building& barracks);
// The barracks' soldiers, ascending.
std::vector<std::int64_t> barracksSoldiers(const Simulation& sim, std::int64_t barracks);
// Why the kind cannot be hired at the building now; none when it can.
std::optional<std::string> hireBlocker(const Simulation& sim, const Building& building, Profession kind);

// ---- Ranks and hit points ----
inline constexpr std::int64_t maxRank = Combat::maxTier;
// "I", "II" or "III".
std::string_view rankName(std::int64_t rank);
// Purses of coin a promotion to the rank costs.
std::int64_t promotionCost(std::int64_t toRank);
std::int64_t rank(const Worker& worker);
std::int64_t fullHP(const Worker& worker);
std::int64_t hp(const Worker& worker);

// ---- Lodges, towers, the keep ----
inline constexpr std::int64_t lodgePlaces = Lodge::capacity;
// The soldiers posted to the lodge, ascending.
const std::vector<std::int64_t>& lodgePosted(const Simulation& sim, std::int64_t lodge);
// Places on a tower's platform at the level.
constexpr std::int64_t towerPlaces(std::int64_t level) { return LookoutWatch::capacity(level); }
inline constexpr std::string_view stoneWatchtowerName = LookoutWatch::stoneName;
using KeepStage = OstrelwardKeep::Stage;
// The keep's construction stages in building order.
const std::vector<KeepStage>& keepStages();

// ---- Sorties and sieges ----
// The ticks of a full sortie supply, and how far beyond the land it carries a soldier.
inline constexpr std::int64_t fullSortieTicks = SoldierState::fullSupplyTicks;
double fullSortieReach();
// Ticks a siege meter needs to take a hall.
inline constexpr std::int64_t siegeTicks = Frontier::siegeTicks;
// The realm's finished lookout towers that no enemy holds.
std::int64_t standingTowerCount(const Simulation& sim);
} // namespace MatchView
} // namespace om
