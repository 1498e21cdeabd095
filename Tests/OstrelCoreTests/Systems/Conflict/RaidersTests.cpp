// Raiders in the land: settlers frozen with fright near an enemy soldier in sight, and the first
// unclaimed finished good of the first building beside him carried off.
#include "OstrelCore/Systems/Conflict/Raiders.hpp"

#include "ConflictFixture.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using test::builtWall;

const Vec2 raider = Tile(12, 6).center();

std::int64_t raidSettlerAt(Simulation& sim, Vec2 at) { return test::standAt(sim, test::settler(sim), at); }

TEST(RaidersFright, SettlersStrictlyWithinReachAndInSightFreeze) {
    struct Case {
        const char* name;
        double dy;
        std::optional<Tile> wall;
        bool frozen;
    };
    const Tile between = Vec2{raider.x, raider.y + 1.0}.tile();
    const Tile under = Vec2{raider.x, raider.y + 2.4}.tile();
    const Case cases[] = {
        {"2.49 away", 2.49, std::nullopt, true},
        {"2.5 away", 2.5, std::nullopt, false},
        {"behind a wall", 2.4, between, false},
        {"on a wall", 2.4, under, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TwoRealms pair = test::twoRealms();
        if (c.wall) builtWall(pair.b(), *c.wall); // either realm's wall shelters
        const std::int64_t id = raidSettlerAt(pair.a(), {raider.x, raider.y + c.dy});
        Frontier::frighten(pair.a(), raider, 100, pair.sims());
        const Worker& w = *pair.a().state.workers.find(id);
        EXPECT_EQ(w.frightUntil, c.frozen ? std::optional<std::int64_t>(180) : std::nullopt);
        if (c.frozen) {
            EXPECT_EQ(w.intent, "Frozen with fright — raiders!");
        }
    }
}

TEST(RaidersFright, AFrightRunsOutBeforeItIsRenewed) {
    test::TwoRealms pair = test::twoRealms();
    const std::int64_t id = raidSettlerAt(pair.a(), {raider.x, raider.y + 1.0});
    const auto frozenUntil = [&] { return pair.a().state.workers.find(id)->frightUntil; };
    Frontier::frighten(pair.a(), raider, 100, pair.sims());
    EXPECT_EQ(frozenUntil(), 180);
    Frontier::frighten(pair.a(), raider, 180, pair.sims());
    EXPECT_EQ(frozenUntil(), 180);
    Frontier::frighten(pair.a(), raider, 190, pair.sims());
    EXPECT_EQ(frozenUntil(), 270);
}

TEST(RaidersFright, SettlersIndoorsAndSoldiersKeepTheirNerve) {
    test::TwoRealms pair = test::twoRealms();
    const std::int64_t indoors = raidSettlerAt(pair.a(), {raider.x, raider.y + 1.0});
    pair.a().state.workers.find(indoors)->visible = false;
    const std::int64_t soldier = test::soldierAt(pair.a(), Profession::archer, {raider.x + 1.0, raider.y});
    Frontier::frighten(pair.a(), raider, 100, pair.sims());
    EXPECT_EQ(pair.a().state.workers.find(indoors)->frightUntil, std::nullopt);
    EXPECT_EQ(pair.a().state.workers.find(soldier)->frightUntil, std::nullopt);
}

struct Robbed {
    test::TwoRealms pair = test::twoRealms();
    Simulation& sim() { return pair.a(); }
    std::int64_t workshop(BuildingType type, Tile at, bool finished = true) {
        return sim().placeBuildingUnchecked(type, at, finished, Facing::south);
    }
    std::int64_t output(std::int64_t building, Good good) {
        return test::stockItem(sim(), building, good, ItemSlot::output);
    }
    std::optional<Good> pilfer(Vec2 at) { return Frontier::pilfer(sim(), at, "Fernhollow", pair.sims()); }
};

TEST(RaidersPilfer, TakesTheFirstUnclaimedGoodAndBlocksTheWorkshop) {
    Robbed r;
    const std::int64_t shop = r.workshop(BuildingType::woodcutter, {12, 5});
    const std::int64_t claimed = r.output(shop, Good::plank);
    r.sim().state.items.find(claimed)->claimedBy = 3;
    const std::int64_t free = r.output(shop, Good::plank);
    const std::int64_t later = r.output(shop, Good::log);
    EXPECT_EQ(r.pilfer(raider), Good::plank);
    const Building& b = *r.sim().state.buildings.find(shop);
    EXPECT_EQ(b.outputs, (std::vector<std::int64_t>{claimed, later}));
    EXPECT_EQ(r.sim().state.items.find(free), nullptr);
    EXPECT_EQ(
        b.status,
        BuildingStatus::blocked(
            "Raiders from Fernhollow carried off a planks — guard the edges with walls, towers or soldiers"));
    EXPECT_EQ(r.sim().state.counters.goodsLost, 1);
}

TEST(RaidersPilfer, NeverTheHallNorABuildingSite) {
    Robbed r;
    const Tile hall = r.sim().hall()->tile;
    r.output(r.sim().state.hall, Good::plank);
    const std::int64_t site = r.workshop(BuildingType::woodcutter, {12, 5}, false);
    r.output(site, Good::plank);
    EXPECT_EQ(r.pilfer(hall.center()), std::nullopt);
    EXPECT_EQ(r.pilfer(raider), std::nullopt);
    EXPECT_EQ(r.sim().state.counters.goodsLost, std::nullopt);
}

TEST(RaidersPilfer, TheFirstBuildingInScanOrderLosesOneGood) {
    Robbed r;
    const std::int64_t north = r.workshop(BuildingType::woodcutter, {12, 5});
    const std::int64_t south = r.workshop(BuildingType::woodcutter, {12, 7});
    r.output(north, Good::log);
    r.output(north, Good::log);
    r.output(south, Good::plank);
    EXPECT_EQ(r.pilfer(raider), Good::log);
    EXPECT_EQ(r.sim().state.buildings.find(north)->outputs.size(), 1u);
    EXPECT_EQ(r.sim().state.buildings.find(south)->outputs.size(), 1u);
}

TEST(RaidersPilfer, ReachGrowsWithTheBuildingsSizeMeasuredToItsAnchorTile) {
    struct Case {
        BuildingType type;
        double dy;
        bool taken;
    };
    const Case cases[] = {
        {BuildingType::woodcutter, 1.99, true},
        {BuildingType::woodcutter, 2.0, false},
        {BuildingType::sawmill, 2.49, true},
        {BuildingType::sawmill, 2.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dy));
        Robbed r;
        const Tile at{12, 5};
        r.output(r.workshop(c.type, at), Good::plank);
        const Vec2 centre = at.center();
        EXPECT_EQ(r.pilfer({centre.x, centre.y - c.dy}).has_value(), c.taken);
    }
}

TEST(RaidersPilfer, AWallBetweenKeepsTheGoods) {
    Robbed r;
    r.output(r.workshop(BuildingType::woodcutter, {12, 3}), Good::plank);
    const Vec2 centre = Tile(12, 3).center();
    const Vec2 at{centre.x, centre.y + 1.9};
    builtWall(r.pair.b(), Vec2{centre.x, centre.y + 1.0}.tile());
    EXPECT_EQ(r.pilfer(at), std::nullopt);
}

} // namespace
} // namespace om
