// Simulation: the realm's lookout towers: their garrisons, who stands aboard and where he is drawn,
// posting archers on a tower and taking them down, and the stone enlargement.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/LookoutWatch/LookoutWatch.hpp"
#include "OstrelCore/Systems/Muster/PostingText.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <algorithm>

namespace om {

using PostingText::counted;

const std::vector<std::int64_t>& Simulation::towerGarrison(std::int64_t tower) const {
    return caches.postings.tower(state, tower);
}

std::int64_t Simulation::towerAboardCount(std::int64_t tower) const {
    std::int64_t n = 0;
    for (const std::int64_t id : towerGarrison(tower))
        if (const Worker* w = state.workers.find(id); w && towerAboard(*w)) n += 1;
    return n;
}

std::optional<Vec2> Simulation::towerPerch(const Worker& worker) const {
    const Building* tower = towerAboard(worker);
    if (!tower || !worker.soldier) return std::nullopt;
    const std::vector<std::int64_t>& crew =
        worker.soldier->holds ? heldGarrison(*worker.soldier->holds) : towerGarrison(tower->id);
    std::int64_t place = 0;
    for (const std::int64_t id : crew) {
        if (id == worker.id) break;
        if (const Worker* w = state.workers.find(id); w && towerAboard(*w)) place += 1;
    }
    if (std::ranges::find(crew, worker.id) == crew.end()) place = 0;
    return tower->tile.center() + LookoutWatch::perch(tower->level, place);
}

bool Simulation::soldierElevated(const Worker& worker) const {
    const std::optional<WallTile> wall = Walls::wall(*this, worker.pos.tile());
    return (wall && wall->built) || towerAboard(worker) != nullptr;
}

OrderReport Simulation::garrisonTower(const std::vector<std::int64_t>& workers, std::int64_t tower) {
    OrderReport report;
    const Building* b = state.buildings.find(tower);
    if (!b || b->type != BuildingType::watchtower) {
        report.message = "That is not a Lookout Tower";
    } else if (b->construction) {
        report.message = "The tower isn't finished — archers can climb up once it stands";
    } else if (b->isHeldByEnemy()) {
        report.message = "Enemy archers hold the " + std::string(b->displayName()) + " — win it back first";
    } else {
        const std::vector<std::int64_t> already = towerGarrison(tower);
        report = postArchers(workers, *b, already, [tower](SoldierState& s) { s.tower = tower; });
    }
    return report;
}

OrderReport Simulation::postArchers(const std::vector<std::int64_t>& workers, const Building& up,
                                    const std::vector<std::int64_t>& already,
                                    const std::function<void(SoldierState&)>& assign) {
    OrderReport report;
    const std::int64_t cap = LookoutWatch::capacity(up.level);
    const std::string name(up.displayName());
    const Tile flag = up.flagTile();
    std::int64_t room = cap - static_cast<std::int64_t>(already.size());
    ThirstSplit split = splitThirsty(workers);
    report.thirsty = std::move(split.thirsty);
    std::ranges::sort(split.ready);
    split.ready.erase(std::ranges::unique(split.ready).begin(), split.ready.end());
    std::vector<std::int64_t> chosen;
    for (const std::int64_t id : split.ready) {
        if (std::ranges::find(already, id) != already.end()) continue;
        if (!isRanged(state.workers.find(id)->profession)) {
            report.notArchers.push_back(id);
        } else if (room > 0) {
            chosen.push_back(id);
            room -= 1;
        } else {
            report.full.push_back(id);
        }
    }
    for (const std::int64_t id : chosen) {
        if (!march(id, flag)) {
            report.stuck.push_back(id);
            continue;
        }
        if (Worker* w = state.workers.find(id); w && w->soldier) {
            assign(*w->soldier);
            caches.postings.note(state, id);
        }
        report.moving.push_back(id);
    }
    const std::string posted =
        std::to_string(already.size() + report.moving.size()) + "/" + std::to_string(cap);
    std::vector<std::string> parts;
    if (const std::size_t n = report.moving.size(); n > 0)
        parts.push_back(counted(n, n == 1 ? " archer" : " archers") + " climbing the " + name + " · " +
                        posted);
    if (!report.full.empty())
        parts.push_back(counted(report.full.size(), " refused — the ") + name + " holds " +
                        std::to_string(cap));
    if (!report.notArchers.empty())
        parts.push_back(
            counted(report.notArchers.size(), " can't shoot from a tower — archers and crossbowmen only"));
    PostingText::leftBehind(report, parts);
    report.message = PostingText::message(parts, workers.empty(), "Already posted here · " + posted);
    return report;
}

void Simulation::standDownTower(std::int64_t tower) {
    const std::vector<std::int64_t> crew = towerGarrison(tower);
    for (const std::int64_t id : crew)
        climbDown(id);
}

} // namespace om
