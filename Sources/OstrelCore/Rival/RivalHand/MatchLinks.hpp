// MatchLinks: what the rival's hand asks of the match its realm plays in: the realms by seat, sight and
// foreign land, relations, decided fronts, enemy towers and the trade operations between realms.
// Each is one function so that the match's own operations can take its place once they exist.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Economy/Trade/TradeError.hpp"
#include "OstrelCore/Rival/Diplomacy/DiplomacyState.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace om {

class Simulation;

namespace MatchLinks {

// The realms of the world's match by seat: the world first, then its rivals in order.
std::vector<Simulation*> realmsBySeat(Simulation& world);
// The realm sees the tile: explored, or every tile while nothing is explored.
bool sees(const Simulation& realm, Tile t);
// Bit 0 of the realm's foreign byte: another realm's land; false off the map or without the bytes.
bool isForeignLand(const Simulation& realm, Tile t);

// Two different seats at war (a seat is never hostile to itself).
bool areHostile(const Simulation& world, std::int64_t a, std::int64_t b);
// Peace for teammates, the stored status otherwise, war when nothing is stored.
DiploStatus relation(const Simulation& world, std::int64_t a, std::int64_t b);
std::optional<DiploRelation> diploRelation(const Simulation& world, std::int64_t a, std::int64_t b);
// Sets the relation of the two seats; the refusal or none.
std::optional<std::string> setRelation(Simulation& world, std::int64_t a, std::int64_t b, DiploStatus status,
                                       std::optional<std::int64_t> ttlTicks);
// Trade between the two realm numbers is allowed: always without diplomacy, else unless at war.
bool canTrade(const Simulation& world, std::int64_t a, std::int64_t b);
// The front between the seats, or the seat's whole match, is decided.
bool matchDecided(const Simulation& world, std::int64_t seat, std::int64_t against);
// Another realm's lookout tower on the tile as a seat sees it: its realm number and tower id.
std::optional<std::pair<std::int64_t, std::int64_t>> enemyTower(Simulation& world, std::int64_t seat,
                                                                Tile at);
// Why the seat's archers cannot take the tower of the other realm; none when they can.
std::optional<std::string> occupyBlocker(Simulation& world, std::int64_t seat, std::int64_t realm,
                                         std::int64_t tower);

// Pauses or resumes a construction site; the refusal or none.
std::optional<std::string> pauseConstruction(Simulation& realm, std::int64_t id, bool paused);

// Why the lookout tower cannot be enlarged now, none when it can; starting the enlargement.
std::optional<std::string> towerUpgradeBlocker(const Simulation& realm, std::int64_t tower);
std::optional<std::string> startTowerUpgrade(Simulation& realm, std::int64_t tower);
// The soldiers serving a tower, keep or lodge; posting soldiers there.
std::vector<std::int64_t> garrison(const Simulation& realm, std::int64_t building);
void postTo(Simulation& realm, const std::vector<std::int64_t>& workers, std::int64_t building);

// ---- Trade ----

// Stock by good in the realm's storage buildings.
std::map<Good, std::int64_t> tradeBalance(const Simulation& realm);
// Candidate trade-flag tiles on the realm's border toward the tile, best first.
std::vector<Tile> tradeFlagSites(Simulation& realm, Tile toward);
std::variant<std::int64_t, TradeError> plantFlag(Simulation& realm, Tile at);
std::optional<std::int64_t> placeTradePost(Simulation& realm, std::int64_t flag, bool link);
// Paths over open land of at most 120 tiles from the tile to the partner's free land.
std::vector<std::vector<Tile>> ways(Simulation& world, Tile from, const Simulation& partner);
std::variant<std::int64_t, TradeError> layRoad(Simulation& world, std::int64_t from, std::int64_t post,
                                               std::int64_t to, Good give, std::optional<Good> take);
// The post sends the good (none: nothing) and keeps `reserve` of it back.
void setTradeSupply(Simulation& realm, std::int64_t post, std::optional<Good> good, std::int64_t reserve);
void stopTradeRoute(Simulation& realm, std::int64_t id);
// Donkeys ready to go out with a rider.
std::int64_t donkeysReady(const Simulation& realm);

} // namespace MatchLinks
} // namespace om
