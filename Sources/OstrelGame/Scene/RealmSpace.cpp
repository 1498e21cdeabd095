#include "OstrelGame/Scene/RealmSpace.hpp"

#include "OstrelCore/World/Terrain/Terrain.hpp"

#include <algorithm>

namespace om::RealmSpace {

namespace {

// The elevation at the float map point (x, z), widened from exactly those floats. They pass through
// volatile floats on the way: g++ 12 at -O2, once its vectoriser pairs the two conversions of a map
// point, folds a double rounded to float and widened again back into the unrounded double, which
// sampled the ground a few ULPs away from the point's own x and z in point() (and only where the
// sanitizers did not change the code enough to stop the pairing).
double realmSpaceElevation(const Terrain& terrain, float x, float z) {
    const volatile float rx = x;
    const volatile float rz = z;
    return terrain.elevation(Vec2{static_cast<double>(rx), static_cast<double>(rz)});
}

} // namespace

float height(const Terrain& terrain, float x, float z) {
    const double e = realmSpaceElevation(terrain, x, z);
    return static_cast<float>(std::max(e, -0.05)) * heightScale;
}

Float3 point(const Terrain& terrain, const Vec2& p, float lift) {
    const float x = static_cast<float>(p.x);
    const float z = static_cast<float>(p.y);
    return {x, height(terrain, x, z) + lift, z};
}

} // namespace om::RealmSpace
