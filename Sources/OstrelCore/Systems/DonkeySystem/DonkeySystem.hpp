// DonkeySystem: pack donkeys: the herds of the donkey farms and the stray pool, the evening meal,
// the loan to trade riders, and the donkeys out on the paved and high roads, sent out, at work and
// walking home.
#pragma once

#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Systems/DonkeySystem/PackDonkey.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

class Simulation;
struct Building;
struct RoadSegment;
struct WorldState;

namespace DonkeySystem {

// ---- Herds ----

// A building of type donkeyFarm that is no longer a site.
bool isFinishedFarm(const Building& building);
// Donkeys that could be sent out now: the strays plus every finished farm's stalled donkeys that are
// not hungry.
std::int64_t ready(const Simulation& sim);
// The strays plus the donkeys in the stalls of every finished farm.
std::int64_t stalled(const Simulation& sim);
// The stalled donkeys plus those out on the roads.
std::int64_t total(const Simulation& sim);
// The largest number of donkeys the finished farms raise.
std::int64_t cap(const Simulation& sim);
std::int64_t farmCount(const Simulation& sim);
// The donkeys out on the roads.
std::int64_t out(const Simulation& sim);
std::int64_t strays(const Simulation& sim);
// A farm's herd: its stalled donkeys plus those out whose home it is.
std::int64_t herd(const Simulation& sim, const Building& farm);
// A finished donkey farm, not stopped, with staff and working.
bool isFed(const Building& farm);
// Whether the farm's work cycle has something to do: the herd is short or the trough is not full.
bool needsFeeding(const Simulation& sim, const Building& farm);

// Adds n (signed) donkeys to the stalls of the building; nothing when the id names no building.
void addToStalls(Simulation& sim, std::int64_t building, std::int64_t n);
// One completed work cycle of a farm, on the record being updated: foals, meals, then feeding.
void cycleDone(Simulation& sim, Building& farm);
// A donkey farm is being demolished: its stalled donkeys move to another finished farm or become strays.
void farmGone(Simulation& sim, std::int64_t farm);
// Older saves tethered a donkey to a carrier: each such flag is cleared and becomes a stray.
void migrateTethered(WorldState& state);

// ---- Night, strays and trade ----

// The evening meal: every stalled donkey turns hungry and the trough feeds as many as it can.
void nightfall(Simulation& sim);
// The whole stray pool moves into the stalls of the lowest finished farm, when there is one.
void takeInStrays(Simulation& sim);
// Takes a donkey for a trade rider, a stray first; false when no donkey is ready.
bool takeForTrade(Simulation& sim);

// ---- Trips ----

// One tick of every donkey: strays, nightfall, every donkey on the roads, then dispatch every fifth tick.
void update(Simulation& sim);
// Tiles a working donkey moves along the segment in one tick.
double step(const Simulation& sim, const RoadSegment& segment, bool loaded);
// Where the donkey stands on the segment, from its progress, direction and lane.
Vec2 position(const RoadSegment& segment, const PackDonkey& donkey);
// The goods at the end flag a donkey may carry over the segment, best first, as many as the far
// flag has room for.
std::vector<std::int64_t> loadable(const Simulation& sim, const RoadSegment& segment, std::int64_t at);
// Packs up to two loadable goods onto the donkey; false when there was nothing to take.
bool load(Simulation& sim, PackDonkey& donkey, const RoadSegment& segment, std::int64_t at);
// Sets the donkey's goods down at its `to` flag as far as the flag has room; the segment, when it still
// exists, counts a trip once the last is down. False while goods are left on the donkey: it waits by
// the flag with them, their places still held.
bool unload(Simulation& sim, PackDonkey& donkey, std::int64_t segment);
// The road changed under a working donkey: its goods are set down and it heads home. The record to
// keep, or none when the donkey left the roads.
std::optional<PackDonkey> strand(PackDonkey donkey, Simulation& sim);

// ---- Sending out and home ----

// Sends at most one donkey to every paved or high road with goods waiting and a free lane, while ready
// donkeys last; at night only strays go out.
void dispatch(Simulation& sim, bool night);
// One tick of a donkey walking to its goal flag; false when it left the roads.
bool walk(Simulation& sim, PackDonkey& donkey);
// Turns the donkey toward its home farm (the nearest finished farm when its own is gone).
void startHome(Simulation& sim, PackDonkey& donkey);
// The donkey is at the end of its walk: takes up its job, or goes into the stalls or the stray pool.
// True while it stays on the roads.
bool arrive(Simulation& sim, PackDonkey& donkey);

} // namespace DonkeySystem
} // namespace om
