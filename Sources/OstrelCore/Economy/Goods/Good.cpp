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
    case Good::weapons:
        return "a set of weapons";
    case Good::water:
        return "a jug of water";
    case Good::leatherArmor:
    case Good::armor:
        return "a suit of " + AsciiText::lowerCase(plural(g));
    default:
        break;
    }
    // A good counted in units names one unit as its plural does ("Bolts of cloth": "a bolt of cloth",
    // "Iron bars": "an iron bar"); a good counted as a mass is carried in loads ("a load of planks").
    const std::string_view many = plural(g);
    std::string unit;
    if (many == name(g)) {
        unit = "load of " + AsciiText::lowerCase(many);
    } else {
        unit = AsciiText::lowerCase(many);
        const std::size_t of = unit.find(" of ");
        const std::size_t end = of == std::string::npos ? unit.size() : of;
        if (end > 0 && unit[end - 1] == 's') unit.erase(end - 1, 1);
    }
    const bool vowel = unit.find_first_of("aeiou") == 0;
    return (vowel ? "an " : "a ") + unit;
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
