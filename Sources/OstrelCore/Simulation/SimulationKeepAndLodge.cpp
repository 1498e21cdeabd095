// Simulation: the keep's garrison and service, posting soldiers in the keep and standing them down,
// posting soldiers to a roadwatch lodge and releasing them.
#include "OstrelCore/Roads/SharedFrontFlag/SharedFrontFlag.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Lodge/Lodge.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelCore/Systems/Muster/PostingText.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/OstrelwardKeep.hpp"

#include <algorithm>
#include <limits>

namespace om {
namespace {

// The centres around which the keep's posts are looked for: its flag, two steps along its front, then
// the flag's neighbours outside the keep.
std::vector<Tile> keepPostCentres(const Building& keep) {
    const Tile flag = keep.flagTile();
    std::vector<Tile> centres{flag};
    for (const Tile step : alongFront(keep.facing()))
        centres.push_back(flag + step);
    const std::vector<Tile> footprint = keep.footprint();
    for (const Tile n : flag.neighbors())
        if (std::ranges::find(footprint, n) == footprint.end()) centres.push_back(n);
    return centres;
}

} // namespace

using PostingText::counted;

const std::vector<std::int64_t>& Simulation::keepGarrison(std::int64_t keep) const {
    return caches.postings.keep(state, keep);
}

KeepService Simulation::keepService(std::int64_t keep) const {
    using K = KeepService::Kind;
    const Building* b = state.buildings.find(keep);
    if (!b || b->type != BuildingType::ostrelwardKeep || b->construction)
        return KeepService::of(K::unfinished);
    if (keepGarrison(keep).empty()) return KeepService::of(K::unmanned);
    if (!b->keep || b->keep->stopped.value_or(false) || !b->keep->mealDue) return KeepService::of(K::stopped);
    if (b->keep->graceUntil) return KeepService::grace(*b->keep->graceUntil);
    return KeepService::of(K::supplied);
}

OrderReport Simulation::garrisonKeep(const std::vector<std::int64_t>& workers, std::int64_t keep) {
    OrderReport report;
    const Building* b = state.buildings.find(keep);
    if (!b || b->type != BuildingType::ostrelwardKeep) {
        report.message = "That is not a " + std::string(OstrelwardKeep::name);
        return report;
    }
    if (b->construction) {
        report.message = "The keep isn't finished — soldiers can be posted once the walkway is built";
        return report;
    }
    ThirstSplit split = splitThirsty(workers);
    report.thirsty = std::move(split.thirsty);
    const std::vector<std::int64_t> already = keepGarrison(keep);
    std::int64_t room = OstrelwardKeep::garrisonCap - static_cast<std::int64_t>(already.size());
    std::ranges::sort(split.ready);
    split.ready.erase(std::ranges::unique(split.ready).begin(), split.ready.end());
    std::vector<std::int64_t> go;
    for (const std::int64_t id : split.ready) {
        if (std::ranges::find(already, id) != already.end()) continue;
        if (room > 0) {
            go.push_back(id);
            room -= 1;
        } else {
            report.full.push_back(id);
        }
    }
    const std::set<Tile> taken = postsTaken(go);
    std::vector<Tile> posts;
    for (const Tile centre : keepPostCentres(*b)) {
        posts = soldierPosts(centre, static_cast<std::int64_t>(go.size()), false, taken);
        if (!posts.empty()) break;
    }
    for (const std::int64_t id : go) {
        const Worker* w = state.workers.find(id);
        if (!w || posts.empty()) {
            report.stuck.push_back(id);
            continue;
        }
        auto nearest = posts.begin();
        for (auto it = posts.begin() + 1; it != posts.end(); ++it)
            if (it->center().distance(w->pos) < nearest->center().distance(w->pos)) nearest = it;
        if (!march(id, *nearest)) {
            report.stuck.push_back(id);
            continue;
        }
        state.workers.find(id)->soldier->keep = keep;
        caches.postings.note(state, id);
        report.moving.push_back(id);
        posts.erase(nearest);
    }
    const std::string cap = std::to_string(OstrelwardKeep::garrisonCap);
    const std::string garrison = std::to_string(keepGarrison(keep).size()) + "/" + cap;
    std::vector<std::string> parts;
    if (const std::size_t n = report.moving.size(); n > 0)
        parts.push_back(counted(n, n == 1 ? " soldier" : " soldiers") + " posted at the keep · garrison " +
                        garrison);
    if (!report.full.empty())
        parts.push_back(counted(report.full.size(), " refused — the keep holds ") + cap);
    PostingText::leftBehind(report, parts);
    report.message =
        PostingText::message(parts, workers.empty(), "Already posted here · garrison " + garrison);
    return report;
}

void Simulation::standDownKeep(std::int64_t keep) {
    const std::vector<std::int64_t> garrison = keepGarrison(keep);
    for (const std::int64_t id : garrison)
        if (Worker* w = state.workers.find(id); w && w->soldier) w->soldier->keep.reset();
    if (Building* b = state.buildings.find(keep); b && b->keep) b->keep = KeepState{};
}

LodgePostReport Simulation::postToLodge(const std::vector<std::int64_t>& workers, std::int64_t lodge) {
    LodgePostReport report;
    const Building* b = state.buildings.find(lodge);
    if (!b || b->type != BuildingType::roadwatchLodge) {
        report.message = "Not a Roadwatch Lodge";
        return report;
    }
    if (b->construction) {
        report.message = "The lodge isn't built yet";
        return report;
    }
    const std::string name(BuildingCatalog::spec(BuildingType::roadwatchLodge).name);
    const Tile flag = b->flagTile();
    std::vector<std::int64_t> here = Lodge::posted(*this, lodge);
    for (const std::int64_t id : workers) {
        Worker* w = state.workers.find(id);
        if (!w || std::ranges::find(Barracks::kinds, w->profession) == Barracks::kinds.end() || !w->soldier) {
            report.invalid.push_back(id);
        } else if (std::ranges::find(here, id) != here.end()) {
            continue;
        } else if (static_cast<std::int64_t>(here.size()) >= Lodge::capacity) {
            report.full.push_back(id);
        } else {
            w->soldier->lodge = lodge;
            caches.postings.note(state, id);
            here.push_back(id);
            report.posted.push_back(id);
        }
    }
    if (!report.posted.empty()) orderSoldiers(report.posted, flag);
    const std::string cap = std::to_string(Lodge::capacity);
    std::vector<std::string> parts;
    if (!report.posted.empty())
        parts.push_back(counted(report.posted.size(), " posted to ") + name + " · garrison " +
                        std::to_string(here.size()) + "/" + cap);
    if (!report.full.empty())
        parts.push_back(counted(report.full.size(), " refused — a lodge keeps only ") + cap + " soldiers");
    if (!report.invalid.empty()) parts.push_back(counted(report.invalid.size(), " not soldiers"));
    report.message = parts.empty() ? "Already posted here" : PostingText::joined(parts);
    return report;
}

void Simulation::releaseLodge(std::int64_t lodge) {
    const std::vector<std::int64_t> posted = Lodge::posted(*this, lodge);
    for (const std::int64_t id : posted)
        unpostFromLodge(id);
}

void Simulation::unpostFromLodge(std::int64_t worker) {
    if (Worker* w = state.workers.find(worker); w && w->soldier) w->soldier->lodge.reset();
}

} // namespace om
