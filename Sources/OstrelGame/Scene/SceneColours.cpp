#include "OstrelGame/Scene/SceneColours.hpp"

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstddef>
#include <string>

namespace om {

Float4 SceneColours::professionColor(Profession p) {
    if (isSoldier(p)) return {0.8f, 0.2f, 0.18f, 1};
    switch (p) {
    case Profession::carrier:
        return {0.85f, 0.72f, 0.5f, 1};
    case Profession::builder:
        return {0.95f, 0.55f, 0.2f, 1};
    case Profession::woodcutter:
    case Profession::forester:
        return {0.3f, 0.55f, 0.25f, 1};
    case Profession::stonecutter:
    case Profession::miner:
        return {0.55f, 0.55f, 0.6f, 1};
    default:
        return {0.3f, 0.42f, 0.75f, 1};
    }
}

Float4 SceneColours::goodColor(Good g) {
    if (g == Good::log || g == Good::plank) return {0.62f, 0.45f, 0.28f, 1};
    if (g == Good::stone) return {0.7f, 0.7f, 0.7f, 1};
    if (isFood(g)) return {0.9f, 0.75f, 0.35f, 1};
    if (isTool(g)) return {0.5f, 0.55f, 0.62f, 1};
    return {0.8f, 0.5f, 0.45f, 1};
}

Float4 SceneColours::wallColor(BuildCategory c) {
    switch (c) {
    case BuildCategory::basics:
        return {0.86f, 0.78f, 0.64f, 1};
    case BuildCategory::woodStone:
        return {0.7f, 0.56f, 0.4f, 1};
    case BuildCategory::food:
        return {0.9f, 0.84f, 0.66f, 1};
    case BuildCategory::mining:
        return {0.56f, 0.54f, 0.52f, 1};
    case BuildCategory::crafts:
        return {0.8f, 0.64f, 0.52f, 1};
    case BuildCategory::village:
        return {0.92f, 0.86f, 0.76f, 1};
    case BuildCategory::defense:
        return {0.62f, 0.62f, 0.64f, 1};
    case BuildCategory::muster:
        return {0.64f, 0.52f, 0.46f, 1};
    }
    return {0.86f, 0.78f, 0.64f, 1};
}

Float4 SceneColours::roofColor(BuildingType type, BuildCategory c) {
    if (type == BuildingType::ostrelHall) return {0.68f, 0.24f, 0.18f, 1};
    switch (c) {
    case BuildCategory::woodStone:
        return {0.42f, 0.3f, 0.2f, 1};
    case BuildCategory::food:
        return {0.88f, 0.74f, 0.38f, 1};
    case BuildCategory::mining:
    case BuildCategory::defense:
        return {0.36f, 0.38f, 0.44f, 1};
    case BuildCategory::village:
        return {0.3f, 0.48f, 0.62f, 1};
    default:
        return {0.58f, 0.3f, 0.22f, 1};
    }
}

const std::string& SceneColours::goodKey(Good g) {
    static const std::array<std::string, enumCount<Good>> keys = [] {
        std::array<std::string, enumCount<Good>> k;
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = "g." + std::string(rawValue(static_cast<Good>(i)));
        return k;
    }();
    return keys[static_cast<std::size_t>(g) % keys.size()];
}

} // namespace om
