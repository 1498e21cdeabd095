// The fronts between seats: the world's records against its rivals, any seat's front read and written,
// the outcome of the match for a seat, and the numbers of tower holds.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"
#include "Support/MeadowMatch.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::MeadowSeat;

constexpr auto frontRival = RivalDifficulty::steady;

std::unique_ptr<Simulation> threeSeats() {
    // Seat 1 is a person's co-op realm, seats 2 and 3 AI realms of levels bold and gentle.
    return test::meadowMatch({},
                             {MeadowSeat{{20, 8}, std::nullopt}, MeadowSeat{{30, 8}, RivalDifficulty::bold},
                              MeadowSeat{{40, 8}, RivalDifficulty::gentle}});
}

TEST(Fronts, RecordsWrittenPastMissingOnesKeepTheirRival) {
    const auto world = threeSeats();
    world->state.frontiers.reset();
    FrontierState third("Third", RivalDifficulty::gentle);
    world->setFrontierState(2, third);
    ASSERT_EQ(world->state.frontiers->size(), 2u);
    // Rival 1 gets a fresh record of its own; rival 2's record is the one written.
    EXPECT_EQ((*world->state.frontiers)[0],
              FrontierState(world->rivals[1]->state.realm->name, RivalDifficulty::bold));
    EXPECT_EQ(world->frontierState(2), third);
    EXPECT_EQ(world->frontierStates().size(), 3u);
}

TEST(Fronts, EveryRivalsRecordComesBackOnLoad) {
    const auto world = threeSeats();
    WorldState saved = world->saveState();
    saved.frontier.reset();
    saved.frontiers->pop_back();
    const auto loaded = Simulation::load(WorldStateLoading::decode(json::write(json::toJson(saved))));
    ASSERT_TRUE(loaded->frontierState(0));
    EXPECT_EQ(loaded->frontierState(0)->rivalName, world->rivals[0]->state.realm->name);
    ASSERT_TRUE(loaded->frontierState(2));
    EXPECT_EQ(loaded->frontierState(2)->difficulty, RivalDifficulty::gentle);
}

TEST(Fronts, ReadFromEverySeat) {
    const auto world = threeSeats();
    EXPECT_FALSE(world->frontier(2, 2));
    EXPECT_FALSE(world->frontier(0, 9));
    EXPECT_FALSE(world->frontier(-1, 0));

    FrontierState ours = *world->frontierState(0);
    ours.playerSiege = 300;
    ours.outcome = FrontierOutcome::defeat;
    ours.outcomeTick = 5000;
    ours.note(10, "for the world", false);
    world->setFrontierState(0, ours);
    world->addNews({{20, "for seat 1", true}}, 1, 0);

    const auto seen = world->rivals[1]->frontier(1, 0);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->rivalName, world->state.realm->name);
    EXPECT_EQ(seen->playerSiege, 0);
    EXPECT_EQ(seen->rivalSiege, 300);
    EXPECT_EQ(seen->outcome, FrontierOutcome::victory);
    EXPECT_EQ(seen->outcomeTick, 5000);
    EXPECT_EQ(seen->notes, (std::vector<FrontierNote>{{20, "for seat 1", true}}));
    // The world's own record is untouched by seat 1's news.
    EXPECT_EQ(world->frontierState(0)->notes.size(), 1u);
    ASSERT_TRUE(world->state.seatFronts);
    EXPECT_EQ(world->state.seatFronts->count("1>0"), 1u);

    // Between two other seats before any news: a fresh record, not stored.
    const auto fresh = world->frontier(1, 3);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->rivalName, world->rivals[2]->state.realm->name);
    EXPECT_EQ(fresh->difficulty, RivalDifficulty::gentle);
    EXPECT_FALSE(fresh->metTick);
    EXPECT_EQ(world->state.seatFronts->count("1>3"), 0u);
    EXPECT_EQ(Simulation::frontKey(2, 1), "2>1");
}

TEST(Fronts, WritingWhereAFrontLives) {
    const auto world = threeSeats();
    const auto mark = [](FrontierState& f) { f.raidsSeen += 1; };
    EXPECT_FALSE(world->updateFront(0, 0, mark));
    EXPECT_FALSE(world->updateFront(4, 0, mark));
    EXPECT_TRUE(world->updateFront(0, 2, mark));
    EXPECT_EQ(world->frontierState(1)->raidsSeen, 1);
    EXPECT_TRUE(world->rivals[0]->updateFront(2, 3, mark));
    EXPECT_EQ(world->state.seatFronts->at("2>3").raidsSeen, 1);
    EXPECT_EQ(world->frontier(2, 3)->raidsSeen, 1);
}

TEST(Fronts, MatchOutcomeForTheWorldAndForSeats) {
    const auto world = threeSeats();
    const auto setOutcome = [&](std::int64_t rival, std::optional<FrontierOutcome> outcome) {
        FrontierState record = *world->frontierState(rival);
        record.outcome = outcome;
        world->setFrontierState(rival, record);
    };
    EXPECT_EQ(world->matchOutcome(), std::nullopt);
    setOutcome(1, FrontierOutcome::victory);
    EXPECT_EQ(world->matchOutcome(), std::nullopt);
    setOutcome(2, FrontierOutcome::victory);
    EXPECT_EQ(world->matchOutcome(), FrontierOutcome::victory);
    setOutcome(2, FrontierOutcome::defeat);
    EXPECT_EQ(world->matchOutcome(), FrontierOutcome::defeat);
    EXPECT_EQ(world->matchOutcome(0), FrontierOutcome::defeat);

    // Seat 1's foes are the AI seats 2 and 3, read from its seat fronts.
    EXPECT_EQ(world->matchOutcome(1), std::nullopt);
    const auto won = [](FrontierState& f) { f.outcome = FrontierOutcome::victory; };
    world->updateFront(1, 2, won);
    EXPECT_EQ(world->matchOutcome(1), std::nullopt);
    world->updateFront(1, 3, won);
    EXPECT_EQ(world->rivals[2]->matchOutcome(1), FrontierOutcome::victory);
    world->updateFront(1, 3, [](FrontierState& f) { f.outcome = FrontierOutcome::defeat; });
    EXPECT_EQ(world->matchOutcome(1), FrontierOutcome::defeat);
}

TEST(Fronts, TowerHoldsPointAtTheSameRealmFromEitherSide) {
    const auto world = threeSeats();
    Simulation& one = *world->rivals[0];
    EXPECT_EQ(world->holdKey(2), 1);
    EXPECT_EQ(one.holdKey(2), 2);
    EXPECT_EQ(world->holdTarget({world->holdKey(2), 7}), world->rivals[1].get());
    EXPECT_EQ(one.holdTarget({one.holdKey(2), 7}), world->rivals[1].get());
    EXPECT_EQ(one.holdTarget({one.holdKey(0), 7}), world.get());
    EXPECT_EQ(world->holdTarget({5, 7}), nullptr);
}

TEST(Fronts, TeammatesKnowEachOtherFromTheStart) {
    test::MeadowMatchRules rules;
    rules.worldTeam = 3;
    const auto world = test::meadowMatch(rules, {MeadowSeat{{20, 8}, frontRival, false, 3},
                                                 MeadowSeat{{30, 8}, frontRival, false, 4},
                                                 MeadowSeat{{40, 8}, frontRival, false, 4}});
    EXPECT_EQ(world->frontierState(0)->metTick, 0);
    EXPECT_FALSE(world->frontierState(1)->metTick);
    EXPECT_EQ(world->frontier(2, 3)->metTick, 0);
}

} // namespace
} // namespace om
