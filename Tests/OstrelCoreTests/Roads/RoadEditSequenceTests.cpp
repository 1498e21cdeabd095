// Random sequences of road edits (lay, split, remove, merge, one-way, upgrade): after every edit the
// tile grids, the flags' road lists and the roads' ends agree, and no id is left dangling.
#include "OstrelCore/Core/Basics/SplitMix64.hpp"

#include "RoadFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace om {
namespace {

// Every broken invariant, as text; empty when the network is consistent.
std::vector<std::string> problems(const Simulation& sim) {
    std::vector<std::string> found;
    const WorldState& s = sim.state;
    const auto note = [&](const std::string& text) { found.push_back(text); };
    s.segments.forEach([&](std::int64_t id, const RoadSegment& road) {
        const std::string name = "road " + std::to_string(id);
        if (road.id != id) note(name + " holds another id");
        if (road.tiles.size() < 2) note(name + " is too short");
        for (std::size_t i = 1; i < road.tiles.size(); ++i)
            if (road.tiles[i].hexDistance(road.tiles[i - 1]) != 1) note(name + " has a gap");
        for (const std::int64_t end : {road.a, road.b}) {
            const RoadNode* flag = s.nodes.find(end);
            if (!flag) {
                note(name + " ends at a missing flag");
                continue;
            }
            if (std::find(flag->segments.begin(), flag->segments.end(), id) == flag->segments.end())
                note(name + " is not listed at its flag " + std::to_string(end));
        }
        if (const RoadNode* a = s.nodes.find(road.a); a && a->tile != road.tiles.front())
            note(name + " starts off a");
        if (const RoadNode* b = s.nodes.find(road.b); b && b->tile != road.tiles.back())
            note(name + " ends off b");
        for (const Tile& t : road.interior())
            if (sim.segmentID(t) != id) note(name + " is missing from roadAt");
        for (const std::int64_t c : road.carriers) {
            const Worker* w = s.workers.find(c);
            const auto* job = w ? w->job.as<WorkerJob::Carrier>() : nullptr;
            if (!job || job->segment != id) note(name + " lists a carrier that is not its own");
        }
        if (road.oneWayFrom && *road.oneWayFrom != road.a && *road.oneWayFrom != road.b)
            note(name + " is one-way from a flag that is not its end");
    });
    s.nodes.forEach([&](std::int64_t id, const RoadNode& flag) {
        const std::string name = "flag " + std::to_string(id);
        if (sim.nodeID(flag.tile) != id) note(name + " is missing from nodeAt");
        if (sim.segmentID(flag.tile)) note(name + " stands on a road's interior");
        for (const std::int64_t r : flag.segments) {
            const RoadSegment* road = s.segments.find(r);
            if (!road || (road->a != id && road->b != id))
                note(name + " lists a road that does not end there");
        }
    });
    for (std::size_t i = 0; i < s.nodeAt.size(); ++i) {
        const Tile t = s.terrain.tile(static_cast<std::int64_t>(i));
        if (s.nodeAt[i] != 0) {
            const RoadNode* flag = s.nodes.find(s.nodeAt[i]);
            if (!flag || flag->tile != t) note("nodeAt names a flag that is not there at " + t.description());
        }
        if (s.roadAt[i] != 0) {
            const RoadSegment* road = s.segments.find(s.roadAt[i]);
            const auto inner = road ? road->interior() : std::span<const Tile>{};
            if (std::find(inner.begin(), inner.end(), t) == inner.end())
                note("roadAt names a road that does not pass " + t.description());
        }
    }
    return found;
}

template <class T>
const T& pick(SplitMix64& rng, const std::vector<T>& list) {
    return list[static_cast<std::size_t>(rng.nextInt(static_cast<std::int64_t>(list.size())))];
}

TEST(RoadEditSequences, NetworkStaysConsistent) {
    for (const std::uint64_t seed : {1ULL, 2ULL, 3ULL, 4ULL}) {
        auto sim = test::flatRealm(20, 20);
        SplitMix64 rng(seed);
        for (int step = 0; step < 400; ++step) {
            const std::vector<std::int64_t> roads = sim->state.segments.ids();
            const std::vector<std::int64_t> flags = sim->state.nodes.ids();
            const std::int64_t kind = rng.nextInt(10);
            std::string edit;
            if (kind < 4 || roads.empty()) {
                std::vector<Tile> path{Tile{rng.nextInt(20), rng.nextInt(20)}};
                const std::int64_t length = 1 + rng.nextInt(9);
                for (std::int64_t k = 0; k < length; ++k)
                    path.push_back(path.back().neighbor(rng.nextInt(6)));
                sim->buildRoad(path);
                edit = "lay";
            } else if (kind == 4) {
                const RoadSegment& road = *sim->state.segments.find(pick(rng, roads));
                const std::int64_t r = road.id;
                const Tile at = pick(rng, road.tiles);
                if (rng.chance(0.5) && !road.carriers.empty()) {
                    Worker& w = *sim->state.workers.find(road.carriers.front());
                    w.phase = WorkerPhase::toPickup;
                    w.targetNode = road.b;
                }
                sim->splitSegment(r, at);
                edit = "split";
            } else if (kind == 5) {
                sim->removeSegment(pick(rng, roads));
                edit = "remove road";
            } else if (kind == 6 && !flags.empty()) {
                const std::int64_t f = pick(rng, flags);
                if (rng.chance(0.3)) test::goodAt(*sim, f);
                sim->removeNode(f);
                if (rng.chance(0.5)) {
                    for (const std::int64_t id : sim->state.nodes.ids())
                        sim->state.nodes.find(id)->items.clear();
                    sim->finishFlagRemovals();
                }
                edit = "remove flag";
            } else if (kind == 7) {
                sim->cycleOneWay(pick(rng, roads));
                edit = "one-way";
            } else if (kind == 8) {
                sim->upgradeSegment(pick(rng, roads));
                edit = "upgrade";
            } else {
                const std::int64_t r = pick(rng, roads);
                if (sim->state.segments.find(r)->carriers.empty()) test::carrierOn(*sim, r);
                edit = "carrier";
            }
            const auto broken = problems(*sim);
            ASSERT_TRUE(broken.empty())
                << "seed " << seed << " step " << step << " after " << edit << ": " << broken.front();
        }
        EXPECT_GT(sim->state.segments.nextID(), 20) << seed; // the sequence did build a network
    }
}

} // namespace
} // namespace om
