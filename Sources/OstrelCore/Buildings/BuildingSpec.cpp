// The properties every system derives from a catalog entry.
#include "OstrelCore/Buildings/BuildingSpec.hpp"

#include <algorithm>

namespace om {

std::vector<Good> BuildingSpec::outputs() const {
    const std::span<const Good> goods = outputGoods();
    return std::vector<Good>(goods.begin(), goods.end());
}

std::span<const Good> BuildingSpec::outputGoods() const {
    if (!outputChoices.empty()) return outputChoices;
    if (output) return std::span<const Good>(&*output, 1);
    return {};
}

std::vector<Good> BuildingSpec::acceptedInputs() const {
    std::vector<Good> goods;
    for (const Ingredient& line : recipe)
        goods.insert(goods.end(), line.goods.begin(), line.goods.end());
    return goods;
}

bool BuildingSpec::acceptsInput(Good good) const {
    return std::any_of(recipe.begin(), recipe.end(), [&](const Ingredient& line) {
        return std::find(line.goods.begin(), line.goods.end(), good) != line.goods.end();
    });
}

std::int64_t BuildingSpec::constructionSteps() const {
    std::int64_t steps = 0;
    for (const GoodAmount& part : cost)
        steps += part.count;
    return steps;
}

bool BuildingSpec::supportsWorkRate() const {
    return profession && output &&
           (category == BuildCategory::food || type == BuildingType::apiary ||
            type == BuildingType::sheepfold);
}

} // namespace om
