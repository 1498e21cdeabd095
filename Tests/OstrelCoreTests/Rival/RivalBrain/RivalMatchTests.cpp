// A whole match played by the AI: one idle person's seat and three AI rivals on a large map for four game
// days. Every rival founds its economy along the plan and grows, and the run repeats tick for tick, also
// across a save taken at day two.
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainPlan.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace om {
namespace {

using B = BuildingType;

// Four game days, saved at the start of day three; the fingerprint is noted every 30 seconds of game time.
constexpr std::int64_t runTicks = 4 * Simulation::dayTicks;
constexpr std::int64_t saveTick = 2 * Simulation::dayTicks;
constexpr std::int64_t fingerprintEvery = 600;

// The match of seed 2035, one of the dozen the muster benchmark plays on which every rival raises its
// whole muster within the four days.
std::shared_ptr<Simulation> threeRivalMatch() {
    std::vector<FactionSlot> seats{FactionSlot::human()};
    for (const RivalDifficulty level :
         {RivalDifficulty::gentle, RivalDifficulty::steady, RivalDifficulty::bold})
        seats.push_back(FactionSlot::ai(level));
    GameRules rules(2035, MapSize::large, std::move(seats));
    rules.tradeEnabled = true;
    rules.diplomacyEnabled = true;
    return Simulation::newGame(rules, false);
}

// What each rival has built so far (any building of a type, finished or not, at some fingerprint) and
// when it first had a soldier.
struct Founded {
    std::map<BuildingType, std::int64_t> types; // each type and the tick it was first seen
    std::optional<std::int64_t> soldiers;       // the tick the first soldier was seen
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
            Founded& f = (*founded)[i];
            for (const RivalHand::Site& site : hand.sites())
                f.types.try_emplace(site.type, world.state.tick);
            if (!f.soldiers && !hand.soldiers().empty()) f.soldiers = world.state.tick;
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

    bool musterOpened = false;
    for (std::size_t i = 0; i < world->rivals.size(); ++i) {
        Simulation& rival = *world->rivals[i];
        const Founded& f = founded[i];
        const auto built = [&](B type) { return f.types.contains(type); };
        // Wood, stone, the bread chain and the lookout towers of the plan's first frontier steps (a fishery
        // only where water is near). A stranded quarry may be gone again by the end.
        for (const B type :
             {B::sawmill, B::woodcutter, B::quarry, B::farm, B::windmill, B::well, B::bakery, B::watchtower})
            EXPECT_TRUE(built(type)) << "rival " << i << " never built a " << caseName(type);
        // Every rival raises the whole muster: the kit makers and a barracks.
        for (const B type : RivalBrain::musterChain)
            EXPECT_TRUE(built(type)) << "rival " << i << " never raised a " << caseName(type);
        EXPECT_TRUE(built(B::barracks)) << "rival " << i << " never raised barracks";
        // The storehouses of the plan come after its muster gate, which opens with the first soldier.
        musterOpened = musterOpened || f.soldiers.has_value();
        if (built(B::storehouse)) {
            ASSERT_TRUE(f.soldiers) << "rival " << i << " built a storehouse before the muster gate opened";
            EXPECT_LE(*f.soldiers, f.types.at(B::storehouse)) << "rival " << i;
        }
        EXPECT_GT(population(rival), atStart[i]) << "rival " << i << " grew";
        ASSERT_TRUE(rival.state.brain);
        EXPECT_NE(rival.state.brain->status, RivalBrainState::foundingStatus) << "rival " << i;
    }

    EXPECT_TRUE(musterOpened) << "no rival trained a soldier";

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
