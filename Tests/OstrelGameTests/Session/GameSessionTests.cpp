// The game session: its opening messages and small texts, stepping at the chosen speed, actions and
// their outcomes alone and in a co-op match, quick save and load, and demolition requests.
#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/NewGameSetup.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelModels/Effects/RealmPalette.hpp"

#include "OstrelGameTests/Session/SessionWorlds.hpp"
#include "Support/CoopMatch.hpp"
#include "Support/MemorySockets.hpp"
#include "Support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace om {
namespace {

TEST(GameSession, OpeningMessagesNameTheNeighbours) {
    const struct {
        std::vector<RivalDifficulty> rivals;
        std::string tail;
    } cases[] = {
        {{}, ""},
        {{RivalDifficulty::steady}, ". Somewhere beyond the hills lies "},
        {{RivalDifficulty::gentle, RivalDifficulty::steady, RivalDifficulty::bold},
         ". 3 neighbouring realms lie beyond the hills."},
    };
    for (const auto& c : cases) {
        const GameRules rules =
            c.rivals.empty() ? GameRules::solo(7, MapSize::standard) : GameRules::skirmish(7, c.rivals);
        const GameSession::NewGame game = GameSession::newGame(rules, false);
        std::string expected = "A new settlement on seed 7" + c.tail;
        if (c.rivals.size() == 1) expected += game.sim->state.frontier->rivalName + "...";
        EXPECT_EQ(game.message, expected);
    }
    GameSession session(7, MapSize::standard, RivalDifficulty::steady, true);
    EXPECT_EQ(session.ui().message,
              "A new settlement - the first sites are already staked out. Somewhere beyond the "
              "hills lies " +
                  session.realm().state.frontier->rivalName + "...");
    EXPECT_EQ(session.speed(), 1);
    EXPECT_EQ(session.tools().tool(), GameTool{});
}

TEST(GameSession, RecentBuildsKeepTheNewestFiveOnce) {
    using B = BuildingType;
    GameSession session(testing::smallWorld());
    session.noteRecentBuild(B::sawmill);
    EXPECT_EQ(session.tools().recentBuilds, (std::vector{B::sawmill, B::woodcutter, B::forester, B::quarry}));
    for (const B t : {B::farm, B::quarry, B::bakery, B::well, B::fishery, B::cottage})
        session.noteRecentBuild(t);
    EXPECT_EQ(session.tools().recentBuilds,
              (std::vector{B::cottage, B::fishery, B::well, B::bakery, B::quarry}));
    session.noteRecentBuild(B::well);
    EXPECT_EQ(session.tools().recentBuilds,
              (std::vector{B::well, B::cottage, B::fishery, B::bakery, B::quarry}));
}

TEST(GameSession, SteppingRunsATickPerTwentiethOfGameTime) {
    GameSession session(testing::standardGame());
    const std::int64_t t0 = session.realm().state.tick;
    // Half a second is clamped to 0.1 s: two ticks at speed 1, nothing left over.
    const float alpha = session.advance(0.5);
    EXPECT_EQ(session.realm().state.tick - t0, 2);
    EXPECT_NEAR(session.accumulator(), 0, 1e-9);
    EXPECT_NEAR(alpha, 0, 1e-6);
    EXPECT_EQ(session.ui().frameTimes, std::vector<double>{0.5});
    EXPECT_NEAR(session.time(), 0.1, 1e-12);

    session.setSpeed(4);
    for (int frame = 0; frame < 3; ++frame) {
        const std::int64_t before = session.realm().state.tick;
        session.advance(0.1);
        EXPECT_EQ(session.realm().state.tick - before, 8);
    }

    session.setSpeed(0);
    session.ui().tickMs = 1.5;
    const std::int64_t paused = session.realm().state.tick;
    EXPECT_EQ(session.advance(0.02), 1.0f);
    EXPECT_EQ(session.realm().state.tick, paused);
    EXPECT_EQ(session.ui().tickMs, 1.5);
    EXPECT_EQ(session.lastSpeed(), 4);
    EXPECT_EQ(session.ui().frameTimes.size(), 5u);
}

TEST(GameSession, ConsoleLinesOfSpeedsPlacementsRoadsAndMessages) {
    GameSession session(testing::standardGame(7));
    std::vector<std::string> log;
    session.log = [&](const std::string& line) { log.push_back(line); };
    session.setSpeed(0);
    session.setSpeed(1);
    session.flash("Warning: \x1b[2Jthe \u201CRed\u201D realm\n marches");
    const Tile hallFlag = session.realm().hall()->flagTile();
    session.setTool(GameTool::build(BuildingType::woodcutter));
    // The first free woodcutter site east of the hall, clicked through the placement path.
    std::optional<Tile> site;
    for (std::int64_t dx = 3; dx < 9 && !site; ++dx)
        if (!session.realm().checkPlacement(BuildingType::woodcutter, {hallFlag.x + dx, hallFlag.y - 1},
                                            Facing::south))
            site = Tile{hallFlag.x + dx, hallFlag.y - 1};
    ASSERT_TRUE(site);
    session.focus(EntityRef::building(session.realm().state.hall));
    session.frame(1280, 720, 1);
    const auto p = session.screenPoint(*site, 0);
    ASSERT_TRUE(p);
    session.click(*p, InputModifiers{});
    const Tile flag = *site + step(Facing::south);
    const std::vector<Tile> path = *session.planRoad(flag, hallFlag);
    session.commitRoad(flag, hallFlag, false, false);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "speed: paused");
    EXPECT_EQ(log[1], "speed: x1");
    EXPECT_EQ(log[2], "message: Warning: [2Jthe \u201CRed\u201D realm marches");
    EXPECT_NE(std::find(log.begin(), log.end(), "placed: Woodcutter's Lodge at " + site->description()),
              log.end());
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "road: " + std::to_string(path.size() - 1) + " tiles from " + flag.description() +
                            " to " + hallFlag.description()),
              log.end());
    EXPECT_EQ(session.counters().buildingsPlaced, 1);
    EXPECT_EQ(session.counters().roadsBuilt, 1);
    EXPECT_EQ(session.tools().tool(), GameTool{});
}

TEST(GameSession, OutcomesFlashWithPlainDashesAndCompletionsAlwaysRun) {
    GameSession session(testing::standardGame());
    int completions = 0;
    session.act(PlayerCommand(Orders::Demolish{session.realm().state.hall}),
                [&](const PlayerCommand::Outcome& o) { completions += o.ok ? 10 : 100; });
    EXPECT_EQ(completions, 100);
    ASSERT_TRUE(session.ui().message);
    EXPECT_EQ(session.ui().message->find("\u2014"), std::string::npos);
    EXPECT_NEAR(session.ui().messageUntil, session.time() + 3.2, 1e-12);
    // The message leaves on the first frame past its time.
    session.setSpeed(0);
    for (int i = 0; i < 31; ++i)
        session.advance(0.1);
    EXPECT_TRUE(session.ui().message);
    session.advance(0.05);
    session.advance(0.1);
    EXPECT_FALSE(session.ui().message);
}

TEST(GameSession, SeatHandOverLabels) {
    GameSession alone(testing::smallWorld());
    EXPECT_TRUE(alone.handableSeats().empty());
    EXPECT_EQ(alone.aiPlaysLabel(0), "AI plays your seat");
    EXPECT_EQ(alone.aiPlaysLabel(2), "AI plays seat 3");
    EXPECT_FALSE(alone.aiPlays(5));
    GameSession match(
        GameSession::newGame(GameRules::skirmish(3, {RivalDifficulty::gentle, RivalDifficulty::bold}), false)
            .sim);
    EXPECT_EQ(match.handableSeats(), std::vector<std::int64_t>{0});
    match.setAIPlays(true, 7);
    EXPECT_EQ(match.ui().message, "There is no such seat");
}

struct CoopSession {
    std::shared_ptr<HostJoin::Lockstep> lockstep;
    std::unique_ptr<GameSession> session;
    explicit CoopSession(GameRules rules = test::coopRules()) {
        auto [a, b] = test::memorySocketPair();
        peer = b;
        lockstep = std::make_shared<HostJoin::Lockstep>(
            HostJoin::Hello{std::move(rules), 0, 1, false, std::nullopt, std::nullopt, std::nullopt}, 1,
            std::make_shared<HostJoin::Connection>(a), nullptr);
        session = std::make_unique<GameSession>(std::shared_ptr<Simulation>(lockstep, &lockstep->realm()));
        session->setLockstep(lockstep);
    }
    std::shared_ptr<test::MemorySocket> peer;
};

// A co-op match made in the lobby: the seat colours travel in the rules, so the guest draws the host's
// realm in the host's seat colour and the host draws the guest's in the guest's, as the lobby showed them.
TEST(GameSession, CoopPeersDrawEachOtherInTheirLobbyColours) {
    NewGameSetup setup;
    setup.reserveJoinSeat();
    const GameRules rules = setup.rules(7);
    CoopSession guest(rules);
    ASSERT_EQ(guest.session->neighbours().size(), 1u);
    EXPECT_EQ(HUD::realmRGB(0, guest.session->neighbours()[0]), rgb(RealmColour::crimson));
    const auto host = Simulation::newGame(rules, false);
    EXPECT_EQ(HUD::realmRGB(0, host->rivals[0].get()), rgb(RealmColour::amber));
    EXPECT_EQ(RealmPalette::seatColour(guest.lockstep->realm()), RealmColour::amber);
}

TEST(GameSession, InAMatchOrdersGoToTheLockstepAndFinishWhenApplied) {
    CoopSession coop;
    GameSession& s = *coop.session;
    EXPECT_EQ(s.seat(), 1);
    EXPECT_EQ(&s.world(), &coop.lockstep->sim());
    EXPECT_EQ(s.neighbours(), std::vector<const Simulation*>{&coop.lockstep->sim()});
    s.flash("before");
    std::optional<PlayerCommand::Outcome> seen;
    s.act(PlayerCommand(Orders::Undo{}), [&](const PlayerCommand::Outcome& o) { seen = o; });
    EXPECT_EQ(s.ui().message, "before");
    EXPECT_FALSE(seen);
    s.applied(0, PlayerCommand::Outcome("Soldiers released \u2014 supplied from home again", true));
    EXPECT_EQ(s.ui().message, "Soldiers released - supplied from home again");
    ASSERT_TRUE(seen);
    // An outcome without a message leaves the line as it was; the completion still runs.
    seen.reset();
    s.act(PlayerCommand(Orders::Undo{}), [&](const PlayerCommand::Outcome& o) { seen = o; });
    s.applied(1, PlayerCommand::Outcome(std::nullopt, true));
    EXPECT_EQ(s.ui().message, "Soldiers released - supplied from home again");
    EXPECT_TRUE(seen);
    // An unknown number flashes and completes nothing.
    s.applied(42, PlayerCommand::Outcome("other", false));
    EXPECT_EQ(s.ui().message, "other");
    // The speed follows the shared pace only.
    s.setSpeed(4);
    EXPECT_EQ(s.speed(), 1);
    s.mirrorPace(4);
    EXPECT_EQ(s.speed(), 4);
    EXPECT_EQ(s.advance(0.05) >= 0, true);
    // Orders that never come back hold a bounded number of completions.
    for (std::size_t i = 0; i < GameSession::maxPendingOrders + 40; ++i)
        s.act(PlayerCommand(Orders::Undo{}), [](const PlayerCommand::Outcome&) {});
    EXPECT_EQ(s.pendingOrderCount(), GameSession::maxPendingOrders);
    s.setLockstep(coop.lockstep);
    EXPECT_EQ(s.pendingOrderCount(), 0u);
    // A quick load would leave the lockstep stepping a world the session no longer shows.
    const Simulation* before = &s.realm();
    s.quickLoad();
    EXPECT_EQ(&s.realm(), before);
    EXPECT_EQ(s.ui().message, "Quick load is not possible in a shared match");
}

TEST(GameSession, QuickSaveAndLoadRoundTripTheCameraView) {
    GameSession session(testing::standardGame());
    const test::ScratchFolder folder("session-quick");
    session.saveURL = folder / "quicksave.ostrel";
    session.quickLoad();
    EXPECT_EQ(session.ui().message, "Nothing to load (quicksave.ostrel)");
    // A file that is there but does not load says why, and leaves the game as it was.
    std::ofstream(folder / "quicksave.ostrel") << "not a save";
    const Simulation* before = &session.realm();
    session.quickLoad();
    ASSERT_TRUE(session.ui().message);
    EXPECT_TRUE(session.ui().message->starts_with("Could not load quicksave.ostrel: "))
        << *session.ui().message;
    EXPECT_GT(session.ui().message->size(), std::string("Could not load quicksave.ostrel: ").size());
    EXPECT_EQ(&session.realm(), before);

    session.camera().targetYaw = 1.25f;
    session.camera().targetZoom = 2.0f;
    session.camera().target = {40, 0, 50};
    session.advance(0.05);
    session.quickSave();
    EXPECT_EQ(session.ui().message, "Saved to quicksave.ostrel");
    const std::int64_t tick = session.realm().state.tick;
    const auto saved = session.camera();
    session.tools().selection = EntityRef::building(session.realm().state.hall);
    session.advance(0.1);
    session.quickLoad();
    EXPECT_EQ(session.ui().message, "Loaded quicksave.ostrel - day 1");
    EXPECT_EQ(session.realm().state.tick, tick);
    EXPECT_FALSE(session.tools().selection);
    EXPECT_EQ(session.camera().targetYaw, saved.targetYaw);
    EXPECT_EQ(session.camera().targetZoom, saved.targetZoom);
    EXPECT_EQ(session.camera().target.x, saved.target.x);
    EXPECT_EQ(session.camera().target.z, saved.target.z);
}

TEST(GameSession, DemolitionRequestsAskForBuildingsOnly) {
    const std::shared_ptr<Simulation> world = testing::standardGame();
    GameSession session(world);
    Simulation& sim = *world;
    session.requestDemolish(EntityRef::building(sim.state.hall));
    EXPECT_EQ(session.ui().message, "The Ostrel Hall can't be demolished");
    EXPECT_FALSE(session.tools().pendingDemolish);
    // A building that is gone (a selection outliving it) asks nothing and says nothing.
    session.ui().message.reset();
    session.requestDemolish(EntityRef::building(9999));
    EXPECT_FALSE(session.ui().message);
    EXPECT_FALSE(session.tools().pendingDemolish);

    const Tile at = sim.hall()->flagTile() + Tile{4, -2};
    const std::int64_t id = sim.placeBuildingUnchecked(BuildingType::woodcutter, at, false, Facing::south);
    session.requestDemolish(EntityRef::building(id));
    EXPECT_EQ(session.tools().pendingDemolish, id);
    session.key(GameKey::character(U'x'), InputModifiers{});
    EXPECT_EQ(session.tools().tool(), GameTool{});
    session.key(GameKey::named(GameKey::Case::escape), InputModifiers{});
    EXPECT_FALSE(session.tools().pendingDemolish);
    EXPECT_FALSE(session.ui().message);
    session.requestDemolish(EntityRef::building(id));
    session.confirmDemolish();
    EXPECT_FALSE(sim.state.buildings.contains(id));
    EXPECT_EQ(session.counters().demolished, 1);
}

} // namespace
} // namespace om
