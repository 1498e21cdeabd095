// The properties every system derives from a catalog entry.
#include "OstrelCore/Buildings/Buildings/BuildingSpec.hpp"

namespace om {

std::vector<Good> BuildingSpec::outputs() const {
    if (!outputChoices.empty()) return outputChoices;
    if (output) return {*output};
    return {};
}

std::vector<Good> BuildingSpec::acceptedInputs() const {
    std::vector<Good> goods;
    for (const Ingredient& line : recipe)
        goods.insert(goods.end(), line.goods.begin(), line.goods.end());
    return goods;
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
