// Making and loading a realm, its tick schedule and the queries every system shares.
#include "OstrelCore/Simulation/Simulation.hpp"

#include "OstrelCore/Rival/EconomyScaling/EconomyScaling.hpp"
#include "OstrelCore/Rival/Frontier/Frontier.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"
#include "OstrelCore/Systems/Contentment/Contentment.hpp"
#include "OstrelCore/Systems/WorldSystems/TerritorySystem.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <utility>

namespace om {
namespace {

// What every founded realm brings along, in this order.
const std::vector<GoodAmount>& foundingGoods() {
    static const std::vector<GoodAmount> goods{
        {Good::plank, 30},  {Good::stone, 22},  {Good::log, 4},    {Good::axe, 4},    {Good::saw, 2},
        {Good::pickaxe, 5}, {Good::hammer, 5},  {Good::scythe, 3}, {Good::shears, 2}, {Good::cleaver, 2},
        {Good::tools, 6},   {Good::weapons, 2}, {Good::bread, 16}, {Good::fish, 8},
    };
    return goods;
}

constexpr std::int64_t foundingPopulation = 22;

} // namespace

Simulation::Simulation(const WorldGenerator::Result& generated, std::uint64_t seed, Tile at,
                       std::optional<std::uint64_t> rngSeed, std::optional<ItemLedger> ledger)
    : ledger(std::move(ledger)) {
    const auto n = static_cast<std::size_t>(generated.terrain.width * generated.terrain.height);
    state.formatVersion = WorldState::currentFormatVersion;
    state.tick = 0;
    state.rng = SplitMix64(rngSeed.value_or(seed ^ 0xA5A5ULL));
    state.terrain = generated.terrain;
    state.flora = generated.flora;
    state.deposits = generated.deposits;
    state.owned.assign(n, false);
    state.explored.assign(n, false);
    state.surveyed.assign(n, false);
    state.surveyedAt = std::vector<std::int32_t>(n, 0);
    state.nodeAt.assign(n, 0);
    state.roadAt.assign(n, 0);
    state.buildingAt.assign(n, 0);
    state.chapter = 0;
    // The ledger is in place before the founding goods are made, so that it records them.
    foundSettlement(at);
}

Simulation::Simulation(WorldState saved, LoadKey) : state(std::move(saved)) {
    state.rivals.reset();
    // A save from before the road costs were kept: its goods' routes are checked at once.
    if (!state.routeCosts) state.routeCheckDue = true;
    // The AI's memory came from a file or a co-op host: its logs and id lists are held to their bounds.
    if (state.brain) EconomyScaling::bound(*state.brain);
}

std::unique_ptr<Simulation> Simulation::load(WorldState saved) {
    WorldStateLoading::check(saved);
    std::vector<WorldState> rivalStates = saved.rivals ? std::move(*saved.rivals) : std::vector<WorldState>{};
    auto sim = std::make_unique<Simulation>(std::move(saved), LoadKey{});
    std::vector<std::unique_ptr<Simulation>> realms;
    realms.reserve(rivalStates.size());
    for (WorldState& rivalState : rivalStates)
        realms.push_back(std::make_unique<Simulation>(std::move(rivalState), LoadKey{}));
    // A solo world is linked too, as its new game was: a hub without spokes.
    Frontier::attach(*sim, std::move(realms));
    return sim;
}

Simulation::Simulation(std::uint64_t seed, std::int64_t width, std::int64_t height)
    : Simulation(WorldGenerator{seed, width, height, WorldLayout::single()}.generate(), seed) {}

Simulation::Simulation(const WorldGenerator::Result& generated, std::uint64_t seed)
    : Simulation(generated, seed, generated.starts.front()) {}

void Simulation::foundSettlement(Tile at) {
    const std::int64_t hallId = placeBuildingUnchecked(BuildingType::ostrelHall, at, true, Facing::south);
    state.hall = hallId;
    state.buildings.modify(hallId, [](Building& hall) { hall.population = foundingPopulation; });
    TerritorySystem::recompute(*this);
    bringAlong(foundingGoods(), "Brought along by the first settlers");
}

WorldState Simulation::saveState() const {
    WorldState saved;
    saveState(saved);
    return saved;
}

void Simulation::saveState(WorldState& into) const {
    // The nested realms are taken out first, so that copying the local state (which holds none) keeps them.
    std::optional<std::vector<WorldState>> nested = std::move(into.rivals);
    into = state;
    if (rivals.empty()) return;
    if (!nested) nested.emplace();
    nested->resize(rivals.size());
    for (std::size_t i = 0; i < rivals.size(); ++i)
        (*nested)[i] = rivals[i]->state;
    into.rivals = std::move(nested);
}

void Simulation::step() {
    if (lockstepHeld) return;
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t t = state.tick;
    const TickSystems& s = *systems;
    const TickSchedule& when = TickSchedule::standard();

    if (!pendingSeatOrders.empty()) s.applyDueSeatOrders(*this);
    for (const std::int64_t id : state.workers.liveIds()) {
        Worker* worker = state.workers.find(id);
        worker->prevPos = worker->pos;
    }
    if (state.routeCheckDue) {
        state.routeCheckDue.reset();
        s.validateRoutes(*this);
    }
    if (when.dispatch.due(t)) s.dispatch(*this);
    if (when.assignWorkers.due(t)) s.assignWorkers(*this);
    if (when.residency.due(t)) s.residency(*this);
    s.workers(*this);
    s.donkeys(*this);
    s.finishFlagRemovals(*this);
    if (state.trade && isWorld()) {
        std::vector<Simulation*>& realms = tradeRealms_;
        realms.assign(1, this);
        for (auto& rival : rivals)
            realms.push_back(rival.get());
        s.trade(realms);
    }
    if (when.lodges.due(t)) s.lodges(*this);
    s.fallingTrees(*this);
    if (when.plants.due(t)) {
        if (!natureFollower) s.growPlants(*this, when.plants.period);
        s.decayTraffic(*this);
    } else if (when.exploreAroundWorkers.due(t)) {
        s.exploreAroundWorkers(*this);
    }
    if (when.growPopulation.due(t)) s.growPopulation(*this);
    if (when.chronicle.due(t)) s.chronicle(*this);
    if (when.contentment.due(t)) applyContentmentPeriod();
    if (when.needs.due(t)) s.needs(*this);
    const auto isKeep = [&](std::int64_t id) {
        const Building* b = state.buildings.find(id);
        return b && b->type == BuildingType::ostrelwardKeep && !b->construction;
    };
    // The ids are copied (serving may change the store) only in a realm with a keep to serve.
    if (when.serveKeep.due(t) && std::ranges::any_of(state.buildings.liveIds(), isKeep)) {
        for (const std::int64_t id : state.buildings.ids()) {
            const Building* b = state.buildings.find(id);
            if (b && b->type == BuildingType::ostrelwardKeep && !b->construction) s.serveKeep(*this, id);
        }
    }
    s.wolves(*this);
    s.deer(*this);
    s.diplomacy(*this);
    s.frontier(*this);
    state.tick += 1;
    const auto end = std::chrono::steady_clock::now();
    lastTickDuration =
        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()) /
        1'000'000.0;
}

void Simulation::applyContentmentPeriod() {
    const TickSystems& s = *systems;
    s.eat(*this);
    s.drinkAtHome(*this);
    s.checkPromise(*this);
    s.wearPottery(*this);
    s.collectTithe(*this);
    const double p = state.popularity.value_or(60.0);
    state.popularity = p + (s.targetPopularity(*this) - p) * 0.35 / 12.0;
}

void Simulation::run(std::int64_t ticks) {
    for (std::int64_t i = 0; i < ticks; ++i)
        step();
}

std::uint64_t Simulation::nextSerial() {
    static std::atomic<std::uint64_t> made{0};
    return ++made;
}

const Building* Simulation::hall() const { return state.buildings.find(state.hall); }

const Simulation* Simulation::coopSeat() const {
    for (const auto& rival : rivals)
        if (rival->state.realm && !rival->state.realm->isAI) return rival.get();
    return nullptr;
}

Simulation* Simulation::coopSeat() { return const_cast<Simulation*>(std::as_const(*this).coopSeat()); }

std::int64_t Simulation::workStep() const {
    const std::int64_t base = festivalActive() && state.tick % 3 == 0 ? 2 : 1;
    return std::max<std::int64_t>(0, base + Contentment::workBonusTick(*this));
}

} // namespace om
