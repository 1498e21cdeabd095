// The seats of a match: sides and teammates, neighbours, whom an AI realm faces, and trade partners.
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/Simulation/MatchOver.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/MeadowMatch.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace om {
namespace {

using test::MeadowSeat;

constexpr auto seatRival = RivalDifficulty::steady;

TEST(SeatTopology, SidesAndTeammates) {
    // World team 1. Seats: 1 AI without team, 2 AI team 1, 3 AI team 2, 4 AI team 2, 5 human opponent
    // without a team.
    test::MeadowMatchRules rules;
    rules.worldTeam = 1;
    const auto world = test::meadowMatch(
        rules, {MeadowSeat{{20, 8}, seatRival, false, std::nullopt}, MeadowSeat{{30, 8}, seatRival, false, 1},
                MeadowSeat{{40, 8}, seatRival, false, 2}, MeadowSeat{{20, 24}, seatRival, false, 2},
                MeadowSeat{{30, 24}, std::nullopt, true, std::nullopt}});
    EXPECT_EQ(world->side(0), Side{});
    EXPECT_EQ(world->side(1), std::nullopt);
    EXPECT_EQ(world->side(2), Side{});
    EXPECT_EQ(world->side(3), (Side{Side::Kind::team, 2}));
    EXPECT_EQ(world->side(5), (Side{Side::Kind::own, 5}));
    EXPECT_EQ(world->side(6), std::nullopt);
    struct Pair {
        std::int64_t a, b;
        bool teammates;
    };
    const Pair pairs[] = {{0, 2, true},  {2, 0, true},  {0, 1, false}, {1, 1, false}, {3, 4, true},
                          {0, 3, false}, {3, 3, false}, {0, 5, false}, {5, 3, false}, {1, 5, false}};
    for (const Pair& p : pairs)
        EXPECT_EQ(world->areTeammates(p.a, p.b), p.teammates) << p.a << " and " << p.b;
    // Asked from any realm of the match, the answer is the same.
    EXPECT_TRUE(world->rivals[2]->areTeammates(3, 4));
}

TEST(SeatTopology, TeamlessOpponentNeverSharesATeamsSide) {
    // A human opponent without a team at seat 1 beside an AI realm of team 101 (its seat + 100), and an
    // AI realm of team −1 beside a world without a team.
    const auto world = test::meadowMatch({}, {MeadowSeat{{20, 8}, std::nullopt, true, std::nullopt},
                                              MeadowSeat{{30, 8}, seatRival, false, 1 + 100},
                                              MeadowSeat{{40, 8}, seatRival, false, ~std::int64_t{0}}});
    EXPECT_FALSE(world->areTeammates(1, 2));
    EXPECT_FALSE(world->areTeammates(0, 3));
    EXPECT_FALSE(world->areTeammates(1, 3));
}

TEST(SeatTopology, CoopPartnerSitsWithTheWorld) {
    test::MeadowMatchRules rules;
    rules.worldTeam = 1;
    const auto world = test::meadowMatch(rules, {MeadowSeat{{20, 8}, std::nullopt, false, std::nullopt},
                                                 MeadowSeat{{30, 8}, seatRival, false, 1}});
    EXPECT_TRUE(world->areTeammates(0, 1));
    EXPECT_TRUE(world->areTeammates(1, 2));
    EXPECT_TRUE(world->rivals[0]->isHumanSeat());
    EXPECT_FALSE(world->rivals[1]->isHumanSeat());
    EXPECT_FALSE(world->isHumanSeat());
}

TEST(SeatTopology, NeighboursSeenFromASeat) {
    const auto world = test::meadowMatch({}, {MeadowSeat{{20, 8}}, MeadowSeat{{30, 8}}, MeadowSeat{{40, 8}}});
    EXPECT_EQ(world->neighbourCount(), 3);
    EXPECT_EQ(world->rivals[1]->neighbourCount(), 3);
    EXPECT_EQ(world->realmsBySeat().size(), 4u);
    EXPECT_EQ(world->rivals[2]->realmsBySeat()[0], world.get());
    const std::int64_t fromTwo[] = {0, 1, 3};
    for (std::int64_t i = 0; i < 3; ++i)
        EXPECT_EQ(Simulation::neighbourSeat(i, 2), fromTwo[i]);
    const auto alone = test::meadowMatch({}, {});
    EXPECT_EQ(alone->neighbourCount(), 0);
    EXPECT_EQ(alone->side(0), Side{});
    EXPECT_EQ(alone->side(1), std::nullopt);
}

TEST(SeatTopology, WhomAnAiRealmFaces) {
    // Seats 1 and 2 are AI teammates (team 2); seat 3 is an AI alone. Seat 1's hall is nearest the world's
    // hall, seat 3's hall nearest seat 2.
    const auto world = test::meadowMatch({}, {MeadowSeat{{14, 16}, seatRival, false, 2},
                                              MeadowSeat{{40, 8}, seatRival, false, 2},
                                              MeadowSeat{{40, 20}, seatRival, false, std::nullopt}});
    Simulation& one = *world->rivals[0];
    Simulation& two = *world->rivals[1];
    Simulation& three = *world->rivals[2];
    EXPECT_EQ(world->aiTarget(one), world.get());
    EXPECT_EQ(world->aiTarget(two), &three);
    // Without teammates and outside a co-op match: the first of the world and the human seats.
    EXPECT_EQ(world->aiTarget(three), world.get());
    // Once seat 1's match with the world is decided it turns to seat 3, its nearest enemy still open; with
    // that one decided too it stays on the nearest.
    ASSERT_TRUE(
        world->updateFront(0, 1, [](FrontierState& front) { front.outcome = FrontierOutcome::defeat; }));
    EXPECT_EQ(world->aiTarget(one), &three);
    ASSERT_TRUE(
        world->updateFront(1, 3, [](FrontierState& front) { front.outcome = FrontierOutcome::victory; }));
    EXPECT_EQ(world->aiTarget(one), world.get());
}

TEST(SeatTopology, AnAiRealmLeavesAnEnemyWhoseMatchIsDecidedForOneStillStanding) {
    // The match of the test above: seat 1 faces the world, its teammate seat 2 faces seat 3. Each case
    // decides some fronts on a fresh match and names whom seat 1 faces then (0 the world, 3 seat 3).
    struct Decided {
        std::int64_t a, b;
        FrontierOutcome outcome;
    };
    struct Case {
        const char* what;
        std::vector<Decided> fronts;
        std::int64_t faced;
    };
    const Case cases[] = {
        {"nothing decided", {}, 0},
        {"seat 1 took the world's hall", {{0, 1, FrontierOutcome::defeat}}, 3},
        // The world's match is over for every foe once one takes its hall: facing it, seat 1 would stand
        // at peace while seat 3 fights its teammate.
        {"seat 2 took the world's hall", {{0, 2, FrontierOutcome::defeat}}, 3},
        {"the world's and seat 3's halls taken by seat 2",
         {{0, 2, FrontierOutcome::defeat}, {3, 2, FrontierOutcome::defeat}},
         0},
    };
    for (const Case& c : cases) {
        const auto world = test::meadowMatch({}, {MeadowSeat{{14, 16}, seatRival, false, 2},
                                                  MeadowSeat{{40, 8}, seatRival, false, 2},
                                                  MeadowSeat{{40, 20}, seatRival, false, std::nullopt}});
        for (const Decided& d : c.fronts)
            ASSERT_TRUE(world->updateFront(d.a, d.b, [&](FrontierState& front) {
                front.outcome = d.outcome;
            })) << c.what;
        Simulation* faced = world->aiTarget(*world->rivals[0]);
        EXPECT_EQ(faced,
                  c.faced == 0 ? world.get() : world->rivals[static_cast<std::size_t>(c.faced - 1)].get())
            << c.what;
        // Whenever an enemy is left standing, the one faced is not done with.
        if (c.fronts.size() < 2) {
            EXPECT_FALSE(matchOverWith(*world, 1, faced->seatNumber)) << c.what;
        }
    }
}

TEST(SeatTopology, AnAiRealmOfATeamTurnsToAnEnemyWhoseLandHasComeFarNearer) {
    // On one row of a long meadow: the world's hall 50 tiles west of seat 1's, seat 3's hall 60 tiles east
    // of it; seat 2 is seat 1's teammate. By hall the world lies nearest, its land 30 tiles from seat 1's
    // (two halls' land of 10 tiles each), seat 3's land 40 tiles. Each case raises finished lookout towers
    // (land of 8 tiles) and names whom seat 1 faces then (0 the world, 3 seat 3): it turns only to land
    // that lies well nearer than the nearest hall's land, so that a little growth does not swing it.
    struct Tower {
        std::int64_t seat;
        std::int64_t x;
        bool finished = true;
    };
    struct Case {
        const char* what;
        std::vector<Tower> towers;
        std::int64_t faced;
    };
    const Case cases[] = {
        {"halls alone", {}, 0},
        {"seat 3's land 4 tiles away", {{3, 92}}, 3},
        {"seat 3's land 26 tiles away, the world's 30", {{3, 114}}, 0},
        {"seat 1's push has brought its land to seat 3's", {{1, 86}, {1, 100}, {1, 112}}, 3},
        {"seat 3's tower still a site", {{3, 92, false}}, 0},
        {"the world's land nearer too", {{3, 92}, {0, 50}}, 0},
    };
    for (const Case& c : cases) {
        test::MeadowMatchRules rules;
        rules.width = 160;
        rules.height = 24;
        rules.worldHall = {20, 12};
        const auto world = test::meadowMatch(rules, {MeadowSeat{{70, 12}, seatRival, false, 2},
                                                     MeadowSeat{{70, 4}, seatRival, false, 2},
                                                     MeadowSeat{{130, 12}, seatRival, false, 3}});
        for (const Tower& t : c.towers) {
            Simulation& realm = t.seat == 0 ? *world : *world->rivals[static_cast<std::size_t>(t.seat - 1)];
            realm.placeBuildingUnchecked(BuildingType::watchtower, {t.x, 12}, t.finished, Facing::south);
        }
        const Simulation* faced = world->aiTarget(*world->rivals[0]);
        EXPECT_EQ(faced,
                  c.faced == 0 ? world.get() : world->rivals[static_cast<std::size_t>(c.faced - 1)].get())
            << c.what;
    }
}

// The long meadow of the test above: by hall the world lies nearest seat 1, its land 30 tiles from seat
// 1's, seat 3's land 40 tiles; seat 2 is seat 1's teammate.
std::unique_ptr<Simulation> longMeadow() {
    test::MeadowMatchRules rules;
    rules.width = 160;
    rules.height = 24;
    rules.worldHall = {20, 12};
    return test::meadowMatch(rules, {MeadowSeat{{70, 12}, seatRival, false, 2},
                                     MeadowSeat{{70, 4}, seatRival, false, 2},
                                     MeadowSeat{{130, 12}, seatRival, false, 3}});
}

const Simulation* seat(const Simulation& world, std::int64_t n) {
    return n == 0 ? &world : world.rivals[static_cast<std::size_t>(n - 1)].get();
}

TEST(SeatTopology, AnAiRealmOfATeamHoldsToTheEnemyItFaces) {
    // Each case gives seat 1 the enemy it faced when it last thought (none: it has not thought yet),
    // raises finished lookout towers (land of 8 tiles), decides fronts and names whom seat 1 faces then
    // (0 the world, 3 seat 3): it holds to an open enemy it faces until another's land lies well nearer
    // than that enemy's, so that lands growing by turns do not swing it back and forth.
    struct Tower {
        std::int64_t seat;
        std::int64_t x;
    };
    struct Case {
        const char* what;
        std::optional<std::int64_t> aim;
        std::vector<Tower> towers;
        std::vector<std::int64_t> beaten; // enemies whose halls seat 1 has taken
        std::int64_t faced;
    };
    const Case cases[] = {
        {"no aim yet: the nearest hall", std::nullopt, {}, {}, 0},
        {"seat 3 held, the world's land 10 tiles nearer", 3, {}, {}, 3},
        {"seat 3 held, its land 26 tiles away and the world's 30", 3, {{3, 114}}, {}, 3},
        {"the same land, none held: the nearest hall", std::nullopt, {{3, 114}}, {}, 0},
        {"seat 3 held, the world's land 18 tiles nearer than its 26", 3, {{3, 114}, {0, 44}}, {}, 0},
        {"the world held, seat 3's land 4 tiles away", 0, {{3, 92}}, {}, 3},
        {"the world held, seat 3's land 22 tiles away", 0, {{3, 110}}, {}, 0},
        {"seat 3 held but beaten: the nearest open enemy", 3, {}, {3}, 0},
        {"a teammate held: the nearest hall", 2, {}, {}, 0},
    };
    for (const Case& c : cases) {
        const auto world = longMeadow();
        Simulation& one = *world->rivals[0];
        for (const Tower& t : c.towers) {
            Simulation& realm = t.seat == 0 ? *world : *world->rivals[static_cast<std::size_t>(t.seat - 1)];
            realm.placeBuildingUnchecked(BuildingType::watchtower, {t.x, 12}, true, Facing::south);
        }
        for (const std::int64_t enemy : c.beaten)
            ASSERT_TRUE(world->updateFront(1, enemy, [](FrontierState& front) {
                front.outcome = FrontierOutcome::victory;
            })) << c.what;
        if (c.aim) {
            one.state.brain = RivalBrainState(seatRival);
            one.state.brain->aim = c.aim;
        }
        EXPECT_EQ(world->aiTarget(one), seat(*world, c.faced)) << c.what;
    }
}

TEST(SeatTopology, TheEnemyARealmFacesIsNotedAsItThinksAndKeptOverAReload) {
    const auto world = longMeadow();
    world->run(200);
    const Simulation& one = *world->rivals[0];
    ASSERT_TRUE(one.state.brain);
    EXPECT_EQ(one.state.brain->aim, 0);
    // A realm alone has nobody to hold to.
    ASSERT_TRUE(world->rivals[2]->state.brain);
    EXPECT_EQ(world->rivals[2]->state.brain->aim, std::nullopt);
    // Seat 1 has turned to seat 3, whose land lay far nearer for a while: the saved match goes on facing
    // it.
    world->rivals[0]->state.brain->aim = 3;
    const auto reloaded = SaveGame::decode(SaveGame::encode(*world, std::nullopt));
    EXPECT_EQ(reloaded->aiTarget(*reloaded->rivals[0]), seat(*reloaded, 3));
    EXPECT_EQ(world->aiTarget(*world->rivals[0]), seat(*world, 3));
}

TEST(SeatTopology, TradePartnersAreTheRealmsWithTrade) {
    test::MeadowMatchRules rules;
    rules.trade = true;
    const auto world = test::meadowMatch(rules, {MeadowSeat{{30, 8}}, MeadowSeat{{40, 8}}});
    world->rivals[1]->state.realm.reset();
    const auto partners = world->tradePartners(0);
    ASSERT_EQ(partners.size(), 2u);
    EXPECT_EQ(partners[0].first, 1);
    EXPECT_EQ(partners[1], (std::pair<std::int64_t, std::string>{2, "Realm 3"}));
    world->rivals[0]->state.trade.reset();
    EXPECT_TRUE(world->tradePartners(1).empty());
    EXPECT_EQ(world->tradePartners(2).size(), 1u);
}

} // namespace
} // namespace om
