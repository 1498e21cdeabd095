// What the inspector asks of the keep, the lookout towers and the roadwatch lodges, from their records.
#include "OstrelCore/Introspection/DefenceQueries.hpp"

#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Introspection/InspectorText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Lodge/Lodge.hpp"

#include <cstdio>
#include <optional>

namespace om::DefenceQueries {

namespace {

using Inspector::cat;
using Tone = InspectorRow::Tone;

// The soldiers, ascending, whose post field (keep, tower or lodge) names the building.
template <class Post>
std::vector<std::int64_t> postedTo(const Simulation& sim, std::int64_t building, Post post) {
    std::vector<std::int64_t> ids;
    for (const std::int64_t id : sim.soldierIDs()) {
        const SoldierState& s = *sim.state.workers.find(id)->soldier;
        if ((s.*post) == building) ids.push_back(id);
    }
    return ids;
}

} // namespace

std::vector<std::int64_t> keepGarrison(const Simulation& sim, std::int64_t keep) {
    return postedTo(sim, keep, &SoldierState::keep);
}

std::vector<std::int64_t> towerGarrison(const Simulation& sim, std::int64_t tower) {
    return postedTo(sim, tower, &SoldierState::tower);
}

std::vector<std::int64_t> lodgePosted(const Simulation& sim, std::int64_t lodge) {
    return postedTo(sim, lodge, &SoldierState::lodge);
}

KeepService keepService(const Simulation& sim, std::int64_t keep) {
    using K = KeepService::Kind;
    const Building* b = sim.state.buildings.find(keep);
    if (!b || b->type != BuildingType::ostrelwardKeep || b->construction) return {K::unfinished};
    if (keepGarrison(sim, keep).empty()) return {K::unmanned};
    if (!b->keep || b->keep->stopped.value_or(false) || !b->keep->mealDue) return {K::stopped};
    if (b->keep->graceUntil) return {K::grace, *b->keep->graceUntil};
    return {K::supplied};
}

BuildingStatus keepStatus(const Simulation& sim, const Building& keep) {
    const std::int64_t n = static_cast<std::int64_t>(keepGarrison(sim, keep.id).size());
    const KeepService service = keepService(sim, keep.id);
    switch (service.kind) {
    case KeepService::Kind::unfinished:
        return BuildingStatus::waiting("Under construction");
    case KeepService::Kind::unmanned:
        return BuildingStatus::idle(
            cat("Garrison 0/", keepGarrisonCap, " — select soldiers and post them here"));
    case KeepService::Kind::supplied:
        return BuildingStatus::working();
    case KeepService::Kind::grace:
        return BuildingStatus::waiting(cat("Garrison ", n, "/", keepGarrisonCap,
                                           " · out of meals — supply stops in ",
                                           Inspector::duration(service.until - sim.state.tick)));
    case KeepService::Kind::stopped:
        if (!keep.keep || keep.keep->mealsEaten.value_or(0) == 0)
            return BuildingStatus::waiting(
                cat("Garrison ", n, "/", keepGarrisonCap, " · waiting for meals before the service starts"));
        return BuildingStatus::blocked(cat("Garrison ", n, "/", keepGarrisonCap,
                                           " · supply stopped — no meals; soldiers drink from the barracks"));
    }
    return BuildingStatus::working();
}

LodgeService lodgeService(const Simulation& sim, const Building& lodge) {
    using K = LodgeService::Kind;
    if (lodge.type != BuildingType::roadwatchLodge || lodge.construction) return {K::unbuilt};
    if (lodge.workers.empty()) return {K::noKeeper};
    if (lodgePosted(sim, lodge.id).empty()) return {K::empty};
    if (!lodge.lodge) return {K::supplied};
    if (lodge.lodge->stopped.value_or(false)) return {K::stopped};
    if (!lodge.lodge->graceUntil) return {K::supplied};
    if (sim.state.tick >= *lodge.lodge->graceUntil) return {K::stopped};
    return {K::grace, *lodge.lodge->graceUntil - sim.state.tick};
}

LodgeLine lodgeStatusLine(const Simulation& sim, const Building& lodge) {
    const std::int64_t n = static_cast<std::int64_t>(lodgePosted(sim, lodge.id).size());
    const std::string g = cat(n, "/", lodgeCapacity);
    const LodgeService service = lodgeService(sim, lodge);
    switch (service.kind) {
    case LodgeService::Kind::unbuilt:
        return {"Under construction", "Ve výstavbě", Tone::dim};
    case LodgeService::Kind::noKeeper:
        return {cat("Garrison ", g, " · no keeper yet"), cat("Posádka ", g, " · chybí správce"), Tone::warn};
    case LodgeService::Kind::empty:
        return {cat("Garrison 0/", lodgeCapacity, " · post soldiers from a Barracks"),
                cat("Posádka 0/", lodgeCapacity, " · přidělte vojáky z kasáren"), Tone::dim};
    case LodgeService::Kind::supplied:
        return {cat("Garrison ", g, " · supplied"), cat("Posádka ", g, " · zásobena"), Tone::good};
    case LodgeService::Kind::grace: {
        const std::int64_t seconds = service.left / 20;
        char ss[8];
        std::snprintf(ss, sizeof ss, "%02d", static_cast<int>(seconds % 60));
        return {cat("Out of meals — grace ", seconds / 60, ":", std::string_view(ss),
                    ", then the lodge stops extending supply"),
                "Došla jídla — výprava ještě chvíli, pak strážnice přestane prodlužovat zásobování",
                Tone::warn};
    }
    case LodgeService::Kind::stopped:
        return {cat("Garrison ", g, " · stopped for lack of food — soldiers are supplied from home only"),
                cat("Posádka ", g, " · zastaveno pro nedostatek jídla"), Tone::bad};
    }
    return {};
}

bool lodgeSupplies(const Simulation& sim, const SoldierState& soldier, Tile at) {
    if (!soldier.lodge) return false;
    const Building* lodge = sim.state.buildings.find(*soldier.lodge);
    if (!lodge || !lodgeService(sim, *lodge).supplies()) return false;
    return Lodge::ringDistance(*lodge, at) <= 0;
}

} // namespace om::DefenceQueries
