// GoodCount: a count of a good in the player's words, one unit named in the singular ("1 gold bar",
// "3 gold bars").
#pragma once

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace om {

// The display name of one unit of the good: "Gold bar", "Plank", "Bolt of cloth"; the name itself where
// it already names one unit or a mass ("Log", "Stone").
inline std::string_view singular(Good g) {
    switch (g) {
    case Good::plank:
        return "Plank";
    case Good::iron:
        return "Iron bar";
    case Good::gold:
        return "Gold bar";
    case Good::tools:
        return "Set of hand tools";
    case Good::weapons:
        return "Set of weapons";
    case Good::bricks:
        return "Brick";
    case Good::cloth:
        return "Bolt of cloth";
    case Good::fruit:
        return "Basket of fruit";
    case Good::cider:
        return "Cask of cider";
    case Good::milk:
        return "Pail of milk";
    case Good::pottery:
        return "Pot";
    case Good::leather:
        return "Hide of leather";
    case Good::beer:
        return "Keg of beer";
    case Good::shears:
        return "Pair of shears";
    case Good::coin:
        return "Purse of gold coins";
    default:
        return name(g);
    }
}

// Appends the count, a blank and the good in lower case: its singular for one, else its plural.
inline void appendGoodCount(std::string& into, std::int64_t count, Good g) {
    into.append(std::to_string(count)).append(" ");
    AsciiText::appendLowerCase(into, count == 1 ? singular(g) : plural(g));
}

} // namespace om
