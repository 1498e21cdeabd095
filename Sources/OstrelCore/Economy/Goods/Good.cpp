// The display texts of goods and the weights of alternatives.
#include "OstrelCore/Economy/Goods/Good.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"

namespace om {
namespace {

struct GoodTexts {
    std::string_view name;
    std::string_view plural; // empty: the same as the name
};

constexpr std::array<GoodTexts, enumCount<Good>> texts{{
    {"Log", "Logs"},
    {"Planks", ""},
    {"Stone", ""},
    {"Grain", ""},
    {"Flour", ""},
    {"Bread", ""},
    {"Fish", ""},
    {"Pig", "Pigs"},
    {"Meat", ""},
    {"Coal", ""},
    {"Iron Ore", ""},
    {"Gold Ore", ""},
    {"Iron", "Iron bars"},
    {"Gold", "Gold bars"},
    {"Hand Tools", "Hand tools"},
    {"Weapons", ""},
    {"Clay", ""},
    {"Bricks", ""},
    {"Honey", ""},
    {"Mead", ""},
    {"Wool", ""},
    {"Cloth", "Bolts of cloth"},
    {"Fruit", "Baskets of fruit"},
    {"Cider", "Casks of cider"},
    {"Milk", "Pails of milk"},
    {"Cheese", "Cheeses"},
    {"Pottery", "Pots"},
    {"Leather", "Hides of leather"},
    {"Bow", "Bows"},
    {"Leather Armour", "Leather armour"},
    {"Sword", "Swords"},
    {"Iron Armour", "Iron armour"},
    {"Beer", "Kegs of beer"},
    {"Axe", "Axes"},
    {"Pickaxe", "Pickaxes"},
    {"Hammer", "Hammers"},
    {"Scythe", "Scythes"},
    {"Saw", "Saws"},
    {"Shears", "Pairs of shears"},
    {"Cleaver", "Cleavers"},
    {"Water", ""},
    {"Spear", "Spears"},
    {"Crossbow", "Crossbows"},
    {"Gold Coins", "Purses of gold coins"},
    {"Venison", ""},
}};

} // namespace

std::string_view name(Good g) { return texts[static_cast<std::size_t>(g)].name; }

std::string_view plural(Good g) {
    const GoodTexts& t = texts[static_cast<std::size_t>(g)];
    return t.plural.empty() ? t.name : t.plural;
}

std::string one(Good g) {
    switch (g) {
    case Good::tools:
        return "a set of hand tools";
    case Good::shears:
        return "a pair of shears";
    case Good::water:
        return "a jug of water";
    case Good::coin:
        return "a purse of gold coins";
    default:
        break;
    }
    const bool vowel = g == Good::ironOre || g == Good::iron || g == Good::armor || g == Good::axe;
    return (vowel ? "an " : "a ") + AsciiText::lowerCase(name(g));
}

namespace Goods {

std::int64_t scale(std::span<const Good> pool) {
    if (pool.size() < 2) return 1;
    if (contains(pool, Good::fruit)) return 2;
    if (contains(pool, Good::beer) && contains(pool, Good::cider)) return 2;
    return 1;
}

std::int64_t weight(Good good, std::span<const Good> pool) {
    if (pool.size() < 2) return 1;
    if (contains(pool, Good::fruit)) return good == Good::fruit ? 1 : 2;
    if (contains(pool, Good::beer) && contains(pool, Good::cider)) return good == Good::cider ? 1 : 2;
    return 1;
}

} // namespace Goods
} // namespace om
