// EntityRef: equality and hashing, its JSON form read back, the decoding failures, and which ids
// resolve against a realm's stores.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Introspection/EntityRef.hpp"
#include "OstrelCore/Introspection/InspectorModel.hpp"
#include "OstrelCoreTests/Simulation/RealmFixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_set>

namespace om {
namespace {

TEST(EntityRef, EqualityAndHashFollowKindAndId) {
    EXPECT_NE(EntityRef::building(3), EntityRef::worker(3));
    EXPECT_EQ(EntityRef::node(5), EntityRef::node(5));
    EXPECT_NE(EntityRef::node(5), EntityRef::node(6));
    const std::hash<EntityRef> hash;
    EXPECT_EQ(hash(EntityRef::segment(9)), hash(EntityRef::segment(9)));
    std::unordered_set<EntityRef> set{EntityRef::building(3), EntityRef::worker(3), EntityRef::building(3)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(EntityRef, EveryCaseReadsBackFromItsText) {
    const EntityRef refs[] = {EntityRef::building(1), EntityRef::worker(-4), EntityRef::item(0),
                              EntityRef::node(17), EntityRef::segment(9'000'000'000'000LL)};
    for (const EntityRef& ref : refs)
        EXPECT_EQ(json::decode<EntityRef>(json::encode(ref)), ref) << json::encode(ref);
    EXPECT_EQ(json::encode(EntityRef::node(17)), R"({"node":{"_0":17}})");
}

TEST(EntityRef, DecodingTakesTheOneCaseKeyAndFailsOtherwise) {
    struct Case {
        const char* text;
        std::optional<EntityRef> ref; // none: the text fails
        const char* message;          // part of the failure's message
    };
    const Case cases[] = {
        {R"({"segment":{"_0":9,"extra":1}})", EntityRef::segment(9), ""},
        {R"({"item":{"_0":2},"note":"x"})", EntityRef::item(2), ""},
        {R"({"building":{"_0":0}})", EntityRef::building(0), ""},
        {R"({"worker":{"_0":-7}})", EntityRef::worker(-7), ""},
        {R"({})", std::nullopt, "Invalid number of keys found, expected one."},
        {R"({"note":{"_0":1}})", std::nullopt, "Invalid number of keys found, expected one."},
        {R"({"building":{"_0":1},"worker":{"_0":1}})", std::nullopt,
         "Invalid number of keys found, expected one."},
        {R"({"node":{}})", std::nullopt, "_0"},
        {R"({"node":{"_0":"seven"}})", std::nullopt, "integer"},
        {R"({"node":5})", std::nullopt, "object"},
        {R"([1])", std::nullopt, "object"},
    };
    for (const Case& c : cases) {
        if (c.ref) {
            EXPECT_EQ(json::decode<EntityRef>(c.text), *c.ref) << c.text;
            continue;
        }
        try {
            json::decode<EntityRef>(c.text);
            ADD_FAILURE() << c.text << " decoded";
        } catch (const json::DecodeError& e) {
            EXPECT_NE(e.message().find(c.message), std::string::npos) << c.text << ": " << e.message();
        }
    }
}

TEST(EntityRef, OnlyLiveIdsWithinTheStoreResolve) {
    const auto sim = test::meadowRealm();
    const std::int64_t hall = sim->state.hall;
    const std::int64_t worker = test::settler(*sim);
    const std::int64_t gone = test::settler(*sim);
    sim->state.workers.remove(gone);
    const auto slots = static_cast<std::int64_t>(sim->state.buildings.slotCount());
    EXPECT_TRUE(EntityRef::building(hall).resolves(sim->state));
    EXPECT_TRUE(EntityRef::worker(worker).resolves(sim->state));
    for (const EntityRef ref :
         {EntityRef::building(0), EntityRef::building(-3), EntityRef::building(slots + 1),
          EntityRef::worker(gone), EntityRef::item(1'000'000), EntityRef::node(-1), EntityRef::segment(1)})
        EXPECT_FALSE(ref.resolves(sim->state)) << json::encode(ref);
}

TEST(InspectorModel, NewValuesCarryTheirDefaults) {
    const InspectorRow row("Label", "Value");
    EXPECT_FALSE(row.link);
    EXPECT_EQ(row.tone, InspectorRow::Tone::normal);
    EXPECT_FALSE(row.meter);
    const InspectorSection section{"Title", {row}};
    EXPECT_FALSE(section.isDebug);
    InspectorModel model;
    model.sections.push_back(section);
    EXPECT_TRUE(model.highlightPath.empty());
    EXPECT_TRUE(model.highlightWorkers.empty());
    EXPECT_TRUE(model.highlightNodes.empty());
}

} // namespace
} // namespace om
