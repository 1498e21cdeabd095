// Founding, linking and stepping the realms of a match.
#include "OstrelCore/Rival/Frontier/Frontier.hpp"

#include "OstrelCore/Rival/Frontier/FrontierHub.hpp"
#include "OstrelCore/Rival/Frontier/FrontierSharing.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Conflict/Contact.hpp"

#include <iterator>

namespace om::Frontier {
namespace {

// Default rival names, offsets into the realm names from the seed; 3 is the world's own.
constexpr std::array<std::uint64_t, 6> rivalNameOffsets{0, 1, 2, 4, 5, 6};

// The world and every rival but `except`, for the realm being pushed to.
void othersBesides(Simulation& world, const Simulation* except, std::vector<const Simulation*>& into) {
    into.clear();
    into.push_back(&world);
    for (const auto& rival : world.rivals)
        if (rival.get() != except) into.push_back(rival.get());
}

// Both realms have run: the link is made again after a load, not for a new match.
bool resumed(const Simulation& world, const Simulation& realm) {
    return world.state.tick > 0 && realm.state.tick > 0;
}

// What a spoke last shared with the world: for a new link, the world's nature (`worldBase`) and ground.
// After a load, what it shared when the match was saved: at the end of every world tick the base is the
// realm's own nature, and whatever the world holds that the realm lacks is news for it.
void lastShared(const Simulation& world, const Simulation& realm, const std::vector<Flora>& worldBase,
                FrontierHub::Spoke& spoke) {
    const bool resume = resumed(world, realm);
    if (resume && realm.state.flora.size() == worldBase.size()) {
        spoke.base = realm.state.flora;
        for (Flora& plant : spoke.base)
            plant.reservedBy = 0;
    } else {
        spoke.base = worldBase;
    }
    if (resume && realm.state.terrain.cornerElevation.size() == world.state.terrain.cornerElevation.size()) {
        spoke.playerGround = realm.state.terrain.cornerElevation;
        spoke.playerGroundKey = -1; // the world's ground is compared once on the first push
    } else {
        spoke.playerGround = world.state.terrain.cornerElevation;
    }
}

void allRivals(const Simulation& world, std::vector<const Simulation*>& into) {
    into.clear();
    for (const auto& rival : world.rivals)
        into.push_back(rival.get());
}

} // namespace

bool isAIPlayed(const Simulation& realm) { return !realm.state.realm || realm.state.realm->isAI; }

void found(Simulation& world, std::optional<std::int64_t> playerTeam, std::optional<RealmColour> playerColour,
           std::vector<Founding> rivals) {
    const std::uint64_t seed = world.state.terrain.seed;
    const auto& names = RealmInfo::names;
    world.state.realm = RealmInfo{
        std::string(names[(seed + 3) % 8]), false, std::nullopt, std::nullopt, playerTeam, playerColour};
    std::vector<std::unique_ptr<Simulation>> realms;
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        Founding& entry = rivals[i];
        const std::string name =
            entry.name ? *entry.name : std::string(names[(rivalNameOffsets[i % 6] + seed % 8) % 8]);
        entry.sim->state.realm = RealmInfo{name,
                                           entry.difficulty.has_value(),
                                           entry.difficulty,
                                           entry.opponent ? std::optional<bool>(true) : std::nullopt,
                                           entry.team,
                                           entry.colour};
        if (entry.difficulty) entry.sim->state.brain = RivalBrainState(*entry.difficulty);
        world.setFrontierState(static_cast<std::int64_t>(i),
                               FrontierState(name, entry.difficulty.value_or(RivalDifficulty::steady)));
        realms.push_back(std::move(entry.sim));
    }
    attach(world, std::move(realms));
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        const auto k = static_cast<std::int64_t>(i);
        if (!rivals[i].difficulty || !world.areTeammates(0, k + 1)) continue;
        if (auto record = world.frontierState(k)) {
            record->metTick = 0;
            world.setFrontierState(k, std::move(*record));
        }
    }
}

void attach(Simulation& world, std::vector<std::unique_ptr<Simulation>> rivals) {
    world.rivals.assign(std::make_move_iterator(rivals.begin()), std::make_move_iterator(rivals.end()));
    std::vector<Flora> base = world.state.flora;
    for (Flora& plant : base)
        plant.reservedBy = 0;
    for (std::size_t k = 0; k < world.rivals.size(); ++k) {
        Simulation& r = *world.rivals[k];
        r.natureFollower = true;
        r.linkWorld(&world);
        r.seatNumber = static_cast<std::int64_t>(k) + 1;
        r.frontierHub.reset();
        // A match saved while running is already in step; only a new link settles the ground.
        if (!resumed(world, r)) reconcileGround(world, r);
        if (r.state.tick == 0 && world.state.tick > 0 && !base.empty() &&
            r.state.flora.size() == base.size()) {
            for (std::size_t i = 0; i < base.size(); ++i)
                if (i < r.state.buildingAt.size() && r.state.buildingAt[i] == 0) r.state.flora[i] = base[i];
        }
        // Every rival's record is made again when a save lacks it, the first one included.
        if (!world.frontierState(static_cast<std::int64_t>(k)) && r.state.realm)
            world.setFrontierState(static_cast<std::int64_t>(k), world.freshFront(r.seatNumber));
    }
    auto hub = std::make_shared<FrontierHub>();
    hub->changes.setLimit(world.state.flora.size());
    hub->spokes.reserve(world.rivals.size());
    for (auto& rival : world.rivals) {
        FrontierHub::Spoke spoke;
        spoke.rivalGround = rival->state.terrain.cornerElevation;
        spoke.playerGroundKey = world.state.terrainVersion.value_or(0);
        spoke.rivalGroundKey = rival->state.terrainVersion.value_or(0);
        lastShared(world, *rival, base, spoke);
        hub->spokes.push_back(std::move(spoke));
    }
    world.frontierHub = hub;
    std::vector<const Simulation*>& others = hub->othersView;
    for (std::size_t k = 0; k < hub->spokes.size(); ++k) {
        Simulation& realm = *world.rivals[k];
        othersBesides(world, &realm, others);
        refreshMask(realm, others, hub->spokes[k].maskKey);
    }
    allRivals(world, others);
    refreshMask(world, others, hub->playerMaskKey);
    Sharing::renewHolders(world, *hub);
}

void think(Simulation& world, std::int64_t spoke, std::int64_t tick) {
    const auto count = static_cast<std::int64_t>(world.rivals.size());
    if (tick % 100 != thinkPhase(spoke)) return;
    if (spoke == count) {
        if (!world.state.aiPlays.value_or(false)) return;
        Simulation* enemy = nullptr;
        for (auto& rival : world.rivals)
            if (!isAIPlayed(*rival)) {
                enemy = rival.get();
                break;
            }
        if (!enemy) enemy = world.rivals.empty() ? &world : world.rivals.front().get();
        aiEconomy(world, *enemy);
        return;
    }
    Simulation& realm = *world.rivals[static_cast<std::size_t>(spoke)];
    if (isAIPlayed(realm)) {
        if (Simulation* target = world.aiTarget(realm)) {
            aiThink(realm, *target);
            // A realm of a team holds to the enemy it faces (see Simulation::aiTarget).
            if (realm.state.brain && world.hasTeammate(realm.seatNumber))
                realm.state.brain->aim = target->seatNumber;
        } else
            aiEconomyAndTrade(realm);
    } else if (world.developerSeatTakeover || realm.state.aiPlays.value_or(false)) {
        aiEconomy(realm, world);
    }
}

void update(Simulation& p) {
    if (!p.frontierHub) return;
    FrontierHub& hub = *p.frontierHub;
    const std::int64_t tick = p.state.tick;
    std::vector<const Simulation*>& others = hub.othersView;
    for (std::size_t k = 0; k < hub.spokes.size(); ++k) {
        FrontierHub::Spoke& spoke = hub.spokes[k];
        Simulation& r = *p.rivals[k];
        othersBesides(p, &r, others);
        const std::uint8_t bits = Sharing::seatBits(p, {0, r.seatNumber});
        Sharing::pushNatureChanged(p, r, spoke.base, hub, bits, spoke.inbound);
        pushGround(p, r, spoke.playerGround, spoke.rivalGround, spoke.playerGroundKey);
        refreshMask(r, others, spoke.maskKey);
        r.step();
        think(p, static_cast<std::int64_t>(k), tick);
        Sharing::renewHolderChanged(p, hub, r, spoke.held);
        Sharing::pushNatureChanged(r, p, spoke.base, hub, bits, spoke.outbound);
        pushGround(r, p, spoke.rivalGround, spoke.playerGround, spoke.rivalGroundKey);
        allRivals(p, others);
        refreshMask(p, others, hub.playerMaskKey);
        if (tick % 10 == 0) {
            meetAfterStep(p, static_cast<std::int64_t>(k));
            // a meeting may have called workers off their plants
            Sharing::renewHolderChanged(p, hub, r, spoke.held);
        }
    }
    think(p, static_cast<std::int64_t>(hub.spokes.size()), tick);
    if (tick % 10 == 0) {
        for (auto& rival : p.rivals)
            if (p.areTeammates(0, rival->seatNumber)) shareSight(p, *rival);
        for (auto& a : p.rivals) {
            if (p.areTeammates(0, a->seatNumber)) continue;
            for (auto& b : p.rivals)
                if (a->seatNumber < b->seatNumber && p.areTeammates(a->seatNumber, b->seatNumber))
                    shareSight(*a, *b);
        }
        meetSeatFronts(p);
        meetRivalFronts(p);
    }
    Sharing::forgetSeen(hub);
}

} // namespace om::Frontier
