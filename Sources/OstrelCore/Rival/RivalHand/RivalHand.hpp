// RivalHand: an AI realm's only window on, and lever on, the realm it steers: views of its buildings,
// stocks, settlers, roads, ground, soldiers and enemy, and its orders, all through the player's own
// operations and orders. One hand is made for one AI pass and dropped at its end.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Economy/Goods/Priorities.hpp"
#include "OstrelCore/Economy/Trade/TradeError.hpp"
#include "OstrelCore/Economy/Trade/TradeRoute.hpp"
#include "OstrelCore/Pathfinding/MinHeap.hpp"
#include "OstrelCore/Rival/Diplomacy/DiplomacyState.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"
#include "OstrelCore/Rival/RivalHand/LentList.hpp"
#include "OstrelCore/Roads/RoadNetwork/RoadLevel.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapter.hpp"
#include "OstrelCore/Systems/Contentment/Rations.hpp"
#include "OstrelCore/Systems/Muster/OrderReport.hpp"
#include "OstrelCore/Workers/Profession.hpp"
#include "OstrelCore/World/Terrain/Biome.hpp"
#include "OstrelCore/World/Terrain/Deposit.hpp"
#include "OstrelCore/World/Walls/Wall.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace om {

class Simulation;
struct RoadSegment;
struct RivalHandScratch;

class RivalHand final {
  public:
    // One building as the AI sees it.
    struct Site {
        std::int64_t id = 0;
        BuildingType type = BuildingType::ostrelHall;
        Tile tile;
        Tile flagTile;
        bool constructed = false;
        bool stopped = false;
        std::optional<std::span<const GoodAmount>> upgradeCost; // read in place from the catalog
        bool upgrading = false;
        bool connected = false;      // its flag exists and has a road
        std::int64_t placedTick = 0; // when the building or its site was placed
    };

    // One road as the AI sees it.
    struct RoadInfo {
        std::int64_t id = 0;
        RoadLevel level = RoadLevel::trail;
        Tile midpoint;
        double traffic = 0;
        std::int64_t waiting = 0;
        std::int64_t stone = 0; // for the next upgrade
        bool canUpgrade = false;
        bool ordered = false; // an upgrade is ordered, or a paver is at work
        friend bool operator==(const RoadInfo&, const RoadInfo&) = default;
    };

    // One soldier of the realm.
    struct SoldierInfo {
        std::int64_t id = 0;
        Profession kind = Profession::carrier;
        Vec2 pos;
        bool thirsty = false;
        std::int64_t supply = 0;
        double resolve = 1.0;
        double health = 1.0;
        bool recalled = false;
        bool moving = false;
        bool home = false; // stands on own land
        std::optional<std::int64_t> barracks;
        std::int64_t rank = 0;
        std::optional<std::int64_t> lodge;
        std::optional<std::int64_t> keep;
        std::optional<std::int64_t> tower;
        bool held = false; // holds another realm's tower
        friend bool operator==(const SoldierInfo&, const SoldierInfo&) = default;
    };

    // A road to make one-way and the flag it is entered from.
    struct OneWayPick {
        std::int64_t id = 0;
        std::int64_t from = 0;
        friend bool operator==(const OneWayPick&, const OneWayPick&) = default;
    };

    using Score = std::function<double(Tile)>;

    // The hand of `sim` against `enemy` (the realm itself when it has no target).
    RivalHand(Simulation& sim, Simulation& enemy);

    Simulation& sim;
    Simulation& enemy;
    Simulation& world;
    std::int64_t enemySeat = 0;

    // ---- The frame and memory ----

    // The saved memory, else a fresh one for the realm's level (never written back by reading).
    RivalBrainState memory() const;
    // The saved memory has the tool chain mothballed.
    bool toolsMothballed() const;
    // Hands the memory to `change` and writes it back afterwards, also when `change` throws. The saved
    // memory stays as it was until then.
    template <class Change>
    void changeMemory(Change&& change) {
        struct WriteBack {
            RivalHand& hand;
            ~WriteBack() { hand.writeBackMemory(); }
        } back{*this};
        change(workingMemory());
    }

    std::int64_t realmNumber() const;
    std::int64_t tick() const;
    std::int64_t day() const;
    std::int64_t mapWidth() const;
    std::int64_t mapHeight() const;
    bool isOwned(Tile t) const;
    CivicChapter chapter() const;
    bool isUnlocked(BuildingType type) const;

    // ---- Buildings ----

    // Every building, in id order.
    LentList<Site> sites() const;
    std::int64_t openSites() const;
    std::int64_t count(BuildingType type) const;
    bool isStaffed(std::int64_t id) const;
    // Finished quarries and mines whose resource is gone (a mine only once ground near it was surveyed).
    std::vector<Site> exhaustedSites() const;
    // Finished gatherers blocked for want of their resource.
    std::vector<std::int64_t> stranded() const;
    // A finished, staffed woodcutter that waits with no tree to fell in its reach.
    bool waitsForTrees(std::int64_t id) const;
    // The grown trees on the realm's own explored land that a woodcutter at the tile could fell.
    std::int64_t matureTreesInReach(Tile at) const;
    // A finished building of the type stands at a full flag with goods of its own waiting to go out: a
    // further one would only add to the pile on the same roads.
    bool backedUp(BuildingType type) const;
    std::int64_t homesUnderConstruction() const;
    std::int64_t sitesWaitingForBuilder() const;
    bool waitsForBuilder(std::int64_t id) const;
    // A construction site that has had goods delivered: it holds some, or a step of it is built.
    bool siteSupplied(std::int64_t id) const;
    // A finished, empty workplace that could be staffed now.
    bool waitsForSettler(std::int64_t id) const;
    std::int64_t unstaffedWorkplaces() const;
    bool archerKitReady(std::int64_t id) const;
    std::int64_t fields(std::int64_t id) const;
    // A construction site under way (not paused, not a blueprint) whose cost still asks for more of the
    // good than it has built in, holds and has on its way.
    bool siteLacks(std::int64_t id, Good good) const;
    // The recipe lines a waiting workshop lacks, as their goods.
    LentList<std::span<const Good>> missingInputs(std::int64_t id) const;
    bool outputBlocked(std::int64_t id) const;
    bool isPausedSite(std::int64_t id) const;
    bool producersAtDeadEnds(Good good) const;

    // ---- Stocks ----

    std::optional<Tile> hallTile() const;
    std::int64_t freeInHall(Good good) const;
    // Items of the good in the storage lists of every storage building, claimed or not.
    std::int64_t stored(Good good) const;
    // By good: the goods that lie at full flags on their way to a store. The stores lack them for want of
    // roads, not of makers.
    std::array<std::int64_t, enumCount<Good>> jammedOnWayToStores() const;
    std::int64_t storedTools() const;
    std::int64_t freeToolsInHall() const;
    // Free tools in the hall less the workplaces still waiting for one (sites, and finished workplaces
    // without their worker, stopped or not); may be negative.
    std::int64_t spareTools(Good tool) const;
    // Of the workplaces `spareTools` counts, the finished ones that are stopped: the tool each gave back
    // lies in the hall until it works again.
    std::int64_t heldForStopped(Good tool) const;
    // The spare tools of the kind the type's worker is given; the largest integer for a type whose worker
    // takes no tool (none, or a warden's weapons).
    std::int64_t spareToolsFor(BuildingType type) const;

    // ---- People and food ----

    std::int64_t idleSettlers() const;
    // The settlers idle in the hall and those its homes still have room for.
    std::int64_t handsToCome() const;
    std::int64_t population() const;
    std::int64_t populationCap() const;
    // Carrier places left empty on the roads.
    std::int64_t carriersShort() const;
    // The carriers a new road may take: the idle settlers less the empty carrier places and the one the
    // hall keeps.
    std::int64_t roadWorkerBudget() const;
    // The realm has a waterway for skiffs.
    bool hasWaterway() const;
    double mood() const;
    Rations rations() const;
    std::int64_t pantryReserve() const;
    std::optional<double> foodMinutesLeft() const;

    // ---- Jams ----

    std::vector<Good> refusedGoodsAstray() const;
    // The centre of the jammed flags that mostly feed storage.
    std::optional<Tile> storageJam() const;

    // ---- Economy orders ----

    // Whether pulling the building down now would leave the goods it holds and its staff carry at a flag
    // with no room for them. A building holding more than a flag's room waits for its flag to be empty.
    bool pullDownWaits(std::int64_t id) const;
    // The goods that would come down with the building: those in its lists and those its staff carry.
    std::int64_t goodsHeld(std::int64_t id) const;
    // Whether stopping the building's work now would set the goods its staff carry down at a flag with no
    // room for them.
    bool stopWaits(std::int64_t id) const;
    // Pulls the building down, unless `pullDownWaits`: then it stands, for a later pass to try again.
    // Whether it came down.
    bool demolish(std::int64_t id);
    void setPriority(std::int64_t id, BuildingPriority priority);
    void make(std::int64_t id, const std::vector<Good>& goods);
    void setStorage(Good good, bool accept);
    void setRations(Rations level);
    void setPantryReserve(std::int64_t level);
    void work(std::int64_t id, bool running);
    std::optional<std::string> setWorkRate(std::int64_t id, WorkRate rate);
    void pauseSite(std::int64_t id, bool paused);
    bool hallUpgradeReady() const;
    std::optional<std::string> startHallUpgrade();
    std::optional<std::string> homeUpgradeBlocker(std::int64_t id) const;
    std::optional<std::string> startHomeUpgrade(std::int64_t id);
    std::optional<std::string> workplaceUpgradeBlocker(std::int64_t id) const;
    std::optional<std::string> startWorkplaceUpgrade(std::int64_t id);
    bool canAdvanceChapter() const;
    bool advanceChapter();

    // ---- Trade ----

    bool tradeEnabled() const;
    std::map<Good, std::int64_t> tradeBalance() const;
    std::vector<TradeRoute> tradeRoutes() const;
    std::vector<TradeRoute> incomingTradeRoutes() const;
    std::int64_t stalledDonkeys() const;
    // Stored, plus what lies at or is on its way to the realm's trade posts.
    std::int64_t tradeStock(Good good) const;
    std::vector<std::int64_t> tradePartners() const;
    // The partner's explored border tile nearest to the hall.
    std::optional<Tile> tradeTarget(std::int64_t realm) const;
    std::vector<Tile> tradeFlagSites(Tile toward) const;
    std::variant<std::int64_t, TradeError> placeTradeFlag(Tile at);
    std::optional<std::int64_t> placeTradePost(std::int64_t flag);
    std::optional<std::int64_t> buildTradePost(Tile toward, std::int64_t toRealm);
    std::variant<std::int64_t, TradeError> buildTradeRoad(std::int64_t post, std::int64_t toRealm, Good give,
                                                          std::optional<Good> take);
    void answerTrade(const TradeRoute& route, std::optional<Good> give, std::int64_t reserve);
    void reserveTrade(std::int64_t post, std::int64_t keeping);
    void stopTradeRoute(std::int64_t id);

    // ---- The site finder ----

    // Places the type at the best of the planner's sites near `near` and joins its flag to the roads;
    // a site that cannot be joined is demolished again. The id, or none.
    std::optional<std::int64_t> build(BuildingType type, Tile near, std::int64_t minDistanceFromHall,
                                      std::int64_t maxRadius, const Score& score, double roadWeight);
    // As `build`, for a site whose work comes before all other: its road may take as carriers the settlers
    // free or still to come (`handsToCome`, one kept for its builder, at most `firstRoadCarriers`), not only
    // those the roads' own wants leave over, and its work priority is set high, so that the next settler
    // free builds it, ahead of every site and workplace of normal priority. With `longRoad`, the road may
    // take those the roads' wants leave over and every settler still to come; none when that is no more.
    std::optional<std::int64_t> buildFirst(BuildingType type, Tile near, std::int64_t minDistanceFromHall,
                                           std::int64_t maxRadius, const Score& score, double roadWeight,
                                           bool longRoad = false);
    static constexpr std::int64_t firstRoadCarriers = 2;
    // Whether a road could join a building placed at the tile to the roads that reach the hall, whatever
    // carriers it would take: false where water, rock or foreign land cut the way.
    bool roadsCanReach(Tile at);
    // Whether goods can come from the hall to the building's flag over the roads as they stand: false for
    // one joined only to roads goods cannot take, such as roads the hall's reach only over a waterway,
    // which no carrier can walk to.
    bool goodsCanReach(std::int64_t building);
    // Rings from the site's flag tile to the nearest flag or road, 9 when none lies within 8.
    double roadCost(BuildingType type, Tile at) const;
    double crowding(BuildingType type, Tile at, const std::vector<Tile>& flags,
                    const std::vector<Tile>& jams) const;
    bool treeInReach(Tile at) const;
    // Turns the building to each other facing until its flag can be joined; true when it was.
    bool turnToConnect(std::int64_t id);

    // ---- Terrain searches ----

    std::optional<Tile> bestMeadow(Tile near, std::int64_t radius, double minimum);
    double openMeadow(Tile around) const;
    double stoneInReach(Tile of) const;
    // Scores a quarry site by the stone in its reach that no quarry of the realm (finished or not) reaches
    // yet; the realm's quarries are read once, when the score is made, not for every tile it weighs.
    Score freeStoneInReach() const;
    // The nearest owned rock within the radius that no quarry of the realm reaches yet.
    std::optional<Tile> nearestFreeRock(Tile around, std::int64_t radius) const;
    std::int64_t boulderStone(Tile near, std::int64_t radius) const;
    std::optional<Tile> nearestSeenRock(Tile around, std::int64_t radius) const;
    std::optional<Tile> nearestRock(Tile around, std::int64_t radius) const;
    std::optional<Tile> unsurveyedRock(Tile near, std::int64_t radius, bool ownedOnly,
                                       const std::vector<Tile>& skip) const;
    std::vector<Tile> knownDeposits(DepositKind kind, Tile near, std::int64_t radius) const;
    std::int64_t geologistsOut() const;
    bool sendGeologist(Tile to);
    std::optional<Tile> densestTrees(Tile around, std::int64_t radius) const;
    // The trees, grown or not, within `radius` of the tile: a road finds no way through them.
    std::int64_t treesAround(Tile at, std::int64_t radius) const;
    // The flag on the realm's roads, or the hall's flag, nearest the tile (ties to the lower row, then
    // column); none without either.
    std::optional<Tile> nearestFlag(Tile to) const;
    std::optional<Tile> shore(Tile near, std::int64_t radius) const;
    std::optional<Biome> biome(Tile t) const;
    std::int64_t forage(BuildingType type, Tile at) const;

    // ---- Roads ----

    std::vector<RoadInfo> roads() const;
    LentList<Tile> jammedFlags() const;
    LentList<Good> jammedGoods() const;
    // The goods at jammed flags when two or more flags are jammed, else none.
    LentList<Good> piledGoods() const;
    std::optional<std::int64_t> busiestRoad(std::int64_t building) const;
    RoadLevel autoPaveUpTo() const;
    void pave(std::int64_t segment);
    // Roads without a carrier on which goods bound for a site that makes room for settlers (a home, or
    // the enlargement of a home or the hall) wait at a flag, in id order.
    std::vector<std::int64_t> carrierlessHomeRoads() const;
    // The longest that goods bound for such a site have lain at a flag for a road without a carrier; 0
    // when none do.
    std::int64_t homeRoadsWaited() const;
    // Sets to come first the roads without a carrier on which goods bound for the site wait at a flag.
    void hurryRoadsTo(std::int64_t site);
    // A road without a carrier that goods lying at a full flag wait for, and the longest any of them has
    // lain there: no good comes to that flag until the road is manned, so the roads into it stand still.
    struct UnmannedRoad {
        std::int64_t id = 0;
        std::int64_t waited = 0;
        friend bool operator==(const UnmannedRoad&, const UnmannedRoad&) = default;
    };
    // Every such road, whatever the goods are bound for, in id order (waterways, which take skiffs, not
    // carriers, left out).
    std::vector<UnmannedRoad> unmannedRoadsAtFullFlags() const;
    // Sets back to normal the work of each finished building whose work came first (a push tower's, set so
    // for its site) while it waits for staff with none of the kit they need in the hall: the hall keeps its
    // last settler back from every road whose work comes first as long as such a building waits.
    void settleUnkittedFirsts();
    // Roads whose work comes first and whose carriers are all hired, in id order.
    std::vector<std::int64_t> servedHighRoads() const;
    // Sets a road's work priority as a player's order does.
    void setRoadWorkPriority(std::int64_t segment, WorkPriority priority);
    // Runs the order for the realm under its own seat, as a player's order runs.
    PlayerCommand::Outcome perform(const PlayerCommand& command);

    // ---- Road repair ----

    bool repairOneWays();
    bool reconnectStrandedRoad();
    bool drainJammedFlag();
    bool addWaypostOnJammedRoad();
    bool openHallFlag();
    bool rebuildJammedRoad();
    bool makeOneWay(std::int64_t id, std::int64_t from);

    // ---- Road pruning ----

    bool pruneLoop(double maxTraffic);
    bool pruneParallelRoad();
    bool pruneDeadEnd();
    std::int64_t mergeWayposts(std::int64_t maxLength);
    std::optional<OneWayPick> busyLoopRoad(double minTraffic);
    // Road a lies alongside road b: three of a's inner tiles on or beside b's.
    static bool runAlongside(const RoadSegment& a, const RoadSegment& b);

    // ---- Core walls ----

    std::int64_t plannedWallCount() const;
    std::optional<std::vector<Tile>> coreWallRing() const;
    bool canPlanWall(Tile t) const;
    std::int64_t wallCost(Tile t, WallKind kind) const;
    std::int64_t planWall(const std::vector<Tile>& tiles, WallKind kind);
    bool buildCoreMasonry(const std::vector<Tile>& ring);
    // Takes away the walls on no complete ring around the hall; only in a realm the AI plays.
    void removeMisplacedWalls();

    // ---- Soldiers, the enemy and diplomacy ----

    std::vector<SoldierInfo> soldiers() const;
    void train(std::int64_t barracks, std::optional<std::span<const Profession>> kinds);
    bool kitReady(std::int64_t barracks, Profession kind) const;
    bool hire(std::int64_t barracks, Profession kind);
    std::int64_t hiredCoinReserve() const;
    std::int64_t barracksCoins() const;
    bool promote(std::int64_t worker);
    std::vector<std::int64_t> posted(std::int64_t building) const;
    void post(const std::vector<std::int64_t>& workers, std::int64_t building);
    OrderReport order(const std::vector<std::int64_t>& workers, Tile to);
    bool canStand(Tile t) const;
    bool isHolding(std::int64_t worker) const;
    std::optional<std::string> occupyBlocker(std::int64_t tower) const;
    std::optional<std::string> towerUpgradeBlocker(std::int64_t tower) const;
    std::optional<std::string> startTowerUpgrade(std::int64_t tower);
    double sortieReach() const;
    // The own tile a soldier can stand on nearest the tile (the tile itself when it is one); none when
    // the realm has none within the soldiers' home search.
    std::optional<Tile> nearestOwnStand(Tile t) const;
    double beyondBorder(Tile t) const;
    // The way on foot from the hall to `goal`: the tile `past` steps beyond the own land along it (the
    // goal itself when the way ends sooner) and its length in steps; none when no way is found.
    struct WayOut {
        Tile tile;
        std::int64_t length = 0;
    };
    std::optional<WayOut> wayOut(Tile goal, std::int64_t past) const;
    bool atPeace() const;
    std::vector<Tile> knownEnemyLand() const;
    // Whether the realm has seen the tile and knows it for the enemy's land.
    bool isKnownEnemyLand(Tile t) const;
    std::vector<Tile> knownEnemyStructures() const;
    std::vector<std::pair<std::int64_t, Tile>> knownEnemyTowers() const;
    // Whether the enemy's tower is finished and held by none of its foes: while one stands, the enemy's
    // hall cannot be taken.
    bool enemyTowerHoldsHall(std::int64_t tower) const;
    std::vector<Vec2> visibleEnemySoldiers() const;
    std::vector<Tile> borderTiles() const;
    bool isExplored(Tile t) const;
    std::vector<Tile> teammateHalls() const;
    // Where the enemy's realm was founded: its hall's tile; none when the realm has no enemy or the enemy
    // no hall.
    std::optional<Tile> enemyHallTile() const;
    // The siege meter on the enemy's hall, as the realm's soldiers have raised it (0 without a front).
    std::int64_t enemyHallSiege() const;
    // Whether a soldier of the realm standing on the tile would besiege the enemy's hall: within the
    // siege radius of its centre, with no built wall between.
    bool besiegesFrom(Tile t) const;
    bool diplomacyEnabled() const;
    DiploStatus relation() const;
    std::int64_t relationSinceTick() const;
    std::optional<std::string> makePeace();
    std::optional<std::string> declareWar();
    std::optional<std::string> signTreaty();

  private:
    friend struct RivalHandScratch;

    // The realm's state as the memo last saw it: a view asked again with the same stamp answers from
    // the memo. Orders given through the hand move `edits`.
    struct Stamp {
        std::int64_t tick = -1;
        std::int64_t topology = -1;
        std::int64_t edits = -1;
        std::array<std::int64_t, 7> stores{}; // id counters and live counts, and the hall
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct Memo {
        Stamp tools;
        std::array<std::int64_t, enumCount<Good>> spare{}; // by good: free in the hall − waiting workplaces
        std::array<std::int64_t, enumCount<Good>> stopped{}; // by good: the stopped ones among those
        Stamp jams;
        std::vector<std::int64_t> jammed; // flag ids
        Stamp carriers;
        std::int64_t carriersShort = 0;
        Stamp food;
        std::optional<double> foodMinutesLeft;
    };

    // The memory read into the realm's working copy, which a pass changes and `writeBackMemory` saves.
    RivalBrainState& workingMemory();
    void writeBackMemory();
    void readMemory(RivalBrainState& into) const;
    Stamp stamp() const;
    // Brings `memo_.spare` and `memo_.stopped` up to date.
    void toolsMemo() const;
    const std::vector<std::int64_t>& jammedFlagIds() const;
    // A lent copy of an id list, for the loops whose orders may change the list they walk.
    LentList<std::int64_t> copyOf(const std::vector<std::int64_t>& ids) const;
    // `build` and `buildFirst` with the carriers the site's road may take.
    std::optional<std::int64_t> place(BuildingType type, Tile near, std::int64_t minDistanceFromHall,
                                      std::int64_t maxRadius, const Score& score, double roadWeight,
                                      std::int64_t carrierBudget);
    bool turnToConnect(std::int64_t id, std::int64_t carrierBudget);
    std::vector<Simulation*> siblings() const;
    // The removable test of the pruning; none when nothing may be pruned.
    std::optional<std::function<bool(const RoadSegment&)>> removableRoads() const;
    bool preservesGoodsRoutes(std::int64_t segment, std::int64_t from) const;
    void edited() { ++edits_; }

    std::int64_t edits_ = 0;
    RivalHandScratch& scratch_;
    Memo& memo_; // the scratch's, stale when the hand is made
};

// What the hands of a realm keep from one pass to the next, in the realm's caches and never saved: the
// working copy of the memory, the memo and the lists the views lend. Only the storage carries over: a
// pass reads none of it before writing it.
struct RivalHandScratch {
    RivalBrainState memory;
    RivalHand::Memo memo;
    ListLender<RivalHand::Site> sites;
    ListLender<std::int64_t> ids;
    ListLender<Tile> tiles;
    ListLender<Good> goods;
    ListLender<std::span<const Good>> goodLists;
    MinHeap heap;                         // the goods-route test's search
    std::vector<double> cost;             // the goods-route test's cost by flag id
    std::vector<std::uint8_t> reached;    // by flag, reached from the hall
    std::vector<const RoadSegment*> busy; // the busy roads that may be made one-way
};

} // namespace om
