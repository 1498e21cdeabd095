// RoadRouter: cached shortest-path trees over a realm's flag graph, one per destination flag and
// kind (goods or walkers), answering route costs, first hops and flag paths.
#pragma once

#include "OstrelCore/Pathfinding/Pathfinding/MinHeap.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace om {

class Simulation;
struct RoadSegment;
struct WorldState;

class RoadRouter {
  public:
    // A cached tree is reused only while fewer than this many ticks have passed since it was built.
    static constexpr std::int64_t refreshTicks = 40;
    static constexpr double infinity = std::numeric_limits<double>::infinity();

    // One tree toward one destination flag: per flag id the cost to the destination and the first
    // segment to take (0 for none); entry 0 belongs to no flag.
    struct Tree {
        std::vector<double> dist;
        std::vector<std::int32_t> next;
        std::int64_t topology = 0;
        std::int64_t tick = 0;

        // Whether a flag id is an index of the tree (1 … number of node slots when built).
        bool holds(std::int64_t flag) const {
            return flag >= 1 && flag < static_cast<std::int64_t>(dist.size());
        }

      private:
        friend class RoadRouter;
        bool kept = false;          // stored in the cache and fit for reuse
        std::int32_t deferred = -1; // the snapshot it is still to be worked out from, else -1
    };

    RoadRouter() = default;
    RoadRouter(const RoadRouter&) = delete;
    RoadRouter& operator=(const RoadRouter&) = delete;
    RoadRouter(RoadRouter&&) noexcept = default;
    RoadRouter& operator=(RoadRouter&&) noexcept = default;

    // The tree toward flag `dest` for walkers or for goods, cached or fresh. The reference stays
    // valid until the road graph changes or the tree ages out and another question is asked.
    const Tree& tree(std::int64_t dest, const Simulation& sim, bool walking);
    // The cost from one flag to another; +infinity when unreachable.
    double distance(std::int64_t from, std::int64_t to, const Simulation& sim, bool walking);
    // The first segment on the goods route between two flags; none when they are the same flag or
    // no route exists.
    std::optional<std::int64_t> nextSegment(std::int64_t from, std::int64_t to, const Simulation& sim);
    // The flag ids from `from` to `to` inclusive; none when no route exists.
    std::optional<std::vector<std::int64_t>> nodePath(std::int64_t from, std::int64_t to,
                                                      const Simulation& sim, bool walking);
    // The cost of sending a good lying at `from` over `segment` toward `to`; with `queued` the good
    // is already counted among the segment's waiting goods. None when the hop is not possible.
    std::optional<double> hopCost(std::int64_t segment, std::int64_t from, std::int64_t to,
                                  const Simulation& sim, bool queued);

    // For each flag of `dests`, whether a route leads to it from `from` (what std::isfinite of
    // distance(from, dest) answers), written to `reach` in the same order. The trees those questions
    // would build are cached as if built now, but each is worked out only when it is first asked for.
    void reachable(std::int64_t from, const std::vector<std::int64_t>& dests, const Simulation& sim,
                   bool walking, std::vector<std::uint8_t>& reach);

    // The same questions on a bare world state, where every tree built is cached.
    const Tree& tree(std::int64_t dest, const WorldState& state, bool walking);
    double distance(std::int64_t from, std::int64_t to, const WorldState& state, bool walking);
    std::optional<std::int64_t> nextSegment(std::int64_t from, std::int64_t to, const WorldState& state);
    std::optional<std::vector<std::int64_t>> nodePath(std::int64_t from, std::int64_t to,
                                                      const WorldState& state, bool walking);
    std::optional<double> hopCost(std::int64_t segment, std::int64_t from, std::int64_t to,
                                  const WorldState& state, bool queued);

    // The cost of travelling one segment: length over speed, times the level's route factor, plus
    // its queue term, plus 25 when it has no carrier.
    static double segmentCost(const RoadSegment& segment);
    // The queue term of a segment's cost, from `waiting` when given, else the segment's count.
    static std::int64_t queuePenalty(const RoadSegment& segment, std::optional<std::int64_t> waiting);
    // The cost added for leaving a full flag over this segment: 6 on a high road, else 8.
    static std::int64_t jamPenalty(const RoadSegment& segment);

    // The tree toward `dest` the cache holds for the realm as it stands, worked out and fit for reuse;
    // null when there is none. Nothing is built, swept or counted.
    const Tree* held(std::int64_t dest, const WorldState& state, bool walking) const;
    // The flag ids along the tree from `from` to `to` inclusive, as nodePath answers them.
    static std::optional<std::vector<std::int64_t>> pathAlong(const Tree& tree, std::int64_t from,
                                                              std::int64_t to, const WorldState& state);

    // Drops every cached tree.
    void invalidate();
    // Trees stored into either cache since the router was made.
    std::int64_t treesBuilt() const { return treesBuilt_; }

  private:
    using Slots = std::vector<std::unique_ptr<Tree>>;

    // What a tree search reads that changes without a layout change, as it stood when trees were
    // promised: by segment id its cost and jam term (0 for no segment), by flag id whether it is full.
    struct Snapshot {
        std::int64_t topology = 0;
        std::int64_t tick = 0;
        std::vector<double> cost;
        std::vector<std::uint8_t> jam;
        std::vector<std::uint8_t> full;
    };

    const Tree& treeFor(std::int64_t dest, const WorldState& state, bool walking, const Simulation* sim);
    void build(Tree& tree, std::int64_t dest, const WorldState& state, bool walking);
    // The search itself over the current graph, reading the records or else the snapshot.
    void search(Tree& tree, std::int64_t dest, const WorldState& state, bool walking,
                const Snapshot* snapshot);
    bool fresh(const Tree& tree, std::int64_t topology, std::int64_t tick) const;
    void sweepIfDue(std::int64_t topology, std::int64_t tick);
    std::int32_t takeSnapshot(const WorldState& state);
    // Works out every promised tree that is still fit for reuse, from the graph as it stands.
    void settleDeferred(const WorldState& state);
    void sweep(std::int64_t topology, std::int64_t tick);
    void dropAll(Slots& slots, std::vector<std::int64_t>& live);
    std::unique_ptr<Tree> spareTree();
    std::optional<double> hopCostIn(std::int64_t segment, std::int64_t from, std::int64_t to,
                                    const WorldState& state, bool queued, const Simulation* sim);

    // The flag graph as the searches walk it, laid out flat and rebuilt whenever the road layout
    // changes: per flag whether it lives and waits for removal, and its roads in their listed order
    // with their far ends. What changes without a layout change (carriers, waiting goods, goods at a
    // flag) is read from the records during every search.
    struct Graph {
        std::int64_t topology = std::numeric_limits<std::int64_t>::min();
        std::size_t nodeSlots = 0;
        std::size_t segmentSlots = 0;
        std::vector<std::uint8_t> flag;   // by flag id: 0 none, 1 live, 2 live and pending removal
        std::vector<std::uint32_t> first; // by flag id: where its roads start in the lists below
        std::vector<std::int64_t> road;   // per road end: the segment id
        std::vector<std::int64_t> far;    // per road end: the flag at the segment's other end
        std::vector<std::uint8_t>
            use; // per road end: bit 0 goods may come in from `far`, bit 1 walkers may use it
        std::vector<std::int64_t> owner;    // per road end: the flag it belongs to
        std::vector<std::uint32_t> inFirst; // by flag id: where the road ends naming it as `far` start
        std::vector<std::uint32_t> inEnd;   // those road ends, by far flag
        std::vector<std::uint32_t> inFill;  // scratch while listing them
        // By segment id: the parts of its cost fixed by the layout, and the last cost worked out with
        // the carriers and waiting goods it was worked out for.
        std::vector<double> length, speed, factor;
        std::vector<std::uint8_t> high, known;
        std::vector<std::size_t> carriers;
        std::vector<std::int64_t> waiting;
        std::vector<double> cost;
    };
    void refreshGraph(const WorldState& state);
    double roadCost(std::int64_t id, const RoadSegment& segment);

    Graph graph_;
    Slots goods_;                                    // goods trees by destination flag id
    Slots walk_;                                     // walkers' trees by destination flag id
    std::vector<std::int64_t> goodsLive_, walkLive_; // the destinations holding a tree
    std::vector<std::unique_ptr<Tree>> spare_;       // dropped trees whose storage is reused
    Tree unreachable_;                               // the answer for a destination that is no flag
    MinHeap heap_;
    std::vector<Snapshot> snapshots_;      // the states promised trees are to be worked out from
    std::vector<std::int64_t> reachQueue_; // scratch: the flags a reachability walk has still to leave
    std::vector<std::uint8_t> reachMark_;  // scratch: by flag id, reached by the walk
    std::int64_t treesBuilt_ = 0;
    std::int64_t sweptTopology_ = std::numeric_limits<std::int64_t>::min();
    std::int64_t sweptTick_ = 0;
};

} // namespace om
