// The worker record: movement queries and its saved form with the records it holds.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Workers/Worker.hpp"

#include <gtest/gtest.h>

#include <string>

namespace om {
namespace {

Worker carrierWorker() {
    Worker w;
    w.id = 7;
    w.name = "Wren Quill";
    w.profession = Profession::carrier;
    w.job = WorkerJob::carrier(3);
    w.phase = WorkerPhase::goingToPost;
    w.phaseSince = 120;
    w.pos = {1.5, 2.25};
    w.prevPos = {1.5, 2.0};
    w.speed = 0.044;
    return w;
}

// The 18 keys every saved worker holds, in order.
constexpr std::string_view requiredWorkerKeys[] = {
    "id",   "name",      "profession", "job",   "phase",    "phaseSince", "pos",     "prevPos", "facing",
    "path", "pathIndex", "speed",      "timer", "activity", "idleTicks",  "visible", "intent",  "tasks"};

TEST(Workers, MovingAndDestination) {
    Worker w = carrierWorker();
    EXPECT_FALSE(w.isMoving());
    EXPECT_EQ(w.destination(), std::nullopt);
    w.path = {{1, 1}, {2, 2}};
    EXPECT_TRUE(w.isMoving());
    w.pathIndex = 2;
    EXPECT_FALSE(w.isMoving());
    EXPECT_EQ(w.destination(), (Vec2{2, 2}));
}

TEST(Workers, FreshRecordWritesOnlyItsRequiredKeys) {
    const Worker w = carrierWorker();
    const json::Value v = json::toJson(w);
    const json::Object& object = v.as_object();
    ASSERT_EQ(object.size(), std::size(requiredWorkerKeys));
    std::size_t i = 0;
    for (const auto& kv : object)
        EXPECT_EQ(std::string_view(kv.key()), requiredWorkerKeys[i++]);
    EXPECT_EQ(json::write(object.at("job")), R"({"carrier":{"segment":3}})");
    EXPECT_EQ(json::write(object.at("activity")), "1");
    EXPECT_EQ(json::write(object.at("facing")), "1.0");
    EXPECT_FALSE(object.contains("carrying"));

    const Worker back = json::fromJson<Worker>(v);
    EXPECT_EQ(back, w);
    EXPECT_FALSE(back.needs || back.home || back.soldier || back.rest);
}

TEST(Workers, EveryOptionalFieldSurvivesASave) {
    Worker w = carrierWorker();
    w.profession = Profession::archer;
    w.job = WorkerJob::soldier(4);
    w.pavingSegment = 11;
    w.wallQueue = std::vector<std::int64_t>{101, 102};
    w.wallMaterials = std::vector<std::int64_t>{};
    w.frightUntil = 900;
    w.facing = -1.0;
    w.path = {{0.1, 0.2}, {3.0, 4.5}};
    w.pathIndex = 1;
    w.carrying = 55;
    w.carryingSecond = 56;
    w.donkey = true;
    w.pendingItem = 57;
    w.targetNode = 8;
    w.targetTile = Tile{4, 9};
    w.timer = 30;
    w.cycleStart = 600;
    w.activity = Activity::aim;
    w.idleTicks = 12;
    w.visible = false;
    w.intent = "Frozen with fright — a wolf!";
    w.tasks = {{1, 2}, {3, 4}};
    w.soldier = SoldierState(Tile{5, 5}, 14400);
    w.home = 21;
    w.rest = RestState{RestState::Stage::backToWork, 21, 19800, true};
    w.restedNight = 2;
    w.needs = CitizenNeeds{0.25, 0.5, 0.75};

    const json::Value v = json::toJson(w);
    EXPECT_EQ(v.as_object().size(), 34u);
    EXPECT_EQ(json::write(v.as_object().at("rest")),
              R"({"stage":"backToWork","home":21,"wakeTick":19800,"idle":true})");
    EXPECT_EQ(json::write(v.as_object().at("needs")), R"({"hunger":0.25,"rest":0.5,"cheer":0.75})");
    EXPECT_EQ(json::decode<Worker>(json::encode(w)), w);
}

TEST(Workers, ReadingFailures) {
    const json::Value good = json::toJson(carrierWorker());
    for (const std::string_view key : requiredWorkerKeys) {
        json::Value v = good;
        v.as_object().erase(key);
        EXPECT_THROW(json::fromJson<Worker>(v), json::DecodeError) << key;
    }
    const std::pair<std::string_view, std::string_view> wrong[] = {
        {"profession", R"("knight")"},
        {"phase", R"("napping")"},
        {"activity", "16"},
        {"visible", "1"},
        {"job", R"({"none":{},"staff":{"building":2}})"},
        {"job", R"({"staff":{}})"},
        {"rest", R"({"stage":"dozing","home":1,"wakeTick":2,"idle":false})"},
        {"needs", R"({"hunger":1,"rest":1})"},
        {"soldier", R"({"beerDue":100,"wolvesDriven":0})"},
        {"tasks", R"([{"x":1}])"},
    };
    for (const auto& [key, value] : wrong) {
        json::Value v = good;
        v.as_object()[key] = json::parse(value);
        EXPECT_THROW(json::fromJson<Worker>(v), json::DecodeError) << key << " " << value;
    }
    json::Value extra = good;
    extra.as_object()["nickname"] = "Tom";
    EXPECT_EQ(json::fromJson<Worker>(extra), carrierWorker());
}

} // namespace
} // namespace om
