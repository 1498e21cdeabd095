// Inspector: the words and models the interface shows for any thing of a realm: labels and
// durations, the cards of items, flags, buildings, workers and roads, the one dispatcher over them,
// and the building status the player is shown. Every operation reads the realm and changes nothing of
// it: routes are asked of the reader's own RouteReader, never of the realm's router.
#pragma once

#include "OstrelCore/Buildings/BuildingStatus.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"
#include "OstrelCore/Introspection/InspectorModel.hpp"
#include "OstrelCore/Pathfinding/RouteReader.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace om {

class Simulation;
struct Building;
struct ConstructionState;
struct Item;
struct Worker;

namespace Inspector {

// ---- Labels and durations ----

// A short name that always carries the id, with a fallback when the thing is gone.
std::string label(const Simulation& sim, EntityRef ref);
// The same label written after the text in `into`.
void appendLabel(std::string& into, const Simulation& sim, EntityRef ref);
// "12 s" below a minute, else "3 min 5 s"; negative spans read as 0.
std::string duration(std::int64_t ticks);
// The duration since the tick, followed by " ago".
std::string ago(const Simulation& sim, std::int64_t tick);

// ---- Items ----

// Where the good is, and the thing to show for it.
std::pair<std::string, std::optional<EntityRef>> describeLocation(const Simulation& sim, const Item& item);
// Estimated seconds until the good reaches its destination's flag; none without an estimate.
std::optional<double> eta(const Simulation& sim, RouteReader& routes, const Item& item);
// The goods route from the flag the good is supplied from to its destination's flag, both included.
std::optional<std::vector<std::int64_t>> routeNodes(const Simulation& sim, RouteReader& routes,
                                                    const Item& item);
// Tiles per second a settler walks at the realm's popularity.
double walkingSpeed(const Simulation& sim);
// The worker's position followed by the points of its path still ahead.
std::vector<Vec2> walkAhead(const Worker& worker);

// ---- The cards; each is none when its id names no live thing ----

std::optional<InspectorModel> inspectItem(const Simulation& sim, RouteReader& routes, std::int64_t id);
std::optional<InspectorModel> inspectNode(const Simulation& sim, RouteReader& routes, std::int64_t id);
std::optional<InspectorModel> inspectBuilding(const Simulation& sim, RouteReader& routes, std::int64_t id);
// The building's card written over `into`, whose sections, rows and texts keep their storage; false (and
// `into` untouched) when the id names no live building.
bool inspectBuilding(const Simulation& sim, RouteReader& routes, std::int64_t id, InspectorModel& into);
std::optional<InspectorModel> inspectWorker(const Simulation& sim, std::int64_t id);
std::optional<InspectorModel> inspectSegment(const Simulation& sim, std::int64_t id);
// The card of any thing, by the reference's kind.
std::optional<InspectorModel> inspect(const Simulation& sim, RouteReader& routes, EntityRef ref);
// The same written over `into` (a building's card keeping the storage of the one before); false when the
// reference names no live thing.
bool inspect(const Simulation& sim, RouteReader& routes, EntityRef ref, InspectorModel& into);

// ---- Goods lists ----

// Each entry as its count, a blank and the good's name lowercased: the plural always, or the singular
// for a count of exactly 1; joined by ", ".
std::string goodsList(std::span<const GoodAmount> goods, bool singularForOne);
// The same list written after the text in `into`.
void appendGoodsList(std::string& into, std::span<const GoodAmount> goods, bool singularForOne);

// ---- Building status ----

// The status the player is shown: the stored one, unless the reason a building stands still lies
// outside it (no settler, no equipment, one-way roads, nobody to build) or it has a line of its own.
BuildingStatus effectiveStatus(const Simulation& sim, RouteReader& routes, const Building& building);
// The same written over `into`, whose text keeps its storage.
void effectiveStatus(const Simulation& sim, RouteReader& routes, const Building& building,
                     BuildingStatus& into);
// A finished trade post's line from the trade roads that start or end at it.
BuildingStatus tradePostStatus(const Simulation& sim, const Building& post);

// ---- Keep and tower rows ----

// One row per construction stage of the keep, then the pause and garrison notes.
std::vector<InspectorRow> keepStageRows(const Simulation& sim, const Building& keep,
                                        const ConstructionState& state);
// The finished keep: garrison, meals, beer, the posted soldiers and its land.
std::vector<InspectorRow> keepRows(const Simulation& sim, const Building& keep);
// A finished lookout tower: archers and reach, the posted archers and the stone enlargement.
std::vector<InspectorRow> towerRows(const Simulation& sim, const Building& tower);

} // namespace Inspector
} // namespace om
