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
    EXPECT_EQ(session.ui().toast().message,
              "A new settlement - the first sites are already staked out. Somewhere beyond the "
              "hills lies " +
                  session.realm().state.frontier->rivalName + "...");
    EXPECT_EQ(session.clock().speed(), 1);
    EXPECT_EQ(session.tools().tool(), GameTool{});
}

TEST(GameSession, RecentBuildsKeepTheNewestFiveOnce) {
    using B = BuildingType;
    GameSession session(testing::smallWorld());
    session.tools().buildCards().noteRecentBuild(B::sawmill);
    EXPECT_EQ(session.tools().buildCards().recentBuilds(),
              (std::vector{B::sawmill, B::woodcutter, B::forester, B::quarry}));
    for (const B t : {B::farm, B::quarry, B::bakery, B::well, B::fishery, B::cottage})
        session.tools().buildCards().noteRecentBuild(t);
    EXPECT_EQ(session.tools().buildCards().recentBuilds(),
              (std::vector{B::cottage, B::fishery, B::well, B::bakery, B::quarry}));
    session.tools().buildCards().noteRecentBuild(B::well);
    EXPECT_EQ(session.tools().buildCards().recentBuilds(),
              (std::vector{B::well, B::cottage, B::fishery, B::bakery, B::quarry}));
}

TEST(GameSession, SteppingRunsATickPerTwentiethOfGameTime) {
    GameSession session(testing::standardGame());
    const std::int64_t t0 = session.realm().state.tick;
    // Half a second is clamped to 0.1 s: two ticks at speed 1, nothing left over.
    const float alpha = session.clock().advance(0.5);
    EXPECT_EQ(session.realm().state.tick - t0, 2);
    EXPECT_NEAR(session.clock().accumulator(), 0, 1e-9);
    EXPECT_NEAR(alpha, 0, 1e-6);
    EXPECT_EQ(session.ui().reports().frameTimes, std::vector<double>{0.5});
    EXPECT_NEAR(session.clock().time(), 0.1, 1e-12);

    session.clock().setSpeed(4);
    for (int frame = 0; frame < 3; ++frame) {
        const std::int64_t before = session.realm().state.tick;
        session.clock().advance(0.1);
        EXPECT_EQ(session.realm().state.tick - before, 8);
    }

    session.clock().setSpeed(0);
    session.ui().reports().tickMs = 1.5;
    const std::int64_t paused = session.realm().state.tick;
    EXPECT_EQ(session.clock().advance(0.02), 1.0f);
    EXPECT_EQ(session.realm().state.tick, paused);
    EXPECT_EQ(session.ui().reports().tickMs, 1.5);
    EXPECT_EQ(session.clock().lastSpeed(), 4);
    EXPECT_EQ(session.ui().reports().frameTimes.size(), 5u);
}

TEST(GameSession, ConsoleLinesOfSpeedsPlacementsRoadsAndMessages) {
    GameSession session(testing::standardGame(7));
    std::vector<std::string> log;
    session.setLog([&](const std::string& line) { log.push_back(line); });
    session.clock().setSpeed(0);
    session.clock().setSpeed(1);
    session.flash("Warning: \x1b[2Jthe \u201CRed\u201D realm\n marches");
    const Tile hallFlag = session.realm().hall()->flagTile();
    session.tools().setTool(GameTool::build(BuildingType::woodcutter));
    // The first free woodcutter site east of the hall, clicked through the placement path.
    std::optional<Tile> site;
    for (std::int64_t dx = 3; dx < 9 && !site; ++dx)
        if (!session.realm().checkPlacement(BuildingType::woodcutter, {hallFlag.x + dx, hallFlag.y - 1},
                                            Facing::south))
            site = Tile{hallFlag.x + dx, hallFlag.y - 1};
    ASSERT_TRUE(site);
    session.view().focus(EntityRef::building(session.realm().state.hall));
    session.view().frame(1280, 720, 1);
    const auto p = session.view().screenPoint(*site, 0);
    ASSERT_TRUE(p);
    session.tools().click(*p, InputModifiers{});
    const Tile flag = *site + step(Facing::south);
    const std::vector<Tile> path = *session.tools().drawing().planRoad(flag, hallFlag);
    session.tools().drawing().commitRoad(flag, hallFlag, false, false);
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
    EXPECT_EQ(session.tools().counters().buildingsPlaced, 1);
    EXPECT_EQ(session.tools().counters().roadsBuilt, 1);
    EXPECT_EQ(session.tools().tool(), GameTool{});
}

TEST(GameSession, OutcomesFlashWithPlainDashesAndCompletionsAlwaysRun) {
    GameSession session(testing::standardGame());
    int completions = 0;
    session.act(PlayerCommand(Orders::Demolish{session.realm().state.hall}),
                [&](const PlayerCommand::Outcome& o) { completions += o.ok ? 10 : 100; });
    EXPECT_EQ(completions, 100);
    ASSERT_TRUE(session.ui().toast().message);
    EXPECT_EQ(session.ui().toast().message->find("\u2014"), std::string::npos);
    EXPECT_NEAR(session.ui().toast().messageUntil, session.clock().time() + 3.2, 1e-12);
    // The message leaves on the first frame past its time.
    session.clock().setSpeed(0);
    for (int i = 0; i < 31; ++i)
        session.clock().advance(0.1);
    EXPECT_TRUE(session.ui().toast().message);
    session.clock().advance(0.05);
    session.clock().advance(0.1);
    EXPECT_FALSE(session.ui().toast().message);
}

TEST(GameSession, SeatHandOverLabels) {
    GameSession alone(testing::smallWorld());
    EXPECT_TRUE(alone.link().handableSeats().empty());
    EXPECT_EQ(alone.link().aiPlaysLabel(0), "AI plays your seat");
    EXPECT_EQ(alone.link().aiPlaysLabel(2), "AI plays seat 3");
    EXPECT_FALSE(alone.link().aiPlays(5));
    GameSession match(
        GameSession::newGame(GameRules::skirmish(3, {RivalDifficulty::gentle, RivalDifficulty::bold}), false)
            .sim);
    EXPECT_EQ(match.link().handableSeats(), std::vector<std::int64_t>{0});
    match.link().setAIPlays(true, 7);
    EXPECT_EQ(match.ui().toast().message, "There is no such seat");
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
        session->link().setLockstep(lockstep);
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
    ASSERT_EQ(guest.session->link().neighbours().size(), 1u);
    EXPECT_EQ(HUDFrontier::realmRGB(0, guest.session->link().neighbours()[0]), rgb(RealmColour::crimson));
    const auto host = Simulation::newGame(rules, false);
    EXPECT_EQ(HUDFrontier::realmRGB(0, host->rivals[0].get()), rgb(RealmColour::amber));
    EXPECT_EQ(RealmPalette::seatColour(guest.lockstep->realm()), RealmColour::amber);
}

TEST(GameSession, InAMatchOrdersGoToTheLockstepAndFinishWhenApplied) {
    CoopSession coop;
    GameSession& s = *coop.session;
    EXPECT_EQ(s.seat(), 1);
    EXPECT_EQ(&s.world(), &coop.lockstep->sim());
    EXPECT_EQ(s.link().neighbours(), std::vector<const Simulation*>{&coop.lockstep->sim()});
    s.flash("before");
    std::optional<PlayerCommand::Outcome> seen;
    s.act(PlayerCommand(Orders::Undo{}), [&](const PlayerCommand::Outcome& o) { seen = o; });
    EXPECT_EQ(s.ui().toast().message, "before");
    EXPECT_FALSE(seen);
    s.link().applied(0, PlayerCommand::Outcome("Soldiers released \u2014 supplied from home again", true));
    EXPECT_EQ(s.ui().toast().message, "Soldiers released - supplied from home again");
    ASSERT_TRUE(seen);
    // An outcome without a message leaves the line as it was; the completion still runs.
    seen.reset();
    s.act(PlayerCommand(Orders::Undo{}), [&](const PlayerCommand::Outcome& o) { seen = o; });
    s.link().applied(1, PlayerCommand::Outcome(std::nullopt, true));
    EXPECT_EQ(s.ui().toast().message, "Soldiers released - supplied from home again");
    EXPECT_TRUE(seen);
    // An unknown number flashes and completes nothing.
    s.link().applied(42, PlayerCommand::Outcome("other", false));
    EXPECT_EQ(s.ui().toast().message, "other");
    // The speed follows the shared pace only.
    s.clock().setSpeed(4);
    EXPECT_EQ(s.clock().speed(), 1);
    s.clock().mirrorPace(4);
    EXPECT_EQ(s.clock().speed(), 4);
    EXPECT_EQ(s.clock().advance(0.05) >= 0, true);
    // Orders that never come back hold a bounded number of completions.
    for (std::size_t i = 0; i < WorldLink::maxPendingOrders + 40; ++i)
        s.act(PlayerCommand(Orders::Undo{}), [](const PlayerCommand::Outcome&) {});
    EXPECT_EQ(s.link().pendingOrderCount(), WorldLink::maxPendingOrders);
    s.link().setLockstep(coop.lockstep);
    EXPECT_EQ(s.link().pendingOrderCount(), 0u);
    // A quick load would leave the lockstep stepping a world the session no longer shows.
    const Simulation* before = &s.realm();
    s.saves().load();
    EXPECT_EQ(&s.realm(), before);
    EXPECT_EQ(s.ui().toast().message, "Quick load is not possible in a shared match");
}

TEST(GameSession, QuickSaveAndLoadRoundTripTheCameraView) {
    GameSession session(testing::standardGame());
    const test::ScratchFolder folder("session-quick");
    session.saves().setPath(folder / "quicksave.ostrel");
    session.saves().load();
    EXPECT_EQ(session.ui().toast().message, "Nothing to load (quicksave.ostrel)");
    // A file that is there but does not load says why, and leaves the game as it was.
    std::ofstream(folder / "quicksave.ostrel") << "not a save";
    const Simulation* before = &session.realm();
    session.saves().load();
    ASSERT_TRUE(session.ui().toast().message);
    EXPECT_TRUE(session.ui().toast().message->starts_with("Could not load quicksave.ostrel: "))
        << *session.ui().toast().message;
    EXPECT_GT(session.ui().toast().message->size(), std::string("Could not load quicksave.ostrel: ").size());
    EXPECT_EQ(&session.realm(), before);

    session.view().camera().targetYaw = 1.25f;
    session.view().camera().targetZoom = 2.0f;
    session.view().camera().target = {40, 0, 50};
    session.clock().advance(0.05);
    session.saves().save();
    EXPECT_EQ(session.ui().toast().message, "Saved to quicksave.ostrel");
    const std::int64_t tick = session.realm().state.tick;
    const auto saved = session.view().camera();
    session.tools().picks().select(EntityRef::building(session.realm().state.hall));
    session.clock().advance(0.1);
    session.saves().load();
    EXPECT_EQ(session.ui().toast().message, "Loaded quicksave.ostrel - day 1");
    EXPECT_EQ(session.realm().state.tick, tick);
    EXPECT_FALSE(session.tools().picks().selection());
    EXPECT_EQ(session.view().camera().targetYaw, saved.targetYaw);
    EXPECT_EQ(session.view().camera().targetZoom, saved.targetZoom);
    EXPECT_EQ(session.view().camera().target.x, saved.target.x);
    EXPECT_EQ(session.view().camera().target.z, saved.target.z);
}

TEST(GameSession, DemolitionRequestsAskForBuildingsOnly) {
    const std::shared_ptr<Simulation> world = testing::standardGame();
    GameSession session(world);
    Simulation& sim = *world;
    session.tools().pending().requestDemolish(EntityRef::building(sim.state.hall));
    EXPECT_EQ(session.ui().toast().message, "The Ostrel Hall can't be demolished");
    EXPECT_FALSE(session.tools().pending().order().demolish);
    // A building that is gone (a selection outliving it) asks nothing and says nothing.
    session.ui().toast().message.reset();
    session.tools().pending().requestDemolish(EntityRef::building(9999));
    EXPECT_FALSE(session.ui().toast().message);
    EXPECT_FALSE(session.tools().pending().order().demolish);

    const Tile at = sim.hall()->flagTile() + Tile{4, -2};
    const std::int64_t id = sim.placeBuildingUnchecked(BuildingType::woodcutter, at, false, Facing::south);
    session.tools().pending().requestDemolish(EntityRef::building(id));
    EXPECT_EQ(session.tools().pending().order().demolish, id);
    session.input().key(GameKey::character(U'x'), InputModifiers{});
    EXPECT_EQ(session.tools().tool(), GameTool{});
    session.input().key(GameKey::named(GameKey::Case::escape), InputModifiers{});
    EXPECT_FALSE(session.tools().pending().order().demolish);
    EXPECT_FALSE(session.ui().toast().message);
    session.tools().pending().requestDemolish(EntityRef::building(id));
    session.tools().pending().confirmDemolish();
    EXPECT_FALSE(sim.state.buildings.contains(id));
    EXPECT_EQ(session.tools().counters().demolished, 1);
}

} // namespace
} // namespace om
