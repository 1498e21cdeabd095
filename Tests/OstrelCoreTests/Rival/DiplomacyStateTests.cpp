// The relations between realms: pair keys and the saved form.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Rival/Diplomacy/DiplomacyState.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(DiplomacyStates, PairKeys) {
    EXPECT_EQ(DiplomacyState::key(2, 0), "0-2");
    EXPECT_EQ(DiplomacyState::key(0, 2), "0-2");
    EXPECT_EQ(DiplomacyState::key(3, 12), "3-12");
    EXPECT_EQ(DiplomacyState::key(12, 3), "3-12");
    EXPECT_EQ(DiplomacyState::treatyTicks, 24000);
}

TEST(DiplomacyStates, SavedForm) {
    DiplomacyState empty;
    EXPECT_EQ(json::encode(empty), R"({"relations":{}})");
    EXPECT_EQ(json::decode<DiplomacyState>(R"({"relations":{}})"), empty);

    DiplomacyState d;
    d.relations[DiplomacyState::key(0, 2)] = {DiploStatus::treaty, 1000, 25000};
    d.relations[DiplomacyState::key(0, 10)] = {DiploStatus::war, 50, std::nullopt};
    // Keys come in plain character order: "0-10" before "0-2".
    EXPECT_EQ(json::encode(d), R"({"relations":{"0-10":{"status":"war","sinceTick":50},)"
                               R"("0-2":{"status":"treaty","sinceTick":1000,"expiresTick":25000}}})");
    EXPECT_EQ(json::decode<DiplomacyState>(json::encode(d)), d);
    EXPECT_EQ(d.relations.begin()->first, "0-10");

    EXPECT_NE((DiploRelation{DiploStatus::war, 5, std::nullopt}), (DiploRelation{DiploStatus::war, 5, 9}));
    EXPECT_EQ((DiploRelation{DiploStatus::war, 5, 9}), (DiploRelation{DiploStatus::war, 5, 9}));

    for (const char* text : {R"({})", R"({"relations":[]})", R"({"relations":{"0-1":{"sinceTick":3}}})",
                             R"({"relations":{"0-1":{"status":"peace"}}})",
                             R"({"relations":{"0-1":{"status":"alliance","sinceTick":3}}})",
                             R"({"relations":{"0-1":{"status":"war","sinceTick":3,"expiresTick":"soon"}}})"})
        EXPECT_THROW(json::decode<DiplomacyState>(text), json::DecodeError) << text;
}

} // namespace
} // namespace om
