// The building catalog: completed entries, derived properties, buildable lists, tools, home
// tiers, enlargements, the keep's stages and the bakery's batches.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace om {
namespace {

using G = Good;
using T = BuildingType;
namespace BC = BuildingCatalog;

std::vector<Good> meals() { return {Goods::meals.begin(), Goods::meals.end()}; }

TEST(BuildingCatalog, EveryTypeHasOneCompletedEntry) {
    for (const T t : allCases<T>()) {
        const BuildingSpec& s = BC::spec(t);
        EXPECT_EQ(s.type, t);
        EXPECT_EQ(&BC::spec(t), &s) << "built once";
        EXPECT_EQ(s.mineRadius, 2);
        EXPECT_GE(s.outputPerCycle, 1);
        EXPECT_TRUE(s.size == 1 || s.size == 2) << rawValue(t);
        EXPECT_FALSE(s.name.empty());
        EXPECT_FALSE(s.blurb.empty());
        for (const Ingredient& line : s.recipe)
            EXPECT_FALSE(line.goods.empty()) << rawValue(t);
    }
}

TEST(BuildingCatalog, BuildableListsWholeAndPerTab) {
    const auto& all = BC::buildable();
    ASSERT_EQ(all.size(), 52u);
    EXPECT_EQ(all.front(), T::storehouse);
    EXPECT_EQ(all.back(), T::shipwright);
    EXPECT_TRUE(std::ranges::is_sorted(all));
    EXPECT_EQ(std::ranges::count(all, T::ostrelHall), 0);

    EXPECT_EQ(BC::buildable(BuildCategory::food),
              (std::vector<T>{T::farm, T::windmill, T::bakery, T::fishery, T::pigFarm, T::butcher,
                              T::cattlePasture, T::dairy, T::orchard, T::cidery, T::hunterCamp}));
    EXPECT_EQ(BC::buildable(BuildCategory::basics),
              (std::vector<T>{T::storehouse, T::cottage, T::longhouse, T::paver, T::donkeyFarm, T::tradePost,
                              T::shipwright}));
    EXPECT_EQ(BC::buildable(BuildCategory::defense), (std::vector<T>{T::watchtower, T::masonry}));

    std::size_t listed = 0;
    for (const BuildCategory c : allCases<BuildCategory>()) {
        for (const T t : BC::buildable(c))
            EXPECT_EQ(BC::spec(t).category, c);
        listed += BC::buildable(c).size();
    }
    EXPECT_EQ(listed, all.size());
}

TEST(BuildingCatalog, OutputsAcceptedInputsAndSteps) {
    EXPECT_EQ(BC::spec(T::goldsmith).outputs(), (std::vector<Good>{G::gold, G::coin}));
    EXPECT_EQ(BC::spec(T::toolmaker).outputs(),
              std::vector<Good>(Goods::toolKinds.begin(), Goods::toolKinds.end()));
    EXPECT_EQ(BC::spec(T::sawmill).outputs(), std::vector<Good>{G::plank});
    EXPECT_TRUE(BC::spec(T::shrine).outputs().empty());

    EXPECT_EQ(BC::spec(T::barracks).acceptedInputs(),
              (std::vector<Good>{G::bow, G::leatherArmor, G::sword, G::armor, G::spear, G::crossbow, G::coin,
                                 G::beer, G::cider}));
    EXPECT_EQ(BC::spec(T::goldMine).acceptedInputs(), meals());
    EXPECT_EQ(BC::spec(T::tavern).acceptedInputs(), (std::vector<Good>{G::mead, G::cider}));
    EXPECT_EQ(BC::spec(T::dairy).acceptedInputs(), std::vector<Good>{G::milk});
    EXPECT_TRUE(BC::spec(T::well).acceptedInputs().empty());

    EXPECT_EQ(BC::spec(T::storehouse).constructionSteps(), 7);
    EXPECT_EQ(BC::spec(T::ostrelHall).constructionSteps(), 0);
    EXPECT_EQ(BC::spec(T::ostrelwardKeep).constructionSteps(), 56);
}

TEST(BuildingCatalog, WorkRateOnlyForStaffedFoodProducersApiaryAndSheepfold) {
    const std::set<T> expected{T::farm,    T::windmill,      T::bakery,    T::fishery, T::pigFarm,
                               T::butcher, T::cattlePasture, T::dairy,     T::apiary,  T::sheepfold,
                               T::orchard, T::cidery,        T::hunterCamp};
    for (const T t : allCases<T>())
        EXPECT_EQ(BC::spec(t).supportsWorkRate(), expected.contains(t)) << rawValue(t);
}

TEST(BuildingCatalog, RequiredEquipment) {
    const std::pair<T, std::optional<Good>> cases[] = {
        {T::watchtower, G::weapons}, {T::ostrelHall, std::nullopt}, {T::storehouse, std::nullopt},
        {T::windmill, std::nullopt}, {T::tavern, std::nullopt},     {T::garden, std::nullopt},
        {T::butcher, G::cleaver},    {T::pigFarm, G::tools},        {T::masonry, G::pickaxe},
        {T::shipwright, G::axe},     {T::paver, G::hammer},         {T::sheepfold, G::shears},
    };
    for (const auto& [type, good] : cases)
        EXPECT_EQ(BC::spec(type).requires_, good) << rawValue(type);
    EXPECT_EQ(BC::tool(T::windmill), G::tools);
    EXPECT_EQ(BC::tool(T::smelter), G::hammer);
    EXPECT_EQ(BC::spec(T::smelter).requires_, std::nullopt);
}

TEST(BuildingCatalog, BakeryBatchesMakeThreeLoavesPerTwo) {
    const std::pair<std::int64_t, std::int64_t> batches[] = {{0, 1}, {1, 2}, {2, 2},  {3, 1}, {4, 2},
                                                             {5, 2}, {6, 1}, {-1, 2}, {-3, 2}};
    for (const auto& [baked, loaves] : batches)
        EXPECT_EQ(BC::bakeryBatch(baked), loaves) << baked;
    std::int64_t baked = 0;
    for (int batch = 0; batch < 10; ++batch)
        baked += BC::bakeryBatch(baked);
    EXPECT_EQ(baked, 5 * BC::breadPerTwoBatches);
}

TEST(BuildingCatalog, HomeTiersEnlargementsAndStages) {
    const auto tierRow = [](const BC::HomeTier& t) {
        return std::tuple(t.name, t.housing, t.cost, t.chapter);
    };
    using Row = std::tuple<std::string, std::int64_t, std::vector<GoodAmount>, CivicChapter>;
    const std::vector<Row> cottage = {
        {"Cottage", 8, {}, CivicChapter::homestead},
        {"Family House", 13, {{G::plank, 3}, {G::stone, 2}}, CivicChapter::homestead},
        {"Manor House", 18, {{G::bricks, 3}, {G::plank, 2}, {G::stone, 2}}, CivicChapter::crafts}};
    const std::vector<Row> longhouse = {
        {"Longhouse", 20, {}, CivicChapter::crafts},
        {"Great Longhouse", 26, {{G::bricks, 4}, {G::plank, 4}, {G::stone, 3}}, CivicChapter::crafts},
        {"Ostrelstead",
         32,
         {{G::bricks, 6}, {G::plank, 4}, {G::stone, 4}, {G::gold, 2}},
         CivicChapter::community}};
    ASSERT_NE(BC::homeTiers(T::cottage), nullptr);
    ASSERT_NE(BC::homeTiers(T::longhouse), nullptr);
    std::vector<Row> rows;
    for (const auto& t : *BC::homeTiers(T::cottage))
        rows.push_back(tierRow(t));
    EXPECT_EQ(rows, cottage);
    rows.clear();
    for (const auto& t : *BC::homeTiers(T::longhouse))
        rows.push_back(tierRow(t));
    EXPECT_EQ(rows, longhouse);
    EXPECT_EQ(BC::spec(T::cottage).housing, BC::cottageTiers().front().housing);
    EXPECT_EQ(BC::spec(T::longhouse).housing, BC::longhouseTiers().front().housing);
    EXPECT_EQ(BC::homeTiers(T::storehouse), nullptr);

    const std::tuple<T, std::string, std::vector<GoodAmount>> upgrades[] = {
        {T::farm, "Large Farmstead", {{G::plank, 5}, {G::stone, 3}}},
        {T::pigFarm, "Large Pig Farm", {{G::plank, 5}, {G::stone, 4}}},
        {T::cattlePasture, "Large Cattle Pasture", {{G::plank, 5}, {G::stone, 4}}}};
    for (const auto& [type, name, cost] : upgrades) {
        const BC::WorkplaceUpgrade* u = BC::workplaceUpgrade(type);
        ASSERT_NE(u, nullptr) << rawValue(type);
        EXPECT_EQ(u->name, name);
        EXPECT_EQ(u->cost, cost);
    }
    EXPECT_EQ(BC::workplaceUpgrade(T::sheepfold), nullptr);
    EXPECT_EQ(BC::greatHallCost(),
              (std::vector<GoodAmount>{{G::bricks, 8}, {G::plank, 8}, {G::stone, 6}, {G::gold, 2}}));

    EXPECT_EQ(BC::constructionStages(T::ostrelHall), nullptr);
    const auto* stages = BC::constructionStages(T::ostrelwardKeep);
    ASSERT_NE(stages, nullptr);
    ASSERT_EQ(stages->size(), 3u);
    EXPECT_EQ((*stages)[1], (std::vector<GoodAmount>{{G::stone, 12}, {G::bricks, 8}, {G::plank, 6}}));
    EXPECT_EQ(BC::spec(T::ostrelwardKeep).cost,
              (std::vector<GoodAmount>{
                  {G::stone, 28}, {G::plank, 16}, {G::bricks, 8}, {G::iron, 2}, {G::cloth, 2}}));
}

} // namespace
} // namespace om
