// Simulation: one realm's whole simulation: its saved world state, the caches rebuilt rather than
// saved, and the fixed per-tick schedule that calls every game system of the realm.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelCore/Commands/EntityRef.hpp"
#include "OstrelCore/Commands/PlacementError.hpp"
#include "OstrelCore/Commands/UndoEntry.hpp"
#include "OstrelCore/Coop/SeatOrder/SeatOrder.hpp"
#include "OstrelCore/Coop/SeatOrder/SeatOrderIndex.hpp"
#include "OstrelCore/Core/Basics/DeepConstPtr.hpp"
#include "OstrelCore/Economy/Goods/ItemLedger.hpp"
#include "OstrelCore/Economy/Goods/ItemSource.hpp"
#include "OstrelCore/Economy/Trade/TradeError.hpp"
#include "OstrelCore/Pathfinding/RoadRouter.hpp"
#include "OstrelCore/Pathfinding/TerrainPathfinder.hpp"
#include "OstrelCore/Rival/Frontier/ForeignFootprint.hpp"
#include "OstrelCore/Rival/Realm/Side.hpp"
#include "OstrelCore/Rival/RivalDifficulty.hpp"
#include "OstrelCore/Roads/RoadNetwork/RoadError.hpp"
#include "OstrelCore/Simulation/TickSystems.hpp"
#include "OstrelCore/Simulation/WorldState.hpp"
#include "OstrelCore/Systems/Combat/Combat.hpp"
#include "OstrelCore/Systems/DeerSystem/WalkerGrid.hpp"
#include "OstrelCore/Systems/DonkeySystem/PackDonkey.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/EconomySystem/StockCounts.hpp"
#include "OstrelCore/Systems/Lodge/LodgePostReport.hpp"
#include "OstrelCore/Systems/Muster/OrderReport.hpp"
#include "OstrelCore/Systems/Muster/SoldierPostings.hpp"
#include "OstrelCore/Systems/Muster/SoldierRoster.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/KeepService.hpp"
#include "OstrelCore/World/MineSite/MineSite.hpp"
#include "OstrelCore/World/WorldGenerator/MapSize.hpp"
#include "OstrelCore/World/WorldGenerator/WorldGenerator.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace om {

struct GameRules;
class FrontierHub;
struct RivalHandScratch;

class Simulation {
  public:
    // The length of a village festival.
    static constexpr std::int64_t festivalTicks = 3600;

    // ---- Making realms ----

    // A new realm founded at `at` on a generated valley. Its generator is seeded with `rngSeed`, or with
    // seed xor 0xA5A5 when none is given; a given ledger records the founding goods already.
    Simulation(const WorldGenerator::Result& generated, std::uint64_t seed, Tile at,
               std::optional<std::uint64_t> rngSeed = std::nullopt,
               std::optional<ItemLedger> ledger = std::nullopt);
    // A realm rebuilt from its saved state, with a realm for every saved rival state linked to it. The
    // state passes the loader's checks first (json::DecodeError when it does not).
    static std::unique_ptr<Simulation> load(WorldState saved);
    // The realm alone, as `load` makes it before linking the rivals.
    struct LoadKey {
      private:
        LoadKey() = default;
        friend class Simulation;
    };
    Simulation(WorldState saved, LoadKey);
    // A single realm on a freshly generated map of the given size.
    Simulation(std::uint64_t seed, std::int64_t width, std::int64_t height);

    // A realm stays where it was made: its rivals point back at it.
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;
    Simulation(Simulation&&) = delete;
    Simulation& operator=(Simulation&&) = delete;

    // A whole match from the rules; the result is the world realm (the first human seat's). Throws the
    // rules' validation error (GameRules::Invalid) before any realm exists.
    static std::unique_ptr<Simulation> newGame(const GameRules& rules, bool ledger);
    // A one-human game with one AI rival of the given difficulty when one is given.
    static std::unique_ptr<Simulation> newGame(std::uint64_t seed, MapSize size,
                                               std::optional<RivalDifficulty> rival, bool ledger);

    // What the save game writes for this realm: its state with every rival's state nested.
    WorldState saveState() const;
    // The same written over `into`, whose lists keep their storage: a repeated snapshot (the autosave's)
    // copies the records without allocating them afresh.
    void saveState(WorldState& into) const;

    // ---- The tick ----

    // Advances the realm one tick; does nothing while the co-op lockstep holds the realm.
    void step();
    // Calls step `ticks` times.
    void run(std::int64_t ticks);

    // The game systems one tick calls; tests put a recording table here to watch the schedule.
    const TickSystems* systems = &TickSystems::standard();

    // ---- Queries ----

    // A number no other realm made in this run shares; never saved.
    std::uint64_t serial() const { return serial_; }
    // The realm's hall; null when `state.hall` names no building.
    const Building* hall() const;
    // The first rival realm, if any.
    Simulation* rival() { return rivals.empty() ? nullptr : rivals.front().get(); }
    const Simulation* rival() const { return rivals.empty() ? nullptr : rivals.front().get(); }
    // The co-op partner's realm: the first rival held by a human.
    Simulation* coopSeat();
    const Simulation* coopSeat() const;
    bool festivalActive() const { return state.festival && state.tick < state.festival->endTick; }
    // The work a working building or site does this tick (never below 0).
    std::int64_t workStep() const;

    // Check mode for tests and benchmarks: drops every derived cache of this realm and its rivals (route
    // trees, reach floods, masks, stock counts, indexes, the frontier hub) as a load starts without them.
    // The match plays on exactly as it would have.
    void dropCaches();

    // One number condensing the moving parts of this realm and its rivals; both co-op machines must agree.
    std::uint64_t fingerprint() const;
    // The saved state (rivals nested) as JSON with sorted keys: a byte-exact form for comparing worlds.
    std::string canonicalState() const;

    // ---- Seats of a match ----

    // The realm of a seat: 0 is this world, n ≥ 1 its rival n − 1; none otherwise.
    Simulation* seatRealm(std::int64_t seat);
    const Simulation* seatRealm(std::int64_t seat) const;
    // Accepts a co-op order into the pending list; false when its seat has no realm, its tick has
    // passed or the same order is already pending or applied.
    bool enqueue(const SeatOrder& order);

    // ---- Buildings and sites ----

    // Puts a building on the map without any check: its flag, its record (finished or a site), its
    // footprint on the building grid with the plants there cleared. Returns its id.
    std::int64_t placeBuildingUnchecked(BuildingType type, Tile at, bool constructed, Facing facing);
    // Puts the goods delivered into a building's inputs down at its flag and withdraws those still on
    // their way. With `upgrade`, the goods its recipe names stay and only construction material is
    // withdrawn.
    void releaseSiteMaterials(std::int64_t building, const std::string& reason, bool upgrade);

    // Whether the building can take the item now: its input pool, with what is inside and what
    // carriers are bringing to its flag, stays within capacity.
    bool hasInputRoom(const Item& item, const Building& building) const;
    // Hands the item into the building's inputs or storage, or leaves it waiting at the building's
    // flag while its input pool is full.
    void deliverIntoBuilding(std::int64_t item, std::int64_t building);

    // ---- Player operations: placing, taking down and managing buildings ----

    // Whether a building of the type may stand on the tile with that facing; the first rule it breaks. A
    // mine's flag is judged on the ground as the mine would level it.
    std::optional<PlacementError> checkPlacement(BuildingType type, Tile at, Facing facing) const;
    // The ground rules for the tiles a building would cover, tile by tile, then their slope; tiles holding
    // the building `ignoring` count as free.
    std::optional<PlacementError> checkFootprint(BuildingType type, const std::vector<Tile>& footprint,
                                                 std::optional<std::int64_t> ignoring) const;
    // The flag rules for a building whose footprint is known; `limit` adds the one-keep rule and
    // `ignoring` is a building the choice of a shared flag leaves out; the ground is read with the
    // `moved` corners at their new heights.
    std::optional<PlacementError> checkFlag(BuildingType type, Tile at, const std::vector<Tile>& footprint,
                                            Facing facing, bool limit, std::optional<std::int64_t> ignoring,
                                            std::span<const CornerHeight> moved = {}) const;
    // Why another keep may not be started: a keep other than `excluding` stands or is being built.
    std::optional<std::string> keepLimitBlocker(std::optional<std::int64_t> excluding) const;
    // Pauses a construction site (its builder walks home) or lets it go on; the refusal when it cannot.
    std::optional<std::string> pauseConstruction(std::int64_t building);
    std::optional<std::string> resumeConstruction(std::int64_t building);
    // Places a construction site (or a blueprint waiting to be started) and records it for undo.
    std::variant<std::int64_t, PlacementError> placeBuilding(BuildingType type, Tile at, bool blueprint,
                                                             Facing facing);
    // Lays a road along the path and records it for undo.
    std::variant<std::vector<std::int64_t>, RoadError> placeRoad(const std::vector<Tile>& path);
    // The road a player's road order between the two tiles would lay: over land, or over water when the
    // realm has a shipwright and the water way is shorter; none when neither can be laid.
    std::optional<std::vector<Tile>> planRoad(Tile from, Tile to);
    // The same, searched in the caller's own scratch: a read that leaves the realm as it was.
    std::optional<std::vector<Tile>> planRoad(Tile from, Tile to, TerrainPathfinder& scratch) const;
    // Plants a flag in the middle of the road on the tile; false when no road runs there.
    bool placeWaypost(Tile at);

    // Undo: the realm's last placements, newest last, that can be taken back within the window.
    static constexpr std::int64_t undoWindowTicks = 1200;
    static constexpr std::size_t undoLimit = 30;
    void recordUndo(UndoEntry::Kind kind, std::string label);
    // Takes back the newest placement; its label, or none when nothing recent is left.
    std::optional<std::string> undo();
    std::optional<std::string> undoLabel() const;

    // Pulls the building down (not the hall): staff and builders home, goods set down at the flag, tools
    // given back, its roles released, its ground and land freed.
    void demolishBuilding(std::int64_t id);
    // Clears the building grid's cells that hold the building's id.
    void clearBuildingCells(const Building& building);
    // Gives back, as new goods in the hall (else at the building's flag), the tools its staff were hired
    // with; a second call gives nothing.
    void refundHiredTools(std::int64_t id, const std::string& reason);

    // Whether the building may be turned at all: it exists and is neither the hall nor a mine.
    bool canRotate(std::int64_t id) const;
    // Turns the building's door and flag to the facing; none on success.
    std::optional<RotateError> rotateBuilding(std::int64_t id, Facing to);

    // Closes a finished workplace (staff home, tools back, goods on the way redirected); the refusal or none.
    std::optional<std::string> stopWork(std::int64_t id);
    std::optional<std::string> resumeWork(std::int64_t id);
    // The building gives up its recruit in drill (back to the hall) and the soldier it was hiring.
    void abandonTraining(Building& building);

    void setPriority(std::int64_t id, BuildingPriority priority);
    std::optional<std::string> setWorkPriority(EntityRef thing, WorkPriority priority);
    void setGlobalPriority(PriorityCategory category, PriorityLevel level);

    void setPolicy(std::int64_t id, Good good, StoragePolicy policy);
    // Refusing sets reject; accepting only lifts a reject.
    void setAccepts(std::int64_t id, Good good, bool accepts);
    struct StockCount {
        std::int64_t stored = 0;
        std::int64_t incoming = 0;
        friend bool operator==(const StockCount&, const StockCount&) = default;
    };
    // The goods held in the building's store and on their way to it, by good (all nought when no building
    // has the id).
    std::array<StockCount, enumCount<Good>> stockOverview(std::int64_t id) const;

    // What the hall's own store still lacks of the Great Hall's price.
    std::vector<GoodAmount> hallUpgradeShortfall() const;
    // The same written into `into`, whose storage serves again.
    void hallUpgradeShortfall(std::vector<GoodAmount>& into) const;
    std::optional<std::string> startHallUpgrade();
    std::optional<std::string> cancelHallUpgrade();
    std::optional<std::string> homeUpgradeBlocker(std::int64_t id) const;
    std::optional<std::string> startHomeUpgrade(std::int64_t id);
    std::optional<std::string> cancelHomeUpgrade(std::int64_t id);
    std::optional<std::string> workplaceUpgradeBlocker(std::int64_t id) const;
    std::optional<std::string> startWorkplaceUpgrade(std::int64_t id);
    std::optional<std::string> cancelWorkplaceUpgrade(std::int64_t id);

    std::optional<std::string> setWorkRate(std::int64_t id, WorkRate rate);
    // Turns a blueprint into a construction site waiting for a builder; anything else is left alone.
    std::optional<std::string> activateBlueprint(std::int64_t id);

    // ---- Items ----

    // Adds a new item at the location given (no list is touched) and returns its id; fresh output of a
    // building is offered to its nearest consumer at once.
    std::int64_t createItem(Good good, std::optional<std::int64_t> origin, ItemLocation at,
                            std::optional<ItemSource> source = std::nullopt);
    // Removes the item from the realm; the caller takes its id out of every list first.
    void consumeItem(std::int64_t item, std::string_view reason);
    // Sets the item down at the flag, appended to the flag's goods, with its next road worked out.
    void putAtNode(std::int64_t item, std::int64_t node);
    void removeFromNode(std::int64_t item, std::int64_t node);
    // Moves the item without touching any list.
    void setLocation(std::int64_t item, ItemLocation location);
    // The road the item takes next from the flag toward its destination; none without a destination,
    // at the destination's own flag or without a route.
    std::optional<std::int64_t> nextHop(const Item& item, std::int64_t node);
    // Gives the item a destination, withdrawing it from a former destination's incoming list; an item
    // in a storehouse's storage moves to its outputs.
    void assign(std::int64_t item, std::int64_t to, const std::string& reason, std::int64_t score,
                std::uint8_t purpose);
    // Takes the item's destination away, with the reason in its history.
    void unassign(std::int64_t item, const std::string& reason);
    // One good fewer is expected at the flag (never below 0).
    void releaseReservation(std::int64_t node);
    // The weight units of the live items of the list whose goods are in the pool.
    std::int64_t units(const std::vector<std::int64_t>& items, std::span<const Good> goods) const;
    // Takes one unit of the pool out of the list: a full-weight item alone, else enough light ones;
    // none (and the list unchanged) when the list does not hold a whole unit.
    std::optional<std::vector<std::int64_t>> takeUnit(std::vector<std::int64_t>& items,
                                                      std::span<const Good> goods) const;
    // The same into `unit` (cleared first, and left empty when the list does not hold a whole unit).
    bool takeUnitInto(std::vector<std::int64_t>& items, std::span<const Good> goods,
                      std::vector<std::int64_t>& unit) const;
    // The flag from which the item will next be handed on: where it lies, or where its carrier, donkey
    // or building stands.
    std::optional<std::int64_t> supplyNode(const Item& item) const;

    // The flag nearest to a point (the lowest id among equals), leaving out flags waiting to be removed.
    std::optional<std::int64_t> nearestFlag(Vec2 from) const;
    // Sets a good nobody holds any more down at the flag, "Set down at node #N: " + why in its history;
    // without a flag it is lost (`lostText`) and counted among the lost goods.
    void setDownOrLose(std::int64_t item, std::optional<std::int64_t> flag, const std::string& why,
                       const std::string& lostText);
    // Makes one item per unit of the goods, in the hall's storage, each with `text` in its history.
    void bringAlong(const std::vector<GoodAmount>& goods, const std::string& text);

    // ---- Workers ----

    // Sends one settler out of the building, walking `path` to its post; none when nobody is at home.
    std::optional<std::int64_t> spawnWorker(Profession profession, WorkerJob job, std::int64_t from,
                                            std::vector<Vec2> path, const std::string& intent);
    // Ends the worker's post and turns it toward the hall; the goods in its hands stay there.
    void sendHome(std::int64_t worker, const std::string& intent);
    // Takes the worker in at the hall, with the goods in its hands.
    void despawnAtHome(std::int64_t worker);
    // Takes a carrier off its road: its goods are set down at `dropAt` (else at its target flag) and it
    // walks home.
    void releaseCarrier(std::int64_t worker, std::optional<std::int64_t> dropAt);
    // The walk over the roads from a building's flag to a flag; none without a route.
    std::optional<std::vector<Vec2>> roadPath(std::int64_t fromBuilding, std::int64_t toNode);
    // The walk across the terrain from a point to a tile's centre, the start left out; none without a way.
    std::optional<std::vector<Vec2>> terrainPath(Vec2 from, Tile to);
    // The walk back to the hall: across the terrain, or straight to the hall when no way is found;
    // empty without a hall.
    std::vector<Vec2> pathHome(Vec2 from);

    // ---- Roads, flags and transport ----

    // The road graph changed: every cached route tree is stale, the road costs are noted afresh and routes
    // are validated on the next tick.
    void topologyChanged();
    // Notes the road costs route trees are worked out from (at every 40th tick and every layout change).
    void noteRouteCosts();

    // Lookups on the tile grids; none off the map or where the grid holds 0.
    std::optional<std::int64_t> nodeID(Tile at) const;
    // The road whose interior covers the tile; a flag tile gives none.
    std::optional<std::int64_t> segmentID(Tile at) const;
    std::optional<std::int64_t> buildingID(Tile at) const;
    // The realm's own land; false off the map.
    bool isOwned(Tile t) const;

    // The tile centres a walker passes following the roads from flag to flag along the list.
    std::vector<Vec2> tilePath(const std::vector<std::int64_t>& alongNodes) const;
    // The existing roads of a flag, ascending.
    std::vector<std::int64_t> roadSegments(std::int64_t atNode) const;

    // Lays a road along the path: the new segment ids in path order, or why it was refused.
    std::variant<std::vector<std::int64_t>, RoadError> buildRoad(const std::vector<Tile>& path);
    // A road may run over the tile, the `moved` corners at their new heights.
    bool isRoadFree(Tile t, std::span<const CornerHeight> moved = {}) const;
    // A road may end on the tile: a flag, a land road's interior, or a tile free for a road.
    bool canAnchorRoad(Tile t) const;
    // Walkers may step on the tile with this grid index (on the map).
    bool isWalkable(std::int64_t index) const;
    // Walkers who climb may step on the tile: walkable, or a mountain tile gentle enough.
    bool isClimbable(std::int64_t index) const;
    // A mountain tile whose corners differ by at most 1.0 in height, the `moved` corners at their new
    // heights.
    bool isRoadClimbable(Tile t, std::span<const CornerHeight> moved = {}) const;
    // The carriers a road along the path would need, those of any road its ends split included.
    std::int64_t roadCarrierCost(const std::vector<Tile>& path) const;
    // Plants a flag on the tile unconditionally; returns its id.
    std::int64_t createNode(Tile at);
    // The flag on the tile, made if need be (splitting a road there); none when no flag can stand there.
    std::optional<std::int64_t> ensureNode(Tile at);
    // Cuts the path into segments of at most 6 steps, planting flags at the cuts; a flag must stand
    // on the first tile. Returns the new segment ids in path order.
    std::vector<std::int64_t> addSegments(const std::vector<Tile>& along, bool waterway);
    // Puts a flag on an interior tile of a road, cutting it in two; the new flag's id, or none when refused.
    std::optional<std::int64_t> splitSegment(std::int64_t segment, Tile at);

    // Deletes a road, releasing its carriers and dropping end flags left orphaned.
    void removeSegment(std::int64_t segment);
    // Deletes a flag, merging the two roads of a waypost; a flag still in use becomes pending instead.
    // None on success; a building's flag is refused.
    std::optional<RoadError> removeNode(std::int64_t flag);
    // Deletes the flag when no road, building, good, reservation or trade uses it.
    void removeNodeIfOrphan(std::int64_t flag);
    // Removes the flags whose removal waited for their goods and carriers to leave.
    void finishFlagRemovals();
    // A building takes a free flag as its own; a removal pending on the flag is called off.
    void adoptFlag(std::int64_t flag, std::int64_t building);

    // Makes the road one-way from one of its ends, or two-way when `from` is none.
    void setOneWay(std::int64_t segment, std::optional<std::int64_t> from);
    // Two-way, one-way from a, one-way from b, and round again.
    void cycleOneWay(std::int64_t segment);
    // Orders (`on`) or cancels the road's upgrade to its next level.
    void orderRoadUpgrade(std::int64_t segment, bool on);
    // The highest level pavers raise busy roads to on their own.
    void setAutoPave(RoadLevel level);
    RoadLevel autoPaveUpTo() const;
    // Whether pavers raise this road without an order: it can upgrade, its next level is within the
    // limit (`upTo`, else the realm's) and its traffic is at least 5.
    bool pavesOnItsOwn(const RoadSegment& segment, std::optional<RoadLevel> upTo) const;
    // Raises the road one level.
    void upgradeSegment(std::int64_t segment);

    // The total size of the buildings one front flag may serve.
    static constexpr std::int64_t frontFlagCapacity = 4;
    // A flag a planned building would share, and where it stands.
    struct SharedFlag {
        std::int64_t node = 0;
        Tile tile;
        friend bool operator==(const SharedFlag&, const SharedFlag&) = default;
    };
    // Where a planned building's flag goes: the tile and, when a neighbour's front flag can be shared, that
    // flag.
    struct FlagSite {
        Tile tile;
        std::optional<std::int64_t> share;
        friend bool operator==(const FlagSite&, const FlagSite&) = default;
    };
    // The neighbour's front flag a planned building would share; none when it needs its own.
    std::optional<SharedFlag> sharedFrontFlag(BuildingType type, Tile at, Facing facing,
                                              const std::vector<Tile>& footprint,
                                              std::optional<std::int64_t> ignoring) const;
    FlagSite flagSite(BuildingType type, Tile at, Facing facing, const std::vector<Tile>& footprint,
                      std::optional<std::int64_t> ignoring) const;
    // Whether buildings besides its owner use the flag.
    bool isSharedFlag(std::int64_t flag) const;
    // The buildings other than `besides` whose flag this is, ascending.
    std::vector<std::int64_t> flagSharers(std::int64_t of, std::int64_t besides) const;
    // The building gives up the ownership of its flag; true when no other building uses the flag.
    bool releaseFlag(std::int64_t of);

    // Gives a building its flag on `to`, or joins it to the flag `sharing` there; true on success.
    bool relocateFlag(std::int64_t of, Tile to, std::optional<std::int64_t> sharing);
    // Brings every road-less, empty, unshared own flag to the tile before its building's door; the count
    // moved.
    std::int64_t moveStubFlagsToDoor();
    // Whether a road could still climb down from a mine's flag on a mountain tile, on the ground with the
    // `moved` corners at their new heights.
    bool mineFlagHasWayDown(Tile flag, const std::vector<Tile>& footprint,
                            std::span<const CornerHeight> moved = {}) const;

    // Whether the flag is listed among the realm's trade flags; false without trade.
    bool isTradeFlag(std::int64_t flag) const;
    // provided by the waterways code: whether a waterway may run over the tile.
    bool isWaterwayFree(Tile t) const;
    // provided by the waterways code: lays a waterway across open water between shore flags.
    std::variant<std::vector<std::int64_t>, RoadError> buildWaterway(const std::vector<Tile>& path);

    // ---- Mine sites ----

    // The corner heights a mine on the tile would level, computed against the current ground.
    MineSiteReshape mineSiteReshape(Tile mine) const;
    // Levels the ground for a mine on the tile; the terrain version rises when anything moved.
    void reshapeMineSite(Tile mine);

    // ---- Production ----

    // The building of which the worker is staff; null when it is nobody's staff or the building is gone.
    const Building* workplace(const Worker& worker) const;
    // For a worker crafting in view at its bench: the point of its workplace it faces; none otherwise.
    std::optional<Vec2> benchLookTarget(const Worker& worker) const;
    // The outputs the building may make now: its chosen ones among the catalog's choices, else all.
    static std::vector<Good> allowedOutputs(const Building& building);
    // The good the building makes in its next cycle, by open demand against free goods.
    Good pickOutput(const Building& building) const;
    // Limits a workshop with several outputs to the given goods (none: all of them).
    void setMakes(std::int64_t building, const std::optional<std::vector<Good>>& goods);

    // ---- Goods ledger, pantry reserve, menus and names ----

    // Keeps this many meals in store for the settlers; 0 or less keeps none.
    void setPantryReserve(std::int64_t level);
    // The buildings the player may order, in catalog order (no trade post without trade), from a list
    // made once.
    std::span<const BuildingType> buildMenu() const;
    // The realm's name for a seat: its own, the player's for seat 0, else "Realm " + seat.
    std::string realmName(std::int64_t seat) const;

    // ---- The day clock ----

    static constexpr std::int64_t dayTicks = 14400;
    // The day number, from 1.
    std::int64_t day() const;
    // The hour of the day, 0 ≤ h < 24; a day starts at 06:00.
    double hourOfDay() const;
    // From 21:00 up to 05:00.
    bool isNight() const;

    // ---- Chapters, rations and promises ----

    // Opens the next civic chapter, paying its cost from the hall; the refusal when it cannot.
    std::optional<std::string> advanceChapter();
    void setRations(Rations level);
    // Promises the rations from the next dawn for a day; the refusal when it cannot.
    std::optional<std::string> makePromise(Rations level);
    // Takes back a promise that has not started yet; false when there is none.
    bool withdrawPromise();

    // ---- Realms, frontier and diplomacy ----

    // Whether this is the world realm of its match (a realm alone is its own world).
    bool isWorld() const { return world_ == nullptr; }
    // Makes this realm a rival of `world` (none: a world of its own).
    void linkWorld(Simulation* world) { world_ = world; }
    // The world realm of the match: the `world` link, else this realm.
    Simulation& worldSim();
    const Simulation& worldSim() const;
    // The plant of a tile, to be written: the tile is noted for sharing with the other realms of the
    // match. Writes to a tile's plant or land made otherwise note it with tileChanged (or tilesChanged).
    Flora& plantAt(std::size_t tile);
    void tileChanged(std::size_t tile);
    void tilesChanged();
    // The world followed by its rivals: the position is the seat.
    std::vector<Simulation*> realmsBySeat();
    std::vector<const Simulation*> realmsBySeat() const;
    // A rival realm played by a person.
    bool isHumanSeat() const;
    // The side of a seat; none for a seat that is nobody's teammate.
    std::optional<Side> side(std::int64_t seat) const;
    // Different seats with the same, present side.
    bool areTeammates(std::int64_t a, std::int64_t b) const;
    // The number of other realms of the match.
    std::int64_t neighbourCount() const;
    // The seat of the i-th other realm seen from the seat (counting from 0, the seat itself skipped).
    static std::int64_t neighbourSeat(std::int64_t i, std::int64_t seat);
    // On the world: the realm an AI realm acts against; none when it has nobody to face.
    Simulation* aiTarget(const Simulation& ai);
    // Whether the seat has a teammate in the match.
    bool hasTeammate(std::int64_t seat) const;
    // The seats the seat's realm may lay trade roads to, with their names.
    std::vector<std::pair<std::int64_t, std::string>> tradePartners(std::int64_t seat) const;
    // Lays a trade road for the seat from its post to the realm of another seat.
    std::variant<std::int64_t, TradeError> buildTradeRoad(std::int64_t seat, std::int64_t post,
                                                          std::int64_t toRealm, Good give,
                                                          std::optional<Good> take);
    // The path such a road would take, worked out on a copy of the match; the match is never changed.
    std::variant<std::vector<Tile>, TradeError> previewTradeRoad(std::int64_t seat, std::int64_t post,
                                                                 std::int64_t toRealm) const;

    // The world realm's record against its rival i.
    std::optional<FrontierState> frontierState(std::int64_t i) const;
    // The same record in place; null when there is none.
    const FrontierState* frontierRecord(std::int64_t i) const;
    FrontierState* frontierRecord(std::int64_t i);
    // Writes the record against rival i; missing records before it are filled with fresh ones.
    void setFrontierState(std::int64_t i, FrontierState record);
    std::vector<FrontierState> frontierStates() const;
    // A fresh front against the realm of the seat, named after it, of its level (steady without one).
    FrontierState freshFront(std::int64_t seat) const;
    // The key of the front of seat a against seat b: "a>b".
    static std::string frontKey(std::int64_t a, std::int64_t b);
    // The front of seat a against seat b; none for a seat against itself or outside the match.
    std::optional<FrontierState> frontier(std::int64_t a, std::int64_t b) const;
    // The same front where the match keeps it as seat a sees it (every front of seat 0, and the fronts
    // between other seats once written); null where `frontier` makes it up.
    const FrontierState* keptFrontier(std::int64_t a, std::int64_t b) const;
    // Changes the front of seat a against seat b where it lives; false (nothing called) without one.
    bool updateFront(std::int64_t a, std::int64_t b, const std::function<void(FrontierState&)>& body);
    // Appends the notes, each with its own tick, to the front of the seat against `about`.
    void addNews(const std::vector<FrontierNote>& news, std::int64_t seat, std::int64_t about);
    // How the match stands for this realm, and for a seat.
    std::optional<FrontierOutcome> matchOutcome() const;
    std::optional<FrontierOutcome> matchOutcome(std::int64_t seat) const;
    // The number a tower hold of this realm gives the realm of the target seat.
    std::int64_t holdKey(std::int64_t targetSeat) const;
    // The realm a tower hold of this realm points into.
    Simulation* holdTarget(const TowerHold& hold);
    const Simulation* holdTarget(const TowerHold& hold) const;

    // ---- Shared ground and sight ----

    // Every tile around the lattice corner is on the map and the realm's own.
    bool holdsCorner(std::int64_t cx, std::int64_t cy) const;
    // Another realm's land lies on the tile.
    bool isForeignLand(Tile t) const;
    // Another realm's building or built wall stands on the tile index.
    bool isForeignSolid(std::int64_t index) const;
    // The first other realm of the match whose land holds the tile.
    const Simulation* realmHolding(Tile t) const;
    // The realm has seen the tile (a realm without an explored grid sees everything).
    bool sees(Tile t) const;

    // ---- Diplomacy ----

    bool diplomacyEnabled() const { return state.diplomacy.has_value(); }
    // The relation of two seats; peace since 0 when none is stored; none with diplomacy off.
    std::optional<DiploRelation> diploRelation(std::int64_t a, std::int64_t b) const;
    // Peace for one seat or teammates, war with diplomacy off, else the stored relation.
    DiploStatus relation(std::int64_t a, std::int64_t b) const;
    bool areHostile(std::int64_t a, std::int64_t b) const;
    bool canRaid(std::int64_t a, std::int64_t b) const { return areHostile(a, b); }
    bool canTrade(std::int64_t a, std::int64_t b) const;
    // Changes the relation of two seats and writes the news; the refusal when it cannot.
    std::optional<std::string> setRelation(std::int64_t a, std::int64_t b, DiploStatus status,
                                           std::optional<std::int64_t> ttlTicks);
    std::optional<std::string> declareWar(std::int64_t a, std::int64_t b);
    std::optional<std::string> makePeace(std::int64_t a, std::int64_t b);
    std::optional<std::string> signTreaty(std::int64_t a, std::int64_t b, std::optional<std::int64_t> ttl);
    // Writes a diplomacy line ("%@" the other realm's name) into the fronts of both seats that get news.
    void noteRelation(std::int64_t a, std::int64_t b, const std::string& text, bool alarm);

    // ---- Trade ----

    bool tradeEnabled() const { return state.trade.has_value(); }
    // The realm's own trade roads, in the order they were laid.
    const std::vector<TradeRoute>& tradeRoutes() const;
    // Other realms' roads partnered with this realm: (seat, road).
    std::vector<std::pair<std::int64_t, TradeRoute>> incomingTradeRoads() const;
    // The incoming roads still waiting for this realm's answer.
    std::vector<std::pair<std::int64_t, TradeRoute>> tradeOffers() const;
    // Raises a trade post at the flag when it has no building, joined by road to the hall with `link`.
    std::optional<std::int64_t> placeTradePost(std::int64_t flag, bool link);
    // Own free border tiles for a trade flag, nearest to `toward` first.
    std::vector<Tile> tradeFlagSites(Tile toward) const;
    // The good the post sends (none: nothing) and how many of it the stores hold back.
    void setTradeSupply(std::int64_t post, std::optional<Good> good, std::int64_t reserve);
    std::optional<std::string> setTradeGoods(std::int64_t route, Good give, std::optional<Good> take);
    // The rider finishes and the donkey goes home; the road is listed until then.
    void stopTradeRoute(std::int64_t route);
    std::optional<std::string> pauseTradeRoute(std::int64_t route, bool paused);
    std::variant<std::int64_t, TradeError> acceptTradeOffer(std::int64_t from, std::int64_t route);
    bool declineTradeOffer(std::int64_t from, std::int64_t route);
    // Per good: the stock in storage less what trade holds back; zero entries left out.
    std::map<Good, std::int64_t> tradeBalance() const;
    // The line telling where the road's rider is.
    std::string tradeStatus(const TradeRoute& route) const;

    // ---- Soldiers: combat and walls ----

    // A soldier dies: his loot counts as lost, he counts as fallen and his record is removed.
    void soldierFalls(std::int64_t worker);
    // The damage the wall at the tile index has taken; 0 without an entry.
    std::int64_t wallDamage(std::int64_t index) const;
    // The hit points left and the maximum of the built wall on the tile; none without one.
    std::optional<std::pair<std::int64_t, std::int64_t>> wallHP(Tile at) const;
    // The tile indices with a damage entry, ascending.
    std::vector<std::int64_t> damagedWalls() const;
    // Strikes the built wall at the index; true only when this blow breaks it back into a plan.
    bool damageWall(std::int64_t index, std::int64_t amount);
    // Developer and test switches: a blow drawn, a wall struck.
    void debugCombatPop(Vec2 at, std::int64_t amount, bool wall, bool fatal);
    void debugDamageWall(Tile at, std::int64_t amount);

    // ---- Soldiers: promotion ----

    struct Promotions {
        std::int64_t count = 0;
        std::string message;
        friend bool operator==(const Promotions&, const Promotions&) = default;
    };
    // Purses of coin in the inputs of the finished barracks.
    std::int64_t coinsInBarracks() const;
    // Why the soldier cannot rise a rank now; none when he can.
    std::optional<std::string> upgradeBlocker(std::int64_t worker) const;
    // Raises the soldier one rank, paid from his own barracks first; the refusal when he cannot.
    std::optional<std::string> upgradeSoldier(std::int64_t worker);
    // Promotes the selection, lowest ranks first.
    Promotions upgradeSoldiers(const std::vector<std::int64_t>& workers);

    // ---- Soldiers: barracks orders ----

    // Hires a recruit of the kind at the barracks; the refusal when it cannot.
    std::optional<std::string> hireSoldier(std::int64_t barracks, Profession kind);
    // The kinds whose kits the barracks stockpiles (none or no soldier kind: the default kinds).
    void setTraining(std::int64_t barracks, const std::optional<std::vector<Profession>>& kinds);
    // Developer and test switch: a soldier of the kind standing on the tile, no questions asked.
    std::int64_t debugSpawnSoldier(Profession kind, Tile at, std::int64_t barracks);

    // ---- Soldiers: orders, sorties and lists ----

    struct ThirstSplit {
        std::vector<std::int64_t> ready;
        std::vector<std::int64_t> thirsty;
    };
    // Sends the soldiers to free posts around the tile.
    OrderReport orderSoldiers(const std::vector<std::int64_t>& workers, Tile to);
    // Sends the soldiers onto free tiles of the built walls.
    OrderReport orderGarrison(const std::vector<std::int64_t>& workers);
    // The soldier lays down soldiering and walks to the hall.
    void dismissSoldier(std::int64_t worker);
    // The soldiers of the selection, ready or thirsty, in the selection's order.
    ThirstSplit splitThirsty(const std::vector<std::int64_t>& workers) const;
    // A soldier may stand on the tile, on or off the wall.
    bool soldierCanStand(Tile t, bool onWall) const;
    // The own-land tile nearest to `from` where a soldier can stand, within the radius in rings.
    std::optional<Tile> nearestOwnStand(Tile from, std::int64_t maxRadius) const;
    // The posts held by every soldier outside the group.
    std::set<Tile> postsTaken(const std::vector<std::int64_t>& excluding) const;
    // Up to `count` free posts around the tile, nearest by the walk first.
    std::vector<Tile> soldierPosts(Tile around, std::int64_t count, bool onWall,
                                   const std::set<Tile>& taken) const;
    // Whether the soldier's supply reaches the target lying `beyondLand` beyond the realm's land.
    bool withinSortie(std::int64_t worker, Tile to, double beyondLand) const;
    // Sends the soldier along a path to the post; false (nothing changed) without a way.
    bool march(std::int64_t worker, Tile post);
    // The flag nearest to the tile within the radius.
    std::optional<std::int64_t> nearestNode(Tile to, std::int64_t within) const;
    // The realm's soldiers, ascending.
    std::vector<std::int64_t> soldierIDs() const;
    // The soldiers standing or posted beyond the realm's land.
    std::vector<std::int64_t> soldiersAbroad() const;
    // The soldier stands still on a built wall.
    bool isGarrisoned(std::int64_t worker) const;
    // The finished tower the soldier serves: his own, or the enemy tower he holds.
    const Building* postedTower(const SoldierState* soldier) const;
    // The posted tower the soldier stands on, stopped within 0.5 of its centre.
    const Building* towerAboard(const Worker& worker) const;
    // How far the soldier strikes: from a tower's platform for an archer aboard, else by kind.
    double soldierReach(const Worker& worker) const;
    // The soldier leaves his tower post, set down at the tower's flag when he stood aboard.
    void climbDown(std::int64_t worker);

    // ---- Soldiers: lookout towers and holds ----

    // The soldiers posted to the own tower, walking or aboard, ascending (valid until the next posting).
    const std::vector<std::int64_t>& towerGarrison(std::int64_t tower) const;
    // How many of the tower's garrison stand aboard it.
    std::int64_t towerAboardCount(std::int64_t tower) const;
    // Where a soldier aboard a tower is drawn; none when he is not aboard.
    std::optional<Vec2> towerPerch(const Worker& worker) const;
    // On a built wall or aboard a tower.
    bool soldierElevated(const Worker& worker) const;
    // Sends archers and crossbowmen up the own tower, up to its places.
    OrderReport garrisonTower(const std::vector<std::int64_t>& workers, std::int64_t tower);
    // Takes the tower's whole garrison down (not those of another realm holding it).
    void standDownTower(std::int64_t tower);
    // Chooses and sends archers up the tower `up` (of this realm or another), counting `already` as
    // posted there; `assign` marks each soldier sent.
    OrderReport postArchers(const std::vector<std::int64_t>& workers, const Building& up,
                            const std::vector<std::int64_t>& already,
                            const std::function<void(SoldierState&)>& assign);
    // The stone enlargement of a lookout tower: why not, start, cancel; none when allowed or done.
    std::optional<std::string> towerUpgradeBlocker(std::int64_t tower) const;
    std::optional<std::string> startTowerUpgrade(std::int64_t tower);
    std::optional<std::string> cancelTowerUpgrade(std::int64_t tower);
    // The soldiers carrying the hold, ascending (valid until the next posting).
    const std::vector<std::int64_t>& heldGarrison(const TowerHold& hold) const;
    // Why this realm's archers cannot occupy the tower of the realm `against` (seat `targetSeat`).
    std::optional<std::string> occupyBlocker(const Simulation& against, std::int64_t targetSeat,
                                             std::int64_t tower) const;
    // Sends archers to occupy the tower of the realm `against`, marking it held once one sets off.
    OrderReport occupyTower(const std::vector<std::int64_t>& workers, Simulation& against,
                            std::int64_t targetSeat, std::int64_t tower);
    // The world's forms, the target being its rival at the index.
    std::optional<std::string> occupyBlocker(std::int64_t realm, std::int64_t tower);
    OrderReport occupyTower(const std::vector<std::int64_t>& workers, std::int64_t realm, std::int64_t tower);
    // The world's: the first rival's lookout tower on the tile, as (rival index, tower id).
    std::optional<std::pair<std::int64_t, std::int64_t>> enemyTower(Tile at) const;
    // The seat forms, for orders given by a seat of the match (the seat authenticated by the caller).
    std::optional<std::pair<std::int64_t, std::int64_t>> enemyTowerAs(std::int64_t seat, Tile at) const;
    std::optional<std::string> occupyBlockerAs(std::int64_t seat, std::int64_t realm, std::int64_t tower);
    OrderReport occupyTowerAs(std::int64_t seat, const std::vector<std::int64_t>& workers, std::int64_t realm,
                              std::int64_t tower);

    // ---- Soldiers: the keep and the roadwatch lodge ----

    // The soldiers posted to the keep, walking or there, ascending (valid until the next posting).
    const std::vector<std::int64_t>& keepGarrison(std::int64_t keep) const;
    KeepService keepService(std::int64_t keep) const;
    // Posts soldiers in the keep, up to its garrison.
    OrderReport garrisonKeep(const std::vector<std::int64_t>& workers, std::int64_t keep);
    // Releases the keep's garrison and resets its supply record.
    void standDownKeep(std::int64_t keep);
    // Posts soldiers to the lodge, up to its capacity, and sends them to its flag.
    LodgePostReport postToLodge(const std::vector<std::int64_t>& workers, std::int64_t lodge);
    // Releases every soldier posted to the lodge, or the one soldier; nobody is ordered anywhere.
    void releaseLodge(std::int64_t lodge);
    void unpostFromLodge(std::int64_t worker);
    // The name of the realm at peace with this one that owns the tile; none when there is none.
    std::optional<std::string> peacefulRealm(Tile at) const;

    // The blows landed lately, for the interface; never saved.
    std::vector<CombatPop> combatPops;

    // ---- State ----

    WorldState state;

    // What the realm rebuilds rather than saves (route trees, search buffers, work noted for the next
    // tick); a loaded realm starts with all of it fresh.
    struct Caches {
        RoadRouter router;
        TerrainPathfinder pathfinder;
        std::vector<std::int64_t>
            reserveHeld; // the buildings the pantry reserve held back at the last dispatch
        EconomySystem::DispatchScratch dispatch; // scratch: the lists of the goods dispatch
        EconomySystem::DemandList haulDemand;    // scratch: the demand a direct haul of fresh output reads
        mutable StockCounts stockCounts;         // the storage buildings' lists by good, kept at every move
        std::string text;                        // scratch: a status or reason text being written
        std::string historyText;                 // scratch: a line of a good's history being written
        DeerSystem::WalkerGrid walkers;          // scratch: the walkers the deer shy from
        std::vector<std::int64_t> workerIds;     // scratch: the workers a tick's pass steps
        std::vector<std::int64_t> donkeyRoads;   // scratch: the roads pack donkeys are sent to
        std::vector<PackDonkey> keptDonkeys;     // scratch: the pack donkeys that stay after a tick
        // scratch: the goods a donkey could take at a flag (asked of a realm read as const)
        mutable std::vector<const Item*> donkeyLoads;
        std::vector<std::int64_t> homeRoom;  // scratch: by building id, a finished dwelling's room
        std::vector<std::int64_t> homeTaken; // scratch: by building id, the residents given a home
        std::vector<std::int64_t> homes;     // scratch: the finished dwellings, ascending
        std::vector<std::int64_t> unit;      // scratch: the goods of one unit taken from a building
        mutable SoldierRoster soldierRoster; // the soldier workers, as a whole and by barracks
        mutable SoldierPostings postings;    // the soldiers by tower, hold, lodge and keep served
        mutable ForeignFootprint footprint;  // what this realm puts in the others' foreign masks

        // scratch: the goods stuck at a flag whose jam is judged, and by road the goods waiting for it
        std::vector<const Item*> stuckGoods;
        std::vector<std::pair<std::int64_t, std::int64_t>> jamRoads;
        // scratch: the AI's working memory and the lists its hand lends, made at its first pass
        std::shared_ptr<RivalHandScratch> rivalHand;
    };
    Caches caches;

    double lastTickDuration = 0;      // milliseconds taken by the last completed step
    std::optional<ItemLedger> ledger; // the goods audit ledger of a realm made with one; never saved
    // The world realm's: the other realms of the match, in seat order; read as const through a const realm.
    std::vector<DeepConstPtr<Simulation>> rivals;
    std::shared_ptr<FrontierHub> frontierHub; // the world realm's link to the others; never saved
    bool developerSeatTakeover = false;       // developer switch: the AI runs every human rival's economy
    bool natureFollower = false;              // a rival realm: its plants follow the world realm's
    std::int64_t seatNumber = 0;
    std::vector<SeatOrder> pendingSeatOrders;
    SeatOrderIndex seatOrderIndex; // the identities of the ledger's orders, rebuilt after loading
    bool lockstepHeld = false;
    std::vector<UndoEntry> undoLog; // the recent placements, oldest first; never saved

  private:
    Simulation* world_ = nullptr;          // in a rival realm, the world realm that holds it
    std::vector<Simulation*> tradeRealms_; // scratch: the realms trade looks at this tick
    static std::uint64_t nextSerial();
    std::uint64_t serial_ = nextSerial();
    // A single realm at the first start tile of a generated valley.
    Simulation(const WorldGenerator::Result& generated, std::uint64_t seed);
    void foundSettlement(Tile at);
    void applyContentmentPeriod();
};

} // namespace om
