// The AI's memory of a realm and its saved form.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrainState.hpp"
#include "Support/JsonKeys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om {
namespace {

using test::keysOf;

RivalBrainState fullBrainState() {
    RivalBrainState m(RivalDifficulty::bold);
    m.lastRaidTick = 30000;
    m.raidsSent = 2;
    m.party = {14, 15, 16};
    m.partyTarget = Tile{40, 17};
    m.scout = 14;
    m.scoutTrips = 1;
    m.lastScoutTick = 20000;
    m.scoutRetried = 1;
    m.intrusionSince = 31000;
    m.quietSince = 0;
    m.retryAfter = {{"ironMine", 32000}, {"farm", 1800}};
    m.ironGoal = Tile{0, 0};
    m.surveySkip = std::vector<Tile>{{3, 4}, {5, 6}};
    m.pushSkip = std::vector<Tile>{{7, 8}};
    m.pushWayGoal = Tile{40, 12};
    m.pushWayLength = 57;
    m.shortHandedSince = 28000;
    m.toolsMothballed = false;
    m.strandedSince = {{"12", 25000}};
    m.replacements = std::vector<BuildingType>{BuildingType::woodcutter, BuildingType::quarry};
    m.starvedLog = std::vector<std::vector<Good>>{{Good::bread, Good::fish}, {}};
    m.stockLog = std::vector<std::vector<std::int64_t>>{{4, 0, 12}};
    m.handsPaused = std::vector<std::int64_t>{21};
    m.handsRested = std::vector<std::int64_t>{};
    m.aim = 3;
    m.status = "Raising a raid party";
    return m;
}

TEST(RivalBrainStates, NewRecordWritesSevenKeys) {
    const RivalBrainState fresh(RivalDifficulty::gentle);
    EXPECT_EQ(json::encode(fresh),
              R"({"difficulty":"gentle","raidsSent":0,"party":[],"scoutTrips":0,)"
              R"("retryAfter":{},"strandedSince":{},"status":"Founding the settlement"})");
    EXPECT_EQ(json::decode<RivalBrainState>(json::encode(fresh)), fresh);
    EXPECT_EQ(RivalBrainState().difficulty, RivalDifficulty::steady);
    EXPECT_EQ(RivalBrainState().status, "Founding the settlement");
}

TEST(RivalBrainStates, EveryFieldInOrderAndBack) {
    const RivalBrainState m = fullBrainState();
    const json::Value v = json::toJson(m);
    EXPECT_EQ(keysOf(v),
              (std::vector<std::string>{
                  "difficulty",   "lastRaidTick",  "raidsSent",        "party",           "partyTarget",
                  "scout",        "scoutTrips",    "lastScoutTick",    "scoutRetried",    "intrusionSince",
                  "quietSince",   "retryAfter",    "ironGoal",         "surveySkip",      "pushSkip",
                  "pushWayGoal",  "pushWayLength", "shortHandedSince", "toolsMothballed", "strandedSince",
                  "replacements", "starvedLog",    "stockLog",         "handsPaused",     "handsRested",
                  "aim",          "status"}));
    const json::Object& o = v.as_object();
    EXPECT_EQ(json::write(o.at("toolsMothballed")), "false");
    EXPECT_EQ(json::write(o.at("ironGoal")), R"({"x":0,"y":0})");
    EXPECT_EQ(json::write(o.at("pushWayGoal")), R"({"x":40,"y":12})");
    EXPECT_EQ(json::write(o.at("pushWayLength")), "57");
    EXPECT_EQ(json::write(o.at("replacements")), R"(["woodcutter","quarry"])");
    EXPECT_EQ(json::write(o.at("starvedLog")), R"([["bread","fish"],[]])");
    EXPECT_EQ(json::write(o.at("retryAfter")), R"({"farm":1800,"ironMine":32000})");
    const RivalBrainState back = json::decode<RivalBrainState>(json::encode(m));
    EXPECT_EQ(back, m);
    EXPECT_EQ(back.toolsMothballed, false); // false stays false, not absent
    EXPECT_EQ(back.ironGoal, Tile(0, 0));
}

TEST(RivalBrainStates, ReadingFailuresAndUnknownKeys) {
    const json::Value good = json::toJson(fullBrainState());
    for (const char* key :
         {"difficulty", "raidsSent", "party", "scoutTrips", "retryAfter", "strandedSince", "status"}) {
        json::Value v = good;
        v.as_object().erase(key);
        EXPECT_THROW(json::fromJson<RivalBrainState>(v), json::DecodeError) << key;
    }
    const std::pair<const char*, const char*> wrong[] = {
        {"difficulty", R"("fierce")"},
        {"party", R"([1,"2"])"},
        {"retryAfter", R"({"farm":"soon"})"},
        {"replacements", R"(["castle"])"},
        {"starvedLog", R"(["bread"])"},
        {"stockLog", "[[1.5]]"},
        {"toolsMothballed", "0"},
        {"partyTarget", R"({"x":1})"},
        {"status", "null"},
    };
    for (const auto& [key, text] : wrong) {
        json::Value v = good;
        v.as_object()[key] = json::parse(text);
        EXPECT_THROW(json::fromJson<RivalBrainState>(v), json::DecodeError) << key << " " << text;
    }
    json::Value extra = good;
    extra.as_object()["futureField"] = 3;
    EXPECT_EQ(json::fromJson<RivalBrainState>(extra), fullBrainState());
}

} // namespace
} // namespace om
