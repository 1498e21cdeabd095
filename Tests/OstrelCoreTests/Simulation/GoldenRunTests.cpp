// Golden runs: the fingerprint and the digest of the canonical state after five long runs (the
// production village for half an hour, settler life for two days, a six-seat match for 20,000 ticks,
// a rival that scouts out the player, raids it and kills its guards, for 31,000 ticks, and a bold rival
// on a generated map that scouts out the player, raids it and fights its guards, for 48,000),
// pinned so that any change to what the simulation computes shows here, on Linux and on Windows alike.
// Each run's save also loads back to the same bytes, and a run whose caches are dropped or which is saved
// and loaded halfway plays on as the unbroken run.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"
#include "Support/ProductionVillage.hpp"
#include "Support/RivalMatches.hpp"
#include "Support/ScoutingMatch.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace om {
namespace {

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ULL;
    }
    return h;
}

// The bold rival's first raid sets out on the third day, and its second meets the player's guards on the
// fifth (its lookout towers are enlarged only with its plank reserve left over).
constexpr std::int64_t boldRaidTicks = 5 * Simulation::dayTicks;
// The bold rival of seed 13 takes the idle player's hall on day 6.76 (days counted from 1); the run ends
// as the tenth day begins.
constexpr std::uint64_t hallFallsSeed = 13;
constexpr std::int64_t hallFallsTicks = 9 * Simulation::dayTicks;

struct GoldenRun {
    const char* name;
    std::function<std::shared_ptr<Simulation>()> make;
    std::int64_t ticks;
    std::uint64_t fingerprint;
    std::uint64_t stateDigest;
};

const GoldenRun goldenRuns[] = {
    {"productionVillage",
     [] {
         auto sim = test::productionVillage().sim;
         sim->setRations(Rations::none);
         return sim;
     },
     30 * 60 * 20, 0xC2B1F6DB1A79C518ULL, 0xBA6A5718F275A2B1ULL},
    {"settlerLife", [] { return test::productionVillage(21, /*withHomes=*/true).sim; },
     2 * Simulation::dayTicks, 0xDB5662A93F51DB0DULL, 0xD40A2D90D45636F4ULL},
    {"sixSeatMatch",
     [] {
         return Simulation::newGame(
             GameRules::skirmish(7, {RivalDifficulty::gentle, RivalDifficulty::steady, RivalDifficulty::bold,
                                     RivalDifficulty::steady, RivalDifficulty::gentle}),
             false);
     },
     20000, 0xD345751EBD648ABFULL, 0x70C20C8675418C1DULL},
    {"scoutingRaid", [] { return std::shared_ptr<Simulation>(test::scoutingMatch().world); }, 31000,
     0x21B7538F6BED9A7AULL, 0xC47F435146F1F408ULL},
    {"boldRivalRaid",
     [] { return std::shared_ptr<Simulation>(test::armedMatch(test::boldAgainstIdle(1), 12)); },
     boldRaidTicks, 0xF4CED409671EDCA7ULL, 0xFD860D874E4BD468ULL},
    {"boldRivalTakesTheHall",
     [] { return std::shared_ptr<Simulation>(test::armedMatch(test::boldAgainstIdle(hallFallsSeed), 12)); },
     hallFallsTicks, 0x6443C97991ABBEBEULL, 0x1479CE386D8454D8ULL},
};

void PrintTo(const GoldenRun& run, std::ostream* out) { *out << run.name; }

class GoldenRunTest : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoldenRunTest, FingerprintAndStateAreUnchanged) {
    const GoldenRun& run = GetParam();
    const auto sim = run.make();
    sim->run(run.ticks);
    EXPECT_EQ(sim->fingerprint(), run.fingerprint);
    EXPECT_EQ(fnv1a(sim->canonicalState()), run.stateDigest);

    const std::string saved = json::write(json::toJson(sim->saveState()));
    const auto loaded = Simulation::load(WorldStateLoading::decode(saved));
    EXPECT_EQ(json::write(json::toJson(loaded->saveState())), saved);
}

// Halfway through, one run drops every derived cache and another is saved and loaded as the game does,
// each beside a run that never saved: the fingerprints agree at every tick after and the states at the
// end, so a cache holds nothing the match reads but what it derives again.
TEST_P(GoldenRunTest, DroppedCachesAndAReloadPlayOnAsTheUnbrokenRun) {
    const GoldenRun& run = GetParam();
    const std::int64_t halfway = run.ticks / 2;
    const auto unbroken = run.make();
    const auto dropped = run.make();
    unbroken->run(halfway);
    dropped->run(halfway);
    dropped->dropCaches();
    const auto reloaded = SaveGame::decode(SaveGame::encode(*unbroken, std::nullopt));
    for (std::int64_t t = halfway; t < run.ticks; ++t) {
        unbroken->step();
        dropped->step();
        reloaded->step();
        ASSERT_EQ(dropped->fingerprint(), unbroken->fingerprint()) << "caches dropped, at tick " << t;
        ASSERT_EQ(reloaded->fingerprint(), unbroken->fingerprint()) << "reloaded, at tick " << t;
    }
    const std::string state = unbroken->canonicalState();
    EXPECT_EQ(dropped->canonicalState(), state);
    EXPECT_EQ(reloaded->canonicalState(), state);
}

// The bold rival's run holds what it is pinned for: the rival has found the player's land and raided it,
// and soldiers of both realms have fallen. Its iron lies idle for want of coal, so after the first raid it
// musters for the next past the run's end.
TEST(GoldenRunContents, TheBoldRivalRaidsThePlayerAndTheirSoldiersFight) {
    const auto world = test::armedMatch(test::boldAgainstIdle(1), 12);
    world->run(boldRaidTicks);
    Simulation& rival = *world->rivals.front();
    RivalHand hand(rival, *world);
    EXPECT_GE(hand.memory().raidsSent, 1);
    EXPECT_FALSE(hand.knownEnemyLand().empty());
    EXPECT_GE(world->state.counters.soldiersFallen.value_or(0), 1) << "the player's guards fell";
    EXPECT_GE(rival.state.counters.soldiersFallen.value_or(0), 1) << "and raiders with them";
}

// The run in which a hall falls holds what it is pinned for: the rival's soldiers took the idle player's
// hall, the match is over for both and peace is made.
TEST(GoldenRunContents, TheBoldRivalTakesTheIdlePlayersHall) {
    const auto world = test::armedMatch(test::boldAgainstIdle(hallFallsSeed), 12);
    world->run(hallFallsTicks);
    Simulation& rival = *world->rivals.front();
    EXPECT_EQ(world->matchOutcome(0), FrontierOutcome::defeat);
    const std::optional<FrontierState> front = world->frontier(rival.seatNumber, 0);
    ASSERT_TRUE(front);
    EXPECT_EQ(front->outcome, FrontierOutcome::victory);
    RivalHand hand(rival, *world);
    EXPECT_TRUE(hand.atPeace());
    EXPECT_EQ(hand.memory().status, "At peace");
}

INSTANTIATE_TEST_SUITE_P(GoldenRun, GoldenRunTest, ::testing::ValuesIn(goldenRuns),
                         [](const ::testing::TestParamInfo<GoldenRun>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace om
