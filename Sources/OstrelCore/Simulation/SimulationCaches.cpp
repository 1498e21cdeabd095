// The check mode that drops what a realm derives rather than saves, to show that a match plays on
// exactly as it would have: as a loaded match starts, with nothing of it.
#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <memory>
#include <utility>

namespace om {

void Simulation::dropCaches() {
    for (Simulation* realm : realmsBySeat()) {
        std::destroy_at(&realm->caches);
        std::construct_at(&realm->caches);
        realm->seatOrderIndex = SeatOrderIndex{};
    }
    // The frontier hub and the realms' masks are made again as loading makes them.
    if (isWorld() && !rivals.empty()) {
        std::vector<std::unique_ptr<Simulation>> realms;
        for (DeepConstPtr<Simulation>& rival : rivals)
            realms.push_back(rival.release());
        rivals.clear();
        frontierHub.reset();
        Frontier::attach(*this, std::move(realms));
    }
}

} // namespace om
