// The icons' models from the model library: goods, building types at level 0 and the sawmill's
// build-menu picture, each with its door leaves.
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"

#include "OstrelModels/Library/BuildingModels.hpp"
#include "OstrelModels/Nature/NatureModels.hpp"

namespace om::UIIcons {

namespace {

std::optional<ModelDef> iconModelDef(std::string_view name) {
    if (name == "b.sawmill") return BuildingModels::sawmill(true);
    if (name.starts_with("b."))
        if (const std::optional<BuildingType> type = enumFromName<BuildingType>(name.substr(2)))
            return BuildingModels::make(*type, 0);
    if (name.starts_with("g."))
        if (const std::optional<Good> good = enumFromName<Good>(name.substr(2)))
            return NatureModels::good(*good);
    return std::nullopt;
}

} // namespace

std::optional<Model> libraryModel(std::string_view name) {
    const std::optional<ModelDef> def = iconModelDef(name);
    if (!def || !def->builder) return std::nullopt;
    Model model{def->builder->meshData(), {}};
    for (const DoorSpot& spot : def->builder->doors) {
        const ModelDef leaf = BuildingModels::doorLeaf(spot.leaf);
        model.doors.push_back(
            {leaf.builder ? leaf.builder->meshData() : MeshData{}, spot.leaf.meshName(), spot.frame});
    }
    return model;
}

} // namespace om::UIIcons
