// The values of the building table: the shared mine entry, radii, capacities, timings and texts.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om {
namespace {

using G = Good;
using T = BuildingType;
namespace BC = BuildingCatalog;

TEST(BuildingTable, TheFourMinesShareOneEntry) {
    const T mines[] = {T::coalMine, T::ironMine, T::goldMine, T::graniteMine};
    const DepositKind deposits[] = {DepositKind::coal, DepositKind::iron, DepositKind::gold,
                                    DepositKind::granite};
    const Good outputs[] = {G::coal, G::ironOre, G::goldOre, G::stone};
    const auto shared = [](BuildingSpec s) {
        s.type = T::coalMine;
        s.name.clear();
        s.blurb.clear();
        s.production = {};
        s.output.reset();
        return s;
    };
    const BuildingSpec& coal = BC::spec(T::coalMine);
    for (int i = 0; i < 4; ++i) {
        const BuildingSpec& s = BC::spec(mines[i]);
        EXPECT_EQ(s.production, ProductionKind::mine(deposits[i]));
        EXPECT_EQ(s.output, outputs[i]);
        const BuildingSpec a = shared(s), b = shared(coal);
        EXPECT_EQ(a.cost, b.cost);
        EXPECT_EQ(a.recipe, b.recipe);
        EXPECT_EQ(
            std::tie(a.category, a.size, a.profession, a.inputs, a.inputCapacity, a.outputCapacity,
                     a.workTicks, a.restTicks, a.requires_, a.craftVisible, a.craftActivity, a.craftVerb),
            std::tie(b.category, b.size, b.profession, b.inputs, b.inputCapacity, b.outputCapacity,
                     b.workTicks, b.restTicks, b.requires_, b.craftVisible, b.craftActivity, b.craftVerb));
    }
    EXPECT_EQ(BC::spec(T::graniteMine).name, "Granite Quarry");
    EXPECT_EQ(coal.cost, (std::vector<GoodAmount>{{G::plank, 3}, {G::stone, 1}}));
    EXPECT_EQ(coal.recipe, (std::vector<Ingredient>{{{Goods::meals.begin(), Goods::meals.end()}, 1}}));
    EXPECT_EQ(std::tie(coal.inputCapacity, coal.outputCapacity, coal.workTicks, coal.restTicks),
              std::make_tuple(std::int64_t{3}, std::int64_t{4}, std::int64_t{100}, std::int64_t{20}));
    EXPECT_EQ(coal.requires_, G::pickaxe);
    EXPECT_FALSE(coal.craftVisible);
    EXPECT_EQ(coal.craftVerb, "Digging underground");
}

TEST(BuildingTable, LandStorageAndHousing) {
    for (const T t : allCases<T>()) {
        const BuildingSpec& s = BC::spec(t);
        const std::int64_t land = t == T::ostrelHall ? 10 : t == T::watchtower ? 8 : 0;
        EXPECT_EQ(s.territoryRadius, land) << rawValue(t);
        EXPECT_EQ(s.isStorage, t == T::ostrelHall || t == T::storehouse) << rawValue(t);
        EXPECT_EQ(s.playerBuildable, t != T::ostrelHall) << rawValue(t);
    }
    EXPECT_TRUE(BC::spec(T::ostrelHall).cost.empty());
    EXPECT_EQ(BC::spec(T::ostrelHall).housing, 0);
    EXPECT_EQ(BC::spec(T::storehouse).housing, 10);
    EXPECT_EQ(BC::spec(T::watchtower).requires_, G::weapons);
}

TEST(BuildingTable, RadiiCapacitiesAndTimings) {
    std::int64_t widestWork = 0, largestStock = 0;
    for (const T t : allCases<T>()) {
        const BuildingSpec& s = BC::spec(t);
        widestWork = std::max(widestWork, s.workRadius);
        largestStock = std::max(largestStock, s.inputCapacity);
        if (s.output) {
            const std::int64_t waiting = t == T::hunterCamp ? 6 : t == T::farm ? 8 : 4;
            EXPECT_EQ(s.outputCapacity, waiting) << rawValue(t);
        }
    }
    EXPECT_EQ(widestWork, BC::spec(T::paver).workRadius);
    EXPECT_EQ(widestWork, 25);
    EXPECT_EQ(largestStock, BC::spec(T::paver).inputCapacity);
    EXPECT_EQ(largestStock, 12);
    EXPECT_EQ(BC::spec(T::masonry).workRadius, 14);
    EXPECT_EQ(BC::spec(T::masonry).inputCapacity, 8);

    const std::tuple<T, std::int64_t, std::int64_t> timings[] = {
        {T::windmill, 100, 10},    {T::paver, 30, 40},        {T::tavern, 900, 10},
        {T::woodcutter, 180, 280}, {T::hunterCamp, 600, 300}, {T::roadwatchLodge, 0, 0}};
    for (const auto& [type, work, rest] : timings) {
        EXPECT_EQ(BC::spec(type).workTicks, work) << rawValue(type);
        EXPECT_EQ(BC::spec(type).restTicks, rest) << rawValue(type);
    }
    EXPECT_EQ(BC::spec(T::bakery).outputPerCycle, 2);
    EXPECT_EQ(BC::spec(T::pigFarm).outputPerCycle, BC::pigsPerGrain);
}

TEST(BuildingTable, DisplayTexts) {
    const std::pair<T, std::string> names[] = {
        {T::ostrelHall, "Ostrel Hall"}, {T::watchtower, "Lookout Tower"},
        {T::weaponsmith, "Armoury"},    {T::quarry, "Stonecutter's Yard"},
        {T::cidery, "Cider Press"},     {T::shipwright, "Shipwright's Yard"}};
    for (const auto& [type, name] : names)
        EXPECT_EQ(BC::spec(type).name, name);

    // Numbers written into the blurbs from the buildings' own limits.
    const std::pair<T, std::string> quoted[] = {
        {T::cottage, "Room for 8 more settlers — no one"},
        {T::longhouse, "Room for 20 more settlers."},
        {T::bakery, "Bakes 3 loaves from every two sacks"},
        {T::pigFarm, "a litter of 2 pigs on every sack"},
        {T::watchtower, "up to 2 archers from a Barracks"},
        {T::roadwatchLodge, "up to 2 soldiers from a Barracks. The keeper stocks 4 meals and 4 beer ("},
        {T::ostrelwardKeep, "holds up to 4 of your barracks soldiers"},
        {T::donkeyFarm, "trough with 5 meals and, while the herd is short, raises 5 foals"},
        {T::donkeyFarm, "Home to up to 25 pack donkeys."},
        {T::donkeyFarm, "High Roads, 2 goods a trip"},
        {T::shipwright, "Builds a skiff from 2 planks, up to 6 per yard."}};
    for (const auto& [type, text] : quoted)
        EXPECT_NE(BC::spec(type).blurb.find(text), std::string::npos) << rawValue(type) << ": " << text;

    // The Czech texts, as UTF-8 bytes.
    EXPECT_TRUE(
        BC::spec(T::roadwatchLodge).blurb.starts_with("Str\xC3\xA1\xC5\xBEnice cest \xC2\xB7 A supplied"));
    EXPECT_TRUE(
        BC::spec(T::ostrelwardKeep)
            .blurb.ends_with("Does not claim land \xC2\xB7 Nezab\xC3\xADr\xC3\xA1 \xC3\xBAzem\xC3\xAD."));
    EXPECT_EQ(BC::spec(T::sawmill).craftVerb, "Sawing a log into planks");
    EXPECT_EQ(BC::spec(T::hunterCamp).craftActivity, Activity::aim);
    EXPECT_EQ(BC::spec(T::hunterCamp).craftVerb, "Working");
}

} // namespace
} // namespace om
