// Flags, road segments and road levels: the rules that follow from the records, the refusal
// messages of road edits, and the saved form of both records.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Roads/RoadNetwork/RoadError.hpp"
#include "OstrelCore/Roads/RoadNetwork/RoadNode.hpp"
#include "OstrelCore/Roads/RoadNetwork/RoadSegment.hpp"
#include "Support/JsonKeys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace om {
namespace {

using test::keysOf;

// A straight road of `count` tiles down column 2, from flag 5 to flag 9.
RoadSegment road(std::size_t count, RoadLevel level = RoadLevel::trail) {
    RoadSegment s;
    s.id = 3;
    s.a = 5;
    s.b = 9;
    for (std::size_t i = 0; i < count; ++i)
        s.tiles.push_back({2, static_cast<std::int64_t>(i)});
    s.level = level;
    s.createdTick = 40;
    return s;
}

TEST(RoadLevels, TableOfEveryLevel) {
    struct Row {
        RoadLevel level;
        std::int64_t raw;
        std::string_view name;
        double speed, routeFactor;
        std::int64_t lanes, slots, stoneFactor;
        std::optional<RoadLevel> next;
    };
    const Row rows[] = {
        {RoadLevel::trail, 0, "Trail", 1.0, 1.0, 1, 1, 1, RoadLevel::road},
        {RoadLevel::road, 1, "Road", 1.3, 1.0, 1, 1, 2, RoadLevel::paved},
        {RoadLevel::paved, 2, "Paved Road", 1.5, 1.0, 1, 1, 3, RoadLevel::highRoad},
        {RoadLevel::highRoad, 3, "High Road", 1.7, 0.8, 2, 2, 0, std::nullopt},
    };
    ASSERT_EQ(enumCount<RoadLevel>, 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Row& r = rows[i];
        EXPECT_EQ(allCases<RoadLevel>()[i], r.level);
        EXPECT_EQ(rawValue(r.level), r.raw);
        EXPECT_EQ(enumFromRawInteger<RoadLevel>(r.raw), r.level);
        EXPECT_EQ(name(r.level), r.name);
        EXPECT_EQ(speed(r.level), r.speed);
        EXPECT_EQ(routeFactor(r.level), r.routeFactor);
        EXPECT_EQ(lanes(r.level), r.lanes);
        EXPECT_EQ(carrierSlots(r.level), r.slots);
        EXPECT_EQ(upgradeStoneFactor(r.level), r.stoneFactor);
        EXPECT_EQ(next(r.level), r.next);
    }
    EXPECT_FALSE(enumFromRawInteger<RoadLevel>(4));
    EXPECT_FALSE(enumFromRawInteger<RoadLevel>(-1));
}

TEST(RoadSegments, SpeedAndCarrierSlotsByLevelDirectionAndWater) {
    RoadSegment high = road(5, RoadLevel::highRoad);
    EXPECT_DOUBLE_EQ(high.speed(), 1.7);
    EXPECT_EQ(high.carrierSlots(), 2);
    high.oneWayFrom = 5;
    EXPECT_DOUBLE_EQ(high.speed(), 2.04);
    EXPECT_EQ(high.carrierSlots(), 3);

    RoadSegment paved = road(5, RoadLevel::paved);
    paved.oneWayFrom = 9;
    EXPECT_DOUBLE_EQ(paved.speed(), 1.8);
    EXPECT_EQ(paved.carrierSlots(), 2);

    RoadSegment water = road(5, RoadLevel::highRoad);
    water.waterway = true;
    water.oneWayFrom = 5;
    EXPECT_TRUE(water.isWaterway());
    EXPECT_EQ(water.speed(), 1.2);
    EXPECT_EQ(water.carrierSlots(), 1);
    water.waterway = false; // false is the same as absent
    EXPECT_FALSE(water.isWaterway());
}

TEST(RoadSegments, UpgradeRules) {
    EXPECT_EQ(road(2, RoadLevel::trail).upgradeStone(), 1);
    EXPECT_EQ(road(7, RoadLevel::road).upgradeStone(), 4);
    EXPECT_EQ(road(13, RoadLevel::paved).upgradeStone(), 12);
    EXPECT_EQ(road(13, RoadLevel::highRoad).upgradeStone(), 0);
    EXPECT_EQ(road(3, RoadLevel::trail).upgradeStone(), 1);
    EXPECT_EQ(road(5, RoadLevel::trail).upgradeStone(), 2);
    EXPECT_EQ(road(0, RoadLevel::paved).upgradeStone(), 3); // a broken record still costs the factor

    EXPECT_TRUE(road(13, RoadLevel::paved).canUpgrade());
    EXPECT_FALSE(road(14, RoadLevel::paved).canUpgrade());
    EXPECT_TRUE(road(40, RoadLevel::trail).canUpgrade());
    EXPECT_TRUE(road(40, RoadLevel::road).canUpgrade());
    EXPECT_FALSE(road(3, RoadLevel::highRoad).canUpgrade());
    RoadSegment water = road(3, RoadLevel::trail);
    water.waterway = true;
    EXPECT_FALSE(water.canUpgrade());
}

TEST(RoadSegments, EndsDirectionAndPriority) {
    RoadSegment s = road(4);
    EXPECT_EQ(s.length(), 3);
    EXPECT_EQ(s.other(5), 9);
    EXPECT_EQ(s.other(9), 5);
    EXPECT_EQ(s.other(77), 5); // any flag but a sees a
    EXPECT_FALSE(s.isOneWay());
    EXPECT_TRUE(s.allows(5) && s.allows(9));
    s.oneWayFrom = 5;
    EXPECT_TRUE(s.isOneWay());
    EXPECT_TRUE(s.allows(5));
    EXPECT_FALSE(s.allows(9));
    EXPECT_EQ(s.workPriority(), WorkPriority::normal);
    s.workPrioritySetting = WorkPriority::high;
    EXPECT_EQ(s.workPriority(), WorkPriority::high);
}

TEST(RoadNodes, KindName) {
    RoadNode n;
    n.building = 4;
    EXPECT_EQ(n.kindName(), "Building flag");
    n.segments = {1, 2, 3};
    EXPECT_EQ(n.kindName(), "Building flag");
    n.building.reset();
    EXPECT_EQ(n.kindName(), "Crossroads");
    n.segments = {1, 2};
    EXPECT_EQ(n.kindName(), "Waypost");
    n.segments = {1};
    EXPECT_EQ(n.kindName(), "Road end");
    n.segments.clear();
    EXPECT_EQ(n.kindName(), "Road end");
}

TEST(RoadErrors, MessagesAndEquality) {
    const std::pair<RoadError, std::string_view> cases[] = {
        {RoadError::blocked({3, 4}), "Blocked at (3,4)"},
        {RoadError::outsideTerritory({-1, 12}), "Outside your land at (-1,12)"},
        {RoadError::notRemovable("A building flag can only be removed with its building"),
         "A building flag can only be removed with its building"},
        {RoadError::waterway("No skiff"), "No skiff"},
        {RoadError::tooShort(), "Road is too short"},
        {RoadError::notContiguous(), "Road tiles must touch"},
        {RoadError::duplicate(), "These wayposts are already connected"},
        {RoadError::busy(), "Goods are on the move here — try again in a moment"},
    };
    for (const auto& [error, message] : cases)
        EXPECT_EQ(error.description(), message);

    EXPECT_EQ(RoadError::blocked({3, 4}), RoadError::blocked({3, 4}));
    EXPECT_NE(RoadError::blocked({3, 4}), RoadError::blocked({4, 3}));
    EXPECT_NE(RoadError::blocked({3, 4}), RoadError::outsideTerritory({3, 4}));
    EXPECT_EQ(RoadError::waterway("a"), RoadError::waterway("a"));
    EXPECT_NE(RoadError::waterway("a"), RoadError::notRemovable("a"));
    EXPECT_NE(RoadError::waterway("a"), RoadError::waterway("b"));
    EXPECT_EQ(RoadError::busy(), RoadError::busy());
}

TEST(RoadSaves, FlagWritesOnlyWhatIsSet) {
    RoadNode n;
    n.id = 7;
    n.tile = {3, 4};
    n.segments = {2, 11};
    n.items = {40};
    n.incoming = 1;
    n.createdTick = 90;
    EXPECT_EQ(
        json::encode(n),
        R"({"id":7,"tile":{"x":3,"y":4},"segments":[2,11],"items":[40],"incoming":1,"createdTick":90})");
    EXPECT_EQ(json::decode<RoadNode>(json::encode(n)), n);

    n.building = 12;
    n.removalPending = false;
    const json::Value v = json::toJson(n);
    EXPECT_EQ(keysOf(v), (std::vector<std::string>{"id", "tile", "segments", "building", "items", "incoming",
                                                   "removalPending", "createdTick"}));
    EXPECT_EQ(json::fromJson<RoadNode>(v), n);
}

TEST(RoadSaves, SegmentWithRequiredAndWithEveryKey) {
    RoadSegment s = road(3, RoadLevel::paved);
    s.carriers = {21};
    s.traffic = 2.5;
    s.trips = 6;
    s.waiting = 2;
    const json::Value plain = json::toJson(s);
    EXPECT_EQ(keysOf(plain), (std::vector<std::string>{"id", "a", "b", "tiles", "level", "carriers",
                                                       "traffic", "trips", "waiting", "createdTick"}));
    EXPECT_EQ(json::write(plain.as_object().at("level")), "2");
    EXPECT_EQ(json::write(plain.as_object().at("traffic")), "2.5");
    EXPECT_EQ(json::fromJson<RoadSegment>(plain), s);

    s.traffic = 0.0;
    s.upgradeOrdered = true;
    s.paver = 33;
    s.oneWayFrom = 9;
    s.waterway = false;
    s.workPrioritySetting = WorkPriority::low;
    const json::Value full = json::toJson(s);
    EXPECT_EQ(keysOf(full),
              (std::vector<std::string>{"id", "a", "b", "tiles", "level", "carriers", "traffic", "trips",
                                        "waiting", "createdTick", "upgradeOrdered", "paver", "oneWayFrom",
                                        "waterway", "workPrioritySetting"}));
    EXPECT_EQ(json::write(full.as_object().at("traffic")), "0.0");
    EXPECT_EQ(json::write(full.as_object().at("workPrioritySetting")), "0");
    EXPECT_EQ(json::decode<RoadSegment>(json::encode(s)), s);

    json::Value nulls = full;
    nulls.as_object()["paver"] = nullptr;
    nulls.as_object()["waterway"] = nullptr;
    const RoadSegment read = json::fromJson<RoadSegment>(nulls);
    EXPECT_FALSE(read.paver || read.waterway);
}

TEST(RoadSaves, BadRecordsFailToDecode) {
    RoadSegment s = road(3);
    s.paver = 1;
    const json::Value segment = json::toJson(s);
    for (const char* key :
         {"id", "a", "b", "tiles", "level", "carriers", "traffic", "trips", "waiting", "createdTick"}) {
        json::Value v = segment;
        v.as_object().erase(key);
        EXPECT_THROW(json::fromJson<RoadSegment>(v), json::DecodeError) << key;
    }
    const std::pair<const char*, const char*> wrong[] = {
        {"level", "4"},
        {"level", "-1"},
        {"level", R"("trail")"},
        {"level", "1.5"},
        {"tiles", R"([{"x":1}])"},
        {"tiles", "{}"},
        {"carriers", "[1,null]"},
        {"traffic", R"("busy")"},
        {"paver", "true"},
        {"workPrioritySetting", "3"},
        {"waterway", "1"},
        {"a", "2.5"},
    };
    for (const auto& [key, text] : wrong) {
        json::Value v = segment;
        v.as_object()[key] = json::parse(text);
        EXPECT_THROW(json::fromJson<RoadSegment>(v), json::DecodeError) << key << " " << text;
    }

    RoadNode n;
    n.tile = {1, 1};
    const json::Value node = json::toJson(n);
    for (const char* key : {"id", "tile", "segments", "items", "incoming", "createdTick"}) {
        json::Value v = node;
        v.as_object().erase(key);
        EXPECT_THROW(json::fromJson<RoadNode>(v), json::DecodeError) << key;
    }
    for (const auto& [key, text] :
         {std::pair{"removalPending", "\"yes\""}, std::pair{"building", "[]"}, std::pair{"items", "7"}}) {
        json::Value v = node;
        v.as_object()[key] = json::parse(text);
        EXPECT_THROW(json::fromJson<RoadNode>(v), json::DecodeError) << key;
    }
    EXPECT_THROW(json::decode<RoadNode>("[]"), json::DecodeError);
}

} // namespace
} // namespace om
