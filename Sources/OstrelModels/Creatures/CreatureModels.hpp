// CreatureModels: the valley's wildlife. The deer (whole, or a legless body with a separate leg the
// scene swings), the bird's body and wing and the butterfly's wing. Frame: +y up, +x forward, +z to the
// animal's right; the deer stands on the origin.
#pragma once

#include "OstrelModels/Library/ModelDef.hpp"

#include <array>

namespace om::CreatureModels {

struct LegSocket {
    float x, z;
};

// The height of the deer's leg sockets above the ground: a leg hangs this far to the hoof's underside.
inline constexpr float deerHip = 0.15f;
// Front right, front left, hind right, hind left.
inline constexpr std::array<LegSocket, 4> deerLegs{
    {{0.08f, 0.025f}, {0.08f, -0.025f}, {-0.08f, 0.025f}, {-0.08f, -0.025f}}};

ModelDef deer(bool legs = true);
// One leg, its hip pivot at the origin and its hoof's underside at y = −deerHip.
ModelDef deerLeg();
ModelDef birdBody();
// In the x-z plane, root along x, tip towards +z; seen from above and below.
ModelDef birdWing();
ModelDef butterflyWing();

} // namespace om::CreatureModels
