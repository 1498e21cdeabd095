// The landmark builders of the workplaces, one per type, each adding its props to the builder that holds
// the building's finished model.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelModels/MeshKit/MeshBuilder.hpp"

namespace om::BuildingIdentity::Emblems {

void woodcutter(MeshBuilder& b);
void forester(MeshBuilder& b);
void bakery(MeshBuilder& b);
void butcher(MeshBuilder& b);
void dairy(MeshBuilder& b);
// The head frame of the four mines, its ore lump in the colour of the type's deposit.
void mine(MeshBuilder& b, BuildingType type);
void smelter(MeshBuilder& b);
void goldsmith(MeshBuilder& b);
void toolmaker(MeshBuilder& b);
void weaponsmith(MeshBuilder& b);
void brickKiln(MeshBuilder& b);
void potter(MeshBuilder& b);
void meadery(MeshBuilder& b);
void weaver(MeshBuilder& b);
void cidery(MeshBuilder& b);
void tavern(MeshBuilder& b);
void masonry(MeshBuilder& b);
void brewery(MeshBuilder& b);
void bowyer(MeshBuilder& b);
void leatherworks(MeshBuilder& b);

} // namespace om::BuildingIdentity::Emblems
