// Orders: the payload records of the 58 player orders, one per order, with the name and payload keys
// of their text form. PlayerCommand holds one of them.
#pragma once

#include "OstrelCore/Buildings/BuildVocabulary.hpp"
#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelCore/Commands/EntityRef.hpp"
#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Economy/Goods/Priorities.hpp"
#include "OstrelCore/Rival/Diplomacy/DiplomacyState.hpp"
#include "OstrelCore/Roads/RoadNetwork/RoadLevel.hpp"
#include "OstrelCore/Systems/Contentment/Rations.hpp"
#include "OstrelCore/Systems/Contentment/Tithe.hpp"
#include "OstrelCore/Workers/Profession.hpp"
#include "OstrelCore/World/Walls/Wall.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// One order record: its fields, its name in the text form and its payload keys in field order.
#define OM_ORDER_KEYS(...)                                                                                   \
    static constexpr auto jsonFields() { return json::Fields{__VA_ARGS__}; }
#define OM_ORDER_NAME(text) static constexpr std::string_view name = text;

namespace om::Orders {

using Ids = std::vector<std::int64_t>;
using json::field;

// ---- Building, road and wall orders ----

struct Build {
    OM_ORDER_NAME("build")
    BuildingType type = BuildingType::woodcutter;
    Tile tile;
    Facing facing = Facing::south;
    OM_ORDER_KEYS(field("_0", &Build::type), field("_1", &Build::tile), field("_2", &Build::facing))
    friend bool operator==(const Build&, const Build&) = default;
};
struct Road {
    OM_ORDER_NAME("road")
    Tile from;
    Tile to;
    bool oneWay = false;
    OM_ORDER_KEYS(field("from", &Road::from), field("to", &Road::to), field("oneWay", &Road::oneWay))
    friend bool operator==(const Road&, const Road&) = default;
};
struct Waypost {
    OM_ORDER_NAME("waypost")
    Tile tile;
    OM_ORDER_KEYS(field("_0", &Waypost::tile))
    friend bool operator==(const Waypost&, const Waypost&) = default;
};
struct Wall {
    OM_ORDER_NAME("wall")
    Tile from;
    Tile to;
    WallKind kind = WallKind::palisade;
    OM_ORDER_KEYS(field("from", &Wall::from), field("to", &Wall::to), field("_2", &Wall::kind))
    friend bool operator==(const Wall&, const Wall&) = default;
};
struct RemoveWall {
    OM_ORDER_NAME("removeWall")
    Tile tile;
    OM_ORDER_KEYS(field("_0", &RemoveWall::tile))
    friend bool operator==(const RemoveWall&, const RemoveWall&) = default;
};
struct TradeFlag {
    OM_ORDER_NAME("tradeFlag")
    Tile tile;
    OM_ORDER_KEYS(field("_0", &TradeFlag::tile))
    friend bool operator==(const TradeFlag&, const TradeFlag&) = default;
};
struct Survey {
    OM_ORDER_NAME("survey")
    Tile tile;
    OM_ORDER_KEYS(field("_0", &Survey::tile))
    friend bool operator==(const Survey&, const Survey&) = default;
};
struct Rotate {
    OM_ORDER_NAME("rotate")
    std::int64_t building = 0;
    Facing facing = Facing::south;
    OM_ORDER_KEYS(field("building", &Rotate::building), field("_1", &Rotate::facing))
    friend bool operator==(const Rotate&, const Rotate&) = default;
};
struct Demolish {
    OM_ORDER_NAME("demolish")
    std::int64_t building = 0;
    OM_ORDER_KEYS(field("building", &Demolish::building))
    friend bool operator==(const Demolish&, const Demolish&) = default;
};
struct RemoveRoad {
    OM_ORDER_NAME("removeRoad")
    std::int64_t segment = 0;
    OM_ORDER_KEYS(field("_0", &RemoveRoad::segment))
    friend bool operator==(const RemoveRoad&, const RemoveRoad&) = default;
};
struct RemoveFlag {
    OM_ORDER_NAME("removeFlag")
    std::int64_t flag = 0;
    OM_ORDER_KEYS(field("_0", &RemoveFlag::flag))
    friend bool operator==(const RemoveFlag&, const RemoveFlag&) = default;
};
struct Undo {
    OM_ORDER_NAME("undo")
    static constexpr auto jsonFields() { return json::Fields<>{}; }
    friend bool operator==(const Undo&, const Undo&) = default;
};
struct CycleOneWay {
    OM_ORDER_NAME("cycleOneWay")
    std::int64_t segment = 0;
    OM_ORDER_KEYS(field("_0", &CycleOneWay::segment))
    friend bool operator==(const CycleOneWay&, const CycleOneWay&) = default;
};
struct UpgradeRoad {
    OM_ORDER_NAME("upgradeRoad")
    std::int64_t segment = 0;
    OM_ORDER_KEYS(field("_0", &UpgradeRoad::segment))
    friend bool operator==(const UpgradeRoad&, const UpgradeRoad&) = default;
};
struct OrderRoadUpgrade {
    OM_ORDER_NAME("orderRoadUpgrade")
    std::int64_t segment = 0;
    bool on = false;
    OM_ORDER_KEYS(field("_0", &OrderRoadUpgrade::segment), field("_1", &OrderRoadUpgrade::on))
    friend bool operator==(const OrderRoadUpgrade&, const OrderRoadUpgrade&) = default;
};
struct AutoPave {
    OM_ORDER_NAME("autoPave")
    RoadLevel level = RoadLevel::road;
    OM_ORDER_KEYS(field("_0", &AutoPave::level))
    friend bool operator==(const AutoPave&, const AutoPave&) = default;
};

// ---- Soldier orders (soldier ids are worker ids) ----

struct UpgradeSoldiers {
    OM_ORDER_NAME("upgradeSoldiers")
    Ids soldiers;
    OM_ORDER_KEYS(field("_0", &UpgradeSoldiers::soldiers))
    friend bool operator==(const UpgradeSoldiers&, const UpgradeSoldiers&) = default;
};
struct GarrisonKeep {
    OM_ORDER_NAME("garrisonKeep")
    Ids soldiers;
    std::int64_t keep = 0;
    OM_ORDER_KEYS(field("_0", &GarrisonKeep::soldiers), field("keep", &GarrisonKeep::keep))
    friend bool operator==(const GarrisonKeep&, const GarrisonKeep&) = default;
};
struct GarrisonTower {
    OM_ORDER_NAME("garrisonTower")
    Ids soldiers;
    std::int64_t tower = 0;
    OM_ORDER_KEYS(field("_0", &GarrisonTower::soldiers), field("tower", &GarrisonTower::tower))
    friend bool operator==(const GarrisonTower&, const GarrisonTower&) = default;
};
struct OccupyTower {
    OM_ORDER_NAME("occupyTower")
    Ids soldiers;
    std::int64_t realm = 0;
    std::int64_t tower = 0;
    OM_ORDER_KEYS(field("_0", &OccupyTower::soldiers), field("realm", &OccupyTower::realm),
                  field("tower", &OccupyTower::tower))
    friend bool operator==(const OccupyTower&, const OccupyTower&) = default;
};
struct March {
    OM_ORDER_NAME("march")
    Ids soldiers;
    Tile tile;
    OM_ORDER_KEYS(field("_0", &March::soldiers), field("_1", &March::tile))
    friend bool operator==(const March&, const March&) = default;
};
struct GarrisonWalls {
    OM_ORDER_NAME("garrisonWalls")
    Ids soldiers;
    OM_ORDER_KEYS(field("_0", &GarrisonWalls::soldiers))
    friend bool operator==(const GarrisonWalls&, const GarrisonWalls&) = default;
};
struct PostToLodge {
    OM_ORDER_NAME("postToLodge")
    Ids soldiers;
    std::int64_t lodge = 0;
    OM_ORDER_KEYS(field("_0", &PostToLodge::soldiers), field("lodge", &PostToLodge::lodge))
    friend bool operator==(const PostToLodge&, const PostToLodge&) = default;
};
struct DismissSoldier {
    OM_ORDER_NAME("dismissSoldier")
    std::int64_t soldier = 0;
    OM_ORDER_KEYS(field("_0", &DismissSoldier::soldier))
    friend bool operator==(const DismissSoldier&, const DismissSoldier&) = default;
};
struct HireSoldier {
    OM_ORDER_NAME("hireSoldier")
    std::int64_t barracks = 0;
    Profession kind = Profession::archer;
    OM_ORDER_KEYS(field("barracks", &HireSoldier::barracks), field("_1", &HireSoldier::kind))
    friend bool operator==(const HireSoldier&, const HireSoldier&) = default;
};
struct Training {
    OM_ORDER_NAME("training")
    std::int64_t barracks = 0;
    std::optional<std::vector<Profession>> kinds; // absent: the barracks' default kinds
    OM_ORDER_KEYS(field("barracks", &Training::barracks), field("_1", &Training::kinds))
    friend bool operator==(const Training&, const Training&) = default;
};
struct ReleaseLodge {
    OM_ORDER_NAME("releaseLodge")
    std::int64_t lodge = 0;
    OM_ORDER_KEYS(field("_0", &ReleaseLodge::lodge))
    friend bool operator==(const ReleaseLodge&, const ReleaseLodge&) = default;
};
struct StandDownTower {
    OM_ORDER_NAME("standDownTower")
    std::int64_t tower = 0;
    OM_ORDER_KEYS(field("_0", &StandDownTower::tower))
    friend bool operator==(const StandDownTower&, const StandDownTower&) = default;
};
struct StandDownKeep {
    OM_ORDER_NAME("standDownKeep")
    std::int64_t keep = 0;
    OM_ORDER_KEYS(field("_0", &StandDownKeep::keep))
    friend bool operator==(const StandDownKeep&, const StandDownKeep&) = default;
};
struct TowerUpgrade {
    OM_ORDER_NAME("towerUpgrade")
    std::int64_t tower = 0;
    bool start = false;
    OM_ORDER_KEYS(field("_0", &TowerUpgrade::tower), field("start", &TowerUpgrade::start))
    friend bool operator==(const TowerUpgrade&, const TowerUpgrade&) = default;
};

// ---- Building management orders ----

struct Construction {
    OM_ORDER_NAME("construction")
    std::int64_t building = 0;
    bool paused = false;
    OM_ORDER_KEYS(field("_0", &Construction::building), field("paused", &Construction::paused))
    friend bool operator==(const Construction&, const Construction&) = default;
};
struct Work {
    OM_ORDER_NAME("work")
    std::int64_t building = 0;
    bool stopped = false;
    OM_ORDER_KEYS(field("_0", &Work::building), field("stopped", &Work::stopped))
    friend bool operator==(const Work&, const Work&) = default;
};
struct Policy {
    OM_ORDER_NAME("policy")
    std::int64_t building = 0;
    Good good = Good::log;
    StoragePolicy policy = StoragePolicy::accept;
    OM_ORDER_KEYS(field("_0", &Policy::building), field("_1", &Policy::good), field("_2", &Policy::policy))
    friend bool operator==(const Policy&, const Policy&) = default;
};
struct Accepts {
    OM_ORDER_NAME("accepts")
    std::int64_t building = 0;
    Good good = Good::log;
    bool accepts = true;
    OM_ORDER_KEYS(field("_0", &Accepts::building), field("_1", &Accepts::good),
                  field("_2", &Accepts::accepts))
    friend bool operator==(const Accepts&, const Accepts&) = default;
};
struct WorkRate {
    OM_ORDER_NAME("workRate")
    std::int64_t building = 0;
    om::WorkRate rate = om::WorkRate::full;
    OM_ORDER_KEYS(field("_0", &WorkRate::building), field("_1", &WorkRate::rate))
    friend bool operator==(const WorkRate&, const WorkRate&) = default;
};
struct WorkplaceUpgrade {
    OM_ORDER_NAME("workplaceUpgrade")
    std::int64_t building = 0;
    bool start = false;
    OM_ORDER_KEYS(field("_0", &WorkplaceUpgrade::building), field("start", &WorkplaceUpgrade::start))
    friend bool operator==(const WorkplaceUpgrade&, const WorkplaceUpgrade&) = default;
};
struct Makes {
    OM_ORDER_NAME("makes")
    std::int64_t building = 0;
    std::optional<std::vector<Good>> goods; // absent: all it may make
    OM_ORDER_KEYS(field("_0", &Makes::building), field("_1", &Makes::goods))
    friend bool operator==(const Makes&, const Makes&) = default;
};
struct HallUpgrade {
    OM_ORDER_NAME("hallUpgrade")
    bool start = false;
    OM_ORDER_KEYS(field("start", &HallUpgrade::start))
    friend bool operator==(const HallUpgrade&, const HallUpgrade&) = default;
};
struct HomeUpgrade {
    OM_ORDER_NAME("homeUpgrade")
    std::int64_t building = 0;
    bool start = false;
    OM_ORDER_KEYS(field("_0", &HomeUpgrade::building), field("start", &HomeUpgrade::start))
    friend bool operator==(const HomeUpgrade&, const HomeUpgrade&) = default;
};
struct Priority {
    OM_ORDER_NAME("priority")
    std::int64_t building = 0;
    BuildingPriority priority = BuildingPriority::normal;
    OM_ORDER_KEYS(field("_0", &Priority::building), field("_1", &Priority::priority))
    friend bool operator==(const Priority&, const Priority&) = default;
};
struct WorkPriority {
    OM_ORDER_NAME("workPriority")
    EntityRef thing;
    om::WorkPriority priority = om::WorkPriority::normal;
    OM_ORDER_KEYS(field("_0", &WorkPriority::thing), field("_1", &WorkPriority::priority))
    friend bool operator==(const WorkPriority&, const WorkPriority&) = default;
};
struct ActivateBlueprint {
    OM_ORDER_NAME("activateBlueprint")
    std::int64_t building = 0;
    OM_ORDER_KEYS(field("_0", &ActivateBlueprint::building))
    friend bool operator==(const ActivateBlueprint&, const ActivateBlueprint&) = default;
};

// ---- Trade orders ----

struct TradeRoad {
    OM_ORDER_NAME("tradeRoad")
    std::int64_t post = 0;
    std::int64_t realm = 0;
    Good give = Good::log;
    std::optional<Good> take;
    OM_ORDER_KEYS(field("post", &TradeRoad::post), field("realm", &TradeRoad::realm),
                  field("give", &TradeRoad::give), field("take", &TradeRoad::take))
    friend bool operator==(const TradeRoad&, const TradeRoad&) = default;
};
struct StopTradeRoute {
    OM_ORDER_NAME("stopTradeRoute")
    std::int64_t route = 0;
    OM_ORDER_KEYS(field("_0", &StopTradeRoute::route))
    friend bool operator==(const StopTradeRoute&, const StopTradeRoute&) = default;
};
struct PauseTradeRoute {
    OM_ORDER_NAME("pauseTradeRoute")
    std::int64_t route = 0;
    bool paused = false;
    OM_ORDER_KEYS(field("_0", &PauseTradeRoute::route), field("_1", &PauseTradeRoute::paused))
    friend bool operator==(const PauseTradeRoute&, const PauseTradeRoute&) = default;
};
struct TradeGoods {
    OM_ORDER_NAME("tradeGoods")
    std::int64_t route = 0;
    Good give = Good::log;
    std::optional<Good> take;
    OM_ORDER_KEYS(field("_0", &TradeGoods::route), field("give", &TradeGoods::give),
                  field("take", &TradeGoods::take))
    friend bool operator==(const TradeGoods&, const TradeGoods&) = default;
};
struct AcceptTrade {
    OM_ORDER_NAME("acceptTrade")
    std::int64_t realm = 0;
    std::int64_t route = 0;
    OM_ORDER_KEYS(field("realm", &AcceptTrade::realm), field("route", &AcceptTrade::route))
    friend bool operator==(const AcceptTrade&, const AcceptTrade&) = default;
};
struct DeclineTrade {
    OM_ORDER_NAME("declineTrade")
    std::int64_t realm = 0;
    std::int64_t route = 0;
    OM_ORDER_KEYS(field("realm", &DeclineTrade::realm), field("route", &DeclineTrade::route))
    friend bool operator==(const DeclineTrade&, const DeclineTrade&) = default;
};

// ---- Realm-wide orders ----

struct GlobalPriority {
    OM_ORDER_NAME("globalPriority")
    PriorityCategory category = PriorityCategory::construction;
    PriorityLevel level = PriorityLevel::medium;
    OM_ORDER_KEYS(field("_0", &GlobalPriority::category), field("_1", &GlobalPriority::level))
    friend bool operator==(const GlobalPriority&, const GlobalPriority&) = default;
};
struct PantryReserve {
    OM_ORDER_NAME("pantryReserve")
    std::int64_t amount = 0;
    OM_ORDER_KEYS(field("_0", &PantryReserve::amount))
    friend bool operator==(const PantryReserve&, const PantryReserve&) = default;
};
struct Rations {
    OM_ORDER_NAME("rations")
    om::Rations level = om::Rations::normal;
    OM_ORDER_KEYS(field("_0", &Rations::level))
    friend bool operator==(const Rations&, const Rations&) = default;
};
struct Tithe {
    OM_ORDER_NAME("tithe")
    om::Tithe level = om::Tithe::none;
    OM_ORDER_KEYS(field("_0", &Tithe::level))
    friend bool operator==(const Tithe&, const Tithe&) = default;
};
struct AdvanceChapter {
    OM_ORDER_NAME("advanceChapter")
    static constexpr auto jsonFields() { return json::Fields<>{}; }
    friend bool operator==(const AdvanceChapter&, const AdvanceChapter&) = default;
};
struct Promise {
    OM_ORDER_NAME("promise")
    om::Rations level = om::Rations::normal;
    OM_ORDER_KEYS(field("_0", &Promise::level))
    friend bool operator==(const Promise&, const Promise&) = default;
};
struct WithdrawPromise {
    OM_ORDER_NAME("withdrawPromise")
    static constexpr auto jsonFields() { return json::Fields<>{}; }
    friend bool operator==(const WithdrawPromise&, const WithdrawPromise&) = default;
};
struct Relation {
    OM_ORDER_NAME("relation")
    std::int64_t realm = 0;
    DiploStatus status = DiploStatus::peace;
    OM_ORDER_KEYS(field("realm", &Relation::realm), field("_1", &Relation::status))
    friend bool operator==(const Relation&, const Relation&) = default;
};
struct Pace {
    OM_ORDER_NAME("pace")
    std::int64_t pace = 1;
    OM_ORDER_KEYS(field("_0", &Pace::pace))
    friend bool operator==(const Pace&, const Pace&) = default;
};
struct AiPlays {
    OM_ORDER_NAME("aiPlays")
    bool on = false;
    OM_ORDER_KEYS(field("_0", &AiPlays::on))
    friend bool operator==(const AiPlays&, const AiPlays&) = default;
};

} // namespace om::Orders

#undef OM_ORDER_KEYS
#undef OM_ORDER_NAME
