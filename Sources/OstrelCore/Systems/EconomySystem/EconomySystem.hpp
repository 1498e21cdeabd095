// EconomySystem: the realm's economy: population cap and growth, the demand list, goods dispatch with
// re-routing, serving and storehouse balancing, direct hauls of fresh output, hiring and road traffic.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Economy/Goods/GoodPool.hpp"
#include "OstrelCore/Economy/Goods/ItemLocation.hpp"
#include "OstrelCore/Economy/Goods/Priorities.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace om {

class Simulation;
struct Building;

namespace EconomySystem {

// One open demand: a building lacking a good.
struct Request {
    std::int64_t building = 0;
    Good good = Good::log;
    std::int64_t missing = 0; // items still to send; dispatch lowers it for every item it sends
    double score = 0;         // urgency; larger is served first
    PriorityCategory category = PriorityCategory::construction;
    GoodPool pool;        // the goods that fill the same slot; empty for construction material
    std::int64_t cap = 0; // the slot's capacity in items before the pool's scale

    friend bool operator==(const Request&, const Request&) = default;
};

// A demand list kept from one use to the next, with the room its sorting needs, so that rebuilding it
// reuses the same storage.
struct DemandList {
    std::vector<Request> requests; // urgent first, as `requests` gives them
    std::vector<Request> unsorted;
    std::vector<std::uint32_t> order;
};

// The lists one goods dispatch works with, kept among the realm's caches from one dispatch to the next.
struct DispatchScratch {
    // What a request's slot still lacks, kept while its building's lists stay as they were.
    struct Lack {
        std::uint64_t version = 0;
        std::int64_t units = 0;
        bool known = false;
    };
    // A good in storage, with its kind and the building it lies in.
    struct Stored {
        std::int64_t id = 0;
        std::int64_t building = 0;
        Good good = Good::log;
    };
    DemandList demand;
    std::array<std::vector<std::uint32_t>, enumCount<Good>> byGood; // open requests by good
    std::vector<std::int64_t> flowing;                              // goods at flags and in outputs
    std::vector<Stored> stored;                                     // goods in storage
    std::vector<std::int64_t> stores;                               // finished storehouses
    std::vector<std::int64_t> held;                                 // buildings the pantry reserve held back
    std::vector<std::int64_t> enRoute;                              // goods bound for a storehouse
    std::vector<std::int64_t> stock;                                // one storehouse's goods while balancing
    std::vector<std::uint64_t> versions;                            // by building id
    std::vector<std::array<Lack, 2>> lacks;                         // by request: goods not stored, stored
    std::vector<char> openFlag;                                     // by flag id: a consumer there asks
};

// ---- Population cap and growth ----

// Ticks of one growth period.
inline constexpr std::int64_t growthTicks = 250;
// The hall's pantry before and after it is enlarged.
inline constexpr std::int64_t basePantrySize = 8;
inline constexpr std::int64_t greatHallPantrySize = 12;
// The part of the base cap shown as " to start".
inline constexpr std::int64_t startAllowance = 60;
inline constexpr std::int64_t goldAllowancePerItem = 2;
inline constexpr std::int64_t goldAllowanceLimit = 40;
inline constexpr std::int64_t hallAllowancePerLevel = 40;
inline constexpr std::int64_t newcomersWithMead = 2;
inline constexpr double trafficDecay = 0.9837;

// Settlers (free ones in the hall plus every worker) the realm may hold.
std::int64_t effectivePopulationCap(const Simulation& sim);
// The cap explained part by part: "60 to start · +16 homes · +6 gold · +40 Great Hall".
std::string capacityBreakdown(const Simulation& sim);
// The same text written into `into`, whose storage serves again.
void capacityBreakdown(const Simulation& sim, std::string& into);
// Provisions the hall keeps for newcomers.
std::int64_t pantrySize(const Building& hall);
// Brings newcomers to the hall as the cap and the migration pace allow, welcoming them with provisions.
void growPopulation(Simulation& sim);
// Lets the traffic counts of roads fade.
void decayTraffic(Simulation& sim);

// ---- Demand requests ----

// The tools and weapons the hall keeps in store.
inline constexpr std::array<std::pair<Good, std::int64_t>, 9> hallKeeps{{{Good::axe, 2},
                                                                         {Good::pickaxe, 2},
                                                                         {Good::hammer, 2},
                                                                         {Good::tools, 3},
                                                                         {Good::scythe, 1},
                                                                         {Good::saw, 1},
                                                                         {Good::shears, 1},
                                                                         {Good::cleaver, 1},
                                                                         {Good::weapons, 2}}};
// Items one request for the hall's provisions asks for at most.
inline constexpr std::int64_t provisionsPerRequest = 3;

// Every open demand of the realm, urgent first (then by building id, then by good); rebuilt on each call.
std::vector<Request> requests(const Simulation& sim);
// The same into `list.requests`, reusing the list's storage.
void collectRequests(const Simulation& sim, DemandList& list);
// The open demands of one building, in the order `requests` gives them, without the rest of the realm's.
std::vector<Request> requests(const Simulation& sim, const Building& building);
// Pool units one slot (`input` or `storage`) of the building still lacks, counting goods on their way;
// an inputs slot asks half its buffer more for goods not yet stored (`inFlight`). May be 0 or below.
std::int64_t stillMissing(const Simulation& sim, const Building& building, std::span<const Good> pool,
                          std::int64_t cap, ItemSlot slot, bool inFlight);
// Items of one good of the pool that may be asked for, given the pool's missing units.
std::int64_t requestable(const Simulation& sim, const Building& building, Good good,
                         std::span<const Good> pool, std::int64_t cap, std::int64_t missing);

// ---- Route validation, waiting goods and re-routing ----

// Ticks a good may wait at one flag before it is sent elsewhere.
inline constexpr std::int64_t flagTimeout = 2400;

// Takes destinations away from goods whose destination is gone or cut off, and gives every waiting
// good at a flag its next road afresh.
void validateRoutes(Simulation& sim);
// Re-routes goods bound for stopped or jammed buildings and goods that waited too long at a flag.
void unstick(Simulation& sim);
// The same for the listed goods alone, in the list's order: only goods at flags and in outputs can move.
void unstick(Simulation& sim, std::span<const std::int64_t> goods);
// Sends the good waiting at the flag to the nearest storehouse, else the nearest consumer, with the
// cause in its reason; keeps or drops its destination when there is neither.
void reroute(Simulation& sim, std::int64_t item, std::int64_t atNode, const std::string& why);

// ---- Serving requests and balancing the storehouses ----

// Goods moved out of one storehouse by one balancing run.
inline constexpr std::int64_t balancingMovesPerStore = 2;

// Gives the good to the request: one fewer missing, the good assigned with the request's reason text.
void serve(Simulation& sim, std::int64_t item, Request& request);
// Moves goods out of storehouses that reject them or toward storehouses that prefer them, the hall
// keeping its pantry and tool stock; `stores` are the finished storehouses in id order.
void balanceStores(Simulation& sim, std::span<const std::int64_t> stores, double storageWeight);

// ---- Goods dispatch ----

inline constexpr std::int64_t jamReroutesPerDispatch = 8;
inline constexpr double jamRerouteRelativeGain = 0.2;
inline constexpr double jamRerouteAbsoluteGain = 2.0;
inline constexpr std::size_t enRouteLimit = 32;
inline constexpr std::int64_t diversionsPerDispatch = 4;

// Matches every free good with the nearest request that may take it, or the nearest storehouse.
void dispatch(Simulation& sim);

// ---- Direct hauls and shared-flag claims ----

// Offers a unit its building has just made straight to the open demand it suits best (with
// `sameFlagOnly`, only to a consumer on the same flag); true when it assigned the item.
bool directHaul(Simulation& sim, std::int64_t item, std::int64_t from, bool sameFlagOnly);
// Gives the building's output goods not bound for a consumer to consumers on its own flag; true when
// at least one was assigned.
bool claimSharedFlag(Simulation& sim, const Building& building);

// ---- Hiring ----

// Settlers one hiring run sends out at most.
inline constexpr std::int64_t hiresPerRun = 4;
// Sites with a builder beyond which no builder is sent while roads still wait for carriers.
inline constexpr std::int64_t buildersWhileRoadsShort = 2;
// Settlers that may be added beyond the cap to build homes.
inline constexpr std::int64_t housingReserve = 3;

// Hires free settlers out of the hall as carriers, builders and staff, by work priority.
void assignWorkers(Simulation& sim);
// The equipment a worker hired for the building must take from the hall; none when none is needed.
std::optional<Good> hireNeed(const Simulation& sim, const Building& building);
// The blocked text of a workplace whose equipment is not in the hall.
std::string missingEquipment(Good need);
// Whether finishing the building's site adds room for settlers.
bool raisesCapacity(const Building& building);
// Settlers that may still be added from the housing reserve; never negative.
std::int64_t housingReserveRoom(const Simulation& sim);

} // namespace EconomySystem
} // namespace om
