#include "OstrelGame/Scene/RealmSpace.hpp"

#include "OstrelCore/World/Terrain/Terrain.hpp"

#include <algorithm>

namespace om::RealmSpace {

float height(const Terrain& terrain, float x, float z) {
    const double e = terrain.elevation(Vec2{static_cast<double>(x), static_cast<double>(z)});
    return static_cast<float>(std::max(e, -0.05)) * heightScale;
}

Float3 point(const Terrain& terrain, const Vec2& p, float lift) {
    const float x = static_cast<float>(p.x);
    const float z = static_cast<float>(p.y);
    return {x, height(terrain, x, z) + lift, z};
}

} // namespace om::RealmSpace
