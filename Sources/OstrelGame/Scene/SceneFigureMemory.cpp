// The keys of the per-figure memories and the bounds kept on them.
#include "OstrelGame/Scene/SceneFigureMemory.hpp"

#include "OstrelGame/Scene/SceneFigureKeys.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om {

namespace {

// The soldier lifts kept before the stale ones are dropped.
constexpr std::size_t soldierLiftLimit = 64;

// The per-figure keys: local settlers by id, other realm i's below −(i + 1) million, wolves by −id, deer
// and pack donkeys in ranges of their own.
constexpr std::int64_t million = 1000000;
constexpr std::int64_t donkeyBase = -500000000;
constexpr std::int64_t deerBase = -1000000000;

} // namespace

std::int64_t SceneFigureKeys::rivalFigureKey(std::int64_t realm, std::int64_t id) {
    return -(realm + 1) * million - id;
}
std::int64_t SceneFigureKeys::deerFigureKey(std::int64_t id) { return deerBase - id; }
std::int64_t SceneFigureKeys::donkeyFigureKey(std::int64_t realm, std::int64_t id) {
    return donkeyBase - realm * million - id;
}

void SceneFigureMemory::pruneFigures(const WorldState& local, std::span<const Simulation* const> realms) {
    // The yaw and gait memories follow the living figures: once they hold more than twice as many
    // entries as there are figures (and some slack), the entries of figures that are gone are dropped.
    const WorldState& s = local;
    std::int64_t living = s.workers.count() + (s.wolves ? s.wolves->count() : 0) +
                          (s.herd ? static_cast<std::int64_t>(s.herd->deer.size()) : 0) +
                          (s.donkeys ? static_cast<std::int64_t>(s.donkeys->size()) : 0);
    for (const Simulation* r : realms)
        living += r->state.workers.count() +
                  (r->state.donkeys ? static_cast<std::int64_t>(r->state.donkeys->size()) : 0);
    const auto limit = static_cast<std::size_t>(2 * living + 64);
    if (workerYaw.size() <= limit && gaits.size() <= limit) return;

    const auto donkeyOf = [](const WorldState& w, std::int64_t id) { return w.donkey(id) != nullptr; };
    const auto alive = [&](std::int64_t key) -> bool {
        if (key > 0) return s.workers.find(key) != nullptr;
        if (key > -million) return s.wolves && s.wolves->find(-key);
        if (key <= deerBase) {
            if (!s.herd) return false;
            return std::ranges::any_of(
                s.herd->deer, [&](const Deer& d) { return SceneFigureKeys::deerFigureKey(d.id) == key; });
        }
        if (key <= donkeyBase) {
            const std::int64_t r = (donkeyBase - key) / million;
            const std::int64_t id = (donkeyBase - key) % million;
            if (r == 0) return donkeyOf(s, id);
            return r - 1 < static_cast<std::int64_t>(realms.size()) &&
                   donkeyOf(realms[static_cast<std::size_t>(r - 1)]->state, id);
        }
        const std::int64_t realm = (-key) / million - 1;
        const std::int64_t id = (-key) % million;
        return realm < static_cast<std::int64_t>(realms.size()) &&
               realms[static_cast<std::size_t>(realm)]->state.workers.find(id) != nullptr;
    };
    std::erase_if(workerYaw, [&](const auto& e) { return !alive(e.first); });
    std::erase_if(gaits, [&](const auto& e) { return !alive(e.first); });
}

void SceneFigureMemory::pruneLifts(const WorldState& local) {
    if (soldierLift.size() > soldierLiftLimit)
        std::erase_if(soldierLift, [&](const auto& e) { return !local.workers.find(e.first); });
}

} // namespace om
