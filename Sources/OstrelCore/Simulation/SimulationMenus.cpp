// The pantry reserve setting, the build menu a realm offers and the names of the match's realms.
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/Buildings/BuildingCatalog.hpp"

#include <algorithm>

namespace om {

void Simulation::setPantryReserve(std::int64_t level) {
    state.pantryReserve = level > 0 ? std::optional<std::int64_t>(level) : std::nullopt;
    // The next goods dispatch works out afresh which buildings the reserve holds back.
    caches.reserveHeld.clear();
}

std::span<const BuildingType> Simulation::buildMenu() const {
    static const std::vector<BuildingType> withoutTrade = [] {
        std::vector<BuildingType> menu = BuildingCatalog::buildable();
        std::erase(menu, BuildingType::tradePost);
        return menu;
    }();
    return state.trade ? BuildingCatalog::buildable() : withoutTrade;
}

std::string Simulation::realmName(std::int64_t seat) const {
    const Simulation& w = worldSim();
    const Simulation* realm = nullptr;
    if (seat == 0)
        realm = &w;
    else if (seat >= 1 && seat <= static_cast<std::int64_t>(w.rivals.size()))
        realm = w.rivals[static_cast<std::size_t>(seat - 1)].get();
    if (realm && realm->state.realm) return realm->state.realm->name;
    if (seat == 0 && w.state.playerName) return *w.state.playerName;
    return "Realm " + std::to_string(seat);
}

} // namespace om
