// Workshops with a choice of outputs: the goods a player allows, and the good made next, by open
// demand against the goods lying free.
#include "OstrelCoreTests/Systems/StaffSystem/StaffFixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace om {
namespace {

using test::StaffRealm;

// A free good (no destination) lying at a flag of its own.
void looseGood(StaffRealm& realm, Good good, Tile at) {
    const std::int64_t flag = realm.s().createNode(at);
    realm.atFlag(flag, good);
}

TEST(StaffBenchOutputTest, SetMakesKeepsChoicesInCatalogOrder) {
    struct Case {
        const char* what;
        BuildingType type;
        std::optional<std::vector<Good>> given;
        std::optional<std::vector<Good>> stored;
    };
    const std::vector<Case> cases = {
        {"repeats and order fall away", BuildingType::weaponsmith,
         std::vector{Good::spear, Good::weapons, Good::spear}, std::vector{Good::weapons, Good::spear}},
        {"every choice is no limit", BuildingType::goldsmith, std::vector{Good::coin, Good::gold},
         std::nullopt},
        {"no choice among the goods", BuildingType::toolmaker, std::vector{Good::plank, Good::bread},
         std::nullopt},
        {"an empty list", BuildingType::toolmaker, std::vector<Good>{}, std::nullopt},
        {"none given", BuildingType::toolmaker, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaffRealm realm;
        const std::int64_t b = realm.place(c.type, test::benchSite);
        realm.building(b).makes = std::vector{Good::axe};
        realm.s().setMakes(b, c.given);
        EXPECT_EQ(realm.building(b).makes, c.stored);
    }

    // A workshop with a single output, or no building at all, is left alone.
    StaffRealm realm;
    const std::int64_t mill = realm.place(BuildingType::sawmill, test::benchSite);
    realm.s().setMakes(mill, std::vector{Good::plank});
    EXPECT_EQ(realm.building(mill).makes, std::nullopt);
    realm.s().setMakes(9999, std::vector{Good::plank});
}

TEST(StaffBenchOutputTest, AllowedOutputsFallBackToEveryChoice) {
    StaffRealm realm;
    const std::int64_t smith = realm.place(BuildingType::weaponsmith, test::benchSite);
    Building& b = realm.building(smith);
    const std::vector<Good> all{Good::weapons, Good::sword, Good::armor, Good::spear, Good::crossbow};
    EXPECT_EQ(Simulation::allowedOutputs(b), all);
    b.makes = std::vector{Good::crossbow, Good::sword};
    EXPECT_EQ(Simulation::allowedOutputs(b), (std::vector{Good::sword, Good::crossbow}));
    b.makes = std::vector{Good::plank};
    EXPECT_EQ(Simulation::allowedOutputs(b), all) << "no longer a choice: every choice again";
    EXPECT_TRUE(
        Simulation::allowedOutputs(realm.building(realm.place(BuildingType::sawmill, {12, 26}))).empty());
}

TEST(StaffBenchOutputTest, PickOutputWeighsDemandAgainstFreeGoods) {
    // The empty hall keeps 2 axes, 2 pickaxes, 1 saw and 1 shears in store.
    {
        SCOPED_TRACE("equal scores: fewer free goods first");
        StaffRealm realm;
        const std::int64_t smith = realm.place(BuildingType::toolmaker, test::benchSite);
        realm.s().setMakes(smith, std::vector{Good::pickaxe, Good::saw});
        realm.place(BuildingType::quarry, {12, 26}); // waits for its pickaxe: 3 wanted in all
        looseGood(realm, Good::pickaxe, {30, 30});
        looseGood(realm, Good::pickaxe, {32, 30});
        EXPECT_EQ(realm.s().pickOutput(realm.building(smith)), Good::saw); // pickaxe 3 − 2, saw 1 − 0
    }
    {
        SCOPED_TRACE("no demand, nothing free: the first choice");
        StaffRealm realm;
        const std::int64_t goldsmith = realm.place(BuildingType::goldsmith, test::benchSite);
        EXPECT_EQ(realm.s().pickOutput(realm.building(goldsmith)), Good::gold);
        looseGood(realm, Good::gold, {30, 30});
        EXPECT_EQ(realm.s().pickOutput(realm.building(goldsmith)), Good::coin);
    }
    {
        SCOPED_TRACE("a single allowed choice");
        StaffRealm realm;
        const std::int64_t goldsmith = realm.place(BuildingType::goldsmith, test::benchSite);
        realm.s().setMakes(goldsmith, std::vector{Good::coin});
        EXPECT_EQ(realm.s().pickOutput(realm.building(goldsmith)), Good::coin);
    }
}

TEST(StaffBenchOutputTest, FinishedWorkplacesWithoutStaffAskForTheirTools) {
    StaffRealm realm;
    const std::int64_t smith = realm.place(BuildingType::toolmaker, test::benchSite);
    realm.s().setMakes(smith, std::vector{Good::axe, Good::shears});
    const std::int64_t fold = realm.place(BuildingType::sheepfold, {12, 26});
    // The hall wants 2 axes and 1 shears; a second sheepfold without a shepherd tips it to shears.
    EXPECT_EQ(realm.s().pickOutput(realm.building(smith)), Good::axe);
    const std::int64_t second = realm.place(BuildingType::sheepfold, {30, 12});
    EXPECT_EQ(realm.s().pickOutput(realm.building(smith)), Good::shears);

    // A stopped fold, one with its shepherd and one still being built ask for nothing.
    realm.building(fold).workStopped = true;
    realm.staff(second);
    test::place(realm.s(), BuildingType::sheepfold, {30, 26}, false);
    EXPECT_EQ(realm.s().pickOutput(realm.building(smith)), Good::axe);
}

TEST(StaffBenchOutputTest, AToolmakerMakesThePickedTool) {
    StaffRealm realm;
    const std::int64_t smith = realm.place(BuildingType::toolmaker, test::benchSite);
    realm.s().setMakes(smith, std::vector{Good::axe, Good::saw});
    for (std::int64_t k = 0; k < 3; ++k)
        realm.place(BuildingType::sawmill, {10 + 6 * k, 30});
    const std::int64_t w = realm.staff(smith);
    realm.stock(smith, Good::iron);
    realm.stock(smith, Good::plank);
    ASSERT_TRUE(realm.runUntil(w, [&] { return realm.building(smith).producedCount == 1; }));
    ASSERT_EQ(realm.building(smith).outputs.size(), 1u);
    EXPECT_EQ(realm.item(realm.building(smith).outputs[0]).good, Good::saw); // saw 1 + 3, axe 2
    EXPECT_EQ(realm.s().state.counters.produced["saw"], 1);
}

} // namespace
} // namespace om
