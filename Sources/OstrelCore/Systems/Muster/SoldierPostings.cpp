// The posting index: taking in new workers and noted writes, dropping those that serve elsewhere now.
#include "OstrelCore/Systems/Muster/SoldierPostings.hpp"

#include "OstrelCore/Simulation/WorldState.hpp"

#include <algorithm>

namespace om {
namespace {

void insertSorted(std::vector<std::int64_t>& ids, std::int64_t id) {
    const auto at = std::ranges::lower_bound(ids, id);
    if (at == ids.end() || *at != id) ids.insert(at, id);
}

// The soldier part of a soldier (as the realm's soldier list counts them), else null.
const SoldierState* soldierOf(const WorldState& state, std::int64_t id) {
    const Worker* w = state.workers.find(id);
    return w && w->soldier && isSoldier(w->profession) ? &*w->soldier : nullptr;
}

// The ids of the key's list that still serve there.
template <class Key, class Field>
const std::vector<std::int64_t>& kept(std::map<Key, std::vector<std::int64_t>>& index,
                                      const WorldState& state, const Key& key, Field field) {
    std::vector<std::int64_t>& ids = index[key];
    std::erase_if(ids, [&](std::int64_t id) {
        const SoldierState* s = soldierOf(state, id);
        return !s || s->*field != key;
    });
    return ids;
}

} // namespace

void SoldierPostings::enter(std::int64_t worker, const SoldierState& s) {
    if (s.tower) insertSorted(towers_[*s.tower], worker);
    if (s.holds) insertSorted(holds_[*s.holds], worker);
    if (s.lodge) insertSorted(lodges_[*s.lodge], worker);
    if (s.keep) insertSorted(keeps_[*s.keep], worker);
}

void SoldierPostings::takeInNew(const WorldState& state) {
    const std::int64_t next = state.workers.nextID();
    if (next < scannedTo_) {
        // The store was replaced by a smaller one: start over.
        towers_.clear();
        holds_.clear();
        lodges_.clear();
        keeps_.clear();
        scannedTo_ = 1;
    }
    for (std::int64_t id = scannedTo_; id < next; ++id)
        if (const SoldierState* s = soldierOf(state, id)) enter(id, *s);
    scannedTo_ = next;
}

void SoldierPostings::note(const WorldState& state, std::int64_t worker) {
    takeInNew(state);
    if (const SoldierState* s = soldierOf(state, worker)) enter(worker, *s);
}

const std::vector<std::int64_t>& SoldierPostings::tower(const WorldState& state, std::int64_t tower) {
    takeInNew(state);
    return kept(towers_, state, tower, &SoldierState::tower);
}

const std::vector<std::int64_t>& SoldierPostings::hold(const WorldState& state, const TowerHold& hold) {
    takeInNew(state);
    return kept(holds_, state, hold, &SoldierState::holds);
}

const std::vector<std::int64_t>& SoldierPostings::lodge(const WorldState& state, std::int64_t lodge) {
    takeInNew(state);
    return kept(lodges_, state, lodge, &SoldierState::lodge);
}

const std::vector<std::int64_t>& SoldierPostings::keep(const WorldState& state, std::int64_t keep) {
    takeInNew(state);
    return kept(keeps_, state, keep, &SoldierState::keep);
}

} // namespace om
