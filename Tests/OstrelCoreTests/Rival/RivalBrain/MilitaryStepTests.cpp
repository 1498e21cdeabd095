// The military step's order of precedence, one decision per pass: no soldiers, the wounded and the
// rally tile, peace, defence, a raid party out and home, a scout out and home, scouting, raid
// readiness, the party's size and makeup, and a frontier out of reach.
#include "OstrelCoreTests/Rival/RivalBrain/MilitaryFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace om {
namespace {

using test::BrainMatch;

constexpr std::int64_t day4 = 3 * 14400 + 500;
constexpr std::int64_t day6 = 5 * 14400 + 500;
const Tile abroad{20, 12}; // in the player's land, near the border
const Tile atHome{34, 12}; // in the AI's land, west of its hall

std::int64_t soldierAtPoint(BrainMatch& m, Vec2 at) {
    return test::soldierAt(m.ai(), Profession::swordsman, at);
}

// The soldier has ended his walk and stands at the point.
void arrive(BrainMatch& m, std::int64_t id, Vec2 at) {
    Worker& w = m.worker(id);
    w.path.clear();
    w.pathIndex = 0;
    test::standAt(m.ai(), id, at);
}

RivalBrainState atWar(BrainMatch& m, std::int64_t tick, RivalDifficulty level = RivalDifficulty::steady) {
    m.relation(DiploStatus::war, 0);
    m.at(tick);
    RivalBrainState memory(level);
    memory.status = "Trading timber";
    return memory;
}

TEST(MilitaryStep, ARealmWithoutSoldiersOnlyDecidesItsRelations) {
    BrainMatch m;
    m.relation(DiploStatus::peace, 0);
    m.at(500);
    m.knowEnemyLand();
    RivalBrainState memory;
    memory.status = "Trading timber";
    RivalHand hand = m.hand();
    RivalBrain::military(hand, memory);
    EXPECT_EQ(memory.status, "Trading timber");
    EXPECT_EQ(memory.quietSince, 500) << "the diplomacy decision ran";
}

TEST(MilitaryStep, TheWoundedAbroadFallBackToTheRallyTile) {
    const struct {
        const char* name;
        bool barracks;
        bool finished;
        bool hall;
        Tile soldier;
    } cases[] = {
        {"a finished barracks", true, true, true, abroad},
        {"a barracks still being built", true, false, true, abroad},
        {"the hall alone", false, false, true, abroad},
        {"neither", false, false, false, {3, 2}},
    };
    for (const auto& c : cases) {
        BrainMatch m;
        RivalBrainState memory = atWar(m, 500);
        Simulation& ai = m.ai();
        std::optional<Tile> barracksFlag;
        if (c.barracks) {
            const std::int64_t id =
                ai.placeBuildingUnchecked(BuildingType::barracks, {40, 18}, c.finished, Facing::south);
            barracksFlag = ai.state.buildings.find(id)->flagTile();
        }
        const Tile hallFlag = ai.hall()->flagTile();
        if (!c.hall) ai.state.hall = 0;
        const std::int64_t hurt = m.aiSoldier(Profession::swordsman, c.soldier);
        m.worker(hurt).soldier->hp = 1;
        const std::int64_t whole = m.aiSoldier(Profession::swordsman, c.soldier + Tile{0, 1});
        RivalHand hand = m.hand();
        RivalBrain::military(hand, memory);
        const Tile rally = c.barracks && c.finished ? *barracksFlag : c.hall ? hallFlag : Tile{0, 0};
        EXPECT_EQ(m.goal(hurt), rally) << c.name;
        EXPECT_FALSE(m.goal(whole)) << c.name << ": the fit stay where they are";
    }
}

TEST(MilitaryStep, PeaceCallsEveryoneHomeAndDissolvesTheParty) {
    BrainMatch m;
    RivalBrainState memory = atWar(m, 500);
    m.relation(DiploStatus::treaty, 0);
    const std::int64_t out = m.aiSoldier(Profession::archer, abroad);
    const std::int64_t in = m.aiSoldier(Profession::archer, atHome);
    memory.party = {out};
    memory.partyTarget = Tile{18, 12};
    RivalHand hand = m.hand();
    RivalBrain::military(hand, memory);
    EXPECT_EQ(memory.status, "At peace");
    EXPECT_TRUE(memory.party.empty());
    EXPECT_EQ(memory.partyTarget, (Tile{18, 12})) << "kept as a focus for the fighting spot";
    EXPECT_EQ(m.goal(out), m.ai().hall()->flagTile());
    EXPECT_FALSE(m.goal(in));
}

TEST(MilitaryStep, IntrudersDrawTheFitDefendersButNotTheRaidersInTheField) {
    BrainMatch m;
    RivalBrainState memory = atWar(m, 500);
    const std::int64_t raider = m.aiSoldier(Profession::swordsman, abroad);
    const std::int64_t straggler = m.aiSoldier(Profession::swordsman, abroad + Tile{0, 2});
    const std::int64_t guard = m.aiSoldier(Profession::swordsman, atHome);
    const std::int64_t shaken = m.aiSoldier(Profession::swordsman, atHome + Tile{0, 2});
    m.worker(shaken).soldier->resolve = 0.5;
    // An archer holding a captured tower of theirs: were he to come down, the tower would go back.
    const std::int64_t holder = m.aiSoldier(Profession::archer, abroad + Tile{0, 4});
    m.worker(holder).soldier->holds = TowerHold{0, 77};
    memory.party = {raider};
    const Tile near{30, 13};
    m.playerSoldier({28, 4});
    m.playerSoldier(near);
    m.playerSoldier({12, 12}); // on the player's own land: no intruder
    RivalHand hand = m.hand();
    RivalBrain::military(hand, memory);
    EXPECT_EQ(memory.status, "Defending its land");
    EXPECT_EQ(memory.party, std::vector<std::int64_t>{raider}) << "the party's return waits for a later pass";
    EXPECT_FALSE(m.goal(raider));
    EXPECT_FALSE(m.goal(shaken));
    EXPECT_FALSE(m.goal(holder)) << "the holder stays on the tower";
    for (const std::int64_t id : {straggler, guard}) {
        ASSERT_TRUE(m.goal(id)) << id;
        EXPECT_LE(m.goal(id)->hexDistance(near), 2) << "sent to the intruder nearest the rally tile";
    }
}

TEST(MilitaryStep, ARaidPartyRaidsUntilEveryMemberStandsAtHome) {
    const struct {
        const char* name;
        bool firstAway;
        bool secondGone;
        const char* statusBefore;
        const char* status;
    } cases[] = {
        {"one member still away", true, false, "Trading timber", "Raiding"},
        {"a held tower", true, false, "Holding a captured tower", "Holding a captured tower"},
        {"every member at home", false, false, "Trading timber", "Regrouping after a raid"},
        {"a member gone", false, true, "Trading timber", "Regrouping after a raid"},
    };
    for (const auto& c : cases) {
        BrainMatch m;
        RivalBrainState memory = atWar(m, day4);
        memory.status = c.statusBefore;
        const std::int64_t first = m.aiSoldier(Profession::archer, c.firstAway ? abroad : atHome);
        const std::int64_t second = m.aiSoldier(Profession::archer, atHome + Tile{0, 2});
        memory.party = {first, c.secondGone ? 999 : second};
        memory.partyTarget = Tile{18, 12};
        RivalHand hand = m.hand();
        RivalBrain::military(hand, memory);
        EXPECT_EQ(memory.status, c.status) << c.name;
        const bool back = std::string_view(c.status) == "Regrouping after a raid";
        EXPECT_EQ(memory.party.empty(), back) << c.name;
        EXPECT_EQ(memory.partyTarget.has_value(), !back) << c.name;
        EXPECT_EQ(memory.lastRaidTick, back ? std::optional<std::int64_t>(day4) : std::nullopt) << c.name;
        EXPECT_EQ(memory.raidsSent, 0) << c.name << ": no new party";
    }
}

TEST(MilitaryStep, APartyAtItsSpotGoesForTheGuardsItSeesElseBeforeTheirHall) {
    const struct {
        const char* name;
        bool guard;
        bool stillWalking;
        bool enemyHall;
        bool wounded;    // the walking member is wounded, on his way home
        bool hallUnseen; // the AI has not seen the ground round their hall, which lies off to one side
    } cases[] = {
        {"a guard seen", true, false, true, false, false},
        {"nobody seen", false, false, true, false, false},
        {"nobody seen and no hall", false, false, false, false, false},
        {"nobody seen and their hall's ground unseen", false, false, true, false, true},
        {"a member still walking", true, true, true, false, false},
        {"a wounded member walking home", true, true, true, true, false},
    };
    for (const auto& c : cases) {
        BrainMatch m;
        RivalBrainState memory = atWar(m, day4);
        m.knowEnemyLand();
        if (!c.enemyHall) m.player().state.hall = 0;
        // North of their hall, where a step away from the own hall leads away from theirs too.
        const Tile spot = c.hallUnseen ? Tile{14, 3} : abroad;
        if (c.hallUnseen) {
            auto& explored = m.ai().state.explored;
            explored.assign(static_cast<std::size_t>(m.ai().state.tileCount()), true);
            for (const Tile t : test::hallA.within(5))
                explored[static_cast<std::size_t>(m.ai().state.terrain.index(t))] = false;
        }
        const std::int64_t first = m.aiSoldier(Profession::swordsman, spot);
        const std::int64_t second = m.aiSoldier(Profession::archer, spot + Tile{0, 1});
        if (c.stillWalking) {
            Worker& w = m.worker(second);
            w.path = {Tile{19, 13}.center()};
            w.pathIndex = 0;
            if (c.wounded) w.soldier->hp = 1;
        }
        const Tile guard{12, 12};
        if (c.guard) m.playerSoldier(guard);
        memory.party = {first, second};
        memory.partyTarget = spot;
        RivalHand hand = m.hand();
        RivalBrain::military(hand, memory);
        EXPECT_EQ(memory.status, "Raiding") << c.name;
        if (c.stillWalking && !c.wounded) {
            EXPECT_EQ(memory.partyTarget, abroad) << c.name << ": the party is still on its way";
            EXPECT_FALSE(m.goal(first)) << c.name;
            continue;
        }
        ASSERT_TRUE(memory.partyTarget) << c.name;
        ASSERT_TRUE(m.goal(first)) << c.name;
        if (c.guard) {
            EXPECT_LE(memory.partyTarget->hexDistance(guard), 1) << c.name << ": beside the guard";
        } else if (c.hallUnseen) {
            const Vec2 hall = test::hallA.center();
            EXPECT_LT(memory.partyTarget->center().distance(hall), spot.center().distance(hall) - 1.0)
                << c.name << ": nearer their hall";
            EXPECT_LE(memory.partyTarget->hexDistance(spot), 3) << c.name;
            EXPECT_TRUE(m.player().isOwned(*memory.partyTarget)) << c.name;
        } else if (c.enemyHall) {
            EXPECT_LE(memory.partyTarget->center().distance(test::hallA.center()), 4.0)
                << c.name << ": before the hall";
            EXPECT_TRUE(m.hand().besiegesFrom(*memory.partyTarget)) << c.name;
        } else {
            const Vec2 hall = m.hand().hallTile()->center();
            EXPECT_GT(memory.partyTarget->center().distance(hall), abroad.center().distance(hall) + 1.0)
                << c.name << ": deeper in";
            EXPECT_LE(memory.partyTarget->hexDistance(abroad), 3) << c.name;
            EXPECT_TRUE(m.player().isOwned(*memory.partyTarget)) << c.name;
        }
        EXPECT_EQ(memory.party, (std::vector<std::int64_t>{first, second})) << c.name;
    }
}

// One turn of a party's supply is shorter than a siege: while the siege of their hall holds, members who
// came home go out again once their supply is made up, and the party is kept; once it has worn off, the
// party home regroups.
TEST(MilitaryStep, WhileTheSiegeOfTheirHallHoldsTheMembersHomeGoBackByTurns) {
    const struct {
        const char* name;
        std::int64_t meter;
        std::int64_t supply;
        bool sentBack;
    } cases[] = {
        {"siege holds, supply made up", 300, 1500, true},
        {"siege holds, supply still low", 300, 500, false},
        {"siege worn off", 0, 1500, false},
    };
    for (const auto& c : cases) {
        BrainMatch m;
        RivalBrainState memory = atWar(m, day4, RivalDifficulty::bold);
        m.knowEnemyLand();
        const std::int64_t back = m.aiSoldier(Profession::swordsman, atHome);
        m.worker(back).soldier->supply = c.supply;
        const std::optional<Tile> spot = RivalBrain::siegeSpot(m.hand());
        ASSERT_TRUE(spot) << c.name;
        FrontierState fs = m.pair.record();
        fs.playerSiege = c.meter;
        m.pair.setRecord(fs);
        memory.party = {back};
        memory.partyTarget = spot;
        RivalHand hand = m.hand();
        RivalBrain::military(hand, memory);
        EXPECT_EQ(memory.party.empty(), c.meter == 0) << c.name;
        EXPECT_EQ(memory.status, c.meter == 0 ? "Regrouping after a raid" : "Raiding") << c.name;
        if (c.sentBack) {
            EXPECT_EQ(m.goal(back), spot) << c.name;
        } else if (c.meter > 0) {
            EXPECT_FALSE(m.goal(back)) << c.name << ": waits on the border";
        }
    }
}

// Their hall cannot be taken while a lookout tower of theirs stands: a party that meets nobody goes to the
// foot of the nearest standing one in reach when it has an archer to hold it, and else on to their hall.
TEST(MilitaryStep, APartyThatMeetsNobodyGoesToTheirStandingTowerWhenItHasAnArcher) {
    const struct {
        const char* name;
        Profession second;
        bool held; // the tower is already held by the AI's archers
        bool toTower;
    } cases[] = {
        {"an archer in the party", Profession::archer, false, true},
        {"a crossbowman in the party", Profession::crossbowman, false, true},
        {"no archer in the party", Profession::swordsman, false, false},
        {"the tower already held", Profession::archer, true, false},
    };
    for (const auto& c : cases) {
        BrainMatch m;
        RivalBrainState memory = atWar(m, day4);
        const Tile towerTile{16, 16};
        const std::int64_t tower = test::towerAt(m.player(), towerTile, true);
        if (c.held) {
            Building& b = *m.player().state.buildings.find(tower);
            b.heldByEnemy = true;
            b.heldBySeat = 1;
        }
        m.knowEnemyLand(true);
        const std::int64_t first = m.aiSoldier(Profession::swordsman, abroad);
        const std::int64_t second = m.aiSoldier(c.second, abroad + Tile{0, 1});
        memory.party = {first, second};
        memory.partyTarget = abroad;
        RivalHand hand = m.hand();
        RivalBrain::military(hand, memory);
        ASSERT_TRUE(memory.partyTarget) << c.name;
        if (c.toTower) {
            EXPECT_LE(memory.partyTarget->hexDistance(towerTile), 1) << c.name << ": at the tower's foot";
        } else {
            EXPECT_LE(memory.partyTarget->center().distance(test::hallA.center()), 4.0)
                << c.name << ": before their hall";
        }
    }
}

TEST(MilitaryStep, APartyWhollyMissingFromTheSnapshotIsDissolvedWithoutAnOrder) {
    BrainMatch m;
    RivalBrainState memory = atWar(m, day4);
    const std::int64_t bystander = m.aiSoldier(Profession::archer, abroad);
    memory.party = {501, 502};
    RivalHand hand = m.hand();
    RivalBrain::military(hand, memory);
    EXPECT_EQ(memory.status, "Regrouping after a raid");
    EXPECT_TRUE(memory.party.empty());
    EXPECT_FALSE(m.goal(bystander));
}

TEST(MilitaryStep, AScoutAwaySuspendsTheRestUntilHeIsBack) {
    BrainMatch m;
    RivalBrainState memory = atWar(m, day4);
    m.knowEnemyLand();
    for (int i = 0; i < 5; ++i)
        m.aiSoldier(Profession::swordsman, atHome + Tile{0, i});
    const std::int64_t scout = m.aiSoldier(Profession::archer, abroad);
    memory.scout = scout;
    memory.scoutTrips = 2;
    const RivalBrainState before = memory;
    RivalHand hand = m.hand();
    RivalBrain::military(hand, memory);
    EXPECT_EQ(memory, before) << "no raid, no posting, no status while the scout is out";

    // He may have walked on meanwhile; now he is back and stands at home.
    arrive(m, scout, atHome.center() + Vec2{0.0, -3.0});
    RivalBrain::military(hand, memory);
    EXPECT_FALSE(memory.scout);
    EXPECT_EQ(memory.scoutTrips, 3);
    EXPECT_EQ(memory.lastScoutTick, day4);
    EXPECT_EQ(memory.status, "Raiding") << "the same pass goes on to raid";
    EXPECT_EQ(memory.raidsSent, 1);
}

TEST(MilitaryStep, ScoutingWaitsForDayTwoAndItsIntervalAndNeedsAFullSupply) {
    const struct {
        const char* name;
        std::int64_t tick;
        std::optional<std::int64_t> lastScout;
        std::int64_t supply;
        bool sent;
    } cases[] = {
        {"day one", 14399, std::nullopt, 1500, false},
        {"day two", 14400, std::nullopt, 1500, true},
        {"too soon after the last trip", 20000, 20000 - 4800, 1500, false},
        {"just after the interval", 20000, 20000 - 4801, 1500, true},
        {"short of supply", 20000, std::nullopt, 1499, false},
    };
    for (const auto& c : cases) {
        BrainMatch m;
        RivalBrainState memory = atWar(m, c.tick);
        memory.lastScoutTick = c.lastScout;
        const std::int64_t id = m.aiSoldier(Profession::archer, atHome);
        m.worker(id).soldier->supply = c.supply;
        RivalHand hand = m.hand();
        RivalBrain::military(hand, memory);
        EXPECT_EQ(memory.scout.has_value(), c.sent) << c.name;
        EXPECT_EQ(memory.status, c.sent ? "Scouting beyond its border" : "Trading timber") << c.name;
        EXPECT_EQ(m.goal(id).has_value(), c.sent) << c.name;
    }
}

// A direction with nothing seen to walk to is a trip made: the next pass aims at the next direction
// instead of trying the same one for ever.
TEST(MilitaryStep, AScoutingDirectionWithoutAGoalCountsAsATripMade) {
    BrainMatch m;
    RivalBrainState memory = atWar(m, day4);
    const std::int64_t id = m.aiSoldier(Profession::archer, atHome);
    for (std::size_t i = 0; i < m.ai().state.explored.size(); ++i)
        if (!m.ai().state.owned[i]) m.ai().state.explored[i] = false;
    RivalHand hand = m.hand();
    RivalBrain::military(hand, memory);
    EXPECT_FALSE(memory.scout);
    EXPECT_EQ(memory.scoutTrips, 1);
    EXPECT_FALSE(memory.lastScoutTick) << "the interval does not start without a trip under way";
    EXPECT_FALSE(m.goal(id));
    RivalBrain::military(hand, memory);
    EXPECT_EQ(memory.scoutTrips, 2);
}

// A scout who stands at his goal walks on along his ray while he sees farther land within reach, and
// comes home, ending the trip, when there is none.
TEST(MilitaryStep, AScoutAtHisGoalWalksOnWhileHeSeesFartherAndThenComesHome) {
    BrainMatch m;
    RivalBrainState memory = atWar(m, day4);
    const std::int64_t scout = m.aiSoldier(Profession::archer, atHome);
    // The realm has seen only a rim of eight tiles round its land.
    WorldState& s = m.ai().state;
    std::vector<bool> rim(s.tileCount(), false);
    for (std::size_t i = 0; i < s.tileCount(); ++i) {
        if (!s.owned[i]) continue;
        const Tile t{static_cast<std::int64_t>(i) % s.terrain.width,
                     static_cast<std::int64_t>(i) / s.terrain.width};
        for (const Tile& n : t.within(8))
            if (const auto j = s.tileIndex(n)) rim[*j] = true;
    }
    for (std::size_t i = 0; i < s.tileCount(); ++i)
        s.explored[i] = rim[i];
    RivalHand hand = m.hand();
    RivalBrain::military(hand, memory);
    ASSERT_EQ(memory.scout, scout);
    const Tile first = *m.goal(scout);
    arrive(m, scout, first.center());

    // Everything farther along his ray is unseen: he has nowhere to go on to and comes home.
    const RivalBrainState out = memory;
    for (std::size_t i = 0; i < m.ai().state.explored.size(); ++i)
        if (!m.ai().state.owned[i]) m.ai().state.explored[i] = false;
    m.ai().state.explored[static_cast<std::size_t>(m.ai().state.terrain.index(first))] = true;
    RivalBrain::military(hand, memory);
    EXPECT_FALSE(memory.scout);
    EXPECT_EQ(memory.scoutTrips, out.scoutTrips + 1);
    ASSERT_TRUE(m.goal(scout));
    EXPECT_TRUE(m.ai().isOwned(*m.goal(scout))) << "sent home";

    // With the land about him seen again he walks on from where he stands.
    memory = out;
    arrive(m, scout, first.center());
    for (std::size_t i = 0; i < m.ai().state.explored.size(); ++i)
        m.ai().state.explored[i] = true;
    RivalBrain::military(hand, memory);
    EXPECT_EQ(memory.scout, scout);
    ASSERT_TRUE(m.goal(scout));
    EXPECT_NE(*m.goal(scout), first);
    EXPECT_FALSE(m.ai().isOwned(*m.goal(scout)));
}

// A scout whose supply will not carry him on toward his goal comes home. Before raids may go, once some of
// the enemy's land is known, or at a level that pushes its frontier to the enemy instead, the next trip
// waits its interval and turns to the next direction; once a steady realm may raid with none of it
// known, or only some of their water, its raids wait on what the scouts find: the next scout sets out at
// once, and takes the same direction a second time, but not a third.
enum class Known { none, land, water };

// A lake in the player's land, two rings about its middle: the AI has seen only the middle, which no
// soldier can stand on or beside.
void knowTheirLake(BrainMatch& m) {
    const Tile middle{10, 12};
    for (Simulation* realm : {&m.ai(), &m.player()})
        for (std::int64_t y = middle.y - 2; y <= middle.y + 2; ++y)
            for (std::int64_t x = middle.x - 2; x <= middle.x + 2; ++x)
                if (const Tile t{x, y}; t.hexDistance(middle) <= 2)
                    realm->state.terrain.biome[static_cast<std::size_t>(realm->state.terrain.index(t))] =
                        Biome::deepWater;
    auto& foreign = m.ai().state.foreign.emplace(m.ai().state.tileCount(), 0);
    foreign[static_cast<std::size_t>(m.ai().state.terrain.index(middle))] = 1;
}

TEST(MilitaryStep, OnceRaidsMayGoAScoutTurnedBackBySupplyIsFollowedAtOnceOnHisWay) {
    const struct {
        const char* name;
        RivalDifficulty level;
        std::int64_t tick;
        Known known;
        std::int64_t mates; // more soldiers at home, so that a party could muster
        std::optional<std::int64_t> retried;
        std::int64_t nextTrip;
        bool nextAtOnce;
    } cases[] = {
        {"before the first raid day", RivalDifficulty::steady, day4 - 14400, Known::none, 0, std::nullopt, 3,
         false},
        {"their land already known", RivalDifficulty::steady, day4, Known::land, 0, std::nullopt, 3, false},
        {"only their water known", RivalDifficulty::steady, day4, Known::water, 2, std::nullopt, 2, true},
        {"raids waiting on the scouts", RivalDifficulty::steady, day4, Known::none, 0, std::nullopt, 2, true},
        {"the direction already tried twice", RivalDifficulty::steady, day4, Known::none, 0, 2, 3, true},
        {"a bold realm", RivalDifficulty::bold, day4, Known::none, 0, std::nullopt, 3, false},
        {"a gentle realm", RivalDifficulty::gentle, day6 + 14400, Known::none, 0, std::nullopt, 3, false},
    };
    for (const auto& c : cases) {
        BrainMatch m;
        RivalBrainState memory = atWar(m, c.tick, c.level);
        if (c.known == Known::land) m.knowEnemyLand();
        if (c.known == Known::water) knowTheirLake(m);
        const std::int64_t scout = m.aiSoldier(Profession::archer, abroad);
        m.worker(scout).soldier->supply = 200;
        const std::int64_t fresh = m.aiSoldier(Profession::archer, atHome);
        for (std::int64_t k = 0; k < c.mates; ++k)
            m.aiSoldier(Profession::swordsman, {atHome.x + 2, atHome.y + 2 * k});
        memory.scout = scout;
        memory.scoutTrips = 2;
        memory.scoutRetried = c.retried;
        memory.lastScoutTick = c.tick - 20000;
        RivalHand hand = m.hand();
        const double reach = hand.sortieReach() - 2.0;
        ASSERT_TRUE(RivalBrain::scoutStep(hand, 2, reach, abroad)) << c.name << ": the ground leads on";
        ASSERT_EQ(hand.knownEnemyLand().empty(), c.known == Known::none) << c.name;
        RivalBrain::military(hand, memory);
        EXPECT_FALSE(memory.scout) << c.name;
        EXPECT_EQ(memory.scoutTrips, c.nextTrip) << c.name;
        ASSERT_TRUE(m.goal(scout)) << c.name;
        EXPECT_TRUE(m.ai().isOwned(*m.goal(scout))) << c.name << ": sent home";
        EXPECT_FALSE(m.goal(fresh)) << c.name << ": not in the pass he turns back";

        m.at(c.tick + 1);
        RivalBrain::military(hand, memory);
        EXPECT_EQ(memory.scout == fresh, c.nextAtOnce) << c.name;
        EXPECT_EQ(m.goal(fresh).has_value(), c.nextAtOnce) << c.name;
        if (c.nextAtOnce) {
            EXPECT_EQ(m.goal(fresh), RivalBrain::scoutTarget(hand, c.nextTrip, reach)) << c.name;
        }
    }
}

TEST(MilitaryStep, RaidsWaitForTheFirstRaidDayAndTheCooldownSinceTheLastReturn) {
    const struct {
        RivalDifficulty level;
        std::int64_t day;
        std::optional<std::int64_t> lastRaid; // ticks before now
        bool raids;
    } cases[] = {
        {RivalDifficulty::gentle, 5, std::nullopt, false}, {RivalDifficulty::gentle, 6, std::nullopt, true},
        {RivalDifficulty::steady, 3, std::nullopt, false}, {RivalDifficulty::steady, 4, std::nullopt, true},
        {RivalDifficulty::bold, 2, std::nullopt, false},   {RivalDifficulty::bold, 3, std::nullopt, true},
        {RivalDifficulty::bold, 9, 14399, false},          {RivalDifficulty::bold, 9, 14400, true},
        {RivalDifficulty::steady, 9, 21599, false},        {RivalDifficulty::gentle, 9, 43200, true},
    };
    for (const auto& c : cases) {
        BrainMatch m;
        const std::int64_t now = (c.day - 1) * 14400 + 100;
        RivalBrainState memory = atWar(m, now, c.level);
        if (c.lastRaid) memory.lastRaidTick = now - *c.lastRaid;
        m.knowEnemyLand();
        for (int i = 0; i < 3; ++i)
            m.aiSoldier(Profession::swordsman, atHome + Tile{0, i});
        RivalHand hand = m.hand();
        RivalBrain::military(hand, memory);
        EXPECT_EQ(memory.status, c.raids ? "Raiding" : "Watching the frontier")
            << rawValue(c.level) << " day " << c.day;
    }
}

TEST(MilitaryStep, APartySetsOutWithThreeAndTakesAtMostItsSizeNearestFirst) {
    const struct {
        RivalDifficulty level;
        int ready;
        std::size_t sent; // 0: still mustering
    } cases[] = {
        {RivalDifficulty::bold, 2, 0},    {RivalDifficulty::bold, 3, 3},   {RivalDifficulty::bold, 12, 8},
        {RivalDifficulty::gentle, 12, 3}, {RivalDifficulty::steady, 4, 4},
    };
    for (const auto& c : cases) {
        BrainMatch m;
        RivalBrainState memory = atWar(m, day6, c.level);
        m.knowEnemyLand();
        std::vector<std::int64_t> ids; // nearest the border first
        for (int i = 0; i < c.ready; ++i)
            ids.push_back(m.aiSoldier(Profession::swordsman, {26 + i % 12, 2 + 2 * (i / 12)}));
        // Soldiers that may not go: a tired one, a lodge's man and one short of supply.
        m.worker(m.aiSoldier(Profession::swordsman, {25, 6})).soldier->thirsty = true;
        m.worker(m.aiSoldier(Profession::swordsman, {25, 7})).soldier->lodge = 77;
        m.worker(m.aiSoldier(Profession::swordsman, {25, 8})).soldier->supply = 1349;
        RivalHand hand = m.hand();
        RivalBrain::military(hand, memory);
        if (c.sent == 0) {
            EXPECT_EQ(memory.status, "Mustering soldiers");
            EXPECT_TRUE(memory.party.empty());
            continue;
        }
        EXPECT_EQ(memory.status, "Raiding") << rawValue(c.level);
        EXPECT_EQ(memory.raidsSent, 1);
        ASSERT_TRUE(memory.partyTarget);
        EXPECT_EQ(memory.partyTarget->x, 22) << "the known enemy column next to the border";
        std::vector<std::int64_t> party = memory.party;
        std::ranges::sort(party);
        EXPECT_EQ(party,
                  std::vector<std::int64_t>(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(c.sent)))
            << rawValue(c.level) << " with " << c.ready;
    }
}

// Only archers hold a tower, and the defence posting puts the spare ones on the own lookout towers: while
// a standing tower of theirs lies in reach, a party without archers takes the two nearest in the place of
// its last members, the unposted first, then those on own towers.
TEST(MilitaryStep, WhileATowerOfTheirsStandsInReachThePartyTakesArchersAlong) {
    const struct {
        const char* name;
        bool enemyTower;
        bool unpostedArcher;
        std::size_t archersSent;
    } cases[] = {
        {"no tower of theirs", false, true, 0},
        {"an unposted archer and one on a tower", true, true, 2},
        {"archers only on own towers", true, false, 2},
    };
    for (const auto& c : cases) {
        BrainMatch m;
        RivalBrainState memory = atWar(m, day6, RivalDifficulty::bold);
        if (c.enemyTower) test::towerAt(m.player(), {16, 16}, true);
        m.knowEnemyLand(true);
        std::vector<std::int64_t> melee;
        for (int i = 0; i < 10; ++i)
            melee.push_back(m.aiSoldier(Profession::swordsman, {26 + i, 4}));
        std::vector<std::int64_t> archers;
        if (c.unpostedArcher) archers.push_back(m.aiSoldier(Profession::archer, {40, 20}));
        for (const Tile at : {Tile{38, 22}, Tile{42, 22}}) {
            const std::int64_t id = m.aiSoldier(Profession::archer, at);
            m.worker(id).soldier->tower = 900 + at.x;
            archers.push_back(id);
        }
        RivalHand hand = m.hand();
        RivalBrain::military(hand, memory);
        ASSERT_EQ(memory.status, "Raiding") << c.name;
        EXPECT_EQ(memory.party.size(), 8U) << c.name << ": the party keeps its size";
        std::size_t sent = 0;
        for (const std::int64_t id : archers)
            sent += std::ranges::count(memory.party, id) > 0 ? 1 : 0;
        EXPECT_EQ(sent, c.archersSent) << c.name;
        if (c.unpostedArcher && c.enemyTower) {
            EXPECT_EQ(std::ranges::count(memory.party, archers.front()), 1)
                << c.name << ": the unposted first";
        }
    }
}

TEST(MilitaryStep, OfTwoRaidersEquallyFarTheLowerIdGoesFirst) {
    BrainMatch m;
    RivalBrainState memory = atWar(m, day6, RivalDifficulty::gentle);
    // Enemy land known only at one tile, so the spot is known; raiders mirrored about its row.
    m.ai().state.foreign.emplace(m.ai().state.tileCount(), 0);
    const Tile target{22, 12};
    (*m.ai().state.foreign)[static_cast<std::size_t>(m.ai().state.terrain.index(target))] = 1;
    const Vec2 c = target.center();
    m.aiSoldier(Profession::swordsman, {40, 2});
    const std::int64_t lower = soldierAtPoint(m, c + Vec2{6.0, -3.0});
    const std::int64_t higher = soldierAtPoint(m, c + Vec2{6.0, 3.0});
    const std::int64_t nearest = soldierAtPoint(m, c + Vec2{3.0, 0.0});
    const std::int64_t second = soldierAtPoint(m, c + Vec2{3.5, 0.0});
    ASSERT_EQ(m.worker(lower).pos.distance(c), m.worker(higher).pos.distance(c));
    RivalHand hand = m.hand();
    RivalBrain::military(hand, memory);
    ASSERT_EQ(memory.partyTarget, target);
    std::vector<std::int64_t> party = memory.party;
    std::ranges::sort(party);
    EXPECT_EQ(party, (std::vector<std::int64_t>{lower, nearest, second}));
}

TEST(MilitaryStep, EnemyLandBeyondTheRaidReachPushesTheFrontierAndScoutsAgain) {
    // All the AI knows of the enemy lies out of a raid's reach: no party goes out, and a scout due looks
    // again toward the enemy for nearer ground.
    for (const bool scoutDue : {false, true}) {
        BrainMatch m;
        RivalBrainState memory = atWar(m, day4);
        if (!scoutDue) memory.lastScoutTick = day4;
        m.ai().state.foreign.emplace(m.ai().state.tileCount(), 0);
        (*m.ai().state.foreign)[static_cast<std::size_t>(m.ai().state.terrain.index({0, 12}))] = 1;
        // The AI holds only the columns from 40 on: about 34.6 units from that tile.
        for (std::size_t i = 0; i < m.ai().state.tileCount(); ++i)
            m.ai().state.owned[i] = m.ai().state.owned[i] && i % test::pairWidth >= 40;
        for (int i = 0; i < 5; ++i)
            m.aiSoldier(Profession::swordsman, {42, 2 + i});
        RivalHand hand = m.hand();
        RivalBrain::military(hand, memory);
        EXPECT_EQ(memory.status, scoutDue ? "Scouting beyond its border"
                                          : "Their land is out of reach — pushing the frontier");
        EXPECT_EQ(memory.scout.has_value(), scoutDue);
        EXPECT_TRUE(memory.party.empty());
    }
}

} // namespace
} // namespace om
