// Growing the presentation settlement: the opening, homes and a kiln, a clay pit by the water,
// construction finished, the clock brought to a working day and a spare of each tool its workers use.
#include "OstrelCore/PresentationSettlement/PresentationSettlement.hpp"

#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace om::PresentationSettlement {

namespace {

constexpr std::int64_t side = 128;

bool sawingAndCarrying(const Simulation& sim) {
    bool sawing = false;
    bool carrying = false;
    sim.state.workers.forEach([&](std::int64_t, const Worker& w) {
        sawing = sawing || w.activity == Activity::saw;
        carrying = carrying || (w.profession == Profession::carrier && w.carrying.has_value());
    });
    return sawing && carrying;
}

bool anySite(const Simulation& sim) {
    bool found = false;
    sim.state.buildings.forEach(
        [&](std::int64_t, const Building& b) { found = found || b.construction.has_value(); });
    return found;
}

// A tool of every kind the settlement's workplaces need and its hall no longer holds. The settlement
// has no toolmaker (its land holds no iron for one), so without a spare a farm whose farmer a wolf
// carries off stands empty for good: its next farmer must take a scythe from the hall.
void keepSpareTools(Simulation& sim) {
    const Building* hall = sim.hall();
    if (!hall) return;
    std::vector<Good> held;
    for (const std::int64_t id : hall->storage)
        if (const Item* item = sim.state.items.find(id)) held.push_back(item->good);
    std::vector<GoodAmount> spares;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        const std::optional<Good> tool = b.spec().requires_;
        if (b.workers.empty() || !tool || !isTool(*tool)) return;
        if (std::find(held.begin(), held.end(), *tool) != held.end()) return;
        held.push_back(*tool);
        spares.push_back({*tool, 1});
    });
    sim.bringAlong(spares, "Kept in reserve for a workplace that loses its worker");
}

} // namespace

// Each own tile is tested on the 61 tiles within hex distance 4 of it, not against every water tile.
std::vector<Tile> clayPitCandidates(const Simulation& sim, Tile hall) {
    const WorldState& s = sim.state;
    std::vector<Tile> found;
    for (std::int64_t y = 0; y < s.terrain.height; ++y) {
        for (std::int64_t x = 0; x < s.terrain.width; ++x) {
            const Tile t{x, y};
            if (!s.owned[static_cast<std::size_t>(s.terrain.index(t))]) continue;
            const std::vector<Tile> near = t.within(4);
            if (std::any_of(near.begin(), near.end(), [&](const Tile& n) {
                    return s.terrain.contains(n) && isWater(s.terrain.biomeAt(n));
                }))
                found.push_back(t);
        }
    }
    std::stable_sort(found.begin(), found.end(), [&](const Tile& a, const Tile& b) {
        const std::int64_t da = a.distanceSquared(hall);
        const std::int64_t db = b.distanceSquared(hall);
        if (da != db) return da < db;
        return a < b;
    });
    return found;
}

std::unique_ptr<Simulation> make(std::uint64_t seed) {
    auto sim = std::make_unique<Simulation>(seed, side, side);
    sim->state.chapter = 2;
    AutoPlanner::setupDemo(*sim, true);
    sim->run(4000);
    const Building* hall = sim->state.buildings.find(sim->state.hall);
    if (!hall) return sim;
    const Tile h = hall->tile;

    // Where the opening found no place for a forester, one goes up by the woodcutter, or the wood runs
    // out within a few days and the sawmill stands still.
    std::optional<Tile> woodcutter;
    bool forester = false;
    sim->state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (b.type == BuildingType::woodcutter && !woodcutter) woodcutter = b.tile;
        forester = forester || b.type == BuildingType::forester;
    });
    if (woodcutter && !forester) AutoPlanner::placeJoined(*sim, BuildingType::forester, *woodcutter, 3);
    // The kiln burns logs as well: a second woodcutter keeps the sawmill fed while the opening's food
    // chain and the homes take up the founding planks.
    if (woodcutter) AutoPlanner::placeJoined(*sim, BuildingType::woodcutter, *woodcutter, 3);

    // Where no water lies by its land for a fisher, bread alone feeds the settlement: one mill grinds
    // some 45 sacks of flour a day, about 65 loaves, less than 84 settlers and their newcomers eat, while
    // the farms rest on grain nobody grinds. There a second mill takes the third cottage's place: eight
    // mouths fewer, and flour for the bakery that waited for it.
    const std::vector<Tile> byWater = clayPitCandidates(*sim, h);
    std::optional<Tile> mill;
    bool fishing = !byWater.empty();
    sim->state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (b.type == BuildingType::windmill && !mill) mill = b.tile;
        fishing = fishing || b.type == BuildingType::fishery;
    });
    static constexpr std::pair<BuildingType, Tile> rows[] = {
        {BuildingType::longhouse, {1, 5}}, {BuildingType::cottage, {-3, 3}},
        {BuildingType::cottage, {-5, 3}},  {BuildingType::cottage, {-5, 5}},
        {BuildingType::brickKiln, {4, 4}},
    };
    for (const auto& [type, offset] : rows) {
        if (!fishing && mill && type == BuildingType::cottage && offset == Tile{-5, 5})
            AutoPlanner::placeJoined(*sim, BuildingType::windmill, *mill, 3);
        else
            AutoPlanner::placeJoined(*sim, type, h + offset, 3);
    }

    // The clay pit skips the planner's spacing rule, and a fishery by the water, where there is room for
    // one, adds fish to the bread.
    for (const BuildingType type : {BuildingType::clayPit, BuildingType::fishery})
        for (const Tile& t : byWater) {
            const auto placed = sim->placeBuilding(type, t, false, Facing::south);
            const auto* id = std::get_if<std::int64_t>(&placed);
            if (id && AutoPlanner::joinOrDemolish(*sim, *id)) break;
        }

    // Goods for the hall crowd the few roads that reach it: a paver's hut by the hall lays cobbles and
    // then flagstones on the busiest of them, where a second carrier joins the first.
    AutoPlanner::placeJoined(*sim, BuildingType::paver, h + Tile{-4, -2}, 3);
    sim->setAutoPave(RoadLevel::highRoad);

    std::vector<std::int64_t> kilns;
    sim->state.buildings.forEach([&](std::int64_t id, const Building& b) {
        if (b.type == BuildingType::brickKiln) kilns.push_back(id);
    });
    for (const std::int64_t id : kilns)
        sim->setPriority(id, BuildingPriority::critical);
    for (int round = 0; round < 150; ++round) {
        sim->run(100);
        if (!anySite(*sim)) break;
    }
    for (const std::int64_t id : kilns)
        sim->setPriority(id, BuildingPriority::normal);
    // Joined one by one, the buildings hang on a tree of roads whose every way crosses the flags by the
    // hall: the grain of a farm beside the mill, the flour of a bakery beside it and the stone of the
    // paver's hut beside the quarry all went round by the hall and jammed its crossroads. Short roads
    // between flags near on the ground but far apart along the roads close the loops.
    AutoPlanner::linkNearFlags(*sim);
    sim->run(1600);
    for (int k = 0; k < 60; ++k)
        if (sim->isNight() || sim->hourOfDay() < 7.0) sim->run(100);
    for (int k = 0; k < 1200 && !sawingAndCarrying(*sim); ++k)
        sim->run(1);
    keepSpareTools(*sim);
    return sim;
}

} // namespace om::PresentationSettlement
