// The bench kinds of the staff cycle: what each kind checks before a cycle, how long the cycle runs,
// what it consumes and what it makes; with the deposit, meadow and grazing searches they rely on.
#include "OstrelCore/Systems/StaffSystem/StaffBench.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Economy/Waterways/Waterways.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"

#include <algorithm>
#include <string>
#include <string_view>

namespace om {
namespace {

using Kind = ProductionKind::Case;

// The grid value of a per-tile list; 0 off the list.
std::int32_t gridAt(const std::vector<std::int32_t>& grid, std::size_t index) {
    return index < grid.size() ? grid[index] : 0;
}

bool bareOrField(const Flora& flora) {
    return flora.kind == FloraKind::none || flora.kind == FloraKind::field;
}

// round(a ÷ b) for a ≥ 0 and b > 0, halves away from zero.
std::int64_t roundedRatio(std::int64_t a, std::int64_t b) { return (2 * a + b) / (2 * b); }

// Counts the tiles of the building's work disc, on the map, that pass the test.
template <class Test>
std::int64_t countAround(const Simulation& sim, const Building& building, Test&& test) {
    const WorldState& s = sim.state;
    std::int64_t count = 0;
    for (const DiscEntry& e : HexGrid::disc(building.spec().workRadius)) {
        const Tile t = building.tile + e.off;
        const auto i = s.tileIndex(t);
        if (i && *i < s.flora.size() && test(t, *i)) count += 1;
    }
    return count;
}

// Goods a completed cycle leaves in the outputs: the bakery's running batch, else the catalog's
// yield; 0 for kinds without an output.
std::int64_t cycleYield(const Building& building) {
    const BuildingSpec& spec = building.spec();
    if (!spec.output) return 0;
    if (building.type == BuildingType::bakery)
        return BuildingCatalog::bakeryBatch(building.producedCount * 3 / 2);
    return spec.outputPerCycle;
}

// How the next cycle is worked, when the kind may start one now.
struct Plan {
    std::int64_t ticks = 0;
    Activity activity = Activity::hammer;
    std::optional<Tile> deposit; // the deposit a mine digs into
};

// A mine without a deposit to dig: unsurveyed ground asks for a survey, surveyed ground is worked out.
BuildingStatus mineStatus(const Simulation& sim, const Building& mine, DepositKind kind) {
    const WorldState& s = sim.state;
    bool surveyed = false;
    for (const DiscEntry& e : HexGrid::disc(mine.spec().mineRadius)) {
        const auto i = s.tileIndex(mine.tile + e.off);
        if (i && *i < s.surveyed.size() && s.surveyed[*i]) {
            surveyed = true;
            break;
        }
    }
    const std::string what = AsciiText::lowerCase(name(kind));
    if (!surveyed) return BuildingStatus::waiting("Survey the ground — no known " + what + " here");
    return BuildingStatus::blocked("The " + what + " is worked out");
}

// The kind's own condition for a cycle and its length; none, with the status set, when it cannot start.
std::optional<Plan> plan(Simulation& sim, Building& building) {
    const BuildingSpec& spec = building.spec();
    const std::string radius = std::to_string(spec.workRadius);
    switch (spec.production.kind) {
    case Kind::mine: {
        const std::optional<Tile> deposit = StaffSystem::findDeposit(sim, building, spec.production.deposit);
        if (!deposit) {
            building.status = mineStatus(sim, building, spec.production.deposit);
            return std::nullopt;
        }
        return Plan{spec.workTicks, spec.craftActivity, deposit};
    }
    case Kind::apiary: {
        const std::int64_t land = StaffSystem::meadowAround(sim, building);
        if (land < 1) {
            building.status =
                BuildingStatus::blocked("No open meadow for the bees within " + radius + " tiles");
            return std::nullopt;
        }
        return Plan{roundedRatio(spec.workTicks * 8, std::min<std::int64_t>(land, 8)), Activity::plant, {}};
    }
    case Kind::orchard: {
        const std::int64_t land = StaffSystem::meadowAround(sim, building);
        if (land < 1) {
            building.status =
                BuildingStatus::blocked("No open meadow for fruit trees within " + radius + " tiles");
            return std::nullopt;
        }
        return Plan{roundedRatio(spec.workTicks * 12, std::min<std::int64_t>(land, 12)), Activity::reap, {}};
    }
    case Kind::pasture: {
        const std::int64_t grass = StaffSystem::grazingAround(sim, building);
        const std::int64_t least = StaffSystem::pastureMinGrazing(building.type);
        if (grass < least) {
            building.status =
                BuildingStatus::blocked("Needs " + std::to_string(least) + " open grass tiles within " +
                                        radius + " — has " + std::to_string(grass));
            return std::nullopt;
        }
        return Plan{
            roundedRatio(spec.workTicks * 2 * least, std::min(grass, 2 * least)), Activity::knead, {}};
    }
    case Kind::festival:
        if (sim.festivalActive()) {
            building.status = sim.state.festival->green == building.id
                                  ? BuildingStatus::working()
                                  : BuildingStatus::idle("Festival under way");
            return std::nullopt;
        }
        break;
    case Kind::stable:
        if (building.type == BuildingType::donkeyFarm && !DonkeySystem::needsFeeding(sim, building)) {
            building.status.set(BuildingStatus::Kind::idle, "Herd and trough are full");
            return std::nullopt;
        }
        if (building.type == BuildingType::shipwright) {
            const std::int64_t most = Waterways::perYard * Waterways::yards(sim);
            if (Waterways::skiffs(sim) >= most) {
                building.status = BuildingStatus::idle("All " + std::to_string(most) +
                                                       " skiffs built — draw a waterway to use them");
                return std::nullopt;
            }
        }
        break;
    default:
        break;
    }
    return Plan{spec.workTicks, spec.craftActivity, {}};
}

// Writes "Waiting for " and the names of the recipe lines the inputs cannot fill (lower-cased, in
// recipe order, joined by " and ") into `text`; false, with `text` left as it is, when every line is filled.
bool missingLines(const Simulation& sim, const Building& building, std::string& text) {
    bool any = false;
    for (const Ingredient& line : building.spec().recipe) {
        if (sim.units(building.inputs, line.goods) >= line.units()) continue;
        if (!any)
            text.assign("Waiting for ");
        else
            text += " and ";
        AsciiText::appendLowerCase(text, line.name());
        any = true;
    }
    return any;
}

// Takes what one cycle uses out of the inputs, line by line, and consumes it.
void consumeRecipe(Simulation& sim, Building& building) {
    const BuildingSpec& spec = building.spec();
    std::vector<std::int64_t>& unit = sim.caches.unit;
    for (const Ingredient& line : spec.recipe) {
        for (std::int64_t k = 0; k < line.count; ++k) {
            if (!sim.takeUnitInto(building.inputs, line.goods, unit)) break;
            for (const std::int64_t id : unit)
                sim.consumeItem(id, "Used at its workplace");
        }
    }
}

// What a completed cycle makes or does, by kind.
void complete(Simulation& sim, Building& building) {
    const BuildingSpec& spec = building.spec();
    switch (spec.production.kind) {
    case Kind::festival:
        StaffSystem::startFestival(sim, building.id);
        break;
    case Kind::stable:
        if (building.type == BuildingType::donkeyFarm) DonkeySystem::cycleDone(sim, building);
        if (building.type == BuildingType::shipwright) sim.state.skiffs = sim.state.skiffs.value_or(0) + 1;
        break;
    default:
        if (spec.output) {
            const Good good = spec.outputChoices.empty() ? *spec.output : sim.pickOutput(building);
            const std::int64_t count = cycleYield(building);
            for (std::int64_t k = 0; k < count; ++k) {
                const std::int64_t id =
                    sim.createItem(good, building.id, ItemLocation::building(building.id, ItemSlot::output),
                                   ItemSource::production);
                building.outputs.push_back(id);
            }
            sim.state.counters.produced[std::string(caseName(good))] += count;
        }
        break;
    }
    building.producedCount += 1;
}

} // namespace

namespace StaffBench {

bool isBenchKind(const Building& building) {
    switch (building.spec().production.kind) {
    case Kind::workshop:
    case Kind::mine:
    case Kind::apiary:
    case Kind::orchard:
    case Kind::pasture:
    case Kind::tavern:
    case Kind::festival:
    case Kind::stable:
        return true;
    default:
        return false;
    }
}

bool start(Simulation& sim, Worker& worker, Building& building) {
    const BuildingSpec& spec = building.spec();
    if (spec.output &&
        static_cast<std::int64_t>(building.outputs.size()) + cycleYield(building) > spec.outputCapacity) {
        building.status.set(BuildingStatus::Kind::waiting, "Output full — waiting for carriers");
        return false;
    }
    const std::optional<Plan> cycle = plan(sim, building);
    if (!cycle) return false;
    if (std::string& text = sim.caches.text; missingLines(sim, building, text)) {
        building.status.set(BuildingStatus::Kind::waiting, text);
        return false;
    }

    consumeRecipe(sim, building);
    if (cycle->deposit) {
        Deposit& deposit =
            sim.state.deposits[static_cast<std::size_t>(sim.state.terrain.index(*cycle->deposit))];
        deposit.amount = static_cast<std::uint8_t>(deposit.amount - 1);
    }

    const std::int64_t tick = sim.state.tick;
    WorkerSystem::setPhase(worker, WorkerPhase::crafting, tick);
    WorkerSystem::setPath(worker, {});
    worker.cycleStart = tick;
    worker.timer = cycle->ticks;
    worker.activity = cycle->activity;
    worker.intent = spec.craftVerb;
    worker.visible = spec.craftVisible;
    worker.idleTicks = 0;
    if (worker.visible) worker.pos = StaffSystem::workSpot(building);
    building.status = BuildingStatus::working();
    return true;
}

void craft(Simulation& sim, Worker& worker, Building& building) {
    worker.timer -= sim.workStep();
    if (worker.timer > 0) return;
    complete(sim, building);
    StaffSystem::restInside(sim, worker, building);
}

} // namespace StaffBench

namespace StaffSystem {

std::optional<Tile> findDeposit(const Simulation& sim, const Building& building, DepositKind kind) {
    const WorldState& s = sim.state;
    for (const DiscEntry& e : HexGrid::disc(building.spec().mineRadius)) {
        const Tile t = building.tile + e.off;
        const auto i = s.tileIndex(t);
        if (!i || *i >= s.deposits.size() || sim.isForeignLand(t)) continue;
        const Deposit& deposit = s.deposits[*i];
        if (deposit.kind == kind && deposit.amount > 0) return t;
    }
    return std::nullopt;
}

std::int64_t pastureMinGrazing(BuildingType type) { return type == BuildingType::cattlePasture ? 8 : 6; }

bool grazes(const Simulation& sim, Tile t, std::size_t index) {
    const WorldState& s = sim.state;
    const Biome biome = s.terrain.biomeAt(t);
    return (biome == Biome::meadow || biome == Biome::forest) && gridAt(s.nodeAt, index) == 0 &&
           gridAt(s.roadAt, index) == 0 && gridAt(s.buildingAt, index) == 0 && bareOrField(s.flora[index]);
}

bool blooms(const Simulation& sim, Tile t, std::size_t index) {
    const WorldState& s = sim.state;
    return s.terrain.biomeAt(t) == Biome::meadow && gridAt(s.buildingAt, index) == 0 &&
           gridAt(s.roadAt, index) == 0 && bareOrField(s.flora[index]);
}

std::int64_t grazingAround(const Simulation& sim, const Building& building) {
    return countAround(sim, building, [&](Tile t, std::size_t i) { return grazes(sim, t, i); });
}

std::int64_t meadowAround(const Simulation& sim, const Building& building) {
    return countAround(sim, building, [&](Tile t, std::size_t i) { return blooms(sim, t, i); });
}

} // namespace StaffSystem
} // namespace om
