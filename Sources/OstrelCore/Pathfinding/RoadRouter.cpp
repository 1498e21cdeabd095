// The road router: Dijkstra outward from a destination flag over the flag graph, with the costs the
// realm noted, and trees cached per destination and kind while the layout and those costs stand.
#include "OstrelCore/Pathfinding/RoadRouter.hpp"

#include "OstrelCore/Roads/RoadNetwork/Logistics.hpp"
#include "OstrelCore/Roads/RoadNetwork/RoadSegment.hpp"
#include "OstrelCore/Roads/RoadNetwork/RouteCosts.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Simulation/WorldState.hpp"

#include <algorithm>
#include <cstring>

namespace om {

namespace {

bool isPendingRemoval(const RoadNode& node) { return node.removalPending.value_or(false); }

bool isFull(const RoadNode& node) {
    return static_cast<std::int64_t>(node.items.size()) >= Logistics::nodeCapacity;
}

// Fills the list with `count` copies of `value`; when it must grow, it takes room for a quarter more, so
// that a graph growing a flag at a time does not grow every tree each time.
template <class T>
void assignWithRoom(std::vector<T>& list, std::size_t count, T value) {
    if (list.capacity() < count) list.reserve(count + count / 4);
    list.assign(count, value);
}

std::int64_t costsSerial(const WorldState& state) { return state.routeCosts ? state.routeCosts->serial : 0; }

// The flag of the hall the realm's carriers set out from; 0 without a hall.
std::int64_t hallFlagOf(const WorldState& state) {
    const Building* hall = state.buildings.find(state.hall);
    return hall ? hall->flagNode : 0;
}

// A noted count by id; 0 beyond the list (a road laid since the note).
std::int64_t notedCount(const std::vector<std::int64_t>& list, std::size_t id) {
    return id < list.size() ? list[id] : 0;
}

} // namespace

double RoadRouter::segmentCost(const RoadSegment& segment) {
    const auto length = static_cast<double>(segment.length());
    double c = length / segment.speed();
    c = c * routeFactor(segment.level);
    c = c + static_cast<double>(queuePenalty(segment, std::nullopt));
    if (segment.carriers.empty()) c = c + 25.0;
    return c;
}

std::int64_t RoadRouter::queuePenalty(const RoadSegment& segment, std::optional<std::int64_t> waiting) {
    const std::int64_t w = std::max<std::int64_t>(0, waiting.value_or(segment.waiting));
    const auto carriers = static_cast<std::int64_t>(segment.carriers.size());
    std::int64_t p = w * segment.length() / std::max<std::int64_t>(1, carriers);
    if (segment.level == RoadLevel::highRoad) p = p * 4 / 5;
    return p;
}

std::int64_t RoadRouter::jamPenalty(const RoadSegment& segment) {
    return segment.level == RoadLevel::highRoad ? 6 : 8;
}

void RoadRouter::noteCosts(const WorldState& state, RouteCosts& costs) {
    costs.serial += 1;
    costs.tick = state.tick;
    const std::size_t segmentSlots = state.segments.slotCount() + 1;
    assignWithRoom(costs.carriers, segmentSlots, std::int64_t{0});
    assignWithRoom(costs.waiting, segmentSlots, std::int64_t{0});
    // Room for every flag, so that a note allocates only when the flags outgrow it.
    const std::size_t flags = state.nodes.slotCount();
    if (costs.fullFlags.capacity() < flags) costs.fullFlags.reserve(flags + flags / 4);
    costs.fullFlags.clear();
    state.segments.forEach([&](std::int64_t id, const RoadSegment& segment) {
        const auto i = static_cast<std::size_t>(id);
        costs.carriers[i] = static_cast<std::int64_t>(segment.carriers.size());
        costs.waiting[i] = segment.waiting;
    });
    for (const std::int64_t id : state.nodes.liveIds())
        if (isFull(*state.nodes.find(id))) costs.fullFlags.push_back(id);
}

void RoadRouter::invalidate() {
    dropAll(goods_, goodsLive_);
    dropAll(walk_, walkLive_);
}

void RoadRouter::dropAll(Slots& slots, std::vector<std::int64_t>& live) {
    for (const std::int64_t dest : live) {
        auto& slot = slots[static_cast<std::size_t>(dest)];
        if (slot) spare_.push_back(std::move(slot));
    }
    live.clear();
}

std::unique_ptr<RoadRouter::Tree> RoadRouter::spareTree() {
    if (spare_.empty()) return std::make_unique<Tree>();
    auto tree = std::move(spare_.back());
    spare_.pop_back();
    return tree;
}

bool RoadRouter::fresh(const Tree& tree, const WorldState& state) const {
    return tree.kept && tree.topology == state.topologyVersion && tree.costs == costsSerial(state) &&
           tree.nodeSlots == state.nodes.slotCount() && tree.segmentSlots == state.segments.slotCount() &&
           tree.hall == hallFlagOf(state);
}

// Once the layout or the noted costs changed, works out the steps the searches read anew. A tree is a
// function of its kind's steps alone, so the trees of a kind whose steps came out the same stay, and the
// others go to the spare pool, so the cache holds only live trees and their storage serves the next
// rebuilds.
void RoadRouter::sweepIfDue(const WorldState& state) {
    const std::int64_t serial = costsSerial(state);
    const std::size_t nodes = state.nodes.slotCount();
    const std::size_t segments = state.segments.slotCount();
    const std::int64_t hall = hallFlagOf(state);
    if (sweptTopology_ == state.topologyVersion && sweptCosts_ == serial && sweptNodes_ == nodes &&
        sweptSegments_ == segments && sweptHall_ == hall)
        return;
    sweptHall_ = hall;
    sweptTopology_ = state.topologyVersion;
    sweptCosts_ = serial;
    sweptNodes_ = nodes;
    sweptSegments_ = segments;
    refreshGraph(state);
    refreshCosts(state);
    keepOrDrop(goods_, goodsLive_, costs_.goods, goodsBefore_, state);
    keepOrDrop(walk_, walkLive_, costs_.walk, walkBefore_, state);
}

namespace {

// Whether the steps of flag `u` are the same in both lists, bit for bit (a step is two doubles and two
// 32-bit ids, without padding).
template <class StepList>
bool sameStepsOf(const StepList& now, const StepList& before, std::size_t u) {
    const std::uint32_t n0 = now.first[u], n1 = now.first[u + 1];
    const std::uint32_t b0 = before.first[u], b1 = before.first[u + 1];
    return n1 - n0 == b1 - b0 && (n1 == n0 || std::memcmp(&now.steps[n0], &before.steps[b0],
                                                          (n1 - n0) * sizeof(now.steps[0])) == 0);
}

} // namespace

// A tree stays when its search would run the same over the new steps as over the old, step for step:
// every flag whose steps changed is one the search has not left yet (it will read the new steps when it
// gets there), or one all of whose steps, old and new, lead to flags settled nearer the end (a step
// from a flag at cost d costs at least d, so it never beats a flag already settled below d), or one
// whose changed steps lowered no cost, old or new: the far flag's cost the search found there was no
// greater than either cost over the step. Then every cost it lowered and every pair it pushed, in order
// and ties included, is the same, and so is what it works out from where it stopped. The others go to
// the spare pool.
void RoadRouter::keepOrDrop(Slots& slots, std::vector<std::int64_t>& live, const Steps& now, Steps& before,
                            const WorldState& state) {
    static_assert(sizeof(Step) == 2 * sizeof(double) + 2 * sizeof(std::int32_t));
    const bool sameFlags = now.first.size() == before.first.size();
    // Scratch while sweeping: by flag id, whether its steps changed.
    std::vector<std::uint8_t>& changed = reachMark_;
    bool anyChanged = !sameFlags;
    if (sameFlags) {
        changed.assign(now.first.size(), 0);
        for (std::size_t u = 0; u + 1 < now.first.size(); ++u) {
            const bool differs = !sameStepsOf(now, before, u);
            changed[u] = differs ? 1 : 0;
            anyChanged = anyChanged || differs;
        }
    }
    // Whether the search, having settled flag `u`, stepped over none of the list's steps of it to a flag
    // not settled before: each leads to a flag nearer the end, so it neither lowered a cost nor fed the heap.
    const auto onlyBackwardSteps = [](const Tree& tree, const Steps& list, std::size_t u) {
        const double here = tree.dist[u];
        for (std::uint32_t k = list.first[u]; k < list.first[u + 1]; ++k) {
            const auto v = static_cast<std::size_t>(list.steps[k].far);
            if (!tree.settled[v] || !(tree.dist[v] < here)) return false;
        }
        return true;
    };
    // Whether the search's changed steps from flag `u`, in the same places of both lists, lowered no
    // cost either way: the cost it found at the far flag is no greater than the old or the new one.
    const auto stepsLowerNothing = [&](const Tree& tree, std::size_t u) {
        const std::uint32_t k0 = now.first[u], k1 = now.first[u + 1];
        if (!tree.seenFits || before.first[u] != k0 || before.first[u + 1] != k1) return false;
        const double here = tree.dist[u];
        for (std::uint32_t k = k0; k < k1; ++k) {
            const Step& was = before.steps[k];
            const Step& is = now.steps[k];
            if (was.far != is.far || was.road != is.road) return false;
            if (was.cost == is.cost && was.jam == is.jam) continue;
            double then = was.cost + here;
            if (was.jam != 0.0) then = then + was.jam;
            double nowCost = is.cost + here;
            if (is.jam != 0.0) nowCost = nowCost + is.jam;
            const double found = tree.seen[k];
            if (found > then || found > nowCost) return false;
        }
        return true;
    };
    const bool sameLayout = sameFlags && now.first == before.first;
    const std::size_t nodeSlots = state.nodes.slotCount();
    std::size_t kept = 0;
    for (const std::int64_t dest : live) {
        auto& slot = slots[static_cast<std::size_t>(dest)];
        Tree& tree = *slot;
        bool stays = tree.dist.size() == nodeSlots + 1 && state.nodes.contains(dest);
        if (stays && anyChanged) {
            stays = sameFlags;
            for (std::size_t u = 1; stays && u < changed.size() && u <= nodeSlots; ++u)
                stays = !changed[u] || !tree.settled[u] ||
                        (onlyBackwardSteps(tree, before, u) && onlyBackwardSteps(tree, now, u)) ||
                        stepsLowerNothing(tree, u);
        }
        if (!stays) {
            spare_.push_back(std::move(slot));
            continue;
        }
        tree.topology = state.topologyVersion;
        tree.tick = state.routeCosts ? state.routeCosts->tick : 0;
        tree.costs = costsSerial(state);
        tree.nodeSlots = nodeSlots;
        tree.segmentSlots = state.segments.slotCount();
        tree.hall = hallFlagOf(state);
        // The search goes on over the new list: its places hold the costs found from here on.
        tree.seenFits = tree.seenFits && sameLayout;
        if (tree.seen.size() < now.steps.size()) tree.seen.resize(now.steps.size());
        live[kept++] = dest;
    }
    live.resize(kept);
    if (anyChanged) {
        before.first = now.first;
        before.steps = now.steps;
    }
}

void RoadRouter::refreshGraph(const WorldState& state) {
    Graph& g = graph_;
    const std::size_t nodeSlots = state.nodes.slotCount();
    const std::size_t segmentSlots = state.segments.slotCount();
    const std::int64_t hallFlag = hallFlagOf(state);
    if (g.topology == state.topologyVersion && g.nodeSlots == nodeSlots && g.segmentSlots == segmentSlots &&
        g.hallFlag == hallFlag)
        return;
    g.hallFlag = hallFlag;
    g.topology = state.topologyVersion;
    g.nodeSlots = nodeSlots;
    g.segmentSlots = segmentSlots;
    costs_.serial = -1; // the costs are worked out again for the new layout
    const auto n = static_cast<std::int64_t>(nodeSlots);

    g.flag.assign(nodeSlots + 1, 0);
    g.first.assign(nodeSlots + 2, 0);
    g.road.clear();
    g.far.clear();
    g.use.clear();
    g.owner.clear();
    for (std::int64_t u = 1; u <= n; ++u) {
        g.first[static_cast<std::size_t>(u)] = static_cast<std::uint32_t>(g.road.size());
        const RoadNode* node = state.nodes.find(u);
        if (!node) continue;
        g.flag[static_cast<std::size_t>(u)] = isPendingRemoval(*node) ? 2 : 1;
        for (const std::int64_t s : node->segments) {
            const RoadSegment* segment = state.segments.find(s);
            if (!segment) continue;
            const std::int64_t v = segment->other(u);
            if (v < 0 || v > n) continue;
            const bool goods = !segment->oneWayFrom || *segment->oneWayFrom == v;
            const bool walkers = !segment->isWaterway();
            g.road.push_back(s);
            g.far.push_back(v);
            g.use.push_back(static_cast<std::uint8_t>((goods ? 1 : 0) | (walkers ? 2 : 0)));
            g.owner.push_back(u);
        }
    }
    g.first[nodeSlots + 1] = static_cast<std::uint32_t>(g.road.size());
    // The same road ends listed by their far flag.
    g.inFirst.assign(nodeSlots + 2, 0);
    for (const std::int64_t v : g.far)
        ++g.inFirst[static_cast<std::size_t>(v) + 1];
    for (std::size_t u = 1; u < g.inFirst.size(); ++u)
        g.inFirst[u] += g.inFirst[u - 1];
    g.inEnd.resize(g.far.size());
    g.inFill.assign(g.inFirst.begin(), g.inFirst.end() - 1);
    for (std::size_t k = 0; k < g.far.size(); ++k)
        g.inEnd[g.inFill[static_cast<std::size_t>(g.far[k])]++] = static_cast<std::uint32_t>(k);

    g.steps.assign(segmentSlots + 1, 0);
    g.speed.assign(segmentSlots + 1, 1.0);
    g.factor.assign(segmentSlots + 1, 1.0);
    g.high.assign(segmentSlots + 1, 0);
    state.segments.forEach([&](std::int64_t id, const RoadSegment& segment) {
        const auto i = static_cast<std::size_t>(id);
        g.steps[i] = segment.length();
        g.speed[i] = segment.speed();
        g.factor[i] = routeFactor(segment.level);
        g.high[i] = segment.level == RoadLevel::highRoad ? 1 : 0;
    });

    // The roads a carrier can walk to from the hall: those with an end its walk over the roads reaches.
    // Roads the hall's roads reach only over water are the ones no carrier can come to; a network of
    // roads lying apart from the hall's is left as it is.
    const bool anyHall = hallFlag >= 1 && hallFlag <= n;
    g.manned.assign(segmentSlots + 1, 1);
    if (!anyHall) return;
    // By flag id: 1 reached on foot from the hall, 2 reached only over water as well.
    reachMark_.assign(nodeSlots + 1, 0);
    reachQueue_.clear();
    reachQueue_.push_back(hallFlag);
    reachMark_[static_cast<std::size_t>(hallFlag)] = 1;
    // The second walk starts again from every flag the first reached on foot, which the queue still holds,
    // and goes over the waterways too.
    for (const std::uint8_t kind : {std::uint8_t{1}, std::uint8_t{2}})
        for (std::size_t head = 0; head < reachQueue_.size(); ++head) {
            const auto u = static_cast<std::size_t>(reachQueue_[head]);
            for (std::uint32_t k = g.first[u]; k < g.first[u + 1]; ++k) {
                const auto v = static_cast<std::size_t>(g.far[k]);
                if (reachMark_[v] || (kind == 1 && !(g.use[k] & 2))) continue;
                reachMark_[v] = kind;
                reachQueue_.push_back(g.far[k]);
            }
        }
    reachQueue_.clear();
    for (std::size_t u = 1; u <= nodeSlots; ++u) {
        if (reachMark_[u] != 2) continue;
        for (std::uint32_t k = g.first[u]; k < g.first[u + 1]; ++k)
            if (reachMark_[static_cast<std::size_t>(g.far[k])] != 1)
                g.manned[static_cast<std::size_t>(g.road[k])] = 0;
    }
}

// segmentCost and the full-flag test of every road and flag of the graph, with the carriers, waiting
// goods and full flags the realm noted in place of the live ones.
void RoadRouter::refreshCosts(const WorldState& state) {
    const Graph& g = graph_;
    Costs& c = costs_;
    const std::int64_t serial = costsSerial(state);
    if (c.serial == serial && c.topology == g.topology && c.nodeSlots == g.nodeSlots &&
        c.segmentSlots == g.segmentSlots && c.hallFlag == g.hallFlag)
        return;
    c.hallFlag = g.hallFlag;
    c.serial = serial;
    c.topology = g.topology;
    c.nodeSlots = g.nodeSlots;
    c.segmentSlots = g.segmentSlots;
    static const RouteCosts none;
    const RouteCosts& noted = state.routeCosts ? *state.routeCosts : none;
    assignWithRoom(c.cost, g.segmentSlots + 1, 0.0);
    assignWithRoom(c.jam, g.segmentSlots + 1, std::uint8_t{0});
    assignWithRoom(c.full, g.nodeSlots + 1, std::uint8_t{0});
    assignWithRoom(c.shut, g.segmentSlots + 1, std::uint8_t{0});
    for (std::size_t i = 1; i <= g.segmentSlots; ++i) {
        if (!state.segments.contains(static_cast<std::int64_t>(i))) continue;
        const std::int64_t carriers = notedCount(noted.carriers, i);
        const std::int64_t waiting = notedCount(noted.waiting, i);
        std::int64_t queue =
            std::max<std::int64_t>(0, waiting) * g.steps[i] / std::max<std::int64_t>(1, carriers);
        if (g.high[i]) queue = queue * 4 / 5;
        double cost = static_cast<double>(g.steps[i]) / g.speed[i];
        cost = cost * g.factor[i];
        cost = cost + static_cast<double>(queue);
        if (carriers == 0) cost = cost + 25.0;
        if (carriers == 0 && !g.manned[i]) c.shut[i] = 1;
        c.cost[i] = cost;
        c.jam[i] = g.high[i] ? 6 : 8;
    }
    for (const std::int64_t id : noted.fullFlags)
        if (id >= 1 && static_cast<std::size_t>(id) <= g.nodeSlots) c.full[static_cast<std::size_t>(id)] = 1;
    listSteps(c.goods, false);
    listSteps(c.walk, true);
}

// The road ends each flag's search steps over, in the graph's order, with their costs: what the search
// would read of the graph and the costs at every flag it leaves.
void RoadRouter::listSteps(Steps& list, bool walking) {
    const Graph& g = graph_;
    const Costs& c = costs_;
    const std::uint8_t usable = walking ? 2 : 1;
    const std::uint8_t closedFlag = walking ? 0 : 2; // goods never pass a flag pending removal
    if (list.first.capacity() < g.nodeSlots + 2) list.first.reserve(g.nodeSlots + 2 + (g.nodeSlots + 2) / 4);
    list.first.resize(g.nodeSlots + 2);
    if (list.steps.capacity() < g.road.size()) list.steps.reserve(g.road.size() + g.road.size() / 4);
    list.steps.clear();
    for (std::size_t u = 0; u <= g.nodeSlots; ++u) {
        list.first[u] = static_cast<std::uint32_t>(list.steps.size());
        if (u == 0 || g.flag[u] == 0 || g.flag[u] == closedFlag) continue;
        for (std::uint32_t k = g.first[u]; k < g.first[u + 1]; ++k) {
            if (!(g.use[k] & usable)) continue;
            const auto i = static_cast<std::size_t>(g.road[k]);
            if (c.jam[i] == 0 || (!walking && c.shut[i])) continue;
            const auto v = static_cast<std::size_t>(g.far[k]);
            list.steps.push_back({c.cost[i], c.full[v] ? static_cast<double>(c.jam[i]) : 0.0,
                                  static_cast<std::int32_t>(v), static_cast<std::int32_t>(i)});
        }
    }
    list.first[g.nodeSlots + 1] = static_cast<std::uint32_t>(list.steps.size());
}

void RoadRouter::start(Tree& tree, std::int64_t dest, const WorldState& state) {
    refreshGraph(state);
    refreshCosts(state);
    const std::size_t count = graph_.nodeSlots + 1;
    assignWithRoom(tree.dist, count, infinity);
    assignWithRoom(tree.next, count, std::int32_t{0});
    assignWithRoom(tree.settled, count, std::uint8_t{0});
    const std::size_t steps = std::max(costs_.goods.steps.size(), costs_.walk.steps.size());
    if (tree.seen.capacity() < steps) tree.seen.reserve(steps + steps / 4);
    tree.seen.resize(steps);
    tree.seenFits = true;
    tree.topology = state.topologyVersion;
    tree.tick = state.routeCosts ? state.routeCosts->tick : 0;
    tree.costs = costsSerial(state);
    tree.nodeSlots = graph_.nodeSlots;
    tree.segmentSlots = graph_.segmentSlots;
    tree.hall = graph_.hallFlag;
    tree.complete = false;
    tree.dist[static_cast<std::size_t>(dest)] = 0.0;
    tree.open.removeAll();
    tree.open.push(0.0, dest);
}

void RoadRouter::advance(Tree& tree, bool walking, std::int64_t until) {
    if (tree.complete) return;
    const bool whole = until < 1 || until >= static_cast<std::int64_t>(tree.settled.size());
    if (!whole && tree.settled[static_cast<std::size_t>(until)]) return;
    double* const dist = tree.dist.data();
    std::int32_t* const next = tree.next.data();
    std::uint8_t* const settled = tree.settled.data();
    const Steps& list = walking ? costs_.walk : costs_.goods;
    const std::uint32_t* const first = list.first.data();
    const Step* const steps = list.steps.data();
    double* const seen = tree.seen.data();
    MinHeap& heap = tree.open;
    while (const auto top = heap.pop()) {
        const auto [d, u] = *top;
        if (d > dist[u]) continue;
        settled[u] = 1;
        const std::uint32_t end = first[u + 1];
        for (std::uint32_t k = first[u]; k < end; ++k) {
            const Step& step = steps[k];
            double candidate = step.cost + d;
            if (step.jam != 0.0) candidate = candidate + step.jam;
            const std::int32_t v = step.far;
            seen[k] = dist[v];
            if (dist[v] > candidate) {
                dist[v] = candidate;
                next[v] = step.road;
                heap.push(candidate, v);
            }
        }
        if (u == until) return;
    }
    tree.complete = true;
}

const RoadRouter::Tree* RoadRouter::held(std::int64_t dest, const WorldState& state, bool walking) const {
    const Slots& slots = walking ? walk_ : goods_;
    if (dest < 1 || dest >= static_cast<std::int64_t>(slots.size())) return nullptr;
    const Tree* cached = slots[static_cast<std::size_t>(dest)].get();
    if (!cached || !cached->complete || !fresh(*cached, state)) return nullptr;
    return cached;
}

const RoadRouter::Tree& RoadRouter::treeFor(std::int64_t dest, const WorldState& state, bool walking,
                                            std::int64_t from) {
    sweepIfDue(state);
    Slots& slots = walking ? walk_ : goods_;
    std::vector<std::int64_t>& live = walking ? walkLive_ : goodsLive_;
    const auto n = static_cast<std::int64_t>(state.nodes.slotCount());
    // A flag outside the tree is answered without working the tree out any further.
    const std::int64_t until = from == wholeTree || (from >= 1 && from <= n) ? from : -1;

    if (dest >= 1 && dest < static_cast<std::int64_t>(slots.size())) {
        Tree* cached = slots[static_cast<std::size_t>(dest)].get();
        if (cached && fresh(*cached, state)) {
            if (until != -1) advance(*cached, walking, until);
            return *cached;
        }
    }

    if (dest <= 0 || dest > n || !state.nodes.contains(dest)) {
        unreachable_.dist.assign(static_cast<std::size_t>(n + 1), infinity);
        unreachable_.next.assign(static_cast<std::size_t>(n + 1), 0);
        unreachable_.topology = state.topologyVersion;
        unreachable_.tick = state.tick;
        unreachable_.kept = false;
        unreachable_.complete = true;
        return unreachable_;
    }

    if (static_cast<std::int64_t>(slots.size()) <= dest) slots.resize(static_cast<std::size_t>(n + 1));
    auto& slot = slots[static_cast<std::size_t>(dest)];
    if (!slot) {
        slot = spareTree();
        live.push_back(dest);
    }
    start(*slot, dest, state);
    slot->kept = true;
    ++treesBuilt_;
    if (until != -1) advance(*slot, walking, until);
    return *slot;
}

const RoadRouter::Tree& RoadRouter::tree(std::int64_t dest, const Simulation& sim, bool walking) {
    return treeFor(dest, sim.state, walking);
}

const RoadRouter::Tree& RoadRouter::tree(std::int64_t dest, const WorldState& state, bool walking) {
    return treeFor(dest, state, walking);
}

double RoadRouter::distance(std::int64_t from, std::int64_t to, const Simulation& sim, bool walking) {
    return distance(from, to, sim.state, walking);
}

double RoadRouter::distance(std::int64_t from, std::int64_t to, const WorldState& state, bool walking) {
    const Tree& t = treeFor(to, state, walking, from);
    return t.holds(from) ? t.dist[static_cast<std::size_t>(from)] : infinity;
}

void RoadRouter::reachable(std::int64_t from, const std::vector<std::int64_t>& dests, const Simulation& sim,
                           bool walking, std::vector<std::uint8_t>& reach) {
    const WorldState& state = sim.state;
    refreshGraph(state);
    refreshCosts(state);
    const Graph& g = graph_;
    const auto n = static_cast<std::int64_t>(g.nodeSlots);

    // The tree toward a flag reaches `from` when its search, run backwards, gets there: from `from`
    // over each road end that names it as the far flag, to the flag owning that end, as long as the
    // search would step on from that flag.
    const std::uint8_t usable = walking ? 2 : 1;
    const std::uint8_t closedFlag = walking ? 0 : 2;
    reachMark_.assign(g.nodeSlots + 1, 0);
    reachQueue_.clear();
    if (from >= 1 && from <= n) reachQueue_.push_back(from);
    for (std::size_t head = 0; head < reachQueue_.size(); ++head) {
        const auto v = static_cast<std::size_t>(reachQueue_[head]);
        for (std::uint32_t j = g.inFirst[v]; j < g.inFirst[v + 1]; ++j) {
            const std::uint32_t k = g.inEnd[j];
            if (!(g.use[k] & usable) || !state.segments.contains(g.road[k])) continue;
            if (!walking && costs_.shut[static_cast<std::size_t>(g.road[k])]) continue;
            const auto u = static_cast<std::size_t>(g.owner[k]);
            if (reachMark_[u] || g.flag[u] == 0 || g.flag[u] == closedFlag) continue;
            reachMark_[u] = 1;
            reachQueue_.push_back(g.owner[k]);
        }
    }

    reach.assign(dests.size(), 0);
    for (std::size_t i = 0; i < dests.size(); ++i) {
        const std::int64_t dest = dests[i];
        if (dest < 1 || dest > n || !state.nodes.contains(dest)) continue;
        reach[i] = dest == from || reachMark_[static_cast<std::size_t>(dest)] ? 1 : 0;
    }
}

namespace {

std::optional<std::int64_t> firstHop(const RoadRouter::Tree& tree, std::int64_t from) {
    if (!tree.holds(from)) return std::nullopt;
    const std::int32_t s = tree.next[static_cast<std::size_t>(from)];
    if (s == 0) return std::nullopt;
    return s;
}

} // namespace

std::optional<std::int64_t> RoadRouter::nextSegment(std::int64_t from, std::int64_t to,
                                                    const Simulation& sim) {
    return nextSegment(from, to, sim.state);
}

std::vector<std::int64_t> RoadRouter::goodsRoute(std::int64_t from, std::int64_t to, const Simulation& sim) {
    std::vector<std::int64_t> route;
    const auto hops = static_cast<std::int64_t>(sim.state.segments.liveIds().size());
    for (std::int64_t at = from; at != to && static_cast<std::int64_t>(route.size()) < hops;) {
        const std::optional<std::int64_t> road = nextSegment(at, to, sim.state);
        const RoadSegment* segment = road ? sim.state.segments.find(*road) : nullptr;
        if (!segment) break;
        route.push_back(*road);
        at = segment->other(at);
    }
    return route;
}

std::optional<std::int64_t> RoadRouter::nextSegment(std::int64_t from, std::int64_t to,
                                                    const WorldState& state) {
    if (from == to) return std::nullopt;
    return firstHop(treeFor(to, state, false, from), from);
}

std::optional<std::vector<std::int64_t>> RoadRouter::pathAlong(const Tree& tree, std::int64_t from,
                                                               std::int64_t to, const WorldState& state) {
    if (!tree.holds(from) || !(tree.dist[static_cast<std::size_t>(from)] < infinity)) return std::nullopt;
    constexpr std::int64_t maxHops = 10000;
    std::vector<std::int64_t> path{from};
    std::int64_t cur = from;
    for (std::int64_t appended = 0;; ++appended) {
        if (cur == to) return path;
        if (appended == maxHops) return path;
        if (!tree.holds(cur)) return std::nullopt;
        const std::int64_t s = tree.next[static_cast<std::size_t>(cur)];
        const RoadSegment* segment = s > 0 ? state.segments.find(s) : nullptr;
        if (!segment) return std::nullopt;
        cur = segment->other(cur);
        path.push_back(cur);
    }
}

std::optional<std::vector<std::int64_t>> RoadRouter::nodePath(std::int64_t from, std::int64_t to,
                                                              const Simulation& sim, bool walking) {
    return nodePath(from, to, sim.state, walking);
}

std::optional<std::vector<std::int64_t>> RoadRouter::nodePath(std::int64_t from, std::int64_t to,
                                                              const WorldState& state, bool walking) {
    if (from == to) return std::vector<std::int64_t>{from};
    // Every flag on the way is nearer the end than `from`, so it is settled once `from` is.
    return pathAlong(treeFor(to, state, walking, from), from, to, state);
}

std::optional<double> RoadRouter::hopCostIn(std::int64_t segmentID, std::int64_t from, std::int64_t to,
                                            const WorldState& state, bool queued) {
    const RoadSegment* segment = state.segments.find(segmentID);
    if (!segment) return std::nullopt;
    if (segment->a != from && segment->b != from) return std::nullopt;
    if (segment->oneWayFrom && *segment->oneWayFrom != from) return std::nullopt;
    const std::int64_t far = segment->a != from ? segment->a : segment->b;
    const RoadNode* farNode = state.nodes.find(far);
    if (!farNode || isPendingRemoval(*farNode)) return std::nullopt;
    const RoadSegment& seg = *segment; // the tree search reads the stores and never changes them
    const Tree& t = treeFor(to, state, false, far);
    if (!t.holds(far) || !(t.dist[static_cast<std::size_t>(far)] < infinity)) return std::nullopt;
    double c = t.dist[static_cast<std::size_t>(far)] + segmentCost(seg);
    if (queued) {
        const std::int64_t drop = queuePenalty(seg, std::nullopt) - queuePenalty(seg, seg.waiting - 1);
        c = c - static_cast<double>(drop);
    }
    if (const RoadNode* fromNode = state.nodes.find(from); fromNode && isFull(*fromNode))
        c = c + static_cast<double>(jamPenalty(seg));
    return c;
}

std::optional<double> RoadRouter::hopCost(std::int64_t segment, std::int64_t from, std::int64_t to,
                                          const Simulation& sim, bool queued) {
    return hopCostIn(segment, from, to, sim.state, queued);
}

std::optional<double> RoadRouter::hopCost(std::int64_t segment, std::int64_t from, std::int64_t to,
                                          const WorldState& state, bool queued) {
    return hopCostIn(segment, from, to, state, queued);
}

} // namespace om
