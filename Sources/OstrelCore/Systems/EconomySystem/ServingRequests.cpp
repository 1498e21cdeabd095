// Serving one request with one good, with the reason text the good's inspector shows, and balancing
// the storehouses' stock at the end of every dispatch.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/EconomySystem/StockCounts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace om::EconomySystem {
namespace {

// Writes why the good travels to the request's building, before the priority is added.
void writeServeText(std::string& into, const Building& b, const Request& request) {
    const std::string_view name = b.name();
    const Good good = request.good;
    const auto goods = [&] { AsciiText::appendLowerCase(into, plural(good)); };
    switch (request.category) {
    case PriorityCategory::construction:
        if (!b.upgrade)
            into.assign("Construction site needs ");
        else if (b.type == BuildingType::ostrelHall)
            Text::assign(into, b.displayName(), " is being rebuilt and needs ");
        else
            Text::assign(
                into, b.displayName(), " is being enlarged into a ",
                b.upgradeName().value_or(b.type == BuildingType::watchtower ? "stone tower" : "bigger home"),
                " and needs ");
        goods();
        return;
    default:
        break;
    }
    if (b.type == BuildingType::ostrelwardKeep && !b.construction) {
        Text::assign(into, name, " keeps ", contains(Goods::meals, good) ? "meals" : "beer and cider",
                     " for its garrison");
        return;
    }
    switch (request.category) {
    case PriorityCategory::food:
        if (b.type == BuildingType::roadwatchLodge)
            Text::assign(into, name, " keeps ",
                         contains(Goods::soldiersDrink, good) ? "beer and cider" : "meals",
                         " for the soldiers on watch");
        else if (b.type == BuildingType::ostrelHall)
            Text::assign(into, "Provisions for newcomers at the ", name);
        else
            Text::assign(into, name, " needs meals for its workers");
        return;
    case PriorityCategory::equipment:
        if (b.type == BuildingType::barracks && contains(Goods::soldiersDrink, good)) {
            Text::assign(into, name, " keeps beer (or cider) for its soldiers");
        } else if (b.type == BuildingType::barracks) {
            Text::assign(into, name, " needs ");
            AsciiText::appendLowerCase(into, om::name(good));
            into.append(" to kit out a recruit");
        } else {
            Text::assign(into, name, " keeps ");
            goods();
            into.append(" for new workers");
        }
        return;
    default:
        Text::assign(into, name, " demands ");
        goods();
        return;
    }
}

// Where a store's balancing walk may stop: once every kind of good still ahead in its list is a kind
// that cannot move in this run (nowhere to go, or kept by the hall until the next move), the rest of the
// list would move nothing. The goods ahead are known by kind from the store's stock counts, which count
// the live goods of its list by kind without reading them.
class WalkEnd {
  public:
    explicit WalkEnd(const StockCounts::ByGood& stored) : ahead_(stored) {
        for (const std::int64_t n : ahead_)
            if (n > 0) open_ += 1;
    }
    bool reached() const { return open_ == 0; }
    // Whether goods of the kind lie ahead in the list.
    bool ahead(Good good) const { return ahead_[static_cast<std::size_t>(good)] > 0; }
    // A good of the kind was read from the list.
    void passed(Good good) {
        std::int64_t& n = ahead_[static_cast<std::size_t>(good)];
        if (n <= 0) return;
        n -= 1;
        if (n == 0 && mark(good) == Settled::no) open_ -= 1;
    }
    void nowhere(Good good) { settle(good, Settled::nowhere); }
    void kept(Good good) { settle(good, Settled::kept); }
    // A good moved: what the hall lacks changed, so the kinds it kept may move again.
    void moved() {
        for (std::size_t k = 0; k < settled_.size(); ++k) {
            if (settled_[k] != Settled::kept) continue;
            settled_[k] = Settled::no;
            if (ahead_[k] > 0) open_ += 1;
        }
    }
    // Tests: every good left in the list is one the walk would pass over.
    void check(const Simulation& sim, std::span<const std::int64_t> rest) const {
        for (const std::int64_t id : rest) {
            const Item* item = sim.state.items.find(id);
            if (item && !item->destination && mark(item->good) == Settled::no)
                throw std::logic_error("The balancing walk stopped before good #" + std::to_string(id));
        }
    }

  private:
    enum class Settled : std::uint8_t { no, nowhere, kept };
    Settled mark(Good good) const { return settled_[static_cast<std::size_t>(good)]; }
    void settle(Good good, Settled why) {
        Settled& m = settled_[static_cast<std::size_t>(good)];
        if (m != Settled::no) return;
        m = why;
        if (ahead_[static_cast<std::size_t>(good)] > 0) open_ -= 1;
    }

    StockCounts::ByGood ahead_{};
    std::array<Settled, enumCount<Good>> settled_{};
    std::int64_t open_ = 0;
};

// The store's policy for every good at once, as `Building::policy` gives them one by one: read from its
// few entries rather than looked up good by good.
std::array<StoragePolicy, enumCount<Good>> policiesOf(const Building& store) {
    std::array<StoragePolicy, enumCount<Good>> all;
    all.fill(StoragePolicy::accept);
    for (const auto& [name, policy] : store.policies)
        for (std::size_t k = 0; k < all.size(); ++k)
            if (caseName(static_cast<Good>(k)) == name) all[k] = policy;
    return all;
}

} // namespace

void serve(Simulation& sim, std::int64_t item, Request& request) {
    const Building* b = sim.state.buildings.find(request.building);
    if (!b) return;
    request.missing -= 1;
    const std::int64_t score = std::llround(request.score);
    // Written in place, in the realm's scratch text.
    std::string& reason = sim.caches.text;
    writeServeText(reason, *b, request);
    Text::appendPiece(reason, " (priority ");
    Text::appendPiece(reason, score);
    reason += ')';
    sim.assign(item, request.building, reason, score,
               request.category == PriorityCategory::construction ? 1 : 0);
}

void balanceStores(Simulation& sim, std::span<const std::int64_t> stores, double storageWeight) {
    WorldState& state = sim.state;
    const auto score = static_cast<std::int64_t>(storageWeight * 15);
    // The store a good of this store moves to, worked out once per good and store: nothing this run
    // does changes a policy or a route.
    struct Target {
        bool known = false;
        std::optional<std::int64_t> store;
    };
    std::vector<std::int64_t>& stock = sim.caches.dispatch.stock;
    std::array<Target, enumCount<Good>> targets;
    std::array<std::optional<std::int64_t>, enumCount<Good>> hallShortfall; // by the pool's first good
    // By good, the stores that prefer it: a store that does not prefer a kind sends it elsewhere only
    // when some store does.
    std::array<std::int64_t, enumCount<Good>> preferring{};
    for (const std::int64_t storeId : stores) {
        const Building* store = state.buildings.find(storeId);
        if (!store) continue;
        const std::array<StoragePolicy, enumCount<Good>> policies = policiesOf(*store);
        for (std::size_t k = 0; k < enumCount<Good>; ++k)
            preferring[k] += policies[k] == StoragePolicy::prefer ? 1 : 0;
    }
    for (const std::int64_t storeId : stores) {
        const Building* from = state.buildings.find(storeId);
        if (!from) continue;
        std::int64_t moved = 0;
        const std::array<StoragePolicy, enumCount<Good>> own = policiesOf(*from);
        targets.fill({});
        hallShortfall.fill(std::nullopt);
        const auto targetOf = [&](const Building& w, Good good, StoragePolicy policy) {
            Target& target = targets[static_cast<std::size_t>(good)];
            if (target.known) return target.store;
            target.known = true;
            double best = RoadRouter::infinity;
            for (const std::int64_t otherId : stores) {
                if (otherId == storeId) continue;
                const Building* other = state.buildings.find(otherId);
                if (!other) continue;
                const StoragePolicy theirs = other->policy(good);
                if (theirs == StoragePolicy::reject) continue;
                if (policy != StoragePolicy::reject &&
                    !(theirs == StoragePolicy::prefer && policy != StoragePolicy::prefer))
                    continue;
                const double cost = sim.caches.router.distance(w.flagNode, other->flagNode, sim, false);
                if (cost < best) {
                    best = cost;
                    target.store = otherId;
                }
            }
            if (!std::isfinite(best)) target.store.reset();
            return target.store;
        };
        stock.assign(from->storage.begin(), from->storage.end());
        WalkEnd end(countsIn(sim, *from, StockList::storage));
        // A kind the store does not reject has somewhere to go only when another store prefers it and
        // this one does not: the rest have nowhere to go, as `targetOf` would find without a route.
        for (std::size_t k = 0; k < enumCount<Good>; ++k) {
            const auto good = static_cast<Good>(k);
            if (!end.ahead(good)) continue;
            const StoragePolicy policy = own[k];
            if (policy == StoragePolicy::reject) continue;
            // This store does not prefer the kind, so every store that does is another one.
            const bool preferredElsewhere = policy != StoragePolicy::prefer && preferring[k] > 0;
            if (!preferredElsewhere) end.nowhere(good);
        }
        for (std::size_t k = 0; k < stock.size(); ++k) {
            if (moved >= balancingMovesPerStore) break;
            if (end.reached()) {
                if (sim.caches.stockCounts.verify) end.check(sim, std::span(stock).subspan(k));
                break;
            }
            const std::int64_t id = stock[k];
            const Item* item = state.items.find(id);
            if (!item) continue;
            end.passed(item->good);
            if (item->destination) continue;
            const Good good = item->good;
            const Target& known = targets[static_cast<std::size_t>(good)];
            if (known.known && !known.store) continue; // nowhere to go, whatever the hall keeps
            const Building& w = *state.buildings.find(storeId);
            const StoragePolicy policy = own[static_cast<std::size_t>(good)];
            if (w.type == BuildingType::ostrelHall && policy != StoragePolicy::reject) {
                const Good single[] = {good};
                const bool provision = contains(Goods::provisions, good);
                const std::span<const Good> pool =
                    provision ? std::span<const Good>(Goods::provisions) : single;
                std::optional<std::int64_t>& left = hallShortfall[static_cast<std::size_t>(pool.front())];
                if (!left) {
                    std::int64_t cap = 0;
                    if (provision) {
                        cap = pantrySize(w);
                    } else {
                        for (const auto& [kept, count] : hallKeeps)
                            if (kept == good) cap = count;
                    }
                    left = stillMissing(sim, w, pool, cap, ItemSlot::storage, true);
                }
                if (*left >= 0) {
                    end.kept(good);
                    continue;
                }
            }
            const std::optional<std::int64_t> target = targetOf(w, good, policy);
            if (!target) {
                end.nowhere(good);
                continue;
            }
            const Building& to = *state.buildings.find(*target);
            std::string& reason = sim.caches.text;
            const Building& named = policy == StoragePolicy::reject ? w : to;
            Text::assign(reason, named.name(), " #", named.id,
                         policy == StoragePolicy::reject ? " does not accept " : " prefers ");
            AsciiText::appendLowerCase(reason, plural(good));
            sim.assign(id, *target, reason, score, 0);
            moved += 1;
            end.moved();
            hallShortfall.fill(std::nullopt);
        }
    }
}

} // namespace om::EconomySystem
