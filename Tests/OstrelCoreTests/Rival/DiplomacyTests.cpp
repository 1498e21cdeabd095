// Relations between seats: what they are with diplomacy off and on, the refusals of a change, the
// running out of treaties and wars with their news, and the land closed to soldiers by peace.
#include "OstrelCore/Rival/Diplomacy/Diplomacy.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/MeadowMatch.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::MeadowSeat;

// Seat 1 an AI realm, seat 2 a person playing against the world, seat 3 an AI teammate of the world.
std::unique_ptr<Simulation> match(bool diplomacy) {
    test::MeadowMatchRules rules;
    rules.diplomacy = diplomacy;
    rules.worldTeam = 1;
    return test::meadowMatch(rules, {MeadowSeat{{40, 8}}, MeadowSeat{{40, 24}, std::nullopt, true},
                                     MeadowSeat{{24, 24}, RivalDifficulty::gentle, false, 1}});
}

TEST(Diplomacy, RelationsWithDiplomacyOff) {
    const auto world = match(false);
    EXPECT_EQ(world->relation(0, 1), DiploStatus::war);
    EXPECT_EQ(world->relation(0, 3), DiploStatus::peace);
    EXPECT_EQ(world->relation(2, 2), DiploStatus::peace);
    EXPECT_TRUE(world->canTrade(0, 1));
    EXPECT_FALSE(world->diploRelation(0, 1));
    EXPECT_EQ(world->setRelation(0, 1, DiploStatus::peace, std::nullopt),
              "Relations between realms are off in this game");
}

TEST(Diplomacy, RefusalsOfAChange) {
    const auto world = match(true);
    world->rivals[2]->state.realm->name = "Mossgate";
    struct Case {
        std::int64_t a, b;
        DiploStatus status;
        std::optional<std::int64_t> ttl;
        std::optional<std::string> answer;
    };
    const Case cases[] = {
        {1, 1, DiploStatus::war, std::nullopt, "There is no such pair of realms"},
        {-1, 1, DiploStatus::war, std::nullopt, "There is no such pair of realms"},
        {0, 4, DiploStatus::war, std::nullopt, "There is no such pair of realms"},
        {0, 3, DiploStatus::war, std::nullopt, "Mossgate are on your team"},
        {0, 1, DiploStatus::treaty, 0, "A pact needs some time to run"},
        {0, 1, DiploStatus::war, 0, "A pact needs some time to run"},
        {0, 1, DiploStatus::peace, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(world->setRelation(c.a, c.b, c.status, c.ttl), c.answer) << c.a << "-" << c.b;
    EXPECT_EQ(world->diploRelation(0, 1), (DiploRelation{DiploStatus::peace, 0, std::nullopt}));
}

TEST(Diplomacy, WarNewsReachesThePeopleInvolved) {
    const auto world = match(true);
    EXPECT_EQ(world->relation(0, 1), DiploStatus::peace);
    EXPECT_FALSE(world->areHostile(0, 1));
    world->run(3);
    ASSERT_EQ(world->declareWar(0, 1), std::nullopt);
    EXPECT_TRUE(world->areHostile(1, 0));
    EXPECT_FALSE(world->canTrade(0, 1));
    const std::string one = world->rivals[0]->state.realm->name;
    ASSERT_EQ(world->frontierState(0)->notes.size(), 1u);
    EXPECT_EQ(world->frontierState(0)->notes[0],
              (FrontierNote{3, "War with " + one + " — their soldiers may cross the border", true}));
    EXPECT_FALSE(world->state.seatFronts); // an AI realm gets no news

    ASSERT_EQ(world->declareWar(0, 2), std::nullopt);
    const auto theirs = world->frontier(2, 0);
    ASSERT_EQ(theirs->notes.size(), 1u);
    EXPECT_EQ(theirs->notes[0].text,
              "War with " + world->state.realm->name + " — their soldiers may cross the border");
}

TEST(Diplomacy, TreatiesRunOutIntoPeace) {
    const auto world = match(true);
    world->state.tick = 1000;
    ASSERT_EQ(world->signTreaty(0, 1, std::nullopt), std::nullopt);
    EXPECT_EQ(world->diploRelation(0, 1)->expiresTick, 25000);
    world->state.tick = 24999;
    Diplomacy::update(*world);
    EXPECT_EQ(world->relation(0, 1), DiploStatus::treaty);
    world->state.tick = 25000;
    Diplomacy::update(*world);
    EXPECT_EQ(world->diploRelation(0, 1), (DiploRelation{DiploStatus::peace, 25000, std::nullopt}));
    const FrontierNote last = world->frontierState(0)->notes.back();
    EXPECT_EQ(last, (FrontierNote{25000,
                                  "The treaty with " + world->rivals[0]->state.realm->name +
                                      " has run its course — the realms remain at peace",
                                  false}));
}

TEST(Diplomacy, ExpiryWalksKeysInTextOrderAndSkipsMalformedOnes) {
    const auto world = match(true);
    auto& relations = world->state.diplomacy->relations;
    const DiploRelation war{DiploStatus::war, 0, 10};
    for (const char* key : {"0-2", "0-10", "x-1", "", "1-2-3", "5", "1--2", "99999999999999999999-1"})
        relations[key] = war;
    EXPECT_EQ(relations.begin()->first, "");
    EXPECT_EQ(std::next(relations.begin())->first, "0-10");
    world->state.tick = 10;
    Diplomacy::update(*world);
    for (const char* key : {"0-2", "0-10", "1--2"})
        EXPECT_EQ(relations.at(key).status, DiploStatus::peace) << key;
    for (const char* key : {"x-1", "", "1-2-3", "5", "99999999999999999999-1"})
        EXPECT_EQ(relations.at(key), war) << key;
    EXPECT_EQ(Diplomacy::seatsOfKey("3-12"), (std::pair<std::int64_t, std::int64_t>{3, 12}));
    EXPECT_EQ(world->frontier(2, 0)->notes.back().text,
              "The war with " + world->state.realm->name + " has ended — the realms are at peace");
}

TEST(Diplomacy, PeaceClosesTheOtherRealmsLand) {
    const auto world = match(true);
    const Tile theirs = world->rivals[0]->hall()->tile;
    const Tile nobodys{24, 2};
    EXPECT_EQ(world->peacefulRealm(theirs), world->rivals[0]->state.realm->name);
    EXPECT_EQ(world->peacefulRealm(nobodys), std::nullopt);
    world->declareWar(0, 1);
    EXPECT_EQ(world->peacefulRealm(theirs), std::nullopt);
    EXPECT_EQ(world->rivals[0]->peacefulRealm(world->hall()->tile), std::nullopt);
    EXPECT_EQ(world->rivals[1]->peacefulRealm(theirs), world->rivals[0]->state.realm->name);
}

} // namespace
} // namespace om
