// TradeSystem: trade posts, trade flags, trade roads and their riders, run over all realms of a match
// at once (the list is the match's realms by seat: the world realm first).
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Economy/Trade/TradeError.hpp"
#include "OstrelCore/Economy/Trade/TradeRoute.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

namespace om {

class Simulation;
struct Building;

namespace TradeSystem {

// Units of the good it sends a finished trade post holds in its inputs; also a rider's load.
inline constexpr std::int64_t supplyCap = 6;
// Tiles a rider covers in one tick: one tile a second.
inline constexpr double riderStep = 0.05;
// Ticks a realm that turned down an offer is left alone by the one who made it.
inline constexpr std::int64_t offerQuietTicks = 3600;
// Trips a road remembers.
inline constexpr std::size_t historyKept = 8;

// What a good is worth in a swap: raw 1, worked 2, iron goods 3, arms 4, fine arms 6.
std::int64_t worth(Good good);
// The stock of the good a realm keeps back from trade when the post names no reserve of its own.
std::int64_t reserve(Good good);
// Items of the good the trade post may still send, given the reserve held back for it; never below 0.
std::int64_t exportable(const Simulation& sim, const Building& post, Good good);
// Appends a finished trade post's demand for the good it sends, within what the stores may spare.
void requests(const Simulation& sim, const Building& post, std::vector<EconomySystem::Request>& into);

// A partner that must answer a road before it runs: the world realm or a person's realm.
bool needsConsent(const Simulation& partner);
// The open land a road from the post's flag would take to the nearest free tile of the partner's land,
// however long; empty when none leads there.
std::vector<Tile> route(const Simulation& from, const Simulation& to, Tile start);
// That path when it is at most the longest trade road, else empty: from a tile, or from a post's flag.
std::vector<Tile> ways(const Simulation& from, const Simulation& to, Tile start);
std::vector<Tile> ways(std::span<Simulation* const> realms, std::int64_t from, std::int64_t post,
                       std::int64_t to);
// The first refusal a road from the seat's post to the realm of another seat meets before its way is
// looked for: trade off, no such partner, war, not a finished post, no donkey, a recent refusal.
std::optional<TradeError> check(std::span<const Simulation* const> realms, std::int64_t from,
                                std::int64_t post, std::int64_t to);
// Lays a trade road from the seat's post to the realm of another seat; the road's id or the refusal.
std::variant<std::int64_t, TradeError> layRoad(std::span<Simulation* const> realms, std::int64_t from,
                                               std::int64_t post, std::int64_t to, Good give,
                                               std::optional<Good> take);
// Plants a trade flag on an own border tile.
std::variant<std::int64_t, TradeError> plantFlag(Simulation& sim, Tile at);
// Other realms' roads whose partner is the seat, by seat and then in the order they were laid.
std::vector<std::pair<std::int64_t, TradeRoute>> incoming(std::span<const Simulation* const> realms,
                                                          std::int64_t to);
// Moves every rider of the realms one tick, in list order.
void update(std::span<Simulation* const> realms);

} // namespace TradeSystem
} // namespace om
