// Shared nature, ground, foreign masks and sight between the realms of a match.
#include "OstrelCore/Rival/Frontier/FrontierSharing.hpp"

#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Rival/Frontier/FrontierHub.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om::Frontier {
namespace {

// The nature of `from` carried to `to` against the base; a tile counts as held by `from` when it owns
// it or reserved its plant, or by another realm when its `thirds` byte has one of `bits`.
void shareNature(const Simulation& from, Simulation& to, std::vector<Flora>& base, const std::uint8_t* thirds,
                 std::uint8_t bits) {
    const std::size_t n = base.size();
    const std::vector<Flora>& source = from.state.flora;
    std::vector<Flora>& target = to.state.flora;
    const std::vector<bool>& owned = from.state.owned;
    if (source.size() != n || target.size() != n || owned.size() != n) return;
    for (std::size_t i = 0; i < n; ++i) {
        Flora plant = source[i];
        const bool reserved = plant.reservedBy > 0;
        plant.reservedBy = 0;
        Flora& there = target[i];
        if (!(plant == base[i])) {
            base[i] = plant;
            const std::int32_t keep = there.reservedBy;
            there = plant;
            there.reservedBy = keep;
        }
        const bool held = owned[i] || reserved || (thirds && (thirds[i] & bits) != 0);
        if (held && there.reservedBy == 0)
            there.reservedBy = -1;
        else if (!held && there.reservedBy == -1)
            there.reservedBy = 0;
    }
}

bool sameSize(const Simulation& realm, std::size_t n) {
    return realm.state.flora.size() == n && realm.state.owned.size() == n;
}

} // namespace

void pushNature(const Simulation& from, Simulation& to, std::vector<Flora>& base,
                std::span<const Simulation* const> others) {
    const std::size_t n = base.size();
    std::vector<std::uint8_t> thirds;
    for (const Simulation* other : others) {
        if (other == &from || !sameSize(*other, n)) continue;
        if (thirds.empty()) thirds.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i)
            if (other->state.owned[i] || other->state.flora[i].reservedBy > 0) thirds[i] = 1;
    }
    shareNature(from, to, base, thirds.empty() ? nullptr : thirds.data(), 1);
}

void pushGround(const Simulation& from, Simulation& to, std::vector<float>& seen,
                std::vector<float>& otherSeen, std::int64_t& key) {
    const std::int64_t version = from.state.terrainVersion.value_or(0);
    if (version == key) return;
    key = version;
    const std::size_t n = seen.size();
    const std::vector<float>& source = from.state.terrain.cornerElevation;
    std::vector<float>& target = to.state.terrain.cornerElevation;
    if (n == 0 || otherSeen.size() != n || source.size() != n || target.size() != n) return;
    bool changed = false;
    for (std::size_t i = 0; i < n; ++i) {
        const float h = source[i];
        if (h == seen[i]) continue;
        seen[i] = h;
        otherSeen[i] = h;
        if (target[i] != h) {
            target[i] = h;
            changed = true;
        }
    }
    if (changed) to.state.terrainVersion = to.state.terrainVersion.value_or(0) + 1;
}

void reconcileGround(Simulation& world, Simulation& realm) {
    std::vector<float>& ours = world.state.terrain.cornerElevation;
    std::vector<float>& theirs = realm.state.terrain.cornerElevation;
    if (ours.empty() || ours.size() != theirs.size() || ours == theirs) return;
    const auto w = static_cast<std::size_t>(world.state.terrain.width + 1);
    bool worldChanged = false;
    bool realmChanged = false;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (ours[i] == theirs[i]) continue;
        const auto cx = static_cast<std::int64_t>(i % w);
        const auto cy = static_cast<std::int64_t>(i / w);
        if (realm.holdsCorner(cx, cy) && !world.holdsCorner(cx, cy)) {
            ours[i] = theirs[i];
            worldChanged = true;
        } else {
            theirs[i] = ours[i];
            realmChanged = true;
        }
    }
    if (worldChanged) world.state.terrainVersion = world.state.terrainVersion.value_or(0) + 1;
    if (realmChanged) realm.state.terrainVersion = realm.state.terrainVersion.value_or(0) + 1;
}

void refreshMask(Simulation& of, std::span<const Simulation* const> from, std::vector<std::int64_t>& key) {
    const std::size_t count = from.size() * 2;
    bool same = key.size() == count;
    for (std::size_t k = 0; same && k < from.size(); ++k)
        same = key[2 * k] == from[k]->state.topologyVersion &&
               key[2 * k + 1] == from[k]->state.wallVersion.value_or(0);
    if (same) return;
    key.resize(count);
    for (std::size_t k = 0; k < from.size(); ++k) {
        key[2 * k] = from[k]->state.topologyVersion;
        key[2 * k + 1] = from[k]->state.wallVersion.value_or(0);
    }
    const std::size_t n = of.state.owned.size();
    if (!of.state.foreign) of.state.foreign.emplace();
    std::vector<std::uint8_t>& mask = *of.state.foreign;
    mask.assign(n, 0);
    if (n == 0) return;
    for (const Simulation* other : from) {
        const WorldState& s = other->state;
        if (s.owned.size() != n || s.buildingAt.size() != n) continue;
        const std::vector<std::uint8_t>* walls = s.walls && s.walls->size() == n ? &*s.walls : nullptr;
        for (std::size_t i = 0; i < n; ++i) {
            std::uint8_t bits = s.owned[i] ? 1 : 0;
            if (s.buildingAt[i] != 0 || (walls && ((*walls)[i] & 0x10) != 0)) bits |= 2;
            mask[i] |= bits;
        }
    }
}

void shareSight(Simulation& a, Simulation& b) {
    std::vector<bool>& ours = a.state.explored;
    std::vector<bool>& theirs = b.state.explored;
    if (ours.empty() || ours.size() != theirs.size()) return;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (ours[i] == theirs[i]) continue;
        if (ours[i]) {
            theirs[i] = true;
            b.state.exploredCount += 1;
        } else {
            ours[i] = true;
            a.state.exploredCount += 1;
        }
    }
}

namespace Sharing {

bool fits(const Simulation& world) { return world.rivals.size() < 8; }

void renewHolder(const Simulation& world, FrontierHub& hub, const Simulation& realm) {
    if (!fits(world)) return;
    const std::size_t n = hub.holders.size();
    const auto bit = static_cast<std::uint8_t>(1u << realm.seatNumber);
    const auto clear = static_cast<std::uint8_t>(~bit);
    if (!sameSize(realm, n)) {
        for (std::uint8_t& b : hub.holders)
            b &= clear;
        return;
    }
    const std::vector<bool>& owned = realm.state.owned;
    const std::vector<Flora>& flora = realm.state.flora;
    for (std::size_t i = 0; i < n; ++i)
        hub.holders[i] =
            (owned[i] || flora[i].reservedBy > 0) ? (hub.holders[i] | bit) : (hub.holders[i] & clear);
}

void renewHolders(const Simulation& world, FrontierHub& hub) {
    if (!fits(world)) return;
    hub.holders.resize(world.state.flora.size());
    // The world's own bit is never asked: a push from the world tests its land directly, and a push to
    // it counts only the other realms.
    for (const auto& rival : world.rivals)
        renewHolder(world, hub, *rival);
}

std::uint8_t seatBits(const Simulation& world, std::initializer_list<std::int64_t> without) {
    if (!fits(world)) return 0;
    auto bits = static_cast<std::uint8_t>((1u << (world.rivals.size() + 1)) - 1);
    for (const std::int64_t seat : without)
        if (seat >= 0 && seat < 8) bits &= static_cast<std::uint8_t>(~(1u << seat));
    return bits;
}

void pushNatureHeld(const Simulation& from, Simulation& to, std::vector<Flora>& base,
                    const std::vector<std::uint8_t>& holders, std::uint8_t bits) {
    const Simulation& world = from.worldSim();
    if (!fits(world)) {
        std::vector<const Simulation*> others;
        for (const Simulation* realm : world.realmsBySeat())
            if (realm != &to) others.push_back(realm);
        pushNature(from, to, base, others);
        return;
    }
    const bool any = holders.size() == base.size() && bits != 0;
    shareNature(from, to, base, any ? holders.data() : nullptr, bits);
}

} // namespace Sharing
} // namespace om::Frontier
