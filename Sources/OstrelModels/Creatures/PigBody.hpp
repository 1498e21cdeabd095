// The pig's body, shared by the pig animal, the pig good and the pigs modelled into the pig farm.
#pragma once

#include "OstrelModels/MeshKit/MeshBuilder.hpp"

namespace om::NatureModels {

// Adds a pig standing on the origin, facing +x, at the given scale, under b's current transform; leaves
// b's colour as it was.
void pigBody(MeshBuilder& b, float scale);

} // namespace om::NatureModels
