// Goods, items and the priority dials.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Economy/Goods/GoodPool.hpp"
#include "OstrelCore/Economy/Goods/Item.hpp"
#include "OstrelCore/Economy/Goods/Priorities.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace om {
namespace {

TEST(Goods, NamesOrderAndTexts) {
    EXPECT_EQ(enumCount<Good>, 45u);
    EXPECT_EQ(enumFromName<Good>("coin"), Good::coin);
    EXPECT_EQ(enumFromName<Good>("Coin"), std::nullopt);
    EXPECT_EQ(enumFromName<Good>(""), std::nullopt);
    EXPECT_LT(Good::log, Good::plank);
    EXPECT_LT(Good::coin, Good::venison);
    EXPECT_EQ(sortIndex(Good::venison), 44);
    EXPECT_EQ(plural(Good::plank), "Planks");
    EXPECT_EQ(plural(Good::leather), "Hides of leather");
    EXPECT_EQ(name(Good::leatherArmor), "Leather Armour");
    // One item follows the plural's unit, or is a load of a good counted as a mass: never "a planks".
    const std::pair<Good, std::string> ones[] = {{Good::coin, "a purse of gold coins"},
                                                 {Good::axe, "an axe"},
                                                 {Good::tools, "a set of hand tools"},
                                                 {Good::hammer, "a hammer"},
                                                 {Good::ironOre, "a load of iron ore"},
                                                 {Good::shears, "a pair of shears"},
                                                 {Good::plank, "a load of planks"},
                                                 {Good::log, "a log"},
                                                 {Good::iron, "an iron bar"},
                                                 {Good::gold, "a gold bar"},
                                                 {Good::cloth, "a bolt of cloth"},
                                                 {Good::cheese, "a cheese"},
                                                 {Good::pottery, "a pot"},
                                                 {Good::weapons, "a set of weapons"},
                                                 {Good::armor, "a suit of iron armour"},
                                                 {Good::water, "a jug of water"},
                                                 {Good::beer, "a keg of beer"},
                                                 {Good::pickaxe, "a pickaxe"}};
    for (const auto& [good, text] : ones)
        EXPECT_EQ(one(good), text);
}

TEST(Goods, ListsAndFlags) {
    EXPECT_FALSE(isDrink(Good::beer));
    EXPECT_FALSE(isDrink(Good::water));
    EXPECT_TRUE(isProvision(Good::fruit));
    EXPECT_FALSE(isProvision(Good::beer));
    for (const Good g : allCases<Good>())
        EXPECT_EQ(isProvision(g), contains(Goods::provisions, g)) << rawValue(g);
    EXPECT_TRUE(isTool(Good::cleaver));
    EXPECT_FALSE(isTool(Good::weapons));
}

TEST(Goods, WeightsOfAlternatives) {
    using G = Good;
    const struct {
        std::vector<Good> pool;
        std::int64_t scale;
        std::vector<std::pair<Good, std::int64_t>> weights;
    } cases[] = {
        {{G::bread}, 1, {{G::bread, 1}}},
        {{G::fruit}, 1, {{G::fruit, 1}}},
        {{G::bread, G::fruit}, 2, {{G::bread, 2}, {G::fruit, 1}}},
        {{G::beer, G::cider}, 2, {{G::beer, 2}, {G::cider, 1}}},
        {{G::beer, G::mead}, 1, {{G::beer, 1}, {G::mead, 1}}},
        {{G::fruit, G::beer, G::cider}, 2, {{G::cider, 2}, {G::fruit, 1}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Goods::scale(c.pool), c.scale);
        for (const auto& [good, w] : c.weights)
            EXPECT_EQ(Goods::weight(good, c.pool), w) << rawValue(good);
    }
    EXPECT_EQ(json::encode(GoodAmount{Good::plank, 3}), R"({"good":"plank","count":3})");
    EXPECT_THROW(json::decode<GoodAmount>(R"({"good":"planks","count":3})"), json::DecodeError);
}

TEST(Goods, PoolsHeldInline) {
    const GoodPool meals(Goods::meals);
    EXPECT_EQ(meals.size(), Goods::meals.size());
    EXPECT_TRUE(std::ranges::equal(std::span<const Good>(meals), Goods::meals));
    EXPECT_EQ(Goods::scale(meals), 2);
    EXPECT_EQ(meals, GoodPool(std::vector<Good>(Goods::meals.begin(), Goods::meals.end())));
    EXPECT_NE(meals, GoodPool(Goods::food));
    EXPECT_NE((GoodPool{Good::beer, Good::cider}), (GoodPool{Good::cider, Good::beer}));
    EXPECT_TRUE(GoodPool{}.empty());
    EXPECT_EQ(GoodPool(Goods::provisions).size(), GoodPool::capacity);
    const std::vector<Good> tooMany(GoodPool::capacity + 1, Good::log);
    EXPECT_THROW(GoodPool{tooMany}, std::length_error);
}

TEST(Items, HistoryKeepsTheNewestFourteen) {
    Item item;
    // Texts of changing length, so that a text written over an older one's storage must grow and shrink.
    const auto text = [](int i) {
        return "event " + std::string(static_cast<std::size_t>(i % 5) * 9, '.') + std::to_string(i);
    };
    for (int i = 1; i <= 40; ++i)
        item.log(i, text(i));
    ASSERT_EQ(item.history.size(), 14u);
    EXPECT_EQ(item.history.front().tick, 27);
    EXPECT_EQ(item.history.back().tick, 40);
    for (std::size_t k = 0; k < item.history.size(); ++k) {
        EXPECT_EQ(item.history[k].tick, 27 + static_cast<int>(k));
        EXPECT_EQ(item.history[k].text, text(27 + static_cast<int>(k)));
    }

    Item saved;
    for (int i = 1; i <= 16; ++i)
        saved.history.push_back({i, "old"});
    saved.log(17, "new");
    ASSERT_EQ(saved.history.size(), 14u);
    EXPECT_EQ(saved.history.front().tick, 4);
    EXPECT_EQ(saved.history.back().text, "new");
}

TEST(Items, SaveForm) {
    Item item;
    item.id = 4;
    item.good = Good::bread;
    item.location = ItemLocation::building(12, ItemSlot::storage);
    item.claimedBy = 9;
    item.log(3, "Made");
    const std::string saved = json::encode(item);
    EXPECT_EQ(saved,
              R"({"id":4,"good":"bread","createdTick":0,"location":{"building":{"_0":12,"_1":"storage"}},)"
              R"("priorityScore":0,"purpose":0,"claimedBy":9,"sinceTick":0,"hops":0,)"
              R"("history":[{"tick":3,"text":"Made"}]})");
    EXPECT_EQ(json::decode<Item>(saved), item);
    json::Value withoutHops = json::parse(saved);
    withoutHops.as_object().erase("hops");
    EXPECT_THROW(json::fromJson<Item>(withoutHops), json::DecodeError);
    EXPECT_NE(ItemLocation::building(12, ItemSlot::storage), ItemLocation::building(12, ItemSlot::input));
    EXPECT_NE(ItemLocation::node(5), ItemLocation::carried(5));
    try {
        json::decode<ItemLocation>(R"({"carried": {"_0": 3}, "node": {"_0": 4}})");
        FAIL();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.message(), "Invalid number of keys found, expected one.");
    }
    EXPECT_THROW(json::decode<ItemLocation>(R"({"building": {"_0": 3, "_1": "attic"}})"), json::DecodeError);
    EXPECT_EQ(json::decode<ItemLocation>(R"({"packed": {"_0": 3}})"), ItemLocation::packed(3));
}

TEST(Priorities, VocabulariesAndDefaults) {
    EXPECT_EQ(levelOf({{"construction", PriorityLevel::high}}, PriorityCategory::food),
              PriorityLevel::medium);
    EXPECT_EQ(levelOf({{"food", PriorityLevel::low}}, PriorityCategory::food), PriorityLevel::low);
    EXPECT_EQ(enumFromName<StoragePolicy>("reject"), StoragePolicy::reject);
    EXPECT_EQ(name(StoragePolicy::reject), "Do not accept");
    EXPECT_EQ(enumFromRawInteger<BuildingPriority>(4), std::nullopt);
    EXPECT_EQ(enumFromRawInteger<PriorityLevel>(-1), std::nullopt);
    EXPECT_EQ(enumFromName<PriorityCategory>("Construction"), std::nullopt);
    EXPECT_EQ(allCases<BuildingPriority>().front(), BuildingPriority::low);
    EXPECT_EQ(allCases<BuildingPriority>().back(), BuildingPriority::critical);
    EXPECT_EQ(weight(BuildingPriority::critical), 2.6);
    EXPECT_EQ(weight(PriorityLevel::low), 0.55);
    EXPECT_EQ(name(PriorityCategory::equipment), "Tools & Weapons");
    EXPECT_EQ(json::encode(BuildingPriority::high), "2");
    EXPECT_EQ(json::encode(PriorityCategory::storage), "\"storage\"");
}

} // namespace
} // namespace om
