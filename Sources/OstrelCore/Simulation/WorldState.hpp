// WorldState: everything that is saved of one realm, the one place where every system keeps its
// lasting state, with its statistics and the village festival.
#pragma once

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Coop/HostJoin/SharedMatch.hpp"
#include "OstrelCore/Coop/SeatOrder/SeatOrder.hpp"
#include "OstrelCore/Core/Basics/SplitMix64.hpp"
#include "OstrelCore/Core/Basics/Store.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Economy/Goods/Item.hpp"
#include "OstrelCore/Economy/Goods/Priorities.hpp"
#include "OstrelCore/Economy/Trade/TradeState.hpp"
#include "OstrelCore/Rival/Diplomacy/DiplomacyState.hpp"
#include "OstrelCore/Rival/Frontier/FrontierState.hpp"
#include "OstrelCore/Rival/Realm/RealmInfo.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"
#include "OstrelCore/Roads/RoadNetwork/RoadLevel.hpp"
#include "OstrelCore/Roads/RoadNetwork/RoadNode.hpp"
#include "OstrelCore/Roads/RoadNetwork/RoadSegment.hpp"
#include "OstrelCore/Roads/RoadNetwork/RouteCosts.hpp"
#include "OstrelCore/Systems/Contentment/Rations.hpp"
#include "OstrelCore/Systems/Contentment/Tithe.hpp"
#include "OstrelCore/Systems/DeerSystem/Herd.hpp"
#include "OstrelCore/Systems/DonkeySystem/PackDonkey.hpp"
#include "OstrelCore/Systems/TomorrowsPromise/PromiseOutcome.hpp"
#include "OstrelCore/Systems/TomorrowsPromise/RationPromise.hpp"
#include "OstrelCore/Systems/WolfSystem/Wolf.hpp"
#include "OstrelCore/Workers/Worker.hpp"
#include "OstrelCore/World/Terrain/Deposit.hpp"
#include "OstrelCore/World/Terrain/Flora.hpp"
#include "OstrelCore/World/Terrain/Terrain.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace om {

struct WorldState {
    static constexpr std::int64_t currentFormatVersion = 7;
    // The population cap a new world starts with.
    static constexpr std::int64_t startingPopulationCap = 60;

    // The realm's statistics. The optional counts are absent until they first count.
    struct Counters {
        std::map<std::string, std::int64_t> produced; // by good's case name
        std::int64_t deliveries = 0;
        std::int64_t buildingsCompleted = 0;
        std::map<std::string, std::int64_t> eaten; // by good's case name
        std::int64_t surveys = 0;
        std::optional<std::int64_t> festivals;
        std::optional<std::int64_t> left;
        std::optional<std::int64_t> wolfScares;
        std::optional<std::int64_t> wolfRaids;
        std::optional<std::int64_t> potsCracked;
        std::optional<std::int64_t> wolvesDriven;
        std::optional<std::int64_t> soldiersYielded;
        std::optional<std::int64_t> soldiersFallen;
        std::optional<std::int64_t> goodsPilfered;
        std::optional<std::int64_t> goodsLost;
        std::optional<std::int64_t> reserveHelpers;
        std::optional<std::int64_t> promisesKept;
        std::optional<std::int64_t> promisesBroken;

        // Adds to an optional count, making it present.
        static void add(std::optional<std::int64_t>& count, std::int64_t amount = 1) {
            count = count.value_or(0) + amount;
        }

        friend bool operator==(const Counters&, const Counters&) = default;

        static constexpr auto jsonFields() {
            using C = Counters;
            using json::field;
            return json::Fields{field("produced", &C::produced),
                                field("deliveries", &C::deliveries),
                                field("buildingsCompleted", &C::buildingsCompleted),
                                field("eaten", &C::eaten),
                                field("surveys", &C::surveys),
                                field("festivals", &C::festivals),
                                field("left", &C::left),
                                field("wolfScares", &C::wolfScares),
                                field("wolfRaids", &C::wolfRaids),
                                field("potsCracked", &C::potsCracked),
                                field("wolvesDriven", &C::wolvesDriven),
                                field("soldiersYielded", &C::soldiersYielded),
                                field("soldiersFallen", &C::soldiersFallen),
                                field("goodsPilfered", &C::goodsPilfered),
                                field("goodsLost", &C::goodsLost),
                                field("reserveHelpers", &C::reserveHelpers),
                                field("promisesKept", &C::promisesKept),
                                field("promisesBroken", &C::promisesBroken)};
        }
    };

    // The running or last village festival.
    struct Festival {
        std::int64_t green = 0; // the village green that holds it
        std::int64_t startTick = 0;
        std::int64_t endTick = 0;

        friend bool operator==(const Festival&, const Festival&) = default;

        static constexpr auto jsonFields() {
            return json::Fields{json::field("green", &Festival::green),
                                json::field("startTick", &Festival::startTick),
                                json::field("endTick", &Festival::endTick)};
        }
    };

    std::int64_t formatVersion = currentFormatVersion;
    std::int64_t tick = 0;
    SplitMix64 rng;
    Terrain terrain;
    std::vector<Flora> flora;               // per tile
    std::vector<std::int64_t> fallingTrees; // tile indices of trees now falling
    std::vector<bool> owned;                // per tile: this realm's territory
    std::vector<bool> explored;             // per tile: seen by this realm
    std::int64_t exploredCount = 0;
    std::vector<Deposit> deposits;                       // per tile
    std::vector<bool> surveyed;                          // per tile
    std::optional<std::vector<std::int32_t>> surveyedAt; // per tile: the tick of the survey
    Store<RoadNode> nodes;
    Store<RoadSegment> segments;
    std::optional<std::int64_t> donkeyPool;
    std::optional<std::vector<PackDonkey>> donkeys;
    std::optional<std::int64_t> nextDonkeyID;
    std::optional<TradeState> trade;
    std::optional<DiplomacyState> diplomacy;
    std::optional<std::int64_t> skiffs;
    std::vector<std::int32_t> nodeAt; // per tile: the flag id, 0 for none
    std::vector<std::int32_t> roadAt; // per tile: the road whose interior covers it, 0 for none
    Store<Building> buildings;
    std::vector<std::int32_t> buildingAt; // per tile: the building id, 0 for none
    Store<Worker> workers;
    Store<Item> items;
    std::int64_t hall = 0;
    PriorityLevels priorities;
    std::int64_t topologyVersion = 0;
    // The road costs routes are worked out from; absent in older saves and until first noted.
    std::optional<RouteCosts> routeCosts;
    // The goods' routes are checked at the start of the next tick (the road layout changed).
    std::optional<bool> routeCheckDue;
    std::int64_t populationCap = startingPopulationCap;
    Counters counters;
    std::optional<Festival> festival;
    std::optional<std::vector<std::string>> chronicle;
    std::optional<double> popularity;
    std::optional<Rations> rations;
    std::optional<Tithe> tithe;
    std::optional<double> hunger;
    std::optional<bool> starving;
    std::optional<double> titheGold;
    std::optional<double> potteryWear;
    std::optional<std::vector<std::uint8_t>> walls; // per tile: the wall byte
    std::optional<std::int64_t> wallVersion;
    std::optional<std::map<std::int64_t, std::int64_t>> wallDamage; // by tile index
    std::optional<std::int64_t> terrainVersion;
    std::optional<Store<Wolf>> wolves;
    std::optional<Herd> herd;
    std::optional<std::int64_t> pantryReserve;
    std::optional<RoadLevel> autoPaveUpTo;
    std::optional<std::int64_t> chapter;
    std::optional<std::vector<std::uint8_t>>
        foreign; // per tile: bit 0 another realm's land, bit 1 its structure
    std::optional<RealmInfo> realm;
    std::optional<std::string> playerName;
    std::optional<std::vector<WorldState>> rivals; // only in a saved world realm
    std::optional<FrontierState> frontier;
    std::optional<std::vector<FrontierState>> frontiers;
    std::optional<RivalBrainState> brain;
    std::optional<bool> aiPlays;
    std::optional<RationPromise> promise;
    std::optional<PromiseOutcome> promiseOutcome;
    std::optional<std::vector<SeatOrder>> seatOrders;
    std::optional<SharedMatch> sharedMatch;
    std::optional<std::map<std::string, FrontierState>> seatFronts; // by "a>b"
    std::optional<std::int64_t> sharedPace;

    // The realm-wide delivery priority of a category; medium when none is set.
    PriorityLevel priority(PriorityCategory category) const { return levelOf(priorities, category); }

    // The list index of a tile on the map, or none off the map.
    std::optional<std::size_t> tileIndex(const Tile& t) const {
        if (!terrain.contains(t)) return std::nullopt;
        return static_cast<std::size_t>(terrain.index(t));
    }
    std::size_t tileCount() const { return static_cast<std::size_t>(terrain.width * terrain.height); }

    // The pack donkey out on the roads with this id; null when there is none.
    const PackDonkey* donkey(std::int64_t id) const {
        if (!donkeys) return nullptr;
        for (const PackDonkey& d : *donkeys)
            if (d.id == id) return &d;
        return nullptr;
    }
    // Marks the tile with this list index surveyed at the current tick.
    void markSurveyed(std::int64_t index);
    // Whether the survey marker of the tile with this list index is shown.
    bool surveyMarkerVisible(std::int64_t index) const;

    friend bool operator==(const WorldState&, const WorldState&) = default;

    static constexpr auto jsonFields() {
        using W = WorldState;
        using json::field;
        return json::Fields{field("formatVersion", &W::formatVersion),
                            field("tick", &W::tick),
                            field("rng", &W::rng),
                            field("terrain", &W::terrain),
                            field("flora", &W::flora),
                            field("fallingTrees", &W::fallingTrees),
                            field("owned", &W::owned),
                            field("explored", &W::explored),
                            field("exploredCount", &W::exploredCount),
                            field("deposits", &W::deposits),
                            field("surveyed", &W::surveyed),
                            field("surveyedAt", &W::surveyedAt),
                            field("nodes", &W::nodes),
                            field("segments", &W::segments),
                            field("donkeyPool", &W::donkeyPool),
                            field("donkeys", &W::donkeys),
                            field("nextDonkeyID", &W::nextDonkeyID),
                            field("trade", &W::trade),
                            field("diplomacy", &W::diplomacy),
                            field("skiffs", &W::skiffs),
                            field("nodeAt", &W::nodeAt),
                            field("roadAt", &W::roadAt),
                            field("buildings", &W::buildings),
                            field("buildingAt", &W::buildingAt),
                            field("workers", &W::workers),
                            field("items", &W::items),
                            field("hall", &W::hall),
                            field("priorities", &W::priorities),
                            field("topologyVersion", &W::topologyVersion),
                            field("routeCosts", &W::routeCosts),
                            field("routeCheckDue", &W::routeCheckDue),
                            field("populationCap", &W::populationCap),
                            field("counters", &W::counters),
                            field("festival", &W::festival),
                            field("chronicle", &W::chronicle),
                            field("popularity", &W::popularity),
                            field("rations", &W::rations),
                            field("tithe", &W::tithe),
                            field("hunger", &W::hunger),
                            field("starving", &W::starving),
                            field("titheGold", &W::titheGold),
                            field("potteryWear", &W::potteryWear),
                            field("walls", &W::walls),
                            field("wallVersion", &W::wallVersion),
                            field("wallDamage", &W::wallDamage),
                            field("terrainVersion", &W::terrainVersion),
                            field("wolves", &W::wolves),
                            field("herd", &W::herd),
                            field("pantryReserve", &W::pantryReserve),
                            field("autoPaveUpTo", &W::autoPaveUpTo),
                            field("chapter", &W::chapter),
                            field("foreign", &W::foreign),
                            field("realm", &W::realm),
                            field("playerName", &W::playerName),
                            field("rivals", &W::rivals),
                            field("frontier", &W::frontier),
                            field("frontiers", &W::frontiers),
                            field("brain", &W::brain),
                            field("aiPlays", &W::aiPlays),
                            field("promise", &W::promise),
                            field("promiseOutcome", &W::promiseOutcome),
                            field("seatOrders", &W::seatOrders),
                            field("sharedMatch", &W::sharedMatch),
                            field("seatFronts", &W::seatFronts),
                            field("sharedPace", &W::sharedPace)};
    }
};

namespace json {

class TextReader;

// By its field list, defined once in WorldStateJson.cpp.
template <>
struct Codec<WorldState> {
    using WrittenByFieldList = void; // the text encoder may write it field by field
    static Value write(const WorldState& state);
    static WorldState read(const Value& v);
    // Reads it straight from text (TextDecoder.hpp), compiled once here.
    static void readFromText(TextReader& in, WorldState& state);
};

} // namespace json
} // namespace om
