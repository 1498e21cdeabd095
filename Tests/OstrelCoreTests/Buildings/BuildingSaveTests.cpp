// The saved form of placed buildings: required and optional keys, defaults of older records, failures.
#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "Support/JsonKeys.hpp"

#include <gtest/gtest.h>

#include <string>

namespace om {
namespace {

using test::keysOf;

constexpr std::string_view requiredKeys[] = {
    "id",         "type",   "tile",           "flagNode",   "placedTick", "priority",
    "workers",    "inputs", "outputs",        "storage",    "incoming",   "policies",
    "population", "level",  "lastArrivalFed", "efficiency", "status",     "producedCount"};

constexpr std::string_view allKeys[] = {"id",
                                        "type",
                                        "tile",
                                        "flagNode",
                                        "placedTick",
                                        "priority",
                                        "construction",
                                        "workers",
                                        "inputs",
                                        "outputs",
                                        "storage",
                                        "incoming",
                                        "policies",
                                        "population",
                                        "level",
                                        "upgrade",
                                        "lastArrivalFed",
                                        "efficiency",
                                        "status",
                                        "completedTick",
                                        "producedCount",
                                        "training",
                                        "trains",
                                        "hire",
                                        "makes",
                                        "lodge",
                                        "keep",
                                        "workStopped",
                                        "hiredTools",
                                        "workRateSetting",
                                        "workPrioritySetting",
                                        "herdStalls",
                                        "herdHungry",
                                        "trough",
                                        "facingRaw",
                                        "heldByEnemy",
                                        "heldBySeat",
                                        "flagAt"};

Building placed(std::int64_t id, BuildingType type, Tile at) {
    Building b;
    b.id = id;
    b.type = type;
    b.tile = at;
    b.flagNode = 17;
    b.placedTick = 300;
    return b;
}

ConstructionState progress(std::int64_t done, std::int64_t total) {
    ConstructionState c;
    c.stepsDone = done;
    c.stepsTotal = total;
    return c;
}

Building standing() {
    Building b = placed(4, BuildingType::sawmill, {9, 12});
    b.completedTick = 900;
    b.flagAt = Tile{9, 13};
    return b;
}

Building everything() {
    Building b = placed(8, BuildingType::barracks, {3, 5});
    b.priority = BuildingPriority::critical;
    b.construction = progress(1, 9);
    b.construction->builder = 31;
    b.construction->used = {{Good::stone, 1}};
    b.workers = {31, 32};
    b.inputs = {101};
    b.outputs = {102, 103};
    b.storage = {104};
    b.incoming = {105};
    b.policies = {{"plank", StoragePolicy::reject}, {"beer", StoragePolicy::prefer}};
    b.population = 3;
    b.level = 1;
    b.upgrade = progress(0, 5);
    b.upgrade->isBlueprint = true;
    b.upgrade->stage = 0;
    b.upgrade->paused = true;
    b.lastArrivalFed = true;
    b.efficiency = 0.4375;
    b.status = BuildingStatus::blocked("No road to the flag");
    b.completedTick = 400;
    b.producedCount = 12;
    b.training = Profession::archer;
    b.trains = std::vector<Profession>{Profession::archer, Profession::spearman};
    b.hire = Profession::swordsman;
    b.makes = std::vector<Good>{Good::sword, Good::spear};
    b.lodge = LodgeState{500, std::nullopt, false, std::nullopt};
    b.keep = KeepState{std::nullopt, 700, std::nullopt, 6};
    b.workStopped = false;
    b.hiredTools = std::vector<Good>{Good::hammer};
    b.workRateSetting = WorkRate::half;
    b.workPrioritySetting = WorkPriority::low;
    b.herdStalls = 20;
    b.herdHungry = 2;
    b.trough = 0;
    b.facingRaw = 4;
    b.heldByEnemy = true;
    b.heldBySeat = 2;
    b.flagAt = Tile{2, 4};
    return b;
}

TEST(BuildingSaves, StandingBuildingWritesOnlyWhatItHolds) {
    const json::Value v = json::toJson(standing());
    std::vector<std::string> expected(std::begin(requiredKeys), std::end(requiredKeys));
    expected.insert(expected.begin() + 17, "completedTick"); // after "status"
    expected.push_back("flagAt");
    EXPECT_EQ(keysOf(v), expected);
    const json::Object& o = v.as_object();
    EXPECT_EQ(json::write(o.at("type")), R"("sawmill")");
    EXPECT_EQ(json::write(o.at("priority")), "1");
    EXPECT_EQ(json::write(o.at("policies")), "{}");
    EXPECT_EQ(json::write(o.at("status")), R"({"idle":{"_0":""}})");
    EXPECT_EQ(json::fromJson<Building>(v), standing());
}

TEST(BuildingSaves, EveryKeyWrittenInOrderAndReadBack) {
    const Building b = everything();
    const json::Value v = json::toJson(b);
    EXPECT_EQ(keysOf(v), std::vector<std::string>(std::begin(allKeys), std::end(allKeys)));
    const json::Object& o = v.as_object();
    EXPECT_EQ(json::write(o.at("workRateSetting")), "50");
    EXPECT_EQ(json::write(o.at("trains")), R"(["archer","spearman"])");
    EXPECT_EQ(json::write(o.at("lodge")), R"({"mealDue":500,"stopped":false})");
    EXPECT_EQ(json::write(o.at("keep")), R"({"graceUntil":700,"mealsEaten":6})");
    EXPECT_EQ(json::decode<Building>(json::encode(b)), b);
}

TEST(BuildingSaves, RecordOfRequiredKeysOnlyTakesTheDefaults) {
    json::Value v = json::toJson(everything());
    for (const std::string_view key : allKeys)
        if (std::find(std::begin(requiredKeys), std::end(requiredKeys), key) == std::end(requiredKeys))
            v.as_object().erase(key);
    ASSERT_EQ(v.as_object().size(), 18u);
    v.as_object()["future"] = json::parse(R"({"anything":[1,2]})");
    const Building b = json::fromJson<Building>(v);
    EXPECT_EQ(b.facing(), Facing::south);
    EXPECT_EQ(b.flagTile(), Tile(3, 6));
    EXPECT_EQ(b.workRate(), WorkRate::full);
    EXPECT_EQ(b.workPriority(), WorkPriority::normal);
    EXPECT_FALSE(b.isWorkStopped());
    EXPECT_FALSE(b.isHeldByEnemy());
    EXPECT_TRUE(b.isConstructed());
    EXPECT_FALSE(b.hasUpgradeUnderway());
    EXPECT_EQ(b.policy(Good::plank), StoragePolicy::reject);
    EXPECT_EQ(b.policy(Good::log), StoragePolicy::accept);
    EXPECT_EQ(b.status, BuildingStatus::blocked("No road to the flag"));
    EXPECT_FALSE(b.lodge || b.keep || b.trains || b.herdStalls || b.completedTick);
}

TEST(BuildingSaves, ReadingFailures) {
    const json::Value good = json::toJson(everything());
    for (const std::string_view key : requiredKeys) {
        json::Value v = good;
        v.as_object().erase(key);
        EXPECT_THROW(json::fromJson<Building>(v), json::DecodeError) << key;
    }
    const std::pair<std::string_view, std::string_view> wrong[] = {
        {"type", R"("castle")"},
        {"type", R"("OstrelHall")"},
        {"priority", "4"},
        {"workRateSetting", "2"},
        {"workRateSetting", "75"},
        {"workPrioritySetting", "3"},
        {"workPrioritySetting", "-1"},
        {"training", R"("knight")"},
        {"trains", R"(["archer","knight"])"},
        {"hire", "5"},
        {"makes", R"(["sword","gem"])"},
        {"hiredTools", R"("hammer")"},
        {"policies", R"({"plank":"hoard"})"},
        {"policies", R"([])"},
        {"efficiency", R"("high")"},
        {"workers", R"([1,"2"])"},
        {"tile", R"({"x":1})"},
        {"flagAt", R"({"y":1})"},
        {"status", R"({"idle":{"_0":"a"},"blocked":{"_0":"b"}})"},
        {"status", R"({"waiting":{}})"},
        {"construction", R"({"stepsDone":0,"stepsTotal":3,"stepProgress":0,"used":[]})"},
        {"upgrade", R"({"stepsDone":0,"stepsTotal":3,"stepProgress":0,"isBlueprint":false})"},
        {"lodge", R"({"stopped":"yes"})"},
        {"keep", "[]"},
        {"lastArrivalFed", "0"},
        {"id", "1.5"},
    };
    for (const auto& [key, value] : wrong) {
        json::Value v = good;
        v.as_object()[key] = json::parse(value);
        EXPECT_THROW(json::fromJson<Building>(v), json::DecodeError) << key << " " << value;
    }
}

TEST(BuildingSaves, ValuesReadAsWritten) {
    json::Value v = json::toJson(standing());
    json::Object& o = v.as_object();
    o["workRateSetting"] = 50;
    o["status"] = json::parse(R"({"working":{}})");
    o["facingRaw"] = 9;
    o["lodge"] = json::Object{};
    const Building b = json::fromJson<Building>(v);
    EXPECT_EQ(b.workRateSetting, WorkRate::half);
    EXPECT_EQ(b.status, BuildingStatus::working());
    EXPECT_EQ(b.facingRaw, 9);
    EXPECT_EQ(b.facing(), Facing::south);
    EXPECT_EQ(b.lodge, LodgeState{});
    EXPECT_EQ(json::encode(*b.lodge), "{}");
}

} // namespace
} // namespace om
