// The record of a pack donkey out on the roads and its saved form; which roads donkeys work.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Systems/DonkeySystem/PackDonkey.hpp"
#include "Support/JsonKeys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om {
namespace {

using test::keysOf;

PackDonkey working() {
    PackDonkey d;
    d.id = 4;
    d.segment = 12;
    d.lane = 1;
    d.from = 3;
    d.to = 8;
    d.load = {101, 102};
    d.progress = 1.75;
    d.idleTicks = 30;
    d.pos = {2.5, 7.25};
    d.prevPos = {2.5, 7.0};
    return d;
}

TEST(PackDonkeys, RecordWithoutOptionalsWritesTenKeys) {
    const PackDonkey d = working();
    const json::Value v = json::toJson(d);
    EXPECT_EQ(keysOf(v), (std::vector<std::string>{"id", "segment", "lane", "from", "to", "load", "progress",
                                                   "idleTicks", "pos", "prevPos"}));
    EXPECT_EQ(json::encode(d),
              R"({"id":4,"segment":12,"lane":1,"from":3,"to":8,"load":[101,102],)"
              R"("progress":1.75,"idleTicks":30,"pos":{"x":2.5,"y":7.25},"prevPos":{"x":2.5,"y":7.0}})");
    EXPECT_EQ(json::fromJson<PackDonkey>(v), d);
}

TEST(PackDonkeys, EveryKeyInOrder) {
    PackDonkey d = working();
    d.post = false;
    d.home = 17;
    d.goal = 6;
    d.job = 12;
    d.homeward = true;
    const json::Value v = json::toJson(d);
    EXPECT_EQ(keysOf(v), (std::vector<std::string>{"id", "segment", "lane", "from", "to", "load", "progress",
                                                   "idleTicks", "post", "pos", "prevPos", "home", "goal",
                                                   "job", "homeward"}));
    EXPECT_EQ(json::decode<PackDonkey>(json::encode(d)), d);
    EXPECT_FALSE(d.isPosted()); // false behaves like absent
    EXPECT_TRUE(d.isHomeward());
}

TEST(PackDonkeys, MissingOrWrongKeysFailTheRecord) {
    const json::Value good = json::toJson(working());
    for (const char* key :
         {"id", "segment", "lane", "from", "to", "load", "progress", "idleTicks", "pos", "prevPos"}) {
        json::Value v = good;
        v.as_object().erase(key);
        EXPECT_THROW(json::fromJson<PackDonkey>(v), json::DecodeError) << key;
    }
    for (const auto& [key, text] :
         {std::pair{"load", "[1,\"2\"]"}, std::pair{"progress", "null"}, std::pair{"pos", "{\"x\":1}"},
          std::pair{"post", "1"}, std::pair{"home", "\"farm\""}, std::pair{"homeward", "{}"}}) {
        json::Value v = good;
        v.as_object()[key] = json::parse(text);
        EXPECT_THROW(json::fromJson<PackDonkey>(v), json::DecodeError) << key << " " << text;
    }
}

TEST(PackDonkeys, WalkOnlyPavedAndHighRoads) {
    EXPECT_FALSE(DonkeySystem::walks(RoadLevel::trail));
    EXPECT_FALSE(DonkeySystem::walks(RoadLevel::road));
    EXPECT_TRUE(DonkeySystem::walks(RoadLevel::paved));
    EXPECT_TRUE(DonkeySystem::walks(RoadLevel::highRoad));
}

} // namespace
} // namespace om
