// Shared nature, ground, foreign masks and sight between the realms of a match.
#include "OstrelCore/Rival/Frontier/FrontierSharing.hpp"

#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Rival/Frontier/FrontierHub.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <cstring>
#include <optional>

namespace om::Frontier {
namespace {

// The hub's list of changed tiles of the match `realm` belongs to; none when its realms are not linked.
TileChanges* changesOf(const Simulation& realm) {
    FrontierHub* hub = realm.worldSim().frontierHub.get();
    return hub ? &hub->changes : nullptr;
}

// The nature of `from` carried to `to` against the base, on tile `i`; a tile counts as held by `from`
// when it owns it or reserved its plant, or by another realm when its `thirds` byte has one of `bits`.
// Every write is noted in `changes`.
struct NatureShare {
    const Flora* source;
    Flora* target;
    Flora* base;
    const std::vector<bool>& owned;
    const std::uint8_t* thirds;
    std::uint8_t bits;
    TileChanges* changes;

    void operator()(std::size_t i) const {
        Flora plant = source[i];
        const bool reserved = plant.reservedBy > 0;
        plant.reservedBy = 0;
        Flora& there = target[i];
        bool wrote = false;
        if (!(plant == base[i])) {
            base[i] = plant;
            const std::int32_t keep = there.reservedBy;
            there = plant;
            there.reservedBy = keep;
            wrote = true;
        }
        const bool held = owned[i] || reserved || (thirds && (thirds[i] & bits) != 0);
        if (held && there.reservedBy == 0) {
            there.reservedBy = -1;
            wrote = true;
        } else if (!held && there.reservedBy == -1) {
            there.reservedBy = 0;
            wrote = true;
        }
        if (wrote && changes) changes->note(i);
    }
};

// Calls `visit` on every tile below `n` noted since `mark` (on every tile when the list cannot tell or
// `everyTile` is set), then moves `mark` past them and past the visit's own notes.
template <class Visit>
void visitChanged(TileChanges& changes, TileChanges::Mark& mark, std::size_t n, bool everyTile,
                  Visit&& visit) {
    const auto all = [&] {
        for (std::size_t i = 0; i < n; ++i)
            visit(i);
    };
    if (everyTile || changes.everyTileSince(mark)) {
        all();
    } else {
        const TileChanges::Mark end = changes.now();
        for (TileChanges::Mark m = mark; m < end; ++m) {
            if (changes.everyTileSince(m)) { // the visit's own notes overran the list
                all();
                break;
            }
            const std::size_t i = changes.tileAt(m);
            if (i < n) visit(i);
        }
    }
    mark = changes.now();
}

bool sameSize(const Simulation& realm, std::size_t n) {
    return realm.state.flora.size() == n && realm.state.owned.size() == n;
}

// The share of `from`'s nature with `to` against the base; none when their maps differ from it.
std::optional<NatureShare> natureShare(const Simulation& from, Simulation& to, std::vector<Flora>& base,
                                       const std::uint8_t* thirds, std::uint8_t bits) {
    const std::size_t n = base.size();
    if (!sameSize(from, n) || to.state.flora.size() != n) return std::nullopt;
    return NatureShare{
        from.state.flora.data(), to.state.flora.data(), base.data(), from.state.owned, thirds, bits,
        changesOf(from)};
}

void shareNature(const Simulation& from, Simulation& to, std::vector<Flora>& base, const std::uint8_t* thirds,
                 std::uint8_t bits) {
    if (const auto share = natureShare(from, to, base, thirds, bits))
        for (std::size_t i = 0; i < base.size(); ++i)
            (*share)(i);
}

// The realm's bit of the holders grid on tile `i`: set while it owns the tile or reserved its plant.
struct HolderRenewal {
    const std::vector<bool>& owned;
    const Flora* flora;
    std::uint8_t* holders;
    std::uint8_t bit;
    TileChanges* changes;

    void operator()(std::size_t i) const {
        const std::uint8_t was = holders[i];
        const auto now =
            static_cast<std::uint8_t>((owned[i] || flora[i].reservedBy > 0) ? (was | bit) : (was & ~bit));
        if (now == was) return;
        holders[i] = now;
        if (changes) changes->note(i);
    }
};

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
    // The key holds, per realm the mask is built from, its topology and wall versions and the stamp of
    // the footprint last read from it.
    const std::size_t count = from.size() * 3;
    bool same = key.size() == count;
    for (std::size_t k = 0; same && k < from.size(); ++k)
        same = key[3 * k] == from[k]->state.topologyVersion &&
               key[3 * k + 1] == from[k]->state.wallVersion.value_or(0);
    if (same) return;
    bool sameStamps = key.size() == count;
    key.resize(count);
    for (std::size_t k = 0; k < from.size(); ++k) {
        const Simulation& other = *from[k];
        other.caches.footprint.of(other.state);
        const std::int64_t stamp = other.caches.footprint.stamp();
        sameStamps = sameStamps && key[3 * k + 2] == stamp;
        key[3 * k] = other.state.topologyVersion;
        key[3 * k + 1] = other.state.wallVersion.value_or(0);
        key[3 * k + 2] = stamp;
    }
    const std::size_t n = of.state.owned.size();
    // A new road moves the version but leaves land and structures as they were: the mask stands.
    if (sameStamps && of.state.foreign && of.state.foreign->size() == n) return;
    if (!of.state.foreign) of.state.foreign.emplace();
    std::vector<std::uint8_t>& mask = *of.state.foreign;
    mask.assign(n, 0);
    if (n == 0) return;
    for (const Simulation* other : from) {
        const std::vector<std::uint8_t>& bits = other->caches.footprint.of(other->state);
        if (bits.size() != n) continue;
        // Eight tiles at a time.
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t ours = 0, theirs = 0;
            std::memcpy(&ours, mask.data() + i, sizeof ours);
            std::memcpy(&theirs, bits.data() + i, sizeof theirs);
            ours |= theirs;
            std::memcpy(mask.data() + i, &ours, sizeof ours);
        }
        for (; i < n; ++i)
            mask[i] |= bits[i];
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

namespace {

// Renews the realm's bit on the tiles `visit` walks; a realm of another map size holds none.
template <class Walk>
void renewHolderOn(FrontierHub& hub, const Simulation& realm, Walk&& walk) {
    const auto bit = static_cast<std::uint8_t>(1u << realm.seatNumber);
    if (!sameSize(realm, hub.holders.size())) {
        for (std::size_t i = 0; i < hub.holders.size(); ++i)
            if ((hub.holders[i] & bit) != 0) {
                hub.holders[i] = static_cast<std::uint8_t>(hub.holders[i] & ~bit);
                hub.changes.note(i);
            }
        return;
    }
    walk(HolderRenewal{realm.state.owned, realm.state.flora.data(), hub.holders.data(), bit, &hub.changes});
}

} // namespace

void renewHolder(const Simulation& world, FrontierHub& hub, const Simulation& realm) {
    if (!fits(world)) return;
    renewHolderOn(hub, realm, [&](const HolderRenewal& renew) {
        for (std::size_t i = 0; i < hub.holders.size(); ++i)
            renew(i);
    });
}

void renewHolderChanged(const Simulation& world, FrontierHub& hub, const Simulation& realm,
                        TileChanges::Mark& mark) {
    if (!fits(world)) return;
    renewHolderOn(hub, realm, [&](const HolderRenewal& renew) {
        visitChanged(hub.changes, mark, hub.holders.size(), hub.everyTile, renew);
    });
    mark = hub.changes.now();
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
        std::vector<const Simulation*> own;
        std::vector<const Simulation*>& others = world.frontierHub ? world.frontierHub->others : own;
        others.clear();
        if (&world != &to) others.push_back(&world);
        for (const auto& rival : world.rivals)
            if (rival.get() != &to) others.push_back(rival.get());
        pushNature(from, to, base, others);
        return;
    }
    const bool any = holders.size() == base.size() && bits != 0;
    shareNature(from, to, base, any ? holders.data() : nullptr, bits);
}

void forgetSeen(FrontierHub& hub) {
    TileChanges::Mark oldest = hub.changes.now();
    for (const FrontierHub::Spoke& spoke : hub.spokes)
        oldest = std::min({oldest, spoke.inbound, spoke.outbound, spoke.held});
    hub.changes.forgetBefore(oldest);
}

void pushNatureChanged(const Simulation& from, Simulation& to, std::vector<Flora>& base, FrontierHub& hub,
                       std::uint8_t bits, TileChanges::Mark& mark) {
    const Simulation& world = from.worldSim();
    if (!fits(world)) {
        pushNatureHeld(from, to, base, hub.holders, bits);
    } else {
        const bool any = hub.holders.size() == base.size() && bits != 0;
        if (const auto share = natureShare(from, to, base, any ? hub.holders.data() : nullptr, bits))
            visitChanged(hub.changes, mark, base.size(), hub.everyTile, *share);
    }
    mark = hub.changes.now();
}

} // namespace Sharing
} // namespace om::Frontier
