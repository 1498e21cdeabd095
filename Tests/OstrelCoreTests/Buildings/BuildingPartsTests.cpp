// The small value types of buildings: facings, construction states and statuses.
#include "OstrelCore/Buildings/BuildingStatus.hpp"
#include "OstrelCore/Buildings/ConstructionState.hpp"
#include "OstrelCore/Buildings/Facing.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace om {
namespace {

void expectDecodeMessage(std::string_view text, std::string_view message) {
    try {
        json::decode<BuildingStatus>(text);
        ADD_FAILURE() << text;
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.message(), message) << text;
    }
}

TEST(Facings, RawValuesNamesAndTurning) {
    EXPECT_EQ(enumFromRawInteger<Facing>(6), std::nullopt);
    EXPECT_EQ(enumFromRawInteger<Facing>(-1), std::nullopt);
    EXPECT_EQ(enumFromRawInteger<Facing>(4), Facing::northWest);
    EXPECT_EQ(allCases<Facing>().front(), Facing::south);
    EXPECT_EQ(name(Facing::southEast), "south-east");
    EXPECT_EQ(name(Facing::north), "north");
    EXPECT_EQ(opposite(Facing::south), Facing::north);
    EXPECT_EQ(opposite(Facing::northWest), Facing::southEast);
    EXPECT_EQ(turnedLeft(Facing::south), Facing::southWest);
    EXPECT_EQ(turnedRight(Facing::southWest), Facing::south);
    EXPECT_EQ(json::encode(Facing::northEast), "2");
    EXPECT_EQ(json::decode<Facing>("5"), Facing::southWest);
    EXPECT_THROW(json::decode<Facing>("6"), json::DecodeError);
}

TEST(Facings, StepsAreNeighboursOnBothColumnParities) {
    const Tile expected[] = {{0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}};
    for (const Facing f : allCases<Facing>()) {
        EXPECT_EQ(step(f), expected[rawValue(f)]) << name(f);
        for (const Tile t : {Tile{4, 7}, Tile{5, 7}, Tile{-3, 2}, Tile{0, 0}})
            EXPECT_EQ(t + step(f), t.neighbor(rawValue(f))) << name(f) << " " << t.description();
    }
}

TEST(Facings, YawAndRotation) {
    EXPECT_EQ(yaw(Facing::south), 0.0);
    EXPECT_NEAR(yaw(Facing::north), std::numbers::pi, 1e-15);
    const Vec2 r = rotate(Facing::southEast, {1, 0});
    EXPECT_NEAR(r.x, 0.5, 1e-12);
    EXPECT_NEAR(r.y, -std::sqrt(3.0) / 2, 1e-12);
    const Vec2 v{0.3, -1.7};
    const Vec2 back = rotate(Facing::north, v);
    EXPECT_NEAR(back.x, -v.x, 1e-12);
    EXPECT_NEAR(back.y, -v.y, 1e-12);
    EXPECT_EQ(rotate(Facing::south, v), v);
}

TEST(ConstructionStates, ProgressQueries) {
    ConstructionState s;
    EXPECT_EQ(s.fraction(), 1.0);
    EXPECT_EQ(s.usedCount(), 0);
    EXPECT_FALSE(s.isPaused());
    s.stepsDone = 3;
    s.stepProgress = 22;
    s.stepsTotal = 10;
    EXPECT_DOUBLE_EQ(s.fraction(), 0.35);
    s.used = {{Good::plank, 3}, {Good::stone, 2}};
    EXPECT_EQ(s.usedCount(), 5);
    s.paused = false;
    EXPECT_FALSE(s.isPaused());
    s.paused = true;
    EXPECT_TRUE(s.isPaused());
}

TEST(ConstructionStates, SavedForm) {
    ConstructionState s;
    s.stepsDone = 2;
    s.stepsTotal = 7;
    s.stepProgress = 11;
    s.used = {{Good::plank, 2}};
    const std::string bare =
        R"({"stepsDone":2,"stepsTotal":7,"stepProgress":11,"used":[{"good":"plank","count":2}],"isBlueprint":false})";
    EXPECT_EQ(json::encode(s), bare);
    EXPECT_EQ(json::decode<ConstructionState>(bare), s);

    s.builder = 9;
    s.isBlueprint = true;
    s.stage = 1;
    s.paused = false;
    EXPECT_EQ(json::encode(s),
              R"({"builder":9,"stepsDone":2,"stepsTotal":7,"stepProgress":11,)"
              R"("used":[{"good":"plank","count":2}],"isBlueprint":true,"stage":1,"paused":false})");
    EXPECT_EQ(json::decode<ConstructionState>(json::encode(s)), s);

    for (const std::string_view key : {"stepsDone", "stepsTotal", "stepProgress", "used", "isBlueprint"}) {
        json::Value v = json::parse(bare);
        v.as_object().erase(key);
        EXPECT_THROW(json::fromJson<ConstructionState>(v), json::DecodeError) << key;
    }
    json::Value extra = json::parse(bare);
    extra.as_object()["note"] = "ignored";
    EXPECT_EQ(json::fromJson<ConstructionState>(extra).stepsTotal, 7);
}

TEST(BuildingStatuses, TextsProblemsAndEquality) {
    EXPECT_EQ(BuildingStatus::working().text(), "Working");
    EXPECT_EQ(BuildingStatus().kind, BuildingStatus::Kind::idle);
    EXPECT_EQ(BuildingStatus().text(), "");
    EXPECT_EQ(BuildingStatus::blocked("No road").text(), "No road");
    EXPECT_TRUE(BuildingStatus::blocked("x").isProblem());
    EXPECT_FALSE(BuildingStatus::waiting("x").isProblem());
    EXPECT_FALSE(BuildingStatus::working().isProblem());
    EXPECT_EQ(BuildingStatus::working(), BuildingStatus::working());
    EXPECT_NE(BuildingStatus::idle(""), BuildingStatus::waiting(""));
    EXPECT_NE(BuildingStatus::idle("a"), BuildingStatus::idle("b"));
}

TEST(BuildingStatuses, SavedForm) {
    const std::pair<BuildingStatus, std::string_view> forms[] = {
        {BuildingStatus::working(), R"({"working":{}})"},
        {BuildingStatus::idle(""), R"({"idle":{"_0":""}})"},
        {BuildingStatus::waiting("Waiting for a builder"), R"({"waiting":{"_0":"Waiting for a builder"}})"},
        {BuildingStatus::blocked("Waiting for a builder"), R"({"blocked":{"_0":"Waiting for a builder"}})"},
    };
    for (const auto& [status, text] : forms) {
        EXPECT_EQ(json::encode(status), text);
        EXPECT_EQ(json::decode<BuildingStatus>(text), status);
    }
    EXPECT_TRUE(json::decode<BuildingStatus>(R"({"blocked":{"_0":"x"}})").isProblem());
    EXPECT_EQ(json::decode<BuildingStatus>(R"({"working":{"_0":"ignored"},"note":1})"),
              BuildingStatus::working());
    expectDecodeMessage("{}", "Invalid number of keys found, expected one.");
    expectDecodeMessage(R"({"idle":{"_0":"a"},"waiting":{"_0":"b"}})",
                        "Invalid number of keys found, expected one.");
    EXPECT_THROW(json::decode<BuildingStatus>(R"({"idle":{}})"), json::DecodeError);
    EXPECT_THROW(json::decode<BuildingStatus>(R"({"idle":{"_0":3}})"), json::DecodeError);
    EXPECT_THROW(json::decode<BuildingStatus>(R"({"working":true})"), json::DecodeError);
    EXPECT_THROW(json::decode<BuildingStatus>(R"("working")"), json::DecodeError);
}

} // namespace
} // namespace om
