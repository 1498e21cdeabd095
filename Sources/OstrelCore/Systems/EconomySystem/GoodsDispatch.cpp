// Goods dispatch, every 10 ticks: queue counts and jam re-routing of goods at flags, then every free
// good matched with the nearest request that may take it or stored at the nearest storehouse, store
// trips diverted to requests, and the storehouses balanced.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/Economy/Trade/TradeSystem.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/EconomySystem/PantryReserve.hpp"
#include "OstrelCore/Systems/EconomySystem/ProducerRest.hpp"
#include "OstrelCore/Systems/EconomySystem/Stores.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace om::EconomySystem {
namespace {

// Asks for the memory at `at` to be read into the cache, where the compiler can say so.
inline void prefetchGoodRecord(const void* at) {
#if defined(__GNUC__)
    __builtin_prefetch(at);
#else
    (void)at;
#endif
}

// Where a good is handed on from: its flag and the building it leaves, if any.
struct Origin {
    std::int64_t flag = 0;
    std::optional<std::int64_t> source;
    bool stored = false;
};

// The working values of one dispatch.
class Dispatch {
  public:
    explicit Dispatch(Simulation& sim)
        : sim_(sim), state_(sim.state), scratch_(sim.caches.dispatch), demand_(scratch_.demand.requests),
          byGood_(scratch_.byGood), stores_(scratch_.stores), held_(scratch_.held),
          enRoute_(scratch_.enRoute), versions_(scratch_.versions), lacks_(scratch_.lacks) {
        for (std::vector<std::uint32_t>& open : byGood_)
            open.clear();
        stores_.clear();
        held_.clear();
        enRoute_.clear();
    }

    void run() {
        countQueues();
        // Every 40th tick the routes take up the queues just counted.
        if (state_.tick % RoadRouter::refreshTicks == 0) sim_.noteRouteCosts();
        rerouteAroundJams();
        // No item is made or consumed during a dispatch, and no pass before the stored one moves a good
        // into or out of storage or away from a flag or an output: one walk over the live goods sorts
        // out the few each pass looks at, in ascending id order.
        std::vector<std::int64_t>& flowing = scratch_.flowing;
        std::vector<DispatchScratch::Stored>& stored = scratch_.stored;
        // Written without branches, so that the reads of many goods are under way at once. The lists
        // only grow, so that their entries are not cleared on every dispatch; the counts say how many hold.
        const auto& live = state_.items.liveIds();
        if (flowing.size() < live.size()) flowing.resize(live.size());
        if (stored.size() < live.size()) stored.resize(live.size());
        std::size_t flowingCount = 0, storedCount = 0;
        // The records lie apart on the heap: each is asked for a few dozen goods ahead of its turn, the
        // good's kind and its place, which may lie on two lines of the cache.
        constexpr std::size_t readAhead = 32;
        for (std::size_t k = 0; k < live.size(); ++k) {
            if (k + readAhead < live.size()) {
                const Item* ahead = state_.items.find(live[k + readAhead]);
                prefetchGoodRecord(&ahead->good);
                prefetchGoodRecord(&ahead->location.slot);
            }
            const std::int64_t id = live[k];
            const Item& item = *state_.items.find(id);
            const ItemLocation& at = item.location;
            const bool inBuilding = at.isBuilding();
            flowing[flowingCount] = id;
            flowingCount +=
                static_cast<std::size_t>(at.isNode() | (inBuilding & (at.slot == ItemSlot::output)));
            stored[storedCount] = {id, at.id, item.good};
            storedCount += static_cast<std::size_t>(inBuilding & (at.slot == ItemSlot::storage));
        }
        const std::span<const std::int64_t> flowingNow(flowing.data(), flowingCount);
        const std::span<DispatchScratch::Stored> storedNow(stored.data(), storedCount);
        unstick(sim_, flowingNow);
        collectRequests(sim_, scratch_.demand);
        for (std::size_t k = 0; k < demand_.size(); ++k)
            byGood_[static_cast<std::size_t>(demand_[k].good)].push_back(static_cast<std::uint32_t>(k));
        lacks_.assign(demand_.size(), {});
        versions_.assign(static_cast<std::size_t>(state_.buildings.nextID()), 0);
        for (const std::int64_t id : state_.buildings.liveIds()) {
            const Building& b = *state_.buildings.find(id);
            if (b.isConstructed() && b.spec().isStorage) stores_.push_back(id);
        }
        storageWeight_ = weight(state_.priority(PriorityCategory::storage));
        reserve_ = PantryReserve::level(sim_);
        freeHalves_ = reserve_ != 0 ? PantryReserve::freeHalves(sim_) : 0;

        handOverOnSameFlag(flowingNow);
        match(flowingNow, false);
        divertStoreTrips();
        match(storedNow);

        std::ranges::sort(held_);
        const auto [first, last] = std::ranges::unique(held_);
        held_.erase(first, last);
        sim_.caches.reserveHeld.assign(held_.begin(), held_.end());
        ProducerRest::update(sim_, Stores::storedByGood(sim_), stillAsked());
        balanceStores(sim_, stores_, storageWeight_);
    }

  private:
    struct Found {
        std::size_t index = 0;
        double cost = RoadRouter::infinity;
    };

    // Every road's count of the goods at flags that wait to leave by it.
    void countQueues() {
        for (const std::int64_t id : state_.segments.liveIds())
            state_.segments.find(id)->waiting = 0;
        for (const std::int64_t flagId : state_.nodes.liveIds()) {
            for (const std::int64_t id : state_.nodes.find(flagId)->items) {
                const Item* item = state_.items.find(id);
                if (!item || !item->nextSegment) continue;
                if (RoadSegment* segment = state_.segments.find(*item->nextSegment)) segment->waiting += 1;
            }
        }
    }

    // Gives every unclaimed good at a flag its best next road, switching at most 8 goods off a jammed road.
    void rerouteAroundJams() {
        std::int64_t replans = 0;
        // Only routes and histories change here: no flag and no flag's list of goods.
        for (const std::int64_t flagId : state_.nodes.liveIds()) {
            const RoadNode* flag = state_.nodes.find(flagId);
            for (const std::int64_t id : flag->items) {
                Item* item = state_.items.find(id);
                if (!item || item->claimedBy) continue;
                const std::optional<std::int64_t> best = sim_.nextHop(*item, flagId);
                const Building* destination =
                    item->destination ? state_.buildings.find(*item->destination) : nullptr;
                if (item->nextSegment && best && *item->nextSegment != *best && destination) {
                    const std::int64_t old = *item->nextSegment;
                    if (const auto kept =
                            sim_.caches.router.hopCost(old, flagId, destination->flagNode, sim_, true)) {
                        const double fastest =
                            sim_.caches.router.distance(flagId, destination->flagNode, sim_, false);
                        const double gain = *kept - fastest;
                        if (replans < jamReroutesPerDispatch && gain >= *kept * jamRerouteRelativeGain &&
                            gain >= jamRerouteAbsoluteGain) {
                            Text::assign(sim_.caches.historyText, "Re-routed around a jam: road #", *best,
                                         " instead of #", old);
                            item->log(state_.tick, sim_.caches.historyText);
                            replans += 1;
                        } else {
                            continue;
                        }
                    }
                }
                if (item->nextSegment != best) item->nextSegment = best;
            }
        }
    }

    // By good: a request the matching left open, whose slot still lacks a unit of that good.
    ProducerRest::Asked stillAsked() {
        ProducerRest::Asked asked{};
        for (std::size_t k = 0; k < demand_.size(); ++k) {
            const Request& request = demand_[k];
            const auto good = static_cast<std::size_t>(request.good);
            if (request.missing <= 0 || asked[good]) continue;
            if (!request.pool.empty()) {
                const Building* b = state_.buildings.find(request.building);
                if (!b || stillMissingFor(k, *b, true) < Goods::weight(request.good, request.pool)) continue;
            }
            asked[good] = true;
        }
        return asked;
    }

    bool isStore(std::int64_t id) const { return std::ranges::binary_search(stores_, id); }

    void touch(std::optional<std::int64_t> building) {
        changes_ += 1;
        if (building && *building >= 0 && *building < static_cast<std::int64_t>(versions_.size()))
            versions_[static_cast<std::size_t>(*building)] += 1;
    }

    // Whether a stored good of this kind in this building already found no request since the last
    // change of any destination: its answer would be the same, as everything it depends on is.
    bool knownUnwanted(Good good, std::int64_t source) const {
        for (const Unwanted& u : unwanted_[static_cast<std::size_t>(good)])
            if (u.source == source && u.since == changes_) return true;
        return false;
    }
    void rememberUnwanted(Good good, std::int64_t source) {
        auto& slots = unwanted_[static_cast<std::size_t>(good)];
        std::shift_right(slots.begin(), slots.end(), 1);
        slots.front() = {source, changes_};
    }
    // The buildings whose lists a change of the good's destination touches: its old and new
    // destinations and the building it lies in.
    void touchAround(std::int64_t item, std::optional<std::int64_t> to) {
        const Item* it = state_.items.find(item);
        if (!it) return;
        touch(it->destination);
        touch(to);
        if (it->location.isBuilding()) touch(it->location.id);
    }
    void serveWith(std::int64_t item, Request& request) {
        touchAround(item, request.building);
        serve(sim_, item, request);
    }
    void unassign(std::int64_t item, const std::string& reason) {
        touchAround(item, std::nullopt);
        sim_.unassign(item, reason);
    }

    // `stillMissing` of the request's slot for a good stored (or not), reusing an earlier answer while
    // the building's lists are unchanged.
    std::int64_t stillMissingFor(std::size_t k, const Building& b, bool inFlight) {
        const Request& request = demand_[k];
        DispatchScratch::Lack& lack = lacks_[k][inFlight ? 0 : 1];
        const std::uint64_t version = versions_[static_cast<std::size_t>(b.id)];
        if (!lack.known || lack.version != version) {
            const ItemSlot slot = b.spec().isStorage ? ItemSlot::storage : ItemSlot::input;
            lack = {version, stillMissing(sim_, b, request.pool, request.cap, slot, inFlight), true};
        }
        return lack.units;
    }

    bool isStorageBuilding(std::int64_t id) const {
        const Building* b = state_.buildings.find(id);
        return b && b->spec().isStorage;
    }

    // A good lying at a flag of a building that asks for it goes in there, even when bound for a store.
    void handOverOnSameFlag(std::span<const std::int64_t> goods) {
        std::vector<char>& openFlag = scratch_.openFlag;
        openFlag.assign(static_cast<std::size_t>(state_.nodes.nextID()), 0);
        bool anyOpen = false;
        for (const Request& request : demand_) {
            if (request.missing <= 0) continue;
            const Building* b = state_.buildings.find(request.building);
            if (!b || b->spec().isStorage) continue;
            if (b->flagNode >= 0 && b->flagNode < static_cast<std::int64_t>(openFlag.size())) {
                openFlag[static_cast<std::size_t>(b->flagNode)] = 1;
                anyOpen = true;
            }
        }
        if (!anyOpen) return;
        for (const std::int64_t id : goods) {
            const Item* item = state_.items.find(id);
            if (!item || item->claimedBy || item->timedOut()) continue;
            Origin at;
            if (item->location.isNode()) {
                at.flag = item->location.id;
            } else if (item->location.isBuilding() && item->location.slot == ItemSlot::output) {
                const Building* b = state_.buildings.find(item->location.id);
                if (!b || !b->isConstructed() || b->spec().isStorage) continue;
                at = {b->flagNode, b->id, false};
            } else {
                continue;
            }
            if (at.flag < 0 || at.flag >= static_cast<std::int64_t>(openFlag.size()) ||
                !openFlag[static_cast<std::size_t>(at.flag)])
                continue;
            if (item->destination && !isStore(*item->destination)) continue;
            const std::optional<Found> found = bestRequest(*item, at.flag, at.source, item->destination);
            if (!found || found->cost != 0) continue;
            Request& request = demand_[found->index];
            if (isStorageBuilding(request.building)) continue;
            if (item->destination) {
                Text::assign(sim_.caches.text, state_.buildings.find(request.building)->name(),
                             " on the same flag has room — not storing after all");
                unassign(id, sim_.caches.text);
            }
            serveWith(id, request);
        }
    }

    // Goods already bound for a storehouse go to a request instead when it is no farther; at most 4.
    void divertStoreTrips() {
        std::int64_t diverted = 0;
        for (const std::int64_t id : enRoute_) {
            if (diverted >= diversionsPerDispatch) break;
            const Item* item = state_.items.find(id);
            if (!item || item->claimedBy || !item->destination || item->timedOut()) continue;
            const Building* destination = state_.buildings.find(*item->destination);
            if (!destination) continue;
            Origin at;
            if (item->location.isNode()) {
                at.flag = item->location.id;
            } else if (item->location.isBuilding()) {
                const Building* b = state_.buildings.find(item->location.id);
                if (!b) continue;
                at = {b->flagNode, b->id, false};
            } else {
                continue;
            }
            const std::optional<Found> found = bestRequest(*item, at.flag, at.source, item->destination);
            if (!found) continue;
            if (!(sim_.caches.router.distance(at.flag, destination->flagNode, sim_, false) >= found->cost))
                continue;
            Request& request = demand_[found->index];
            Text::assign(sim_.caches.text, state_.buildings.find(request.building)->name(),
                         " has room — not storing after all");
            unassign(id, sim_.caches.text);
            serveWith(id, request);
            diverted += 1;
        }
    }

    // The pass over the stored goods. No earlier pass moves a stored good, and this one moves only those
    // it has passed: each still lies where the walk found it. A kind of good that a store could not place
    // since the last change is passed over before its record is read, as `matchOne` would pass it over.
    // A good sent off is struck from the list (its store set to none), as it has left the store's list.
    void match(std::span<DispatchScratch::Stored> goods) {
        for (DispatchScratch::Stored& good : goods) {
            if (knownUnwanted(good.good, good.building)) continue;
            matchOne(good.id, true);
            const Item* item = state_.items.find(good.id);
            if (!item || !item->location.isBuilding() || item->location.slot != ItemSlot::storage)
                good.building = 0;
        }
    }

    // One pass of matching: goods at flags and in outputs (pass 0), or stored goods (pass 1).
    void match(std::span<const std::int64_t> goods, bool storedPass) {
        for (const std::int64_t id : goods)
            matchOne(id, storedPass);
    }

    // Matches one good of a pass: with a request, a storehouse, or a reason to wait.
    void matchOne(std::int64_t id, bool storedPass) {
        const Item* item = state_.items.find(id);
        if (!item || item->claimedBy) return;
        Origin at;
        if (item->location.isNode()) {
            at.flag = item->location.id;
        } else if (item->location.isBuilding() && item->location.slot != ItemSlot::input) {
            const Building* b = state_.buildings.find(item->location.id);
            if (!b || !b->isConstructed()) return;
            at = {b->flagNode, b->id, item->location.slot == ItemSlot::storage};
        } else {
            return;
        }
        if (at.stored != storedPass) return;
        if (item->destination) {
            if (!storedPass && enRoute_.size() < enRouteLimit && isStore(*item->destination) &&
                !(item->location.isBuilding() && isStorageBuilding(item->location.id)))
                enRoute_.push_back(id);
            return;
        }

        if (storedPass && knownUnwanted(item->good, *at.source)) return;
        const std::optional<Found> request = bestRequest(*item, at.flag, at.source, std::nullopt);
        if (storedPass && !request) {
            rememberUnwanted(item->good, *at.source);
            return; // a stored good stays where it is
        }
        std::optional<std::int64_t> bestStore;
        StoragePolicy bestPolicy = StoragePolicy::accept;
        double storeCost = RoadRouter::infinity;
        bool anyAccepts = false;
        if (!at.stored) {
            for (const std::int64_t storeId : stores_) {
                if (storeId == at.source) continue;
                const Building& store = *state_.buildings.find(storeId);
                const StoragePolicy policy = store.policy(item->good);
                if (policy == StoragePolicy::reject) continue;
                anyAccepts = true;
                const double cost = sim_.caches.router.distance(at.flag, store.flagNode, sim_, false);
                const bool preferredTie = cost == storeCost && bestStore && policy == StoragePolicy::prefer &&
                                          bestPolicy != StoragePolicy::prefer;
                if (cost < storeCost || preferredTie) {
                    bestStore = storeId;
                    bestPolicy = policy;
                    storeCost = cost;
                }
            }
        }

        if (bestStore && std::isfinite(storeCost) && (!request || request->cost > 2 * storeCost + 30)) {
            touchAround(id, bestStore);
            const Building& store = *state_.buildings.find(*bestStore);
            Text::assign(sim_.caches.text, "Storing at nearest ", store.name(), " #", store.id);
            sim_.assign(id, *bestStore, sim_.caches.text, static_cast<std::int64_t>(storageWeight_ * 20), 0);
        } else if (request) {
            if (PantryReserve::isStored(sim_, item->location))
                freeHalves_ -= PantryReserve::halves(item->good);
            serveWith(id, demand_[request->index]);
        } else if (!at.stored) {
            // Written in place: most goods waiting here waited for the same reason last time.
            std::string& reason = sim_.caches.text;
            if (anyAccepts) {
                Text::assign(reason, "Waiting: no road to a storehouse");
            } else {
                Text::assign(reason, "Waiting: no storehouse accepts ");
                AsciiText::appendLowerCase(reason, plural(item->good));
            }
            if (item->reason != reason) state_.items.find(id)->setReason(reason);
        }
    }

    // The nearest request for exactly this good that may take it, with its route cost; among equal
    // costs the first in the demand list.
    std::optional<Found> bestRequest(const Item& item, std::int64_t node, std::optional<std::int64_t> source,
                                     std::optional<std::int64_t> skip) {
        std::optional<Found> best;
        const bool inStorage = item.location.isBuilding() && item.location.slot == ItemSlot::storage;
        // Requests served in full are dropped from the good's list on the way (`missing` never rises).
        std::vector<std::uint32_t>& open = byGood_[static_cast<std::size_t>(item.good)];
        std::size_t kept = 0;
        for (std::size_t i = 0; i < open.size(); ++i) {
            const std::uint32_t k = open[i];
            const Request& request = demand_[k];
            if (request.missing <= 0) continue;
            open[kept++] = k;
            if (request.building == source || request.building == skip) continue;
            const Building* b = state_.buildings.find(request.building);
            if (!b) continue;
            if (b->type == BuildingType::tradePost && TradeSystem::exportable(sim_, *b, item.good) == 0)
                continue;
            if (item.location.isNode() && item.location.id == b->flagNode && !sim_.hasInputRoom(item, *b))
                continue;
            if (!request.pool.empty() &&
                stillMissingFor(k, *b, !inStorage) < Goods::weight(item.good, request.pool))
                continue;
            if (reserve_ > 0 && PantryReserve::applies(request, *b)) {
                const std::int64_t free =
                    freeHalves_ -
                    (PantryReserve::isStored(sim_, item.location) ? PantryReserve::halves(item.good) : 0);
                if (free < 2 * reserve_) {
                    held_.push_back(b->id);
                    continue;
                }
            }
            const double cost = sim_.caches.router.distance(node, b->flagNode, sim_, false);
            if (cost < (best ? best->cost : RoadRouter::infinity)) best = Found{k, cost};
        }
        open.resize(kept);
        return best;
    }

    Simulation& sim_;
    WorldState& state_;
    DispatchScratch& scratch_; // the realm's lists, kept from one dispatch to the next
    std::vector<Request>& demand_;
    std::array<std::vector<std::uint32_t>, enumCount<Good>>& byGood_;
    std::vector<std::int64_t>& stores_;
    double storageWeight_ = 1.0;
    std::int64_t reserve_ = 0;
    std::int64_t freeHalves_ = 0;
    std::vector<std::int64_t>& held_;
    std::vector<std::int64_t>& enRoute_;
    // What a request's slot still lacks, kept while its building's lists stay as they were: every
    // assignment of this dispatch bumps the version of each building whose lists it touches.
    std::vector<std::uint64_t>& versions_; // by building id
    std::vector<std::array<DispatchScratch::Lack, 2>>&
        lacks_; // by request index: goods not stored, stored goods
    // Stored goods that found no request: by good, the last few buildings they lie in, each with the
    // count of changes at the time.
    struct Unwanted {
        std::int64_t source = -1;
        std::uint64_t since = 0;
    };
    std::uint64_t changes_ = 1; // every change of a destination during this dispatch adds one
    std::array<std::array<Unwanted, 4>, enumCount<Good>> unwanted_{};
};

} // namespace

void dispatch(Simulation& sim) { Dispatch(sim).run(); }

} // namespace om::EconomySystem
