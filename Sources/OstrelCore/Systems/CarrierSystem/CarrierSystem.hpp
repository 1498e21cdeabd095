// CarrierSystem: the carriers of the road segments: which good a carrier fetches next, and its
// walk from its post to a flag, along its road and into a building.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace om {

class Simulation;
struct Item;
struct RoadNode;
struct RoadSegment;
struct Worker;

namespace CarrierSystem {

// A good to fetch: the end flag where it lies and its item id.
struct Task {
    std::int64_t node = 0;
    std::int64_t item = 0;
    friend bool operator==(const Task&, const Task&) = default;
};

// The pace factor of a carrier with a good in hand.
inline constexpr double carryingPace = 0.92;
// How far the lanes of a high road lie from its centre line.
inline constexpr double laneWidth = 0.2;

// One tick of the carrier `worker` working the road `segment`.
void update(Simulation& sim, std::int64_t worker, std::int64_t segment);

// The good this carrier should fetch next from the ends of its road (only from `only` when given):
// highest priority first, then the longest wait (up to 999 ticks), then the nearer flag. A query.
std::optional<Task> findTask(Simulation& sim, const RoadSegment& segment, std::int64_t worker, Vec2 near,
                             std::optional<std::int64_t> only);

// The first unclaimed good lying at the flag whose next road is `segment`: one that can be carried
// back over that road.
std::optional<std::int64_t> returnLoad(const Simulation& sim, const RoadNode& flag, std::int64_t segment);
// Whether the flag has no room left: the goods lying there and those on their way fill its capacity.
bool isFull(const RoadNode& flag);
// Whether the flag already holds as many goods as it can: a good set down there now would lie above its
// room (the places reserved for goods on their way not counted).
bool holdsItsFill(const RoadNode& flag);
// Whether the flag has no room left for a good brought over `segment`: it is full, or its last place is
// kept for a neighbour over another of its roads that holds more goods than its room, so that such a
// flag drains before the others fill the place again.
bool isFullFor(const Simulation& sim, const RoadNode& flag, std::int64_t segment);

// Claims the task's good and walks to its flag; toward a full flag it claims the good to bring back.
void startPickup(Simulation& sim, Worker& worker, const RoadSegment& segment, const Task& task);
// At the pick-up flag: takes the good, or gives it back when its route no longer runs over this road.
// The good an exchange takes back (`exchanged`) has its place at the far flag kept for it.
void pickUp(Simulation& sim, Worker& worker, const RoadSegment& segment, bool exchanged = false);
// At the hand-over flag: hands the good over, or walks into its destination building.
void arrive(Simulation& sim, Worker& worker, const RoadSegment& segment);
// Walks the carrier back to the middle tile of its road.
void goBackToPost(Simulation& sim, Worker& worker, const RoadSegment& segment);

// The flag of the good's destination building; none without one.
std::optional<std::int64_t> destFlagOf(const Simulation& sim, const Item& item);
// The index of the tile whose centre lies nearest the position (the first of equals); 0 for none.
std::size_t nearestIndex(const std::vector<Tile>& tiles, Vec2 position);
// The carrier's lane: its place in the road's carriers, 0 when it is not listed.
std::int64_t lane(const RoadSegment& segment, std::int64_t worker);
// The lane points from the tile nearest `from` to the end tile of the flag `to`.
std::vector<Vec2> pathAlong(const RoadSegment& segment, Vec2 from, std::int64_t to, std::int64_t lane);
// Whether the carrier holds a place reserved at the flag it walks to: only while it brings a good
// along its road.
bool holdsReservation(const Worker& worker);

// A good brought to a full flag is one half of an exchange: the carrier claims a good lying there that
// goes back over its road when it sets out, keeps the place its own good leaves behind while it walks,
// and carries the claimed good back on the same trip. The claimed good of this carrier's exchange at
// `flag`, when there is one.
std::optional<std::int64_t> exchangeAt(const Simulation& sim, const Worker& worker, std::int64_t flag);
// Gives up the carrier's exchange, if it has one: the claim on the good to bring back, and the place
// held at the flag it set out from. For a carrier leaving its road or whose road changes under it.
void dropExchange(Simulation& sim, Worker& worker);

} // namespace CarrierSystem
} // namespace om
