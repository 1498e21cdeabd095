// A whole match played by the AI: one idle person's seat and three AI rivals on a large map for three game
// days. Every rival founds its economy along the plan and grows, and the run repeats tick for tick, also
// across a save taken at day two.
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainPlan.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace om {
namespace {

using B = BuildingType;

// Three game days, saved at the start of day three; the fingerprint is noted every 30 seconds of game time.
constexpr std::int64_t runTicks = 3 * Simulation::dayTicks;
constexpr std::int64_t saveTick = 2 * Simulation::dayTicks;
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

// What each rival has built so far (any building of a type, finished or not, at some fingerprint) and
// whether it has had a soldier.
struct Founded {
    std::set<BuildingType> types;
    bool soldiers = false;
};

// Steps the match to `until`, noting its fingerprint every `fingerprintEvery` ticks, and, when `founded`
// is given, what the rivals have built.
void runTo(Simulation& world, std::int64_t until, std::vector<std::uint64_t>& prints,
           std::vector<Founded>* founded = nullptr) {
    while (world.state.tick < until) {
        world.step();
        if (world.state.tick % fingerprintEvery != 0) continue;
        prints.push_back(world.fingerprint());
        if (!founded) continue;
        for (std::size_t i = 0; i < world.rivals.size(); ++i) {
            const RivalHand hand(*world.rivals[i], *world.rivals[i]);
            for (const RivalHand::Site& site : hand.sites())
                (*founded)[i].types.insert(site.type);
            (*founded)[i].soldiers = (*founded)[i].soldiers || !hand.soldiers().empty();
        }
    }
}

std::int64_t population(Simulation& realm) { return RivalHand(realm, realm).population(); }

TEST(RivalMatch, EveryRivalFoundsItsEconomyAlongThePlanAndTheRunRepeats) {
    const auto world = threeRivalMatch();
    ASSERT_EQ(world->rivals.size(), 3u);
    std::vector<std::int64_t> atStart;
    for (auto& rival : world->rivals)
        atStart.push_back(population(*rival));

    std::vector<std::uint64_t> first;
    std::vector<Founded> founded(world->rivals.size());
    runTo(*world, saveTick, first, &founded);
    // Saved as the game saves, which leaves the running match as it was.
    const std::string saved = SaveGame::encode(*world, std::nullopt);
    runTo(*world, runTicks, first, &founded);
    ASSERT_EQ(first.size(), static_cast<std::size_t>(runTicks / fingerprintEvery));

    for (std::size_t i = 0; i < world->rivals.size(); ++i) {
        Simulation& rival = *world->rivals[i];
        const std::set<BuildingType>& built = founded[i].types;
        // Wood, stone, the bread chain and the lookout towers of the plan's first frontier steps (a fishery
        // only where water is near). A stranded quarry may be gone again by the end.
        for (const B type :
             {B::sawmill, B::woodcutter, B::quarry, B::farm, B::windmill, B::well, B::bakery, B::watchtower})
            EXPECT_TRUE(built.contains(type)) << "rival " << i << " never built a " << caseName(type);
        // The storehouses of the plan come after its muster gate, which opens with the first soldier. A
        // rival still waiting there has at least raised the whole muster: the kit makers and a barracks.
        if (founded[i].soldiers) {
            EXPECT_TRUE(built.contains(B::storehouse)) << "rival " << i << " has soldiers but no storehouse";
        } else {
            for (const B type : RivalBrain::musterChain)
                EXPECT_TRUE(built.contains(type))
                    << "rival " << i << " waits at the muster without a " << caseName(type);
            EXPECT_TRUE(built.contains(B::barracks))
                << "rival " << i << " waits at the muster without barracks";
        }
        EXPECT_GT(population(rival), atStart[i]) << "rival " << i << " grew";
        ASSERT_TRUE(rival.state.brain);
        EXPECT_NE(rival.state.brain->status, RivalBrainState::foundingStatus) << "rival " << i;
    }

    // The same match again gives the same fingerprints up to day two...
    const auto again = threeRivalMatch();
    std::vector<std::uint64_t> second;
    runTo(*again, saveTick, second);
    const auto savedPrints = static_cast<std::ptrdiff_t>(saveTick / fingerprintEvery);
    EXPECT_EQ(second, std::vector<std::uint64_t>(first.begin(), first.begin() + savedPrints));

    // ...and the save taken at day two plays on to day three as the unbroken run did.
    const auto loaded = SaveGame::decode(saved);
    ASSERT_EQ(loaded->state.tick, saveTick);
    std::vector<std::uint64_t> resumed;
    runTo(*loaded, runTicks, resumed);
    EXPECT_EQ(resumed, std::vector<std::uint64_t>(first.begin() + savedPrints, first.end()));
}

} // namespace
} // namespace om
