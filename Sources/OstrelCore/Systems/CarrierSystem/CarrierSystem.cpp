// The carrier's day on its road: waiting at the middle, fetching a good from an end flag, carrying
// it to the other end or into its destination building, and walking back.
#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Core/Text/TextInPlace.hpp"
#include "OstrelCore/Simulation/InputRoom.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WorkerSystem/WorkerSystem.hpp"

#include <cstring>
#include <string>
#include <string_view>

namespace om::CarrierSystem {

namespace {

constexpr std::int64_t pauseAfterHandling = 3;
constexpr std::int64_t pauseAfterBuilding = 4;
// The room a carrier's intent is given at once, enough for its texts of goods, flags and buildings.
constexpr std::size_t intentRoom = 80;

std::string idText(std::int64_t id) { return std::to_string(id); }

// Sets the intent "<prefix><id>", writing the text only when it differs. The prefix is a literal, so
// the comparison is a few word compares in place; the number is checked digit by digit from its end.
template <std::size_t N>
void setIntent(Worker& worker, const char (&prefix)[N], std::int64_t id) {
    constexpr std::size_t length = N - 1;
    const std::string& intent = worker.intent;
    if (id >= 0 && intent.size() > length && std::memcmp(intent.data(), prefix, length) == 0) {
        std::size_t end = intent.size();
        std::int64_t rest = id;
        bool same = true;
        do {
            same = end > length && intent[end - 1] == static_cast<char>('0' + rest % 10);
            end -= 1;
            rest /= 10;
        } while (same && rest > 0);
        if (same && end == length) return;
    }
    worker.intent.assign(prefix, length);
    worker.intent += idText(id);
}

void logOn(Simulation& sim, std::int64_t item, const std::string& text) {
    const std::int64_t tick = sim.state.tick;
    sim.state.items.modify(item, [&](Item& i) { i.log(tick, text); });
}

// The good's name for texts: its display name in lower case, "goods" when it no longer exists.
void appendGoodName(std::string& into, const Simulation& sim, std::int64_t item) {
    const Item* found = sim.state.items.find(item);
    if (found)
        AsciiText::appendLowerCase(into, name(found->good));
    else
        into.append("goods");
}

std::string goodName(const Simulation& sim, std::int64_t item) {
    std::string text;
    appendGoodName(text, sim, item);
    return text;
}

double roadFactor(const Worker& worker, const RoadSegment& segment) {
    return segment.speed() * (worker.carrying ? carryingPace : 1.0);
}

// Whether the good is bound for the building of the flag and that building can take it now, after the
// goods already waiting there for it.
bool goesInAt(const Simulation& sim, const Item& good, std::int64_t flag) {
    const Building* destination = good.destination ? sim.state.buildings.find(*good.destination) : nullptr;
    return destination && destination->flagNode == flag && hasRoomToBringIn(sim, good, *destination);
}

// Claims a good at the full far flag to take back for the one this carrier brings; false when the flag
// holds none.
bool claimReturnLoad(Simulation& sim, const Worker& worker, const RoadNode& far, std::int64_t segment) {
    const std::optional<std::int64_t> back = returnLoad(sim, far, segment);
    if (back) sim.state.items.modify(*back, [&](Item& item) { item.claimedBy = worker.id; });
    return back.has_value();
}

void walkInto(Simulation& sim, Worker& worker, const Building& building) {
    WorkerSystem::setPhase(worker, WorkerPhase::intoBuilding, sim.state.tick);
    WorkerSystem::setPathTo(worker, building.tile.center());
}

// The road a good lying at `here` takes next, as a carrier of `segment` finds it there: this road while
// the good's noted next road is this one and still leads on, else the router's next hop.
std::optional<std::int64_t> nextRoadAt(Simulation& sim, const Item& good, std::int64_t here,
                                       const RoadSegment& segment) {
    const auto destFlag = destFlagOf(sim, good);
    if (good.nextSegment == segment.id && destFlag &&
        sim.caches.router.hopCost(segment.id, here, *destFlag, sim, false))
        return segment.id;
    return sim.nextHop(good, here);
}

// Whether the carrier may take the good lying at `here` over its road to the other end: no other carrier
// claimed it, it has not reached its destination's flag, the road may be walked from here, the other end
// stays, and the good's route runs over this road.
bool takesOver(Simulation& sim, const Worker& worker, const RoadSegment& segment, std::int64_t id,
               std::int64_t here) {
    const Item* good = sim.state.items.find(id);
    if (!good || good->location != ItemLocation::node(here)) return false;
    if (good->claimedBy && *good->claimedBy != worker.id) return false;
    if (destFlagOf(sim, *good) == here || !segment.allows(here)) return false;
    const RoadNode* far = sim.state.nodes.find(segment.other(here));
    if (far && far->removalPending.value_or(false)) return false;
    return nextRoadAt(sim, *good, here, segment) == segment.id;
}

// A good to take back over the road from the full flag `here` for the one the carrier sets down: the
// good its exchange claimed, else the first unclaimed good there bound over this road. A claimed good
// that can no longer go is given up with its exchange. `claimedBefore` tells the exchange's good, whose
// place at the other end the carrier kept.
std::optional<std::int64_t> swapLoad(Simulation& sim, Worker& worker, const RoadSegment& segment,
                                     std::int64_t here, bool& claimedBefore) {
    claimedBefore = false;
    if (const std::optional<std::int64_t> claimed = exchangeAt(sim, worker, here)) {
        if (takesOver(sim, worker, segment, *claimed, here)) {
            claimedBefore = true;
            return claimed;
        }
        dropExchange(sim, worker);
    }
    const RoadNode* flag = sim.state.nodes.find(here);
    if (!flag) return std::nullopt;
    for (const std::int64_t id : flag->items) {
        const Item* item = sim.state.items.find(id);
        if (item && !item->claimedBy && item->nextSegment == segment.id &&
            takesOver(sim, worker, segment, id, here)) {
            sim.state.items.modify(id, [&](Item& i) { i.claimedBy = worker.id; });
            return id;
        }
    }
    return std::nullopt;
}

// The carrier stands by the full flag with its good in hand until a place there frees.
void waitForRoom(Worker& worker, std::int64_t at) {
    worker.activity = Activity::idle;
    setIntent(worker, "Waiting for room at node #", at);
}

} // namespace

std::optional<std::int64_t> destFlagOf(const Simulation& sim, const Item& item) {
    if (!item.destination) return std::nullopt;
    const Building* building = sim.state.buildings.find(*item.destination);
    if (!building) return std::nullopt;
    return building->flagNode;
}

std::size_t nearestIndex(const std::vector<Tile>& tiles, Vec2 position) {
    std::size_t best = 0;
    double bestDistance = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const double d = position.distance(tiles[i].center());
        if (i == 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

std::int64_t lane(const RoadSegment& segment, std::int64_t worker) {
    for (std::size_t i = 0; i < segment.carriers.size(); ++i)
        if (segment.carriers[i] == worker) return static_cast<std::int64_t>(i);
    return 0;
}

std::vector<Vec2> pathAlong(const RoadSegment& segment, Vec2 from, std::int64_t to, std::int64_t laneIndex) {
    std::vector<Vec2> path;
    const auto start = static_cast<std::int64_t>(nearestIndex(segment.tiles, from));
    const std::int64_t end = to == segment.a ? 0 : static_cast<std::int64_t>(segment.tiles.size()) - 1;
    segment.lanePathInto(path, start, end, laneIndex, laneWidth);
    return path;
}

namespace {

// Sets the worker's path to `pathAlong` from where it stands, in the worker's own path storage.
void walkAlong(Worker& worker, const RoadSegment& segment, std::int64_t to, std::int64_t laneIndex) {
    const auto start = static_cast<std::int64_t>(nearestIndex(segment.tiles, worker.pos));
    const std::int64_t end = to == segment.a ? 0 : static_cast<std::int64_t>(segment.tiles.size()) - 1;
    segment.lanePathInto(worker.path, start, end, laneIndex, laneWidth);
    worker.pathIndex = 0;
}

} // namespace

bool holdsReservation(const Worker& worker) {
    return worker.phase == WorkerPhase::delivering && worker.carrying.has_value();
}

void goBackToPost(Simulation& sim, Worker& worker, const RoadSegment& segment) {
    WorkerSystem::setPhase(worker, WorkerPhase::returningToPost, sim.state.tick);
    const auto start = static_cast<std::int64_t>(nearestIndex(segment.tiles, worker.pos));
    const auto post = static_cast<std::int64_t>(segment.tiles.size() / 2);
    segment.lanePathInto(worker.path, start, post, lane(segment, worker.id), laneWidth);
    worker.pathIndex = 0;
    setIntent(worker, "Returning to the middle of road #", segment.id);
}

std::optional<std::int64_t> exchangeAt(const Simulation& sim, const Worker& worker, std::int64_t flag) {
    const RoadNode* node = sim.state.nodes.find(flag);
    if (!node) return std::nullopt;
    for (const std::int64_t id : node->items) {
        const Item* item = sim.state.items.find(id);
        if (item && item->claimedBy == worker.id && id != worker.pendingItem) return id;
    }
    return std::nullopt;
}

void dropExchange(Simulation& sim, Worker& worker) {
    const auto* job = worker.job.as<WorkerJob::Carrier>();
    const RoadSegment* segment = job ? sim.state.segments.find(job->segment) : nullptr;
    if (!segment || !worker.targetNode) return;
    // Walking to fetch its good, the carrier has claimed the good at the far flag and holds no place
    // yet; bringing its good along, it holds the place at the flag it set out from.
    const bool bringing = worker.phase == WorkerPhase::delivering;
    if (!bringing && worker.phase != WorkerPhase::toPickup) return;
    const std::int64_t at = bringing ? *worker.targetNode : segment->other(*worker.targetNode);
    const std::optional<std::int64_t> back = exchangeAt(sim, worker, at);
    if (!back) return;
    sim.state.items.modify(*back, [](Item& item) { item.claimedBy.reset(); });
    if (bringing) sim.releaseReservation(segment->other(at));
}

void startPickup(Simulation& sim, Worker& worker, const RoadSegment& segment, const Task& task) {
    sim.state.items.modify(task.item, [&](Item& item) { item.claimedBy = worker.id; });
    // A good taken toward a full flag where it does not go in is exchanged for one bound back.
    const Item* good = sim.state.items.find(task.item);
    const RoadNode* there = sim.state.nodes.find(segment.other(task.node));
    if (good && there && destFlagOf(sim, *good) != task.node && isFullFor(sim, *there, segment.id) &&
        !goesInAt(sim, *good, there->id))
        claimReturnLoad(sim, worker, *there, segment.id);
    worker.pendingItem = task.item;
    worker.targetNode = task.node;
    worker.idleTicks = 0;
    WorkerSystem::setPhase(worker, WorkerPhase::toPickup, sim.state.tick);
    walkAlong(worker, segment, task.node, lane(segment, worker.id));
    // Written in place, in storage kept large enough for the carrier's longer texts.
    std::string& intent = worker.intent;
    intent.reserve(intentRoom);
    intent.assign("Fetching ");
    appendGoodName(intent, sim, task.item);
    Text::appendPiece(intent, " #");
    Text::appendPiece(intent, task.item);
    Text::appendPiece(intent, " from node #");
    Text::appendPiece(intent, task.node);
}

void pickUp(Simulation& sim, Worker& worker, const RoadSegment& segment, bool exchanged) {
    WorldState& state = sim.state;
    const std::int64_t tick = state.tick;
    const std::optional<std::int64_t> here = worker.targetNode;
    const std::optional<std::int64_t> goodID = worker.pendingItem;
    const Item* good = goodID ? state.items.find(*goodID) : nullptr;
    if (!here || !good || good->location != ItemLocation::node(*here) || good->claimedBy != worker.id) {
        dropExchange(sim, worker);
        if (good && good->claimedBy == worker.id)
            state.items.modify(*goodID, [](Item& i) { i.claimedBy.reset(); });
        worker.pendingItem.reset();
        goBackToPost(sim, worker, segment);
        return;
    }
    const std::int64_t id = *goodID;
    const Building* destination = good->destination ? state.buildings.find(*good->destination) : nullptr;
    const bool atDestination = destination && destination->flagNode == *here;

    if (!atDestination) {
        const std::optional<std::int64_t> next = nextRoadAt(sim, *good, *here, segment);
        const RoadNode* far = state.nodes.find(segment.other(*here));
        const bool farPending = far && far->removalPending.value_or(false);
        // The far flag filled while the carrier walked here: the good waits for room, unless it can be
        // exchanged there for one bound back.
        const bool farFull = !exchanged && next == segment.id && far && isFullFor(sim, *far, segment.id) &&
                             !exchangeAt(sim, worker, far->id) && !goesInAt(sim, *good, far->id) &&
                             !claimReturnLoad(sim, worker, *far, segment.id);
        if (farFull) {
            state.items.modify(id, [](Item& i) { i.claimedBy.reset(); });
            worker.pendingItem.reset();
            goBackToPost(sim, worker, segment);
            return;
        }
        if (next != segment.id || !segment.allows(*here) || farPending) {
            dropExchange(sim, worker);
            state.items.modify(id, [&](Item& i) {
                i.claimedBy.reset();
                i.nextSegment = next;
            });
            if (!next) sim.unassign(id, "Road route changed before pickup — looking for a new destination");
            worker.pendingItem.reset();
            goBackToPost(sim, worker, segment);
            return;
        }
    }

    sim.removeFromNode(id, *here);
    worker.pendingItem.reset();
    state.items.modify(id, [&](Item& i) {
        i.location = ItemLocation::carried(worker.id);
        i.claimedBy.reset();
        i.sinceTick = tick;
    });
    worker.carrying = id;
    worker.timer = pauseAfterHandling;
    const std::string name = goodName(sim, id);

    if (atDestination) {
        dropExchange(sim, worker);
        const Building& building = *state.buildings.find(*state.items.find(id)->destination);
        Text::assign(sim.caches.historyText, "Picked up by carrier #", worker.id, " at its destination flag");
        logOn(sim, id, sim.caches.historyText);
        worker.targetNode = *here;
        walkInto(sim, worker, building);
        Text::assign(worker.intent, "Carrying ", name, " #", id, " into ", building.name());
        return;
    }

    const std::int64_t far = segment.other(*here);
    Text::assign(sim.caches.historyText, "Picked up by carrier #", worker.id, " on road #", segment.id,
                 " toward node #", far);
    logOn(sim, id, sim.caches.historyText);
    state.nodes.modify(far, [](RoadNode& flag) { flag.incoming += 1; });
    // The place this good leaves is kept for the good the exchange brings back.
    if (exchangeAt(sim, worker, far)) state.nodes.modify(*here, [](RoadNode& flag) { flag.incoming += 1; });
    worker.targetNode = far;
    WorkerSystem::setPhase(worker, WorkerPhase::delivering, tick);
    const auto last = static_cast<std::int64_t>(segment.tiles.size()) - 1;
    if (*here == segment.a)
        segment.lanePathInto(worker.path, 0, last, lane(segment, worker.id), laneWidth);
    else
        segment.lanePathInto(worker.path, last, 0, lane(segment, worker.id), laneWidth);
    worker.path.erase(worker.path.begin());
    worker.pathIndex = 0;
    Text::assign(worker.intent, "Carrying ", name, " #", id, " to node #", far);
}

void arrive(Simulation& sim, Worker& worker, const RoadSegment& segment) {
    WorldState& state = sim.state;
    const std::optional<std::int64_t> here = worker.targetNode;
    const std::optional<std::int64_t> goodID = worker.carrying;
    if (!here || !goodID || !state.items.contains(*goodID)) {
        // A good that vanished on the way still leaves its place at this flag free.
        dropExchange(sim, worker);
        if (here && goodID) sim.releaseReservation(*here);
        worker.carrying.reset();
        goBackToPost(sim, worker, segment);
        return;
    }
    const std::int64_t id = *goodID;
    // A flag that already holds its fill takes the good only in exchange for one going back over this
    // road, or into its building with room inside; else the carrier waits by it, its place still held.
    bool claimedBefore = true;
    if (const RoadNode* flag = state.nodes.find(*here);
        flag && holdsItsFill(*flag) && (*here == segment.a || *here == segment.b) && !worker.carryingSecond) {
        const Item* held = state.items.find(id);
        const Building* goesTo = held->destination ? state.buildings.find(*held->destination) : nullptr;
        const bool goesIn = goesTo && goesTo->flagNode == *here && sim.hasInputRoom(*held, *goesTo);
        if (!goesIn && !swapLoad(sim, worker, segment, *here, claimedBefore)) {
            waitForRoom(worker, *here);
            return;
        }
    }
    sim.releaseReservation(*here);

    if (const auto second = worker.carryingSecond) {
        worker.carryingSecond.reset();
        if (state.items.contains(*second)) {
            sim.releaseReservation(*here);
            sim.putAtNode(*second, *here);
            Text::assign(sim.caches.historyText, "Handed over at node #", *here);
            logOn(sim, *second, sim.caches.historyText);
        }
    }

    state.segments.modify(segment.id, [](RoadSegment& road) {
        road.trips += 1;
        road.traffic += 1.0;
    });

    const Item* good = state.items.find(id);
    const Building* destination = good->destination ? state.buildings.find(*good->destination) : nullptr;
    // A good brought to its building's full flag in exchange for one going back, where the building has
    // no room for it now, waits at the flag in the place of the good taken back: carried in, it would be
    // turned away at the door and set down at the flag as well, over the flag's room.
    const bool waitsAtDoor = destination && destination->flagNode == *here &&
                             exchangeAt(sim, worker, *here) && !sim.hasInputRoom(*good, *destination);
    if (destination && destination->flagNode == *here && !waitsAtDoor) {
        dropExchange(sim, worker);
        walkInto(sim, worker, *destination);
        Text::assign(worker.intent, "Carrying ", goodName(sim, id), " #", id, " into ", destination->name(),
                     " #", destination->id);
        return;
    }

    worker.carrying.reset();
    sim.putAtNode(id, *here);
    Text::assign(sim.caches.historyText, "Handed over at node #", *here);
    logOn(sim, id, sim.caches.historyText);
    if (waitsAtDoor) {
        Text::assign(sim.caches.historyText, "Waiting at flag — input buffer is full");
        logOn(sim, id, sim.caches.historyText);
    }
    worker.timer = pauseAfterHandling;
    if (const std::optional<std::int64_t> back = exchangeAt(sim, worker, *here)) {
        // The other half of the exchange: the place kept at the far flag passes to the good taken back.
        if (claimedBefore) sim.releaseReservation(segment.other(*here));
        worker.pendingItem = *back;
        WorkerSystem::setPhase(worker, WorkerPhase::toPickup, state.tick);
        pickUp(sim, worker, segment, true);
        return;
    }
    if (const auto task = findTask(sim, segment, worker.id, worker.pos, *here))
        startPickup(sim, worker, segment, *task);
    else
        goBackToPost(sim, worker, segment);
}

namespace {

// Whether the good the carrier brings to the door can neither go in nor be set down at the building's
// flag, which already holds its fill with the places reserved there.
bool turnedAway(const Simulation& sim, const Worker& worker, const Item& good) {
    if (!worker.targetNode) return false;
    const RoadNode* flag = sim.state.nodes.find(*worker.targetNode);
    if (!flag || !isFull(*flag)) return false;
    if (!good.destination) return true;
    const Building* destination = sim.state.buildings.find(*good.destination);
    return destination && destination->flagNode == flag->id && !sim.hasInputRoom(good, *destination);
}

// Back at the building's flag with a good turned away at the door: the good goes in once there is room
// inside, down at the flag once the flag has room, or in exchange for a good bound over the carrier's
// road. True when the carrier's hands are free to go on with its road's work.
bool setDownAtFlag(Simulation& sim, Worker& worker, const RoadSegment& segment) {
    WorldState& state = sim.state;
    const std::int64_t id = *worker.carrying;
    const Item* good = state.items.find(id);
    const RoadNode* flag = worker.targetNode ? state.nodes.find(*worker.targetNode) : nullptr;
    if (!good || !flag) {
        worker.carrying.reset();
        return true;
    }
    const std::int64_t here = flag->id;
    const Building* destination = good->destination ? state.buildings.find(*good->destination) : nullptr;
    const bool bound = destination && destination->flagNode == here;
    if (bound && sim.hasInputRoom(*good, *destination)) {
        walkInto(sim, worker, *destination);
        Text::assign(worker.intent, "Carrying ", goodName(sim, id), " #", id, " into ", destination->name(),
                     " #", destination->id);
        return false;
    }
    std::optional<std::int64_t> back;
    if (isFull(*flag)) {
        bool claimedBefore = false;
        if (here == segment.a || here == segment.b)
            back = swapLoad(sim, worker, segment, here, claimedBefore);
        if (!back) {
            waitForRoom(worker, here);
            return false;
        }
    }
    worker.carrying.reset();
    sim.putAtNode(id, here);
    if (bound)
        Text::assign(sim.caches.historyText, "Waiting at flag — input buffer is full");
    else
        Text::assign(sim.caches.historyText, "Set down at node #", here, " — no longer wanted inside");
    logOn(sim, id, sim.caches.historyText);
    if (!back) return true;
    worker.pendingItem = *back;
    WorkerSystem::setPhase(worker, WorkerPhase::toPickup, state.tick);
    pickUp(sim, worker, segment, true);
    return false;
}

} // namespace

void update(Simulation& sim, std::int64_t workerID, std::int64_t segmentID) {
    WorldState& state = sim.state;
    Worker* found = state.workers.find(workerID);
    if (!found) return;
    const RoadSegment* road = state.segments.find(segmentID);
    if (!road) {
        sim.releaseCarrier(workerID, std::nullopt);
        return;
    }
    // Both records live in their stores for the whole step: a step edits neither store's slots.
    Worker& worker = *found;
    const RoadSegment& segment = *road;
    const std::int64_t tick = state.tick;

    switch (worker.phase) {
    case WorkerPhase::goingToPost:
        worker.activity = Activity::walk;
        if (WorkerSystem::move(worker, 1.0)) {
            WorkerSystem::setPhase(worker, WorkerPhase::waitingAtPost, tick);
            setIntent(worker, "Waiting for goods on road #", segment.id);
        }
        break;
    case WorkerPhase::waitingAtPost: {
        if (static_cast<std::int64_t>(segment.carriers.size()) > segment.carrierSlots() &&
            segment.carriers.back() == worker.id && !worker.carrying) {
            sim.releaseCarrier(workerID, std::nullopt);
            return;
        }
        std::optional<Task> task;
        if ((tick + worker.id) % 3 == 0) task = findTask(sim, segment, worker.id, worker.pos, std::nullopt);
        if (task) {
            startPickup(sim, worker, segment, *task);
        } else {
            WorkerSystem::idleActivity(worker, tick);
            setIntent(worker, "Waiting for goods on road #", segment.id);
        }
        break;
    }
    case WorkerPhase::returningToPost: {
        worker.activity = Activity::walk;
        std::optional<Task> task;
        if ((tick + worker.id) % 4 == 0) task = findTask(sim, segment, worker.id, worker.pos, std::nullopt);
        if (task) {
            startPickup(sim, worker, segment, *task);
        } else if (WorkerSystem::move(worker, roadFactor(worker, segment))) {
            WorkerSystem::setPhase(worker, WorkerPhase::waitingAtPost, tick);
            worker.idleTicks = 0;
        }
        break;
    }
    case WorkerPhase::toPickup:
        worker.activity = Activity::walk;
        if (WorkerSystem::move(worker, roadFactor(worker, segment))) pickUp(sim, worker, segment);
        break;
    case WorkerPhase::delivering:
        worker.activity = Activity::walk;
        if (WorkerSystem::move(worker, roadFactor(worker, segment))) arrive(sim, worker, segment);
        break;
    case WorkerPhase::intoBuilding:
        worker.activity = Activity::walk;
        if (WorkerSystem::move(worker, 1.0)) {
            const Item* good = worker.carrying ? state.items.find(*worker.carrying) : nullptr;
            if (good && turnedAway(sim, worker, *good)) {
                // No room inside and none at the flag: the carrier takes the good back out and waits by
                // the flag with it.
                worker.timer = pauseAfterBuilding;
                WorkerSystem::setPhase(worker, WorkerPhase::leavingBuilding, tick);
                if (const RoadNode* flag = state.nodes.find(*worker.targetNode))
                    WorkerSystem::setPathTo(worker, flag->tile.center());
                setIntent(worker, "Waiting for room at node #", *worker.targetNode);
                break;
            }
            if (good && good->destination) {
                sim.deliverIntoBuilding(*worker.carrying, *good->destination);
            } else if (good && worker.targetNode) {
                const std::int64_t id = *worker.carrying;
                sim.putAtNode(id, *worker.targetNode);
                Text::assign(sim.caches.historyText, "Set down at node #", *worker.targetNode,
                             " — no longer wanted inside");
                logOn(sim, id, sim.caches.historyText);
            }
            worker.carrying.reset();
            worker.timer = pauseAfterBuilding;
            WorkerSystem::setPhase(worker, WorkerPhase::leavingBuilding, tick);
            if (worker.targetNode)
                if (const RoadNode* flag = state.nodes.find(*worker.targetNode))
                    WorkerSystem::setPathTo(worker, flag->tile.center());
        }
        break;
    case WorkerPhase::leavingBuilding:
        worker.activity = Activity::walk;
        if (WorkerSystem::move(worker, 1.0)) {
            if (worker.carrying && !setDownAtFlag(sim, worker, segment)) break;
            std::optional<Task> task;
            if (worker.targetNode) task = findTask(sim, segment, worker.id, worker.pos, *worker.targetNode);
            if (task)
                startPickup(sim, worker, segment, *task);
            else
                goBackToPost(sim, worker, segment);
        }
        break;
    default:
        WorkerSystem::setPhase(worker, WorkerPhase::returningToPost, tick);
        goBackToPost(sim, worker, segment);
        break;
    }
}

} // namespace om::CarrierSystem
