// newWorker: the record of a settler stepping out of doors.
#include "OstrelCore/Workers/NewWorker.hpp"

#include <utility>

namespace om {

Worker newWorker(std::int64_t id, std::string name, Profession profession, WorkerJob job, WorkerPhase phase,
                 std::int64_t tick, Vec2 at, std::vector<Vec2> path, double speed, std::string intent) {
    Worker w;
    w.id = id;
    w.name = std::move(name);
    w.profession = profession;
    w.job = std::move(job);
    w.phase = phase;
    w.phaseSince = tick;
    w.pos = at;
    w.prevPos = at;
    w.path = std::move(path);
    w.speed = speed;
    w.intent = std::move(intent);
    return w;
}

} // namespace om
