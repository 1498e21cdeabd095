// Worker: the record of a settler out of doors (carrier, builder, workplace staff, geologist,
// paver, mason or soldier), kept in the realm's worker store under its id.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Systems/Muster/SoldierState.hpp"
#include "OstrelCore/Systems/NeedsSystem/CitizenNeeds.hpp"
#include "OstrelCore/Systems/RestSystem/RestState.hpp"
#include "OstrelCore/Workers/Activity.hpp"
#include "OstrelCore/Workers/Profession.hpp"
#include "OstrelCore/Workers/WorkerJob.hpp"
#include "OstrelCore/Workers/WorkerPhase.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace om {

struct Worker {
    std::int64_t id = 0;
    std::string name;
    Profession profession = Profession::carrier;
    std::optional<std::int64_t> pavingSegment;
    std::optional<std::vector<std::int64_t>> wallQueue;
    std::optional<std::vector<std::int64_t>> wallMaterials; // item ids held as wall materials
    std::optional<std::int64_t> frightUntil;                // frozen in fright until this tick
    WorkerJob job;
    WorkerPhase phase = WorkerPhase::goingToPost;
    std::int64_t phaseSince = 0;
    Vec2 pos;
    Vec2 prevPos;        // the position at the start of the tick, for drawing between ticks
    double facing = 1.0; // +1 or −1: which way the figure faces
    std::vector<Vec2> path;
    std::int64_t pathIndex = 0; // the next point of `path` to reach
    double speed = 0;           // world units per tick
    std::optional<std::int64_t> carrying;
    std::optional<std::int64_t> carryingSecond;
    std::optional<bool> donkey; // the per-carrier donkey of older saves
    std::optional<std::int64_t> pendingItem;
    std::optional<std::int64_t> targetNode;
    std::optional<Tile> targetTile;
    std::int64_t timer = 0; // ticks before the job acts again
    std::optional<std::int64_t> cycleStart;
    Activity activity = Activity::walk;
    std::int64_t idleTicks = 0;
    bool visible = true;
    std::string intent;
    std::vector<Tile> tasks;
    std::optional<SoldierState> soldier;
    std::optional<std::int64_t> home;
    std::optional<RestState> rest;
    std::optional<std::int64_t> restedNight;
    std::optional<CitizenNeeds> needs;

    // True while points of `path` remain to be reached.
    bool isMoving() const { return pathIndex < static_cast<std::int64_t>(path.size()); }
    // The last point of `path`; none when the path is empty.
    std::optional<Vec2> destination() const {
        if (path.empty()) return std::nullopt;
        return path.back();
    }

    friend bool operator==(const Worker&, const Worker&) = default;

    static constexpr auto jsonFields() {
        using W = Worker;
        return json::Fields{
            json::field("id", &W::id),
            json::field("name", &W::name),
            json::field("profession", &W::profession),
            json::field("pavingSegment", &W::pavingSegment),
            json::field("wallQueue", &W::wallQueue),
            json::field("wallMaterials", &W::wallMaterials),
            json::field("frightUntil", &W::frightUntil),
            json::field("job", &W::job),
            json::field("phase", &W::phase),
            json::field("phaseSince", &W::phaseSince),
            json::field("pos", &W::pos),
            json::field("prevPos", &W::prevPos),
            json::field("facing", &W::facing),
            json::field("path", &W::path),
            json::field("pathIndex", &W::pathIndex),
            json::field("speed", &W::speed),
            json::field("carrying", &W::carrying),
            json::field("carryingSecond", &W::carryingSecond),
            json::field("donkey", &W::donkey),
            json::field("pendingItem", &W::pendingItem),
            json::field("targetNode", &W::targetNode),
            json::field("targetTile", &W::targetTile),
            json::field("timer", &W::timer),
            json::field("cycleStart", &W::cycleStart),
            json::field("activity", &W::activity),
            json::field("idleTicks", &W::idleTicks),
            json::field("visible", &W::visible),
            json::field("intent", &W::intent),
            json::field("tasks", &W::tasks),
            json::field("soldier", &W::soldier),
            json::field("home", &W::home),
            json::field("rest", &W::rest),
            json::field("restedNight", &W::restedNight),
            json::field("needs", &W::needs),
        };
    }
};

} // namespace om
