// SceneColours: the colours the scene paints with (RGBA, alpha 1) by profession, good, building category and
// roof, and the model key of a good.
#pragma once

#include "OstrelCore/Buildings/BuildVocabulary.hpp"
#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Workers/Profession.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <string>

namespace om {

struct SceneColours {
    static Float4 professionColor(Profession p);
    static Float4 goodColor(Good g);
    static Float4 wallColor(BuildCategory c);
    static Float4 roofColor(BuildingType type, BuildCategory c);
    // "g." followed by the good's raw value.
    static const std::string& goodKey(Good g);
};

} // namespace om
