// Good: the 45 kinds of goods, in their one fixed order, with their display texts, the named
// lists the rules use and the weights of goods that stand in for one another.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace om {

enum class Good : std::uint8_t {
    log,
    plank,
    stone,
    grain,
    flour,
    bread,
    fish,
    pig,
    meat,
    coal,
    ironOre,
    goldOre,
    iron,
    gold,
    tools,
    weapons,
    clay,
    bricks,
    honey,
    mead,
    wool,
    cloth,
    fruit,
    cider,
    milk,
    cheese,
    pottery,
    leather,
    bow,
    leatherArmor,
    sword,
    armor,
    beer,
    axe,
    pickaxe,
    hammer,
    scythe,
    saw,
    shears,
    cleaver,
    water,
    spear,
    crossbow,
    coin,
    venison,
};

template <>
struct EnumTraits<Good> {
    static constexpr auto names = std::to_array<std::string_view>({
        "log",     "plank",   "stone",        "grain",   "flour", "bread", "fish",     "pig",     "meat",
        "coal",    "ironOre", "goldOre",      "iron",    "gold",  "tools", "weapons",  "clay",    "bricks",
        "honey",   "mead",    "wool",         "cloth",   "fruit", "cider", "milk",     "cheese",  "pottery",
        "leather", "bow",     "leatherArmor", "sword",   "armor", "beer",  "axe",      "pickaxe", "hammer",
        "scythe",  "saw",     "shears",       "cleaver", "water", "spear", "crossbow", "coin",    "venison",
    });
};

// The saved name (the case name).
constexpr std::string_view rawValue(Good g) { return caseName(g); }
// The display name, "Planks" for plank.
std::string_view name(Good g);
// The plural display phrase, used wherever a count of the good is shown.
std::string_view plural(Good g);
// A single item with its article: "an axe", "a purse of gold coins", "an iron bar", "a load of planks".
std::string one(Good g);
// The position in the fixed order of goods (0 … 44).
constexpr int sortIndex(Good g) { return static_cast<int>(g); }

namespace Goods {

inline constexpr std::array<Good, 8> toolKinds{Good::axe,    Good::pickaxe, Good::hammer, Good::tools,
                                               Good::scythe, Good::saw,     Good::shears, Good::cleaver};
inline constexpr std::array<Good, 5> food{Good::bread, Good::fish, Good::meat, Good::venison, Good::cheese};
inline constexpr std::array<Good, 2> drinks{Good::mead, Good::cider};
inline constexpr std::array<Good, 6> meals{Good::bread,   Good::fish,   Good::meat,
                                           Good::venison, Good::cheese, Good::fruit};
inline constexpr std::array<Good, 8> provisions{Good::bread,  Good::fish,  Good::meat, Good::venison,
                                                Good::cheese, Good::fruit, Good::mead, Good::cider};
inline constexpr std::array<Good, 2> soldiersDrink{Good::beer, Good::cider};

// Weight points that make one unit of a list of alternatives (2 where some goods count half).
std::int64_t scale(std::span<const Good> pool);
// Weight points one item of `good` brings within `pool`.
std::int64_t weight(Good good, std::span<const Good> pool);

} // namespace Goods

constexpr bool contains(std::span<const Good> list, Good g) {
    for (const Good x : list)
        if (x == g) return true;
    return false;
}

constexpr bool isFood(Good g) { return contains(Goods::food, g); }
constexpr bool isLightFood(Good g) { return g == Good::fruit; }
constexpr bool isDrink(Good g) { return g == Good::mead || g == Good::cider; }
constexpr bool isProvision(Good g) { return isFood(g) || g == Good::fruit || isDrink(g); }
constexpr bool isTool(Good g) { return contains(Goods::toolKinds, g); }

// A count of one good.
struct GoodAmount {
    Good good = Good::log;
    std::int64_t count = 0;

    friend bool operator==(const GoodAmount&, const GoodAmount&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("good", &GoodAmount::good), json::field("count", &GoodAmount::count)};
    }
};

} // namespace om
