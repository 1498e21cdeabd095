// A whole match played by the AI: one idle person's seat and three AI rivals on a large map. Every rival
// founds its economy along the plan and grows, and the run repeats tick for tick, also across a save.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace om {
namespace {

using B = BuildingType;

// The length of the run and where it is saved and loaded again: five minutes of game time, by when every
// rival has placed the plan's opening (its first nine steps) and grown; three game days show the same
// and more, but take minutes (the three-day match of five rivals is a benchmark).
constexpr std::int64_t runTicks = 6000;
constexpr std::int64_t saveTick = 4000;
constexpr std::int64_t fingerprintEvery = 600;

std::shared_ptr<Simulation> threeRivalMatch() {
    std::vector<FactionSlot> seats{FactionSlot::human()};
    for (const RivalDifficulty level :
         {RivalDifficulty::gentle, RivalDifficulty::steady, RivalDifficulty::bold})
        seats.push_back(FactionSlot::ai(level));
    GameRules rules(2031, MapSize::large, std::move(seats));
    rules.tradeEnabled = true;
    rules.diplomacyEnabled = true;
    return Simulation::newGame(rules, false);
}

// Steps the match to `until`, noting its fingerprint every `fingerprintEvery` ticks.
void runTo(Simulation& world, std::int64_t until, std::vector<std::uint64_t>& prints) {
    while (world.state.tick < until) {
        world.step();
        if (world.state.tick % fingerprintEvery == 0) prints.push_back(world.fingerprint());
    }
}

std::int64_t population(Simulation& realm) { return RivalHand(realm, realm).population(); }

TEST(RivalMatch, EveryRivalFoundsItsEconomyAlongThePlanAndTheRunRepeats) {
    const auto world = threeRivalMatch();
    ASSERT_EQ(world->rivals.size(), 3u);
    std::vector<std::int64_t> founded;
    for (const auto& rival : world->rivals)
        founded.push_back(population(*rival));

    std::vector<std::uint64_t> first;
    runTo(*world, saveTick, first);
    const std::string saved = json::write(json::toJson(world->saveState()));
    runTo(*world, runTicks, first);

    for (std::size_t i = 0; i < world->rivals.size(); ++i) {
        Simulation& rival = *world->rivals[i];
        const RivalHand hand(rival, rival);
        // The opening of the plan: wood, stone and the bread chain (a fishery only where water is near).
        for (const B type : {B::sawmill, B::woodcutter, B::quarry, B::farm, B::windmill, B::well, B::bakery})
            EXPECT_GT(hand.count(type), 0) << "rival " << i << " has no " << caseName(type);
        EXPECT_GT(population(rival), founded[i]) << "rival " << i << " grew";
        ASSERT_TRUE(rival.state.brain);
        EXPECT_NE(rival.state.brain->status, RivalBrainState::foundingStatus) << "rival " << i;
    }

    // The same match again gives the same fingerprints, and so does the save taken at day two.
    const auto again = threeRivalMatch();
    std::vector<std::uint64_t> second;
    runTo(*again, runTicks, second);
    EXPECT_EQ(second, first);

    const auto loaded = Simulation::load(WorldStateLoading::decode(saved));
    std::vector<std::uint64_t> resumed(first.begin(), first.begin() + saveTick / fingerprintEvery);
    runTo(*loaded, runTicks, resumed);
    EXPECT_EQ(resumed, first);
}

} // namespace
} // namespace om
