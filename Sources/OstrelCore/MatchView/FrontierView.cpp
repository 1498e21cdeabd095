// MatchView: soldiers and frontiers, answered by the systems' own queries.
#include "OstrelCore/MatchView/FrontierView.hpp"

#include "OstrelCore/Systems/Conflict/HallSiege.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"

namespace om::MatchView {
std::vector<Good> kit(Profession kind) { return Barracks::kit(kind); }
std::vector<Profession> allowedKinds(const Building& barracks) { return Barracks::allowed(barracks); }
std::vector<std::int64_t> barracksSoldiers(const Simulation& sim, std::int64_t barracks) {
    return Barracks::soldiers(sim, barracks);
}
std::optional<std::string> hireBlocker(const Simulation& sim, const Building& building, Profession kind) {
    return Barracks::hireBlocker(sim, building, kind);
}

std::string_view rankName(std::int64_t rank) { return Combat::tierName(rank); }
std::int64_t promotionCost(std::int64_t toRank) { return Combat::upgradeCost(toRank); }
std::int64_t rank(const Worker& worker) { return Combat::tier(worker); }
std::int64_t fullHP(const Worker& worker) { return Combat::maxHP(worker); }
std::int64_t hp(const Worker& worker) { return Combat::hp(worker); }

const std::vector<std::int64_t>& lodgePosted(const Simulation& sim, std::int64_t lodge) {
    return Lodge::posted(sim, lodge);
}
const std::vector<KeepStage>& keepStages() { return OstrelwardKeep::stages(); }

double fullSortieReach() {
    return SoldierSystem::sortieReach(SoldierSystem::sortieTicks, SoldierSystem::speed);
}
std::int64_t standingTowerCount(const Simulation& sim) { return Frontier::standingTowerCount(sim); }
} // namespace om::MatchView
