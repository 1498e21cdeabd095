// Freeing hands: the AI pulls down its least needed building (or the tool chain) so that settlers
// return to the hall for the muster, or for a home that a realm at its cap waits on.
#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainPlan.hpp"
#include "OstrelCore/Rival/RivalBrain/RivalBrain.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"

#include <algorithm>
#include <span>

namespace om::RivalBrain {

namespace {

using B = BuildingType;
using Sites = std::span<const RivalHand::Site>;

// The brain's passes come this many ticks apart: a wait that has just passed a multiple of a patience is
// seen by exactly one of them.
constexpr std::int64_t passTicks = 100;

bool justPassed(std::int64_t waited, std::int64_t patience) {
    return waited >= patience && waited % patience < passTicks;
}

bool among(const Sites& list, std::int64_t id) {
    return std::any_of(list.begin(), list.end(), [&](const RivalHand::Site& s) { return s.id == id; });
}

// The newest finished, staffed and not exhausted building of the type.
std::optional<std::int64_t> newest(BuildingType type, const RivalHand& hand, const Sites& sites,
                                   const Sites& exhausted) {
    for (auto s = sites.rbegin(); s != sites.rend(); ++s)
        if (s->type == type && s->constructed && hand.isStaffed(s->id) && !among(exhausted, s->id))
            return s->id;
    return std::nullopt;
}

bool demolishNewest(BuildingType type, RivalHand& hand, const Sites& sites, const Sites& exhausted) {
    const std::optional<std::int64_t> id = newest(type, hand, sites, exhausted);
    if (id) hand.demolish(*id);
    return id.has_value();
}

bool pullDownToolChain(RivalHand& hand, RivalBrainState& m, const Sites& sites, const Sites& exhausted,
                       std::int64_t musterTools) {
    if (m.toolsMothballed.value_or(false)) return false;
    if (std::none_of(toolChain.begin(), toolChain.end(), [&](BuildingType t) { return hand.count(t) > 0; }))
        return false;
    if (hand.storedTools() - musterTools < 7 || !canRestaffToolChain(hand, 1)) return false;
    std::vector<std::int64_t> chain;
    for (const RivalHand::Site& s : sites)
        if (isIn(toolChain, s.type) && !among(exhausted, s.id)) chain.push_back(s.id);
    // This pass frees no other hand while the chain waits for room at a flag.
    if (pullDownWhole(hand, chain)) m.toolsMothballed = true;
    return true;
}

bool retireStockedMuster(RivalHand& hand, const Sites& sites) {
    const auto stockedSite = std::find_if(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
        return s.constructed && hand.isStaffed(s.id) && stockedForKit(s.type, hand);
    });
    if (stockedSite == sites.end()) return false;
    const bool otherWaits = std::any_of(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
        return isIn(musterChain, s.type) && !stockedForKit(s.type, hand) &&
               (hand.waitsForSettler(s.id) || hand.waitsForBuilder(s.id));
    });
    if (!otherWaits) return false;
    hand.demolish(stockedSite->id);
    return true;
}

void retireThinFarm(RivalHand& hand, const Sites& sites) {
    const bool kit = std::any_of(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
        return s.type == B::barracks && hand.archerKitReady(s.id);
    });
    if (!kit || hand.count(B::farm) < 2) return;
    std::optional<std::int64_t> thinnest;
    std::int64_t fewest = 0;
    for (const RivalHand::Site& s : sites) {
        if (s.type != B::farm || !s.constructed || !hand.isStaffed(s.id)) continue;
        const std::int64_t fields = hand.fields(s.id);
        if (!thinnest || fields < fewest) {
            thinnest = s.id;
            fewest = fields;
        }
    }
    if (thinnest) hand.demolish(*thinnest);
}

} // namespace

bool freeAHandForHomes(RivalHand& hand, RivalBrainState& m) {
    if (hand.idleSettlers() > 0 || hand.population() < hand.populationCap()) return false;
    std::int64_t oldestSite = 0;
    for (const RivalHand::Site& s : hand.sites())
        if (!s.constructed && BuildingCatalog::spec(s.type).housing > 0 && !hand.siteSupplied(s.id))
            oldestSite = std::max(oldestSite, hand.tick() - s.placedTick);
    if (!justPassed(hand.homeRoadsWaited(), homeRoadPatience) && !justPassed(oldestSite, homeSitePatience))
        return false;
    freeAHand(hand, m);
    return true;
}

void freeAHand(RivalHand& hand, RivalBrainState& m) {
    const auto sites = hand.sites();
    const std::vector<RivalHand::Site> exhausted = hand.exhaustedSites();
    const std::int64_t musterTools = std::count_if(sites.begin(), sites.end(), [&](const RivalHand::Site& s) {
        return isIn(musterChain, s.type) && !hand.isStaffed(s.id);
    });
    // A storehouse whose stock is more than its flag has room for is not pulled down for a hand: its goods
    // would lie at the flag far past its room, holding up every road into it, while carriers take them off
    // one by one.
    const std::optional<std::int64_t> store = newest(B::storehouse, hand, sites, exhausted);
    if (store && hand.goodsHeld(*store) <= Logistics::nodeCapacity) {
        hand.demolish(*store);
        return;
    }
    if (pullDownToolChain(hand, m, sites, exhausted, musterTools)) return;
    if (hand.stored(Good::stone) >= 20 && demolishNewest(B::graniteMine, hand, sites, exhausted)) return;
    if (hand.stored(Good::stone) >= 30 && demolishNewest(B::quarry, hand, sites, exhausted)) return;
    if (foodHalves(hand) - 1 >= foodHalvesWanted(hand.population()) &&
        demolishNewest(B::fishery, hand, sites, exhausted))
        return;
    if (retireStockedMuster(hand, sites)) return;
    retireThinFarm(hand, sites);
}

} // namespace om::RivalBrain
