// Rations, tithe, the rations promise and its outcome, wolves and the deer herd: vocabularies,
// small rules and saved forms.
#include "OstrelCore/Core/Basics/Store.hpp"
#include "OstrelCore/Core/Basics/StoreJson.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Systems/Contentment/Rations.hpp"
#include "OstrelCore/Systems/Contentment/Tithe.hpp"
#include "OstrelCore/Systems/DeerSystem/Herd.hpp"
#include "OstrelCore/Systems/TomorrowsPromise/PromiseOutcome.hpp"
#include "OstrelCore/Systems/TomorrowsPromise/RationPromise.hpp"
#include "OstrelCore/Systems/WolfSystem/Wolf.hpp"

#include <gtest/gtest.h>

#include <string>

namespace om {
namespace {

TEST(RationLevels, RawValuesNamesAndMeals) {
    const Rations levels[] = {Rations::none, Rations::half, Rations::normal, Rations::extra};
    const std::string_view names[] = {"None", "Half", "Normal", "Extra"};
    const double meals[] = {0.0, 1.0 / 30.0, 1.0 / 15.0, 1.0 / 10.0};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(allCases<Rations>()[i], levels[i]);
        EXPECT_EQ(json::encode(levels[i]), std::to_string(i));
        EXPECT_EQ(json::decode<Rations>(std::to_string(i)), levels[i]);
        EXPECT_EQ(name(levels[i]), names[i]);
        EXPECT_EQ(mealsPerMinute(levels[i]), meals[i]);
    }
    EXPECT_LT(Rations::half, Rations::normal);
    EXPECT_THROW(json::decode<Rations>("4"), json::DecodeError);
    EXPECT_THROW(json::decode<Rations>(R"("normal")"), json::DecodeError);
}

TEST(TitheLevels, RawValuesFromGiftsToHeavy) {
    const Tithe levels[] = {Tithe::gifts, Tithe::none, Tithe::light, Tithe::fair, Tithe::heavy};
    const std::string_view names[] = {"Gifts", "No tithe", "Light", "Fair", "Heavy"};
    ASSERT_EQ(enumCount<Tithe>, 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const auto raw = static_cast<std::int64_t>(i) - 1;
        EXPECT_EQ(allCases<Tithe>()[i], levels[i]);
        EXPECT_EQ(rawValue(levels[i]), raw);
        EXPECT_EQ(json::encode(levels[i]), std::to_string(raw));
        EXPECT_EQ(json::decode<Tithe>(std::to_string(raw)), levels[i]);
        EXPECT_EQ(name(levels[i]), names[i]);
    }
    EXPECT_THROW(json::decode<Tithe>("-2"), json::DecodeError);
    EXPECT_THROW(json::decode<Tithe>("4"), json::DecodeError);
}

TEST(RationPromises, SavedFormAndPending) {
    RationPromise p{Rations::extra, 20000, 28800, 43200, std::nullopt};
    EXPECT_EQ(json::encode(p), R"({"level":3,"madeTick":20000,"startTick":28800,"endTick":43200})");
    EXPECT_EQ(json::decode<RationPromise>(json::encode(p)), p);
    EXPECT_TRUE(p.isPending(28799));
    EXPECT_FALSE(p.isPending(28800));
    p.hungryChecks = 2;
    EXPECT_EQ(json::encode(p),
              R"({"level":3,"madeTick":20000,"startTick":28800,"endTick":43200,"hungryChecks":2})");
    EXPECT_EQ(json::decode<RationPromise>(json::encode(p)), p);

    EXPECT_EQ(TomorrowsPromise::levels[0], Rations::normal);
    EXPECT_EQ(TomorrowsPromise::levels[1], Rations::extra);
    EXPECT_EQ(TomorrowsPromise::mood, 4.0);

    for (const char* text :
         {R"({"madeTick":0,"startTick":0,"endTick":0})", R"({"level":2,"startTick":0,"endTick":0})",
          R"({"level":2,"madeTick":0,"endTick":0})", R"({"level":2,"madeTick":0,"startTick":0})",
          R"({"level":5,"madeTick":0,"startTick":0,"endTick":0})",
          R"({"level":2,"madeTick":0,"startTick":0,"endTick":0,"hungryChecks":"x"})"})
        EXPECT_THROW(json::decode<RationPromise>(text), json::DecodeError) << text;
}

TEST(PromiseOutcomes, SavedFormAndRecent) {
    PromiseOutcome kept{Rations::normal, 3, true, 43200, 57600, std::nullopt};
    EXPECT_EQ(json::encode(kept), R"({"level":2,"day":3,"kept":true,"tick":43200,"untilTick":57600})");
    EXPECT_EQ(json::decode<PromiseOutcome>(json::encode(kept)), kept);
    EXPECT_TRUE(kept.isRecent(57599));
    EXPECT_FALSE(kept.isRecent(57600));

    const PromiseOutcome broken{Rations::extra, 4, false, 50000, 64400, "the stores ran empty"};
    EXPECT_EQ(
        json::encode(broken),
        R"({"level":3,"day":4,"kept":false,"tick":50000,"untilTick":64400,"cause":"the stores ran empty"})");
    EXPECT_EQ(json::decode<PromiseOutcome>(json::encode(broken)), broken);

    const json::Value good = json::toJson(broken);
    for (const char* key : {"level", "day", "kept", "tick", "untilTick"}) {
        json::Value v = good;
        v.as_object().erase(key);
        EXPECT_THROW(json::fromJson<PromiseOutcome>(v), json::DecodeError) << key;
    }
    json::Value badCause = good;
    badCause.as_object()["cause"] = 7;
    EXPECT_THROW(json::fromJson<PromiseOutcome>(badCause), json::DecodeError);
}

TEST(Wolves, RecordAndStoreSavedForm) {
    Wolf w;
    w.id = 1;
    w.pos = {10.5, 3.25};
    w.prevPos = {10.5, 3.0};
    w.leaveTick = 19200;
    EXPECT_EQ(json::encode(w), R"({"id":1,"pos":{"x":10.5,"y":3.25},"prevPos":{"x":10.5,"y":3.0},)"
                               R"("path":[],"pathIndex":0,"leaveTick":19200})");
    EXPECT_EQ(json::decode<Wolf>(json::encode(w)), w);

    Wolf hunting = w;
    hunting.id = 2;
    hunting.path = {{11.0, 3.5}, {12.0, 4.0}};
    hunting.pathIndex = 1;
    hunting.target = 44;
    hunting.pauseUntil = 9400;
    EXPECT_EQ(json::decode<Wolf>(json::encode(hunting)), hunting);

    Store<Wolf> wolves;
    wolves.insert([&](std::int64_t id) { return Wolf{id, w.pos, w.prevPos, {}, 0, {}, 19200, {}}; });
    wolves.insert([&](std::int64_t id) { return Wolf{id, w.pos, w.prevPos, {}, 0, 44, 19200, {}}; });
    wolves.remove(1);
    const std::string text = json::encode(wolves);
    EXPECT_EQ(text.substr(0, 15), R"({"slots":[null,)");
    const auto back = json::decode<Store<Wolf>>(text);
    EXPECT_EQ(back.count(), 1);
    ASSERT_TRUE(back.find(2));
    EXPECT_EQ(back.find(2)->target, 44);

    const json::Value good = json::toJson(hunting);
    for (const char* key : {"id", "pos", "prevPos", "path", "pathIndex", "leaveTick"}) {
        json::Value v = good;
        v.as_object().erase(key);
        EXPECT_THROW(json::fromJson<Wolf>(v), json::DecodeError) << key;
    }
    json::Value badPath = good;
    badPath.as_object()["path"] = json::parse(R"([{"x":1,"y":"2"}])");
    EXPECT_THROW(json::fromJson<Wolf>(badPath), json::DecodeError);
}

TEST(DeerHerds, SavedForm) {
    Herd herd;
    EXPECT_EQ(json::encode(herd), R"({"deer":[],"nextID":1})");
    herd.deer.push_back({1, {5.0, 6.5}, {5.0, 6.25}, {7.5, 8.0}, 40});
    herd.deer.push_back({2, {9.0, 1.5}, {9.0, 1.5}, {9.0, 1.5}, 0});
    herd.nextID = 3;
    EXPECT_EQ(json::encode(herd.deer[0]), R"({"id":1,"pos":{"x":5.0,"y":6.5},"prevPos":{"x":5.0,"y":6.25},)"
                                          R"("goal":{"x":7.5,"y":8.0},"wait":40})");
    EXPECT_EQ(json::decode<Herd>(json::encode(herd)), herd);

    for (const char* text :
         {R"({"deer":[]})", R"({"nextID":1})", R"({"deer":{},"nextID":1})",
          R"({"deer":[{"id":1,"pos":{"x":0,"y":0},"prevPos":{"x":0,"y":0},"wait":0}],"nextID":2})"})
        EXPECT_THROW(json::decode<Herd>(text), json::DecodeError) << text;
}

} // namespace
} // namespace om
