// Seat orders and the shared-match record of a co-op world: identity, cleaning and saved forms.
#include "OstrelCore/Coop/HostJoin/SharedMatch.hpp"
#include "OstrelCore/Coop/SeatOrder/SeatOrder.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "Support/JsonKeys.hpp"

#include <gtest/gtest.h>

#include <string>

namespace om {
namespace {

TEST(SeatOrders, IdentityIgnoresTheText) {
    const SeatOrder a{1, 50, 3, R"({"undo":{}})"};
    const SeatOrder b{1, 50, 3, R"({"pace":{"_0":2}})"};
    EXPECT_TRUE(a.sameOrder(b));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, (SeatOrder{1, 50, 3, R"({"undo":{}})"}));
    EXPECT_FALSE(a.sameOrder(SeatOrder{0, 50, 3, a.text}));
    EXPECT_FALSE(a.sameOrder(SeatOrder{1, 51, 3, a.text}));
    EXPECT_FALSE(a.sameOrder(SeatOrder{1, 50, 4, a.text}));
}

TEST(SeatOrders, SavedFormReadsTheTextUncleaned) {
    const SeatOrder o{0, 12, 0, R"({"undo":{}})"};
    EXPECT_EQ(json::encode(o), R"({"seat":0,"tick":12,"seq":0,"text":"{\"undo\":{}}"})");
    EXPECT_EQ(json::decode<SeatOrder>(json::encode(o)), o);

    const SeatOrder raw = json::decode<SeatOrder>(R"({"text":"  two\t words  ","seq":7,"tick":3,"seat":1})");
    EXPECT_EQ(raw, (SeatOrder{1, 3, 7, "  two\t words  "}));

    for (const char* text :
         {R"({"seat":0,"tick":1,"seq":0})", R"({"seat":0,"tick":1,"text":""})",
          R"({"seat":0,"seq":1,"text":""})", R"({"tick":0,"seq":1,"text":""})",
          R"({"seat":"0","tick":1,"seq":0,"text":""})", R"({"seat":0,"tick":1,"seq":0,"text":5})"})
        EXPECT_THROW(json::decode<SeatOrder>(text), json::DecodeError) << text;
}

TEST(SeatOrders, MakeCleansTheText) {
    const auto order = SeatOrder::make(1, 20, 2, "  build \t  road\n");
    ASSERT_TRUE(order);
    EXPECT_EQ(*order, (SeatOrder{1, 20, 2, "build road"}));
    EXPECT_FALSE(SeatOrder::make(0, 0, 0, ""));
    EXPECT_FALSE(SeatOrder::make(0, 0, 0, " \t\n"));

    const std::string longText(50, 'x');
    EXPECT_EQ(SeatOrder::make(0, 0, 0, longText)->text, std::string(40, 'x'));
    EXPECT_EQ(SeatOrder::make(0, 0, 0, longText, 4000)->text, longText);
}

TEST(SharedMatches, SavedForm) {
    GameRules rules = GameRules::classic1v1(0xFFFF'FFFF'FFFF'FFF0ULL, RivalDifficulty::bold);
    rules.factions[1] = FactionSlot::human();
    rules.tradeEnabled = true;
    const SharedMatch match{rules, 0, 1};
    const json::Value v = json::toJson(match);
    EXPECT_EQ(test::keysOf(v), (std::vector<std::string>{"rules", "hostSeat", "joinSeat"}));
    EXPECT_EQ(json::decode<SharedMatch>(json::encode(match)), match);
    EXPECT_NE(match, (SharedMatch{rules, 1, 0}));

    for (const char* key : {"rules", "hostSeat", "joinSeat"}) {
        json::Value missing = v;
        missing.as_object().erase(key);
        EXPECT_THROW(json::fromJson<SharedMatch>(missing), json::DecodeError) << key;
    }
    json::Value noTrade = v;
    noTrade.as_object()["rules"].as_object().erase("tradeEnabled");
    EXPECT_THROW(json::fromJson<SharedMatch>(noTrade), json::DecodeError);
}

} // namespace
} // namespace om
