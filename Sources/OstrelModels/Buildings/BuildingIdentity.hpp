// BuildingIdentity: the size factor of each building type's model and the workplace landmark added on
// top of a finished building model.
#pragma once

#include "OstrelCore/Buildings/Buildings/BuildingType.hpp"
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

namespace om::BuildingIdentity {

// The factor by which a type's model is built (1 for the types outside woodcutter … roadwatchLodge);
// the one table of model sizes.
float scale(BuildingType type);

// Adds the type's landmark to a builder holding the finished model, in the builder's current frame.
void addLandmark(BuildingType type, MeshBuilder& b);

} // namespace om::BuildingIdentity
