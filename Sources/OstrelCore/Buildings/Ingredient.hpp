// Ingredient: one line of a workplace's recipe: so many items, each any one of a list of goods.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace om {

struct Ingredient {
    std::vector<Good> goods; // the alternatives, any one of which serves; never empty in the catalog
    std::int64_t count = 0;  // items the line needs per cycle

    // The line's label: a single good's plural, else "Drinks", "Beer or cider" or "Meals"
    // (empty for a line without goods).
    std::string_view name() const;
    // Weight units per counted item (2 for the meal pool and the beer-or-cider pool, else 1).
    std::int64_t scale() const { return Goods::scale(goods); }
    // Weight units the whole line needs: count × scale.
    std::int64_t units() const { return count * scale(); }

    friend bool operator==(const Ingredient&, const Ingredient&) = default;
};

} // namespace om
