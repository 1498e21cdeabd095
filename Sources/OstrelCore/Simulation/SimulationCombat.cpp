// Simulation: a soldier's fall, wall damage and breaking, the combat pops, and promotion for coin.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <algorithm>

namespace om {
namespace {

bool isFinishedBarracks(const Building& b) { return b.type == BuildingType::barracks && b.isConstructed(); }

bool isCoin(const Simulation& sim, std::int64_t item) {
    const Item* i = sim.state.items.find(item);
    return i && i->good == Good::coin;
}

} // namespace

void Simulation::soldierFalls(std::int64_t worker) {
    const Worker* w = state.workers.find(worker);
    if (!w || !w->soldier) return;
    if (w->soldier->loot) WorldState::Counters::add(state.counters.goodsLost);
    WorldState::Counters::add(state.counters.soldiersFallen);
    state.workers.remove(worker);
}

std::int64_t Simulation::wallDamage(std::int64_t index) const {
    if (!state.wallDamage) return 0;
    const auto found = state.wallDamage->find(index);
    return found == state.wallDamage->end() ? 0 : found->second;
}

std::optional<std::pair<std::int64_t, std::int64_t>> Simulation::wallHP(Tile at) const {
    const std::optional<WallTile> w = Walls::wall(*this, at);
    if (!w || !w->built) return std::nullopt;
    const std::int64_t max = Combat::wallMaxHP(w->kind);
    return std::pair{std::max<std::int64_t>(0, max - wallDamage(state.terrain.index(at))), max};
}

std::vector<std::int64_t> Simulation::damagedWalls() const {
    std::vector<std::int64_t> indices;
    if (state.wallDamage)
        for (const auto& [index, damage] : *state.wallDamage)
            indices.push_back(index);
    return indices;
}

bool Simulation::damageWall(std::int64_t index, std::int64_t amount) {
    if (!state.walls || index < 0 || index >= static_cast<std::int64_t>(state.walls->size()) || amount <= 0)
        return false;
    const std::optional<WallTile> w = WallTile::fromRaw((*state.walls)[static_cast<std::size_t>(index)]);
    if (!w || !w->built) return false;
    const std::int64_t taken = wallDamage(index) + amount;
    if (taken >= Combat::wallMaxHP(w->kind)) {
        const WallKind planned = w->toStone ? WallKind::stone : w->kind;
        Walls::setWall(*this, index, WallTile{planned, false, false});
        topologyChanged();
        return true;
    }
    if (!state.wallDamage) state.wallDamage.emplace();
    (*state.wallDamage)[index] = taken;
    return false;
}

void Simulation::debugCombatPop(Vec2 at, std::int64_t amount, bool wall, bool fatal) {
    combatPops.push_back({state.tick, at, amount, wall, fatal});
}

void Simulation::debugDamageWall(Tile at, std::int64_t amount) {
    if (!state.terrain.contains(at)) return;
    damageWall(state.terrain.index(at), amount);
}

std::int64_t Simulation::coinsInBarracks() const {
    std::int64_t coins = 0;
    state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (!isFinishedBarracks(b)) return;
        coins += std::count_if(b.inputs.begin(), b.inputs.end(),
                               [&](std::int64_t id) { return isCoin(*this, id); });
    });
    return coins;
}

std::optional<std::string> Simulation::upgradeBlocker(std::int64_t worker) const {
    const Worker* w = state.workers.find(worker);
    if (!w || !w->soldier || std::ranges::find(Barracks::kinds, w->profession) == Barracks::kinds.end())
        return "Not a soldier";
    const std::int64_t tier = w->soldier->tier.value_or(0);
    if (tier >= Combat::maxTier)
        return "Already rank " + std::string(Combat::tierName(Combat::maxTier)) + " — the best kit there is";
    if (!isOwned(w->pos.tile())) return "Back on our land first — the coins are paid out at home";
    const std::int64_t cost = Combat::upgradeCost(tier + 1);
    const std::int64_t have = coinsInBarracks();
    if (have >= cost) return std::nullopt;
    return "Needs " + std::to_string(cost) + " purses of gold coins in a Barracks (" + std::to_string(have) +
           " there) — a Goldsmith strikes them from gold ore";
}

std::optional<std::string> Simulation::upgradeSoldier(std::int64_t worker) {
    if (std::optional<std::string> refusal = upgradeBlocker(worker)) return refusal;
    Worker& w = *state.workers.find(worker);
    const std::int64_t rank = w.soldier->tier.value_or(0);
    const std::int64_t next = rank + 1;
    std::int64_t remaining = Combat::upgradeCost(next);

    std::vector<std::int64_t> payers;
    state.buildings.forEach([&](std::int64_t id, const Building& b) {
        if (isFinishedBarracks(b)) payers.push_back(id);
    });
    if (const auto* job = w.job.as<WorkerJob::Soldier>()) {
        if (const auto own = std::ranges::find(payers, job->barracks); own != payers.end())
            std::rotate(payers.begin(), own, own + 1);
    }
    const std::string reason = "Paid to " + w.name + " for rank " + std::string(Combat::tierName(next));
    for (const std::int64_t id : payers) {
        if (remaining <= 0) break;
        Building& b = *state.buildings.find(id);
        while (remaining > 0) {
            const auto coin =
                std::ranges::find_if(b.inputs, [&](std::int64_t item) { return isCoin(*this, item); });
            if (coin == b.inputs.end()) break;
            const std::int64_t item = *coin;
            b.inputs.erase(coin);
            consumeItem(item, reason);
            remaining -= 1;
        }
    }

    SoldierState& s = *w.soldier;
    if (s.hp) {
        const std::int64_t oldMax = Combat::maxHP(w.profession, rank);
        const std::int64_t newMax = Combat::maxHP(w.profession, next);
        s.hp = std::min(*s.hp + newMax - oldMax, newMax);
    }
    s.tier = next;
    return std::nullopt;
}

Simulation::Promotions Simulation::upgradeSoldiers(const std::vector<std::int64_t>& workers) {
    std::vector<std::pair<std::int64_t, std::int64_t>> ranked; // (rank, id)
    for (const std::int64_t id : workers)
        if (const Worker* w = state.workers.find(id); w && w->soldier)
            ranked.emplace_back(Combat::tier(*w), id);
    std::ranges::stable_sort(ranked);
    std::int64_t count = 0;
    std::optional<std::string> lastRefusal;
    for (const auto& [rank, id] : ranked) {
        if (std::optional<std::string> refusal = upgradeSoldier(id)) {
            lastRefusal = std::move(refusal);
        } else {
            count += 1;
        }
    }
    if (count > 0)
        return {count, std::to_string(count) + " soldier" + (count == 1 ? "" : "s") +
                           " took a new rank — more hit points, harder blows"};
    return {0, lastRefusal.value_or("No soldiers selected")};
}

} // namespace om
