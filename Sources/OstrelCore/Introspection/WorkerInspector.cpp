// The worker card: profession and job, a soldier's health, rank, kit, drink, post, reach and supplies,
// the home, what the settler is doing, its needs and what it carries.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Introspection/InspectorText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Combat/Combat.hpp"
#include "OstrelCore/Systems/Lodge/Lodge.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelCore/Systems/Muster/SoldierSystem.hpp"
#include "OstrelCore/Systems/NeedsSystem/NeedsSystem.hpp"
#include "OstrelCore/Systems/Residency/Residency.hpp"
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include <algorithm>
#include <array>

namespace om::Inspector {

namespace {

using Tone = InspectorRow::Tone;
using Rows = std::vector<InspectorRow>;

void jobRow(const Simulation& sim, const Worker& w, Rows& rows) {
    const WorkerJob& job = w.job;
    if (const auto* c = job.as<WorkerJob::Carrier>()) {
        rows.emplace_back("Works on", label(sim, EntityRef::segment(c->segment)),
                          EntityRef::segment(c->segment));
    } else if (const auto* b = job.as<WorkerJob::Builder>()) {
        rows.emplace_back("Building", label(sim, EntityRef::building(b->site)), EntityRef::building(b->site));
    } else if (const auto* s = job.as<WorkerJob::Staff>()) {
        rows.emplace_back("Workplace", label(sim, EntityRef::building(s->building)),
                          EntityRef::building(s->building));
    } else if (const auto* g = job.as<WorkerJob::Geologist>()) {
        rows.emplace_back("Surveying", cat("around ", g->center.description(), " — ",
                                           static_cast<std::int64_t>(w.tasks.size()), " spots left"));
    } else if (const auto* soldier = job.as<WorkerJob::Soldier>()) {
        const bool stands = sim.state.buildings.contains(soldier->barracks);
        rows.emplace_back("Barracks", label(sim, EntityRef::building(soldier->barracks)),
                          stands ? std::optional<EntityRef>(EntityRef::building(soldier->barracks))
                                 : std::nullopt);
    } else {
        rows.emplace_back("Job", "None");
    }
}

std::string kitText(Profession kind) {
    const std::vector<Good> kit = Barracks::kit(kind);
    std::string text;
    std::vector<Good> seen;
    for (const Good good : kit) {
        if (good == Good::beer || std::find(seen.begin(), seen.end(), good) != seen.end()) continue;
        seen.push_back(good);
        const auto times = std::count(kit.begin(), kit.end(), good);
        if (!text.empty()) text += ", ";
        if (times == 1)
            text += name(good);
        else
            text += cat(static_cast<std::int64_t>(times), " ", AsciiText::lowerCase(plural(good)));
    }
    return text;
}

void soldierRows(const Simulation& sim, const Worker& w, const SoldierState& s, Rows& rows) {
    const std::int64_t now = sim.state.tick;
    const Profession kind = w.profession;
    const Tile tile = w.pos.tile();
    const bool owned = sim.isOwned(tile);

    const std::int64_t hp = Combat::hp(w);
    const std::int64_t full = Combat::maxHP(w);
    std::string health = cat(hp, " / ", full);
    if (hp < full) health += owned ? " — mending at home" : " — wounded, mends back on our land";
    rows.emplace_back("Hit points", std::move(health), std::nullopt,
                      hp * 3 < full ? Tone::bad
                      : hp < full   ? Tone::warn
                                    : Tone::good,
                      static_cast<double>(hp) / static_cast<double>(std::max<std::int64_t>(full, 1)));

    const std::int64_t tier = Combat::tier(w);
    std::string rank = cat(Combat::tierName(tier), " — strikes ", rounded(Combat::damage(kind, tier)),
                           kind == Profession::crossbowman ? " every second beat" : "", ", ",
                           Combat::wallDamage(kind, tier), " against walls");
    if (tier < Combat::maxTier)
        rank += cat(" · rank ", Combat::tierName(tier + 1), " for ", Combat::upgradeCost(tier + 1),
                    " gold coins");
    rows.emplace_back("Rank", std::move(rank));
    rows.emplace_back("Kit", kitText(kind));

    if (s.thirsty)
        rows.emplace_back(
            "Beer",
            "Thirsty — no beer (or two casks of cider) in any barracks. Won't take orders until a keg "
            "arrives",
            std::nullopt, Tone::bad);
    else
        rows.emplace_back(
            "Beer",
            cat(s.lastBeerTick ? cat("last mug ", ago(sim, *s.lastBeerTick)) : std::string("had a mug"),
                " · next in ", duration(s.beerDue - now)),
            std::nullopt, Tone::good);

    if (s.lodge) {
        if (const Building* lodge = sim.state.buildings.find(*s.lodge)) {
            const bool supplies = Lodge::service(sim, *lodge).supplies();
            rows.emplace_back("Lodge",
                              cat(label(sim, EntityRef::building(*s.lodge)), " · ",
                                  supplies ? "supplied near it" : "not supplying — from home only"),
                              EntityRef::building(*s.lodge), supplies ? Tone::good : Tone::warn);
        }
    }

    const std::optional<WallTile> wall = Walls::wall(sim, tile);
    const bool onWall = wall && wall->built;
    if (w.isMoving())
        rows.emplace_back("Post", s.post ? cat("On the way to ", s.post->description()) : std::string("—"));
    else if (onWall)
        rows.emplace_back("Post", cat("On the wall at ", tile.description(), " — garrisoned"), std::nullopt,
                          Tone::good);
    else
        rows.emplace_back("Post", cat("Standing at ", tile.description()));

    const double reach = SoldierSystem::reach(kind, onWall);
    const double wallReach = SoldierSystem::reach(kind, true);
    std::string strikes = cat("Strikes and drives off wolves within ", fixed0(reach), " tiles");
    if (!onWall && wallReach > reach)
        strikes += cat(" (", fixed0(wallReach), " ", isRanged(kind) ? "from a wall top)" : "holding a wall)");
    rows.emplace_back("Reach", std::move(strikes));
    rows.emplace_back("Wolves driven", cat(s.wolvesDriven));

    const std::int64_t left = s.supplyLeft() / 20;
    if (!owned && Lodge::supplies(sim, s, tile))
        rows.emplace_back("Supplies", cat("By the lodge — refilling (", left, " s)"), std::nullopt,
                          Tone::good);
    else if (owned && s.supplyLeft() < SoldierSystem::sortieTicks)
        rows.emplace_back("Supplies", cat("Home — refilling (", left, " s)"), std::nullopt, Tone::good);
    else if (owned)
        rows.emplace_back("Supplies", cat("Home — full for ", left, " s beyond our land"), std::nullopt,
                          Tone::good);
    else if (s.recalled.value_or(false))
        rows.emplace_back("Supplies", cat("Low — heading back to our land (", left, " s left)"), std::nullopt,
                          Tone::bad);
    else
        rows.emplace_back("Supplies", cat(left, " s beyond our land, then they turn back"), std::nullopt,
                          left < 20 ? Tone::bad : Tone::normal);

    if (s.resolve && *s.resolve < 1.0)
        rows.emplace_back("Resolve",
                          cat(rounded(*s.resolve * 100), "% — stranded without supplies, recovers at home"),
                          std::nullopt, *s.resolve < 0.4 ? Tone::bad : Tone::normal);
    if (s.loot)
        rows.emplace_back("Carrying off", cat(name(*s.loot), " from a raid — set down at our first flag"));
}

void needRows(const CitizenNeeds& needs, Rows& rows) {
    constexpr std::array<std::pair<NeedKind, std::string_view>, 3> labels{
        {{NeedKind::hunger, "Hunger"}, {NeedKind::rest, "Sleep"}, {NeedKind::cheer, "Cheer"}}};
    for (const auto& [kind, caption] : labels) {
        const double level = NeedsSystem::level(needs, kind);
        rows.emplace_back(std::string(caption), cat(rounded(level * 100), "%"), std::nullopt,
                          level > NeedsSystem::low        ? Tone::good
                          : level > NeedsSystem::critical ? Tone::warn
                                                          : Tone::bad,
                          level);
    }
}

} // namespace

std::vector<Vec2> walkAhead(const Worker& worker) {
    std::vector<Vec2> points{worker.pos};
    const std::size_t from =
        std::min(static_cast<std::size_t>(std::max<std::int64_t>(worker.pathIndex, 0)), worker.path.size());
    points.insert(points.end(), worker.path.begin() + static_cast<std::ptrdiff_t>(from), worker.path.end());
    return points;
}

std::optional<InspectorModel> inspectWorker(const Simulation& sim, std::int64_t id) {
    const Worker* found = sim.state.workers.find(id);
    if (!found) return std::nullopt;
    const Worker& w = *found;
    const std::int64_t now = sim.state.tick;

    InspectorSection main;
    main.rows.emplace_back("Profession", std::string(name(w.profession)));
    jobRow(sim, w, main.rows);
    if (w.soldier) soldierRows(sim, w, *w.soldier, main.rows);
    if (w.home)
        main.rows.emplace_back("Home", label(sim, EntityRef::building(*w.home)),
                               EntityRef::building(*w.home));
    else if (Residency::needsHome(w))
        main.rows.emplace_back("Home", "None — no room in any home (build or enlarge a Cottage)",
                               std::nullopt, Tone::dim);
    main.rows.emplace_back("Doing", w.intent.empty() ? std::string(caseName(w.phase)) : w.intent);
    if (w.needs) needRows(*w.needs, main.rows);
    if (w.carrying)
        main.rows.emplace_back("Carrying", label(sim, EntityRef::item(*w.carrying)),
                               EntityRef::item(*w.carrying));
    if (w.carryingSecond)
        main.rows.emplace_back("Second good", label(sim, EntityRef::item(*w.carryingSecond)),
                               EntityRef::item(*w.carryingSecond));
    if (const std::optional<Vec2> end = w.destination())
        main.rows.emplace_back("Heading to", end->tile().description());

    InspectorSection debug{"Debug", {}, true};
    debug.rows.emplace_back("Phase", cat(caseName(w.phase), " for ", duration(now - w.phaseSince)));
    debug.rows.emplace_back("Activity", std::string(caseName(w.activity)));
    debug.rows.emplace_back("Position", cat(fixed2(w.pos.x), ", ", fixed2(w.pos.y)));
    debug.rows.emplace_back("Path",
                            cat(w.pathIndex, "/", static_cast<std::int64_t>(w.path.size()), " waypoints"));
    if (w.targetNode)
        debug.rows.emplace_back("Target node", cat("#", *w.targetNode), EntityRef::node(*w.targetNode));
    else
        debug.rows.emplace_back("Target node", "—");

    InspectorModel model;
    model.ref = EntityRef::worker(id);
    model.title = AsciiText::upperCase(w.name);
    model.subtitle = cat(name(w.profession), " #", id);
    model.sections.push_back(std::move(main));
    model.sections.push_back(std::move(debug));
    model.highlightPath = walkAhead(w);
    model.highlightWorkers.push_back(id);
    return model;
}

} // namespace om::Inspector
