// A realm's trade record, its trade roads and their trips, and their saved forms.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Economy/Trade/TradeState.hpp"
#include "Support/JsonKeys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om {
namespace {

using test::keysOf;

TradeRoute newRoute() {
    TradeRoute r;
    r.id = 1;
    r.post = 14;
    r.partnerRealm = 2;
    r.partnerFlag = 30;
    r.path = {{5, 5}, {6, 5}, {7, 6}};
    r.give = Good::plank;
    r.pos = {4.763139720814412, 6.0};
    r.prevPos = r.pos;
    return r;
}

TEST(TradeStates, EmptyStateOfANewMatch) {
    const TradeState empty;
    EXPECT_EQ(json::encode(empty), R"({"routes":[],"nextID":1,"flags":[],"wants":{}})");
    EXPECT_EQ(json::decode<TradeState>(json::encode(empty)), empty);
}

TEST(TradeStates, RouteWithRequiredAndWithEveryKey) {
    TradeRoute r = newRoute();
    const json::Value plain = json::toJson(r);
    EXPECT_EQ(keysOf(plain), (std::vector<std::string>{"id", "post", "partnerRealm", "partnerFlag", "path",
                                                       "give", "stopping", "phase", "progress", "cargo",
                                                       "trips", "pos", "prevPos"}));
    EXPECT_EQ(json::write(plain.as_object().at("phase")), R"("home")");
    EXPECT_EQ(json::fromJson<TradeRoute>(plain), r);

    r.partnerPost = 41;
    r.take = Good::stone;
    r.stopping = true;
    r.phase = TradeRoute::Phase::returning;
    r.progress = 1.35;
    r.cargo = {Good::stone, Good::stone, Good::plank};
    r.trips = 4;
    r.offer = 1200;
    r.paused = false;
    r.history = std::vector<TradeTrip>{{900, Good::plank, 6, Good::stone, 5},
                                       {1500, Good::plank, 6, std::nullopt, 0}};
    const json::Value full = json::toJson(r);
    EXPECT_EQ(keysOf(full),
              (std::vector<std::string>{"id", "post", "partnerRealm", "partnerFlag", "partnerPost", "path",
                                        "give", "take", "stopping", "phase", "progress", "cargo", "trips",
                                        "pos", "prevPos", "offer", "paused", "history"}));
    EXPECT_EQ(json::write(full.as_object().at("history")),
              R"([{"tick":900,"gave":"plank","paid":6,"got":"stone","received":5},)"
              R"({"tick":1500,"gave":"plank","paid":6,"received":0}])");
    EXPECT_EQ(json::decode<TradeRoute>(json::encode(r)), r);
    EXPECT_FALSE(r.isPaused());
    r.paused = true;
    EXPECT_TRUE(r.isPaused());

    for (const auto& [phase, text] : {std::pair{TradeRoute::Phase::home, R"("home")"},
                                      std::pair{TradeRoute::Phase::outbound, R"("outbound")"},
                                      std::pair{TradeRoute::Phase::returning, R"("returning")"}})
        EXPECT_EQ(json::encode(phase), text);
}

TEST(TradeStates, FullStateRoundTrip) {
    TradeState t;
    t.routes = {newRoute()};
    t.nextID = 2;
    t.flags = {30, 31};
    t.wants = {{"14", Good::plank}};
    t.reserves = std::map<std::string, std::int64_t>{{"14", 12}};
    t.offerQuiet = std::map<std::string, std::int64_t>{{"2", 3000}};
    const json::Value v = json::toJson(t);
    EXPECT_EQ(keysOf(v),
              (std::vector<std::string>{"routes", "nextID", "flags", "wants", "reserves", "offerQuiet"}));
    EXPECT_EQ(json::write(v.as_object().at("wants")), R"({"14":"plank"})");
    EXPECT_EQ(json::decode<TradeState>(json::encode(t)), t);
}

TEST(TradeStates, BadRecordsFailToDecode) {
    TradeState t;
    t.routes = {newRoute()};
    const json::Value good = json::toJson(t);
    for (const char* key : {"routes", "nextID", "flags", "wants"}) {
        json::Value v = good;
        v.as_object().erase(key);
        EXPECT_THROW(json::fromJson<TradeState>(v), json::DecodeError) << key;
    }
    const json::Value route = json::toJson(newRoute());
    for (const char* key : {"id", "post", "partnerRealm", "partnerFlag", "path", "give", "stopping", "phase",
                            "progress", "cargo", "trips", "pos", "prevPos"}) {
        json::Value v = route;
        v.as_object().erase(key);
        EXPECT_THROW(json::fromJson<TradeRoute>(v), json::DecodeError) << key;
    }
    const std::pair<const char*, const char*> wrong[] = {
        {"phase", R"("away")"},    {"phase", "1"},
        {"give", R"("gems")"},     {"take", "3"},
        {"cargo", R"(["log",1])"}, {"history", R"([{"tick":1,"gave":"log","paid":1}])"},
        {"paused", R"("no")"},     {"path", R"([[1,2]])"},
    };
    for (const auto& [key, text] : wrong) {
        json::Value v = route;
        v.as_object()[key] = json::parse(text);
        EXPECT_THROW(json::fromJson<TradeRoute>(v), json::DecodeError) << key << " " << text;
    }
    EXPECT_THROW(json::decode<TradeState>(R"({"routes":[],"nextID":1,"flags":[],"wants":{"14":"gems"}})"),
                 json::DecodeError);
    EXPECT_THROW(json::decode<TradeState>(R"({"routes":[],"nextID":1,"flags":[],"wants":{},"reserves":[]})"),
                 json::DecodeError);
}

} // namespace
} // namespace om
