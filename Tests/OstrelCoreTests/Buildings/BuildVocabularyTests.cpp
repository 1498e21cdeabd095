// Building types, build-menu tabs, work rates, work priorities and recipe lines.
#include "OstrelCore/Buildings/BuildVocabulary.hpp"
#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Buildings/Ingredient.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace om {
namespace {

TEST(BuildVocabulary, BuildingTypesInOrderAndTheirFlags) {
    ASSERT_EQ(enumCount<BuildingType>, 53u);
    EXPECT_EQ(enumFromName<BuildingType>("ostrelHall"), BuildingType::ostrelHall);
    EXPECT_EQ(enumFromName<BuildingType>("OstrelHall"), std::nullopt);
    EXPECT_EQ(enumFromName<BuildingType>(""), std::nullopt);
    EXPECT_EQ(static_cast<int>(BuildingType::roadwatchLodge), 48);
    EXPECT_EQ(static_cast<int>(BuildingType::shipwright), 52);
    EXPECT_EQ(json::encode(BuildingType::pigFarm), R"("pigFarm")");
    EXPECT_EQ(json::decode<BuildingType>(R"("roadwatchLodge")"), BuildingType::roadwatchLodge);
    EXPECT_THROW(json::decode<BuildingType>(R"("PigFarm")"), json::DecodeError);
    for (const BuildingType t : allCases<BuildingType>()) {
        const int place = static_cast<int>(t);
        EXPECT_EQ(isMine(t), place >= 17 && place <= 20) << rawValue(t);
        EXPECT_EQ(keepsLivestock(t), t == BuildingType::pigFarm || t == BuildingType::cattlePasture ||
                                         t == BuildingType::sheepfold)
            << rawValue(t);
        EXPECT_EQ(enumFromName<BuildingType>(rawValue(t)), t);
    }
}

TEST(BuildVocabulary, CategoriesRatesAndPriorities) {
    const std::vector<std::pair<BuildCategory, std::string_view>> tabs = {
        {BuildCategory::basics, "Settlement"},
        {BuildCategory::woodStone, "Wood & Stone"},
        {BuildCategory::food, "Food"},
        {BuildCategory::mining, "Mines & Smiths"},
        {BuildCategory::crafts, "Crafts"},
        {BuildCategory::village, "Village Life"},
        {BuildCategory::defense, "Walls & Watch"},
        {BuildCategory::muster, "Muster & Arms"}};
    ASSERT_EQ(tabs.size(), enumCount<BuildCategory>);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(allCases<BuildCategory>()[i], tabs[i].first);
        EXPECT_EQ(name(tabs[i].first), tabs[i].second);
    }
    EXPECT_EQ(enumFromName<BuildCategory>("woodStone"), BuildCategory::woodStone);
    EXPECT_EQ(enumFromName<BuildCategory>("wood"), std::nullopt);

    const struct {
        WorkRate rate;
        std::int64_t raw, slowdown;
        std::string_view name;
    } rates[] = {
        {WorkRate::full, 100, 1, "100%"}, {WorkRate::half, 50, 2, "50%"}, {WorkRate::quarter, 25, 4, "25%"}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& r = rates[i];
        EXPECT_EQ(allCases<WorkRate>()[i], r.rate);
        EXPECT_EQ(rawValue(r.rate), r.raw);
        EXPECT_EQ(slowdown(r.rate), r.slowdown);
        EXPECT_EQ(name(r.rate), r.name);
        EXPECT_EQ(enumFromRawInteger<WorkRate>(r.raw), r.rate);
    }
    for (const std::int64_t bad : {75, 0, 1, 2, -50, 200})
        EXPECT_EQ(enumFromRawInteger<WorkRate>(bad), std::nullopt);
    EXPECT_EQ(json::encode(WorkRate::quarter), "25");
    EXPECT_THROW(json::decode<WorkRate>("75"), json::DecodeError);

    EXPECT_LT(WorkPriority::low, WorkPriority::normal);
    EXPECT_LT(WorkPriority::normal, WorkPriority::high);
    EXPECT_EQ(name(WorkPriority::low), "Low");
    EXPECT_EQ(name(WorkPriority::normal), "Normal");
    EXPECT_EQ(name(WorkPriority::high), "High");
    EXPECT_EQ(enumFromRawInteger<WorkPriority>(2), WorkPriority::high);
    EXPECT_EQ(enumFromRawInteger<WorkPriority>(3), std::nullopt);
    EXPECT_EQ(enumFromRawInteger<WorkPriority>(-1), std::nullopt);
    EXPECT_EQ(json::encode(WorkPriority::high), "2");
}

TEST(BuildVocabulary, IngredientNamesAndWeights) {
    using G = Good;
    const std::vector<Good> meals(Goods::meals.begin(), Goods::meals.end());
    const struct {
        std::vector<Good> goods;
        std::int64_t count;
        std::string_view name;
        std::int64_t scale, units;
    } lines[] = {
        {{G::plank}, 1, "Planks", 1, 1},
        {{G::milk}, 2, "Pails of milk", 1, 2},
        {{G::beer}, 1, "Kegs of beer", 1, 1},
        {{G::mead, G::cider}, 1, "Drinks", 1, 1},
        {{G::beer, G::cider}, 1, "Beer or cider", 2, 2},
        {{G::beer, G::mead}, 1, "Beer or cider", 1, 1},
        {meals, 2, "Meals", 2, 4},
        {{G::bread, G::fish}, 3, "Meals", 1, 3},
    };
    for (const auto& l : lines) {
        const Ingredient line{l.goods, l.count};
        EXPECT_EQ(line.name(), l.name) << l.name;
        EXPECT_EQ(line.scale(), l.scale) << l.name;
        EXPECT_EQ(line.units(), l.units) << l.name;
    }
    EXPECT_EQ((Ingredient{{}, 1}.name()), "");
}

} // namespace
} // namespace om
