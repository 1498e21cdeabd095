// The building status the player is shown, and a trade post's own line from its trade roads.
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Introspection/InspectorText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/KeepSystem.hpp"
#include "OstrelCore/Systems/Residency/Residency.hpp"

#include <cmath>

namespace om::Inspector {

namespace {

std::string lowerFirst(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

std::int64_t countFor(const std::map<std::int64_t, std::int64_t>& byHome, std::int64_t id) {
    const auto found = byHome.find(id);
    return found == byHome.end() ? 0 : found->second;
}

// A finished workplace whose staff is missing: equipment first, then a free settler in the hall.
void unstaffed(const Simulation& sim, const Building& b, bool hallHasSettler, BuildingStatus& into) {
    using K = BuildingStatus::Kind;
    const bool tower = b.type == BuildingType::watchtower;
    if (const std::optional<Good> need = EconomySystem::hireNeed(sim, b);
        need && CivicChapters::freeInHall(sim, *need).empty()) {
        std::string text = EconomySystem::missingEquipment(*need);
        if (tower) return into.set(K::blocked, cat("Land claimed, but no watch kept — ", lowerFirst(text)));
        return into.set(K::blocked, text);
    }
    if (tower)
        return hallHasSettler
                   ? into.set(K::waiting, "Land claimed — waiting for a warden to keep watch")
                   : into.set(K::blocked,
                              "Land claimed, but no watch kept — no free settlers in the Ostrel Hall");
    return hallHasSettler ? into.set(K::waiting, "Waiting for a settler to move in")
                          : into.set(K::blocked, "No free settlers in the Ostrel Hall");
}

// The warning when one-way roads keep goods from arriving or leaving; false when they do not.
bool oneWayCut(const Simulation& sim, RouteReader& routes, const Building& b, const Building* hall,
               BuildingStatus& into) {
    if (!hall || hall->id == b.id) return false;
    if (!std::isfinite(routes.distance(sim, b.flagNode, hall->flagNode, true))) return false;
    const BuildingSpec& spec = b.spec();
    const bool inbound = std::isfinite(routes.distance(sim, hall->flagNode, b.flagNode, false));
    if (!inbound && (b.construction || !spec.recipe.empty())) {
        into.set(BuildingStatus::Kind::blocked,
                 "One-way roads lead only away from here — goods can't arrive");
        return true;
    }
    if (b.isConstructed() && spec.output &&
        !std::isfinite(routes.distance(sim, b.flagNode, hall->flagNode, false))) {
        into.set(BuildingStatus::Kind::blocked, "One-way roads lead only here — goods can't leave");
        return true;
    }
    return false;
}

} // namespace

BuildingStatus effectiveStatus(const Simulation& sim, RouteReader& routes, const Building& b) {
    BuildingStatus status;
    effectiveStatus(sim, routes, b, status);
    return status;
}

void effectiveStatus(const Simulation& sim, RouteReader& routes, const Building& b, BuildingStatus& into) {
    using K = BuildingStatus::Kind;
    const BuildingSpec& spec = b.spec();
    const Building* hall = sim.hall();
    const bool hallHasSettler = hall && hall->population > 0;
    const auto own = [&into, &b] { into.set(b.status.kind, b.status.detail); };

    if (b.isConstructed() && b.isWorkStopped())
        return into.set(K::idle, "Stopped — no production until resumed");
    if (b.isConstructed() && spec.profession && b.workers.empty())
        return unstaffed(sim, b, hallHasSettler, into);
    if (oneWayCut(sim, routes, b, hall, into)) return;

    if (b.construction) {
        const ConstructionState& site = *b.construction;
        if (site.isPaused()) return into.set(K::idle, "Construction paused");
        if (!site.builder && !site.isBlueprint) {
            if (hallHasSettler) return into.set(K::waiting, "Waiting for a builder");
            if (EconomySystem::raisesCapacity(b) && EconomySystem::housingReserveRoom(sim) > 0)
                return into.set(K::waiting, "A helper is coming to build this");
            return into.set(K::blocked, "No free settlers to build");
        }
        return own();
    }

    if (b.isDwelling() && !b.upgrade) {
        into.kind = K::idle;
        catInto(into.detail, b.displayName(), " — home to ", countFor(Residency::occupancy(sim), b.id),
                " of ", b.housing());
        if (const std::int64_t asleep = countFor(Residency::inside(sim), b.id); asleep > 0) {
            appendPart(into.detail, " · ");
            appendPart(into.detail, asleep);
            appendPart(into.detail, " asleep inside");
        }
        return;
    }
    if (!spec.profession && !b.isDwelling()) {
        if (b.type == BuildingType::ostrelwardKeep) return void(into = KeepSystem::status(sim, b));
        if (b.type == BuildingType::tradePost) return void(into = tradePostStatus(sim, b));
        into.kind = K::idle;
        catInto(into.detail, b.displayName(), " — no one needs to work here");
        return;
    }
    own();
}

BuildingStatus tradePostStatus(const Simulation& sim, const Building& post) {
    if (!sim.state.trade) return BuildingStatus::idle("Trade is off in this game");
    std::vector<const TradeRoute*> own;
    for (const TradeRoute& road : sim.tradeRoutes())
        if (road.post == post.id && !road.stopping) own.push_back(&road);
    const std::vector<std::pair<std::int64_t, TradeRoute>> incoming = sim.incomingTradeRoads();
    std::vector<const TradeRoute*> partner;
    for (const auto& [seat, road] : incoming)
        if (road.partnerPost == post.id && !road.stopping) partner.push_back(&road);

    if (own.empty() && partner.empty()) {
        const std::vector<std::pair<std::int64_t, TradeRoute>> offers = sim.tradeOffers();
        if (!offers.empty())
            return BuildingStatus::waiting(cat(sim.realmName(offers.front().first),
                                               " offers a trade road — answer it in the trade panel"));
        return BuildingStatus::idle("Lay a trade road to a neighbour");
    }
    bool allOffered = true;
    bool anyRunning = false;
    for (const TradeRoute* road : own) {
        allOffered = allOffered && road->offer.has_value();
        anyRunning = anyRunning || (!road->offer && !road->isPaused());
    }
    if (partner.empty() && allOffered)
        return BuildingStatus::waiting(
            cat("Trade road offered — waiting for ", sim.realmName(own.front()->partnerRealm), " to answer"));
    const auto roads = static_cast<std::int64_t>(own.size() + partner.size());
    std::int64_t riders = 0;
    for (const auto* list : {&own, &partner})
        for (const TradeRoute* road : *list)
            riders += road->phase != TradeRoute::Phase::home ? 1 : 0;
    if (partner.empty() && !anyRunning)
        return BuildingStatus::idle(cat("Trading paused — ", roads, " road", pluralS(roads)));
    std::string text = cat("Trading — ", roads, " road", pluralS(roads));
    if (riders > 0) text += cat(" · ", riders, " rider", pluralS(riders), " out");
    return BuildingStatus::idle(std::move(text));
}

} // namespace om::Inspector
