// Soldier orders: the report's texts (marching, stuck, thirsty, too far, capped), where soldiers may
// stand, the posts laid out around a target, manning the walls and dismissal.
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include "MusterFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using P = Profession;

class SoldierOrders : public ::testing::Test {
  protected:
    std::unique_ptr<Simulation> sim = test::meadowRealm(64, 64, {20, 20});
    std::int64_t barracks = test::barracksAt(*sim, {24, 20});
    std::int64_t soldier(Tile at, P kind = P::swordsman) {
        return sim->debugSpawnSoldier(kind, at, barracks);
    }
    void wall(Tile at, bool built = true) {
        Walls::setWall(*sim, sim->state.terrain.index(at), WallTile{WallKind::palisade, built, false});
    }
};

TEST_F(SoldierOrders, NobodySelected) {
    EXPECT_EQ(sim->orderSoldiers({}, {30, 30}).message, "No soldiers selected");
    OrderReport none;
    none.message = "No soldiers selected";
    EXPECT_EQ(sim->orderSoldiers({test::settler(*sim), 777}, {30, 30}), none);
    EXPECT_EQ(sim->orderGarrison({}).message, "No walls to man — draw walls (K) and build a Mason's Lodge");
}

TEST_F(SoldierOrders, MarchingAndThirsty) {
    const std::int64_t a = soldier({30, 20});
    EXPECT_EQ(sim->orderSoldiers({a}, {40, 17}).message, "1 soldier marching to (40,17)");
    const Worker& w = *sim->state.workers.find(a);
    EXPECT_EQ(w.soldier->post, (Tile{40, 17}));
    EXPECT_EQ(w.phase, WorkerPhase::goingToPost);

    const std::int64_t t1 = soldier({31, 20});
    const std::int64_t t2 = soldier({32, 20});
    sim->state.workers.find(t1)->soldier->thirsty = true;
    sim->state.workers.find(t2)->soldier->thirsty = true;
    const OrderReport thirsty = sim->orderSoldiers({t1, t2}, {40, 17});
    EXPECT_EQ(thirsty.message, "2 thirsty — no beer or cider at the barracks, they won't move");
    EXPECT_EQ(thirsty.thirsty, (std::vector{t1, t2}));
}

TEST_F(SoldierOrders, StuckWhenNoWayLeads) {
    const std::int64_t a = soldier({30, 20});
    const std::int64_t b = soldier({31, 20});
    const std::int64_t walled = soldier({5, 50});
    // Water all round the third soldier: he has no way out.
    for (const Tile n : Tile{5, 50}.neighbors())
        sim->state.terrain.biome[static_cast<std::size_t>(sim->state.terrain.index(n))] = Biome::water;
    const OrderReport report = sim->orderSoldiers({a, b, walled}, {40, 17});
    EXPECT_EQ(report.message, "2 soldiers marching to (40,17) · 1 can't find a way there");
    EXPECT_EQ(report.stuck, std::vector{walled});
}

TEST_F(SoldierOrders, RefusalsOfTheTarget) {
    const std::int64_t a = soldier({30, 20});
    sim->state.explored[static_cast<std::size_t>(sim->state.terrain.index({40, 40}))] = false;
    EXPECT_EQ(sim->orderSoldiers({a}, {40, 40}).message, "That land is still unexplored");
    EXPECT_EQ(sim->orderSoldiers({a}, {-1, 3}).message, "Soldiers can't stand there");
    sim->state.terrain.biome[static_cast<std::size_t>(sim->state.terrain.index({41, 41}))] = Biome::water;
    EXPECT_EQ(sim->orderSoldiers({a}, {41, 41}).message, "Soldiers can't stand there");
    EXPECT_TRUE(sim->state.workers.find(a)->path.empty());
}

TEST_F(SoldierOrders, TooFarBeyondTheLand) {
    test::ownNearHall(*sim, 6);
    const std::int64_t a = soldier({22, 20});
    const OrderReport report = sim->orderSoldiers({a}, {20, 62});
    EXPECT_EQ(
        report.message,
        "1 can't carry supplies that far beyond your land (about 30 tiles) — extend it with a Lookout Tower");
    EXPECT_EQ(report.tooFar, std::vector{a});
}

TEST_F(SoldierOrders, TwelveMayGoBeyondTheBorder) {
    test::ownNearHall(*sim, 6);
    std::vector<std::int64_t> party;
    for (std::int64_t i = 0; i < 14; ++i)
        party.push_back(soldier({17 + i % 7, 22 + i / 7}));
    const OrderReport report = sim->orderSoldiers(party, {20, 32});
    EXPECT_EQ(report.moving.size(), 12u);
    EXPECT_EQ(report.capped.size(), 2u);
    EXPECT_EQ(
        report.message,
        "12 soldiers marching to (20,32) · 2 held back — only 12 soldiers can be supplied beyond the border");
    EXPECT_EQ(sim->soldiersAbroad().size(), 12u);

    std::vector<std::int64_t> more;
    for (std::int64_t i = 0; i < 3; ++i)
        more.push_back(soldier({18 + i, 18}));
    const OrderReport held = sim->orderSoldiers(more, {24, 32});
    EXPECT_EQ(std::set<std::int64_t>(held.capped.begin(), held.capped.end()),
              std::set<std::int64_t>(more.begin(), more.end()));
    EXPECT_EQ(held.message, "3 held back — only 12 soldiers can be supplied beyond the border");
}

TEST_F(SoldierOrders, PostsSpreadOutAndAvoidTakenTiles) {
    const std::int64_t a = soldier({30, 20});
    const std::int64_t b = soldier({31, 20});
    sim->orderSoldiers({a, b}, {40, 17});
    const Tile pa = *sim->state.workers.find(a)->soldier->post;
    const Tile pb = *sim->state.workers.find(b)->soldier->post;
    EXPECT_NE(pa, pb);
    EXPECT_EQ(sim->postsTaken({a}), (std::set<Tile>{pb}));
    // A group re-placed around its own posts may take them again.
    sim->orderSoldiers({a, b}, {40, 17});
    EXPECT_EQ((std::set<Tile>{*sim->state.workers.find(a)->soldier->post,
                              *sim->state.workers.find(b)->soldier->post}),
              (std::set<Tile>{pa, pb}));
    const std::vector<Tile> posts = sim->soldierPosts({40, 17}, 3, false, {{40, 17}});
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0], (Tile{40, 17}).neighbors()[0]);
    EXPECT_TRUE(sim->soldierPosts({40, 17}, 0, false, {}).empty());
}

TEST_F(SoldierOrders, WallTargetsKeepToTheWall) {
    for (std::int64_t x = 30; x <= 34; ++x)
        wall({x, 30});
    const std::int64_t a = soldier({30, 25});
    const std::int64_t b = soldier({31, 25});
    const OrderReport report = sim->orderSoldiers({a, b}, {32, 30});
    EXPECT_EQ(report.message, "2 soldiers climbing onto the wall");
    for (const std::int64_t id : {a, b})
        EXPECT_EQ(sim->state.workers.find(id)->soldier->post->y, 30);
    EXPECT_FALSE(sim->soldierCanStand({33, 30}, false));
    EXPECT_TRUE(sim->soldierCanStand({33, 30}, true));
    EXPECT_FALSE(sim->soldierCanStand({33, 31}, true));
}

TEST_F(SoldierOrders, Garrison) {
    wall({30, 30}, false);
    const std::int64_t a = soldier({30, 25});
    EXPECT_EQ(sim->orderGarrison({a}).message, "No raised walls yet — a mason must build them first");
    wall({30, 30});
    wall({31, 30});
    const std::int64_t b = soldier({31, 25});
    const std::int64_t c = soldier({32, 25});
    const OrderReport report = sim->orderGarrison({c, a, b});
    EXPECT_EQ(report.moving, (std::vector{a, b}));
    EXPECT_EQ(report.stuck, std::vector{c});
    EXPECT_EQ(report.message, "2 soldiers manning the walls · 1 can't find a way there");
    EXPECT_EQ(sim->orderGarrison({c}).message, "Every stretch of wall is already manned");
}

TEST_F(SoldierOrders, DismissalEndsSoldiering) {
    const std::int64_t a = soldier({30, 20});
    sim->dismissSoldier(a);
    const Worker& w = *sim->state.workers.find(a);
    EXPECT_FALSE(w.soldier);
    EXPECT_EQ(w.intent, "Dismissed — walking back to the Ostrel Hall");
    EXPECT_EQ(w.profession, P::swordsman);
    EXPECT_TRUE(sim->soldierIDs().empty());
    const std::int64_t settler = test::settler(*sim);
    sim->dismissSoldier(settler);
    EXPECT_EQ(sim->state.workers.find(settler)->intent, "Testing");
}

TEST_F(SoldierOrders, NearestOwnStand) {
    test::ownNearHall(*sim, 6);
    EXPECT_EQ(sim->nearestOwnStand({20, 22}, 90), (Tile{20, 22}));
    const std::optional<Tile> stand = sim->nearestOwnStand({20, 30}, 90);
    ASSERT_TRUE(stand);
    EXPECT_TRUE(sim->isOwned(*stand));
    EXPECT_EQ(stand->hexDistance({20, 30}), 4);
    EXPECT_EQ(sim->nearestOwnStand({20, 30}, 3), std::nullopt);
    std::fill(sim->state.owned.begin(), sim->state.owned.end(), false);
    EXPECT_EQ(sim->nearestOwnStand({20, 30}, 90), std::nullopt);
}

} // namespace
} // namespace om
