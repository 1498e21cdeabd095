// Empty quarries and worked-out mines.
#include "OstrelCore/Systems/WorkplaceEmpty/WorkplaceEmpty.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"

namespace om::WorkplaceEmpty {
namespace {

// Whether any tile within the building type's mine radius has been surveyed.
bool groundSurveyed(const Simulation& sim, const Building& building) {
    const WorldState& s = sim.state;
    for (const DiscEntry& e : HexGrid::disc(building.spec().mineRadius)) {
        const auto i = s.tileIndex(building.tile + e.off);
        if (i && *i < s.surveyed.size() && s.surveyed[*i]) return true;
    }
    return false;
}

} // namespace

bool boulderLeft(const Simulation& sim, const Building& building) {
    const WorldState& s = sim.state;
    for (const DiscEntry& e : HexGrid::disc(building.spec().workRadius)) {
        const Tile t = building.tile + e.off;
        const auto i = s.tileIndex(t);
        if (!i || *i >= s.flora.size()) continue;
        const Flora& f = s.flora[*i];
        if (f.kind != FloraKind::rock || f.amount == 0 || sim.isForeignLand(t)) continue;
        const Biome biome = s.terrain.biomeAt(t);
        if (biome != Biome::deepWater && biome != Biome::water && biome != Biome::mountain) return true;
    }
    return false;
}

bool isEmpty(const Simulation& sim, const Building& building) {
    if (building.construction) return false;
    const ProductionKind& production = building.spec().production;
    switch (production.kind) {
    case ProductionKind::Case::gather:
        return production.flora == FloraKind::rock && !boulderLeft(sim, building);
    case ProductionKind::Case::mine:
        // Findings of a geologist come first: ground nobody has surveyed is never called empty.
        return !StaffSystem::findDeposit(sim, building, production.deposit) && groundSurveyed(sim, building);
    default:
        return false;
    }
}

} // namespace om::WorkplaceEmpty
