// The soldier part of a worker and its saved form.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Systems/Muster/SoldierState.hpp"

#include <gtest/gtest.h>

#include <set>

namespace om {
namespace {

TEST(SoldierStates, InitialiserWritesThreeKeys) {
    const SoldierState s(std::nullopt, 0);
    EXPECT_EQ(json::encode(s), R"({"beerDue":0,"thirsty":false,"wolvesDriven":0})");
    EXPECT_EQ(json::decode<SoldierState>(json::encode(s)), s);
    const SoldierState posted(Tile{3, 4}, 14400);
    EXPECT_EQ(json::encode(posted),
              R"({"post":{"x":3,"y":4},"beerDue":14400,"thirsty":false,"wolvesDriven":0})");
}

TEST(SoldierStates, SupplyAndHeart) {
    SoldierState s(std::nullopt, 0);
    EXPECT_EQ(s.supplyLeft(), 1500);
    EXPECT_EQ(s.heart(), 1.0);
    s.supply = 0;
    s.resolve = 0.25;
    EXPECT_EQ(s.supplyLeft(), 0);
    EXPECT_EQ(s.heart(), 0.25);
}

TEST(SoldierStates, EveryFieldSurvivesASave) {
    SoldierState s(Tile{1, 2}, 500);
    s.lastBeerTick = 100;
    s.thirsty = true;
    s.wolvesDriven = 3;
    s.shotTick = 450;
    s.shotAt = Vec2{2.5, -1.25};
    s.supply = 700;
    s.resolve = 0.1;
    s.hp = 12;
    s.tier = 2;
    s.hurtTick = 460;
    s.recalled = false;
    s.homeTile = Tile{0, 0};
    s.engagedTick = 470;
    s.loot = Good::meat;
    s.lodge = 4;
    s.keep = 5;
    s.tower = 6;
    s.holds = TowerHold{1, 17};
    const json::Value v = json::toJson(s);
    EXPECT_EQ(v.as_object().size(), 20u);
    EXPECT_EQ(json::write(v.as_object().at("loot")), R"("meat")");
    EXPECT_EQ(json::write(v.as_object().at("holds")), R"({"realm":1,"tower":17})");
    EXPECT_EQ(json::fromJson<SoldierState>(v), s);

    // An absent recall and a false one are different and both survive.
    SoldierState absent = s;
    absent.recalled.reset();
    EXPECT_NE(absent, s);
    EXPECT_FALSE(json::toJson(absent).as_object().contains("recalled"));
    EXPECT_EQ(json::decode<SoldierState>(json::encode(absent)), absent);
}

TEST(SoldierStates, ReadingFailures) {
    EXPECT_THROW(json::decode<SoldierState>(R"({"beerDue":100,"wolvesDriven":0})"), json::DecodeError);
    EXPECT_THROW(json::decode<SoldierState>(R"({"thirsty":false,"wolvesDriven":0})"), json::DecodeError);
    EXPECT_THROW(json::decode<SoldierState>(R"({"beerDue":1,"thirsty":false})"), json::DecodeError);
    EXPECT_THROW(json::decode<SoldierState>(R"({"beerDue":1,"thirsty":false,"wolvesDriven":0,"loot":"gem"})"),
                 json::DecodeError);
    EXPECT_THROW(
        json::decode<SoldierState>(R"({"beerDue":1,"thirsty":false,"wolvesDriven":0,"holds":{"realm":1}})"),
        json::DecodeError);
    EXPECT_THROW(json::decode<SoldierState>(R"({"beerDue":1,"thirsty":0,"wolvesDriven":0})"),
                 json::DecodeError);
    const SoldierState s =
        json::decode<SoldierState>(R"({"beerDue":1,"thirsty":false,"wolvesDriven":0,"rank":2})");
    EXPECT_EQ(s, SoldierState(std::nullopt, 1));
}

TEST(SoldierStates, TowerHoldsAsKeys) {
    const std::set<TowerHold> holds{{1, 5}, {0, 9}, {1, 5}};
    EXPECT_EQ(holds.size(), 2u);
    EXPECT_NE(std::hash<TowerHold>{}({1, 5}), std::hash<TowerHold>{}({5, 1}));
}

} // namespace
} // namespace om
