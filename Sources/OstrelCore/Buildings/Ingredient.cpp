// The label of a recipe line.
#include "OstrelCore/Buildings/Ingredient.hpp"

#include <algorithm>

namespace om {

std::string_view Ingredient::name() const {
    if (goods.empty()) return {};
    if (goods.size() == 1) return plural(goods.front());
    if (std::ranges::all_of(goods, [](Good g) { return g == Good::mead || g == Good::cider; }))
        return "Drinks";
    if (contains(goods, Good::beer)) return "Beer or cider";
    return "Meals";
}

} // namespace om
