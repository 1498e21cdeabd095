// The soldier index: taking in new soldier workers and dropping those that are gone.
#include "OstrelCore/Systems/Muster/SoldierRoster.hpp"

#include "OstrelCore/Simulation/WorldState.hpp"

#include <algorithm>

namespace om {
namespace {

std::optional<std::int64_t> barracksOf(const WorldState& state, std::int64_t id) {
    const Worker* w = state.workers.find(id);
    if (!w) return std::nullopt;
    const auto* job = w->job.as<WorkerJob::Soldier>();
    if (!job) return std::nullopt;
    return job->barracks;
}

// A soldier's job, or a soldier kind's profession (a soldier record may sit on either).
bool soldierLike(const WorldState& state, std::int64_t id) {
    const Worker* w = state.workers.find(id);
    return w && (w->job.is<WorkerJob::Soldier>() || isSoldier(w->profession));
}

} // namespace

void SoldierRoster::takeInNew(const WorldState& state) {
    const std::int64_t next = state.workers.nextID();
    if (next < scannedTo_) {
        // The store was replaced by a smaller one: start over.
        all_.clear();
        byBarracks_.clear();
        scannedTo_ = 1;
    }
    for (std::int64_t id = scannedTo_; id < next; ++id) {
        if (soldierLike(state, id)) all_.push_back(id);
        if (const std::optional<std::int64_t> barracks = barracksOf(state, id))
            byBarracks_[*barracks].push_back(id);
    }
    scannedTo_ = next;
}

const std::vector<std::int64_t>& SoldierRoster::everyone(const WorldState& state) {
    takeInNew(state);
    std::erase_if(all_, [&](std::int64_t id) { return !soldierLike(state, id); });
    return all_;
}

const std::vector<std::int64_t>& SoldierRoster::of(const WorldState& state, std::int64_t barracks) {
    takeInNew(state);
    std::vector<std::int64_t>& ids = byBarracks_[barracks];
    std::erase_if(ids, [&](std::int64_t id) { return barracksOf(state, id) != barracks; });
    return ids;
}

} // namespace om
