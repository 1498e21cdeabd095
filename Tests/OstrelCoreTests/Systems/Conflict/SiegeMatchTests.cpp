// A whole match decided by a siege: the world's barracks drills hired recruits, its archer takes the
// rival's lookout tower by the occupation order, its squad marches on the rival's hall and the match is
// won on the tick the siege rules give; twice alike, and alike across a save taken in the middle of the
// siege.
#include "OstrelCore/Systems/Conflict/HallSiege.hpp"
#include "OstrelCore/Systems/Conflict/LineOfSight.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelCore/Systems/WorldSystems/TerritorySystem.hpp"

#include "../Muster/MusterFixture.hpp"
#include "ConflictFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using P = Profession;

// A tile near `around` where the realm may put a building of the type.
Tile freeSite(Simulation& sim, BuildingType type, Tile around) {
    for (std::int64_t r = 3; r < 12; ++r)
        for (const Tile t : around.ring(r))
            if (!sim.checkPlacement(type, t, Facing::south)) return t;
    ADD_FAILURE() << "no site near " << around.description();
    return around;
}

struct SiegeMatch {
    std::unique_ptr<Simulation> world =
        Simulation::newGame(21, MapSize::standard, RivalDifficulty::steady, false);
    Simulation& rival() { return *world->rivals.front(); }
    std::int64_t tower = 0;
    std::int64_t archer = 0;
    std::vector<std::int64_t> squad;

    // Steps the match until the test holds, at most `limit` ticks; whether it came to hold.
    template <class Test>
    bool stepUntil(std::int64_t limit, Test&& test) {
        for (std::int64_t i = 0; i < limit && !test(); ++i)
            world->step();
        return test();
    }

    // Builds a barracks by the world's hall joined to it by road, brings along the kits of an archer and
    // three swordsmen and hires and drills them one after another; raises a lookout tower by the rival's
    // hall, and sends the archer to its foot and the squad before the rival's hall.
    void prepare() {
        Simulation& sim = *world;
        sim.state.chapter = 1; // the crafts chapter opens the barracks
        const Tile hall = sim.hall()->tile;
        const std::int64_t barracks =
            test::barracksAt(sim, freeSite(sim, BuildingType::barracks, hall), false);
        const std::optional<std::vector<Tile>> road =
            sim.planRoad(sim.state.buildings.find(barracks)->flagTile(), sim.hall()->flagTile());
        ASSERT_TRUE(road);
        ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(sim.buildRoad(*road)));
        sim.bringAlong(
            {{Good::bow, 1}, {Good::leatherArmor, 1}, {Good::sword, 3}, {Good::armor, 3}, {Good::beer, 8}},
            "For the muster");
        for (const P kind : {P::archer, P::swordsman, P::swordsman, P::swordsman}) {
            const std::size_t before = Barracks::soldiers(sim, barracks).size();
            ASSERT_TRUE(stepUntil(4000, [&] {
                return !Barracks::hireBlocker(sim, *sim.state.buildings.find(barracks), kind);
            })) << *Barracks::hireBlocker(sim, *sim.state.buildings.find(barracks), kind);
            ASSERT_EQ(sim.hireSoldier(barracks, kind), std::nullopt);
            ASSERT_TRUE(stepUntil(3000, [&] { return Barracks::soldiers(sim, barracks).size() > before; }));
        }
        for (const std::int64_t id : sim.soldierIDs()) {
            if (sim.state.workers.find(id)->profession == P::archer)
                archer = id;
            else
                squad.push_back(id);
        }
        Simulation& r = rival();
        const Tile rivalHall = r.hall()->tile;
        // A lookout tower of the world's own pushes its border up to the rival's hall, so that the squad
        // stays supplied through the siege.
        sim.placeBuildingUnchecked(BuildingType::watchtower, {rivalHall.x - 7, rivalHall.y}, true,
                                   Facing::south);
        TerritorySystem::recompute(sim);
        tower = r.placeBuildingUnchecked(
            BuildingType::watchtower, freeSite(r, BuildingType::watchtower, rivalHall), true, Facing::south);
        // The rival leaves its tower unmanned, so that it does not shoot the archer on his way to its foot.
        ASSERT_EQ(r.stopWork(tower), std::nullopt);
        ASSERT_TRUE(sendTo(archer, r.state.buildings.find(tower)->flagTile()));
        const Vec2 c = rivalHall.center();
        std::size_t sent = 0;
        for (const Tile t : rivalHall.ring(3)) {
            if (sent == squad.size()) break;
            if (r.buildingID(t) || r.nodeID(t) || !(t.center().distance(c) < Frontier::siegeRadius) ||
                !Frontier::clearLine({world.get(), &r}, t.center(), c))
                continue;
            if (sendTo(squad[sent], t)) ++sent;
        }
        ASSERT_EQ(sent, squad.size());
    }

    // The soldier's post is the tile and he marches there (a player's order through land nobody has
    // explored yet, which the order itself refuses).
    bool sendTo(std::int64_t soldier, Tile post) {
        if (!world->march(soldier, post)) return false;
        world->state.workers.find(soldier)->soldier->post = post;
        return true;
    }

    // Once the archer stands at the tower's foot, the world orders him to occupy it, as a player would.
    void takeTowerWhenThere() {
        const Worker* w = world->state.workers.find(archer);
        ASSERT_TRUE(w && w->soldier) << "the archer is gone at tick " << world->state.tick;
        if (w->isMoving() || w->soldier->holds) return;
        const OrderReport report = world->occupyTower({archer}, 0, tower);
        ASSERT_EQ(report.moving, (std::vector<std::int64_t>{archer})) << report.message;
    }

    std::optional<FrontierOutcome> outcome() const { return world->frontierState(0)->outcome; }

    // Steps until the match is decided or the limit passes; the fingerprint every 50 ticks.
    std::vector<std::uint64_t> play(std::int64_t limit) {
        std::vector<std::uint64_t> prints;
        while (!outcome() && world->state.tick < limit) {
            takeTowerWhenThere();
            world->step();
            if (world->state.tick % 50 == 0) prints.push_back(world->fingerprint());
        }
        return prints;
    }
};

// The tick of the record's line, none when it has no such line.
std::optional<std::int64_t> tickOf(const FrontierState& fs, const std::string& text) {
    for (const FrontierNote& n : fs.notes)
        if (n.text == text) return n.tick;
    return std::nullopt;
}

TEST(SiegeMatch, TheWorldTakesTheTowerBesiegesTheHallAndWinsOnTheTickTheRulesGive) {
    SiegeMatch m;
    ASSERT_NO_FATAL_FAILURE(m.prepare());
    m.play(8000);
    ASSERT_EQ(m.outcome(), FrontierOutcome::victory);
    const FrontierState fs = *m.world->frontierState(0);
    const std::string rivalName = fs.rivalName;
    const std::optional<std::int64_t> began =
        tickOf(fs, "Your soldiers are besieging the hall of " + rivalName);
    ASSERT_TRUE(began);
    EXPECT_EQ(fs.outcomeTick, *began + 10 * (Frontier::siegeTicks / 10 - 1));
    EXPECT_EQ(
        tickOf(fs, "Your soldiers occupy the Ostrel Hall of " + rivalName + " — their realm is defeated."),
        fs.outcomeTick);
    EXPECT_TRUE(m.rival().state.buildings.find(m.tower)->isHeldByEnemy());
    EXPECT_EQ(Frontier::standingTowerCount(m.rival()), 0);
    EXPECT_EQ(m.world->matchOutcome(0), FrontierOutcome::victory);
    // The match is over: no more meetings, so nothing changes in the record from here on.
    m.world->run(200);
    EXPECT_EQ(*m.world->frontierState(0), fs);
}

TEST(SiegeMatch, TwoRunsAndARunResumedFromASaveMidSiegeAgree) {
    SiegeMatch first;
    ASSERT_NO_FATAL_FAILURE(first.prepare());
    const std::int64_t playedFrom = first.world->state.tick; // the drill takes the same ticks in every run
    const std::vector<std::uint64_t> prints = first.play(8000);
    ASSERT_EQ(first.outcome(), FrontierOutcome::victory);

    SiegeMatch second;
    ASSERT_NO_FATAL_FAILURE(second.prepare());
    EXPECT_EQ(second.play(8000), prints);
    EXPECT_EQ(second.world->canonicalState(), first.world->canonicalState());

    SiegeMatch third;
    ASSERT_NO_FATAL_FAILURE(third.prepare());
    while (third.world->frontierState(0)->rivalSiege < 600)
        third.play(third.world->state.tick + 10);
    const std::int64_t savedAt = third.world->state.tick;
    SiegeMatch resumed;
    resumed.world = Simulation::load(third.world->saveState());
    resumed.tower = third.tower;
    resumed.archer = third.archer;
    resumed.squad = third.squad;
    const std::vector<std::uint64_t> resumedPrints = resumed.play(8000);
    ASSERT_EQ(resumed.outcome(), FrontierOutcome::victory);
    EXPECT_EQ(resumed.world->frontierState(0)->outcomeTick, first.world->frontierState(0)->outcomeTick);
    EXPECT_EQ(resumed.world->canonicalState(), first.world->canonicalState());
    // The fingerprints from the save on are those of the run that was never saved.
    const auto from = static_cast<std::ptrdiff_t>(savedAt / 50 - playedFrom / 50);
    ASSERT_LE(from, static_cast<std::ptrdiff_t>(prints.size()));
    EXPECT_EQ(resumedPrints, std::vector<std::uint64_t>(prints.begin() + from, prints.end()));
}

} // namespace
} // namespace om
