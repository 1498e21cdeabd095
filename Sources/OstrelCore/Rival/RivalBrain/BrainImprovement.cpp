// Settlement improvement: at most one upgrade (hall, homes, towers, farms) or one addition (donkey
// farm, shipwright, potter, orchard, cidery, garden, statue, village green) a pass, then the core walls.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <span>

namespace om::RivalBrain {

namespace {

using B = BuildingType;
using Sites = std::span<const RivalHand::Site>;

// The stock covers the enlargement of a building beyond the goods kept back, and, once the realm is armed,
// beyond its plank reserve: an enlargement (a home, a tower, a farm's second field gang) waits while new
// sites take every plank.
bool covered(std::span<const GoodAmount> cost, const RivalHand& hand,
             const std::map<Good, std::int64_t>& keep) {
    const std::int64_t planksKept = hand.soldiers().empty() ? 0 : plankReserve;
    return std::all_of(cost.begin(), cost.end(), [&](const GoodAmount& line) {
        const auto kept = keep.find(line.good);
        const std::int64_t floor = line.good == Good::plank ? planksKept : 0;
        return hand.stored(line.good) >= line.count + (kept == keep.end() ? 0 : kept->second) + floor;
    });
}

bool tradeAboutToStart(const RivalHand& hand, const Sites& sites) {
    if (hasUnfinished(sites, B::tradePost)) return true;
    const std::vector<TradeRoute> routes = hand.tradeRoutes();
    return std::any_of(routes.begin(), routes.end(), [](const TradeRoute& r) {
        return !r.stopping && r.phase == TradeRoute::Phase::home && r.trips == 0;
    });
}

// Starts one upgrade when the stock covers it; true when one started.
bool upgradeOne(RivalHand& hand, const Sites& sites, const std::map<Good, std::int64_t>& keep) {
    if (hand.hallUpgradeReady() && keep.empty() && !hand.startHallUpgrade()) return true;
    std::optional<bool> enemyKnown;
    const std::optional<double> left = hand.foodMinutesLeft();
    for (const RivalHand::Site& s : sites) {
        if (!s.constructed || !s.connected || !s.upgradeCost || !covered(*s.upgradeCost, hand, keep))
            continue;
        if (s.type == B::cottage || s.type == B::longhouse) {
            if (hand.population() >= hand.populationCap() - 4 && !hand.homeUpgradeBlocker(s.id) &&
                !hand.startHomeUpgrade(s.id))
                return true;
        } else if (s.type == B::watchtower) {
            if (hand.atPeace()) continue;
            if (!enemyKnown) enemyKnown = !hand.knownEnemyLand().empty();
            if (*enemyKnown && !hand.towerUpgradeBlocker(s.id) && !hand.startTowerUpgrade(s.id)) return true;
        } else if (BuildingCatalog::workplaceUpgrade(s.type)) {
            if (hand.idleSettlers() > 0 && (!left || *left < 5.0) && !hand.workplaceUpgradeBlocker(s.id) &&
                !hand.startWorkplaceUpgrade(s.id))
                return true;
        }
    }
    return false;
}

// The additions table, in its order, with whether each is wanted now.
std::array<std::pair<BuildingType, bool>, 8> wantedAdditions(RivalHand& hand, const Sites& sites, Tile hall) {
    const std::optional<double> left = hand.foodMinutesLeft();
    const bool gloomy = hand.mood() < 50;
    const bool donkeys = hand.tradeEnabled() && !hand.tradePartners().empty() && hand.stalledDonkeys() == 0 &&
                         hand.tradeRoutes().empty() && hasFinished(sites, B::well) &&
                         hasFinished(sites, B::farm);
    return {{{B::donkeyFarm, donkeys},
             {B::shipwright, hand.shore(hall, 18).has_value()},
             {B::potter, hand.stored(Good::clay) >= 1 && 10 * hand.stored(Good::pottery) < hand.population()},
             {B::orchard, hand.bestMeadow(hall, 16, 5.0).has_value() && (!left || *left < 5.0)},
             {B::cidery, hand.stored(Good::fruit) >= 2 && (!left || *left >= 5.0)},
             {B::garden, gloomy},
             {B::statue, gloomy},
             {B::villageGreen, gloomy}}};
}

} // namespace

void improveSettlement(RivalHand& hand, RivalBrainState& m, Tile hall) {
    if (hand.openSites() > 2) return;
    const LentList<Good> piled = hand.piledGoods();
    const std::map<Good, std::int64_t> keep = chapterReserve(hand);
    const auto sites = hand.sites();
    if (tradeAboutToStart(hand, sites)) return;
    const bool upgrading =
        std::any_of(sites.begin(), sites.end(), [](const RivalHand::Site& s) { return s.upgrading; });
    if (hand.openSites() == 0 && !upgrading && upgradeOne(hand, sites, keep)) return;
    for (const auto& [type, wanted] : wantedAdditions(hand, sites, hall)) {
        if (!wanted || hand.count(type) != 0 || !hand.isUnlocked(type) || retrying(type, hand, m) ||
            adds(piled, type) || !canBuild(type, hand))
            continue;
        const std::optional<Tile> tile = site(type, hand, hall);
        if (!tile) continue;
        if (hand.build(type, *tile, 3, type == B::orchard ? 4 : 8, nullptr, 3.0)) return;
        retryLater(type, hand, m);
    }
    planCoreWalls(hand, m);
}

} // namespace om::RivalBrain
