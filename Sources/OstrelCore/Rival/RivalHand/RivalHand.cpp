// The rival's hand: its frame (the realms it links, its memory, the realm's number) and its views of the
// realm's buildings, stocks, settlers, food and jams.
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Rival/EconomyScaling/EconomyScaling.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CarrierSystem/CarrierSystem.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"
#include "OstrelCore/Systems/Contentment/Contentment.hpp"
#include "OstrelCore/Systems/EconomySystem/EconomySystem.hpp"
#include "OstrelCore/Systems/EconomySystem/StockCounts.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffFieldKinds.hpp"
#include "OstrelCore/Systems/StaffSystem/StaffSystem.hpp"
#include "OstrelCore/Systems/WaitingRoad/WaitingRoad.hpp"
#include "OstrelCore/Systems/WorkplaceEmpty/WorkplaceEmpty.hpp"

#include <algorithm>
#include <array>

namespace om {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The goods of a list, each once, in the order of goods.
std::vector<Good> inGoodsOrder(const std::array<bool, enumCount<Good>>& seen) {
    std::vector<Good> goods;
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i]) goods.push_back(enumAt<Good>(i));
    return goods;
}

RivalHandScratch& scratchOf(Simulation& sim) {
    if (!sim.caches.rivalHand) sim.caches.rivalHand = std::make_shared<RivalHandScratch>();
    return *sim.caches.rivalHand;
}

} // namespace

RivalHand::RivalHand(Simulation& sim_, Simulation& enemy_)
    : sim(sim_), enemy(enemy_), world(sim_.worldSim()), enemySeat(enemy_.seatNumber),
      scratch_(scratchOf(sim_)), memo_(scratch_.memo) {
    memo_.tools = memo_.jams = memo_.carriers = memo_.food = Stamp{};
}

// ---- The frame and memory ----

void RivalHand::readMemory(RivalBrainState& into) const {
    if (sim.state.brain) {
        into = *sim.state.brain; // assigned, so that the working copy keeps its storage
        EconomyScaling::bound(into);
        return;
    }
    const auto& realm = sim.state.realm;
    into = RivalBrainState(realm && realm->difficulty ? *realm->difficulty : RivalDifficulty::steady);
}

RivalBrainState RivalHand::memory() const {
    RivalBrainState memory;
    readMemory(memory);
    return memory;
}

bool RivalHand::toolsMothballed() const {
    return sim.state.brain && sim.state.brain->toolsMothballed.value_or(false);
}

RivalBrainState& RivalHand::workingMemory() {
    readMemory(scratch_.memory);
    return scratch_.memory;
}

void RivalHand::writeBackMemory() { sim.state.brain = scratch_.memory; }

std::int64_t RivalHand::realmNumber() const {
    // The realms are looked at in place, in seat order: the world's first, then its rivals'.
    const Simulation& w = world.worldSim();
    for (std::size_t i = 0; i < w.rivals.size(); ++i)
        if (w.rivals[i].get() == &sim) return static_cast<std::int64_t>(i) + 1;
    return 0;
}

std::vector<Simulation*> RivalHand::siblings() const {
    std::vector<Simulation*> others;
    for (Simulation* realm : world.realmsBySeat())
        if (realm != &sim && realm != &enemy) others.push_back(realm);
    return others;
}

std::int64_t RivalHand::tick() const { return sim.state.tick; }
std::int64_t RivalHand::day() const { return sim.day(); }
std::int64_t RivalHand::mapWidth() const { return sim.state.terrain.width; }
std::int64_t RivalHand::mapHeight() const { return sim.state.terrain.height; }
bool RivalHand::isOwned(Tile t) const { return sim.isOwned(t); }
CivicChapter RivalHand::chapter() const { return CivicChapters::current(sim); }
bool RivalHand::isUnlocked(BuildingType type) const { return CivicChapters::isUnlocked(sim, type); }

// ---- The memo ----

RivalHand::Stamp RivalHand::stamp() const {
    const WorldState& s = sim.state;
    return {s.tick,
            s.topologyVersion,
            edits_,
            {s.buildings.nextID(), s.buildings.count(), s.items.nextID(), s.items.count(), s.workers.nextID(),
             s.workers.count(), s.hall}};
}

const std::vector<std::int64_t>& RivalHand::jammedFlagIds() const {
    const Stamp now = stamp();
    if (memo_.jams != now) {
        WaitingRoad::jammedFlags(sim, memo_.jammed);
        memo_.jams = now;
    }
    return memo_.jammed;
}

LentList<std::int64_t> RivalHand::copyOf(const std::vector<std::int64_t>& ids) const {
    LentList<std::int64_t> copy = scratch_.ids.lend();
    copy.list().assign(ids.begin(), ids.end());
    return copy;
}

// ---- Buildings ----

LentList<RivalHand::Site> RivalHand::sites() const {
    LentList<Site> lent = scratch_.sites.lend();
    std::vector<Site>& list = lent.list();
    list.reserve(static_cast<std::size_t>(sim.state.buildings.count()));
    sim.state.buildings.forEach([&](std::int64_t id, const Building& b) {
        const RoadNode* flag = sim.state.nodes.find(b.flagNode);
        list.push_back(Site{id, b.type, b.tile, b.flagTile(), b.isConstructed(), b.isWorkStopped(),
                            b.upgradeCostView(), b.hasUpgradeUnderway(), flag && !flag->segments.empty(),
                            b.placedTick});
    });
    return lent;
}

std::int64_t RivalHand::openSites() const {
    std::int64_t n = 0;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) { n += b.construction ? 1 : 0; });
    return n;
}

std::int64_t RivalHand::count(BuildingType type) const {
    std::int64_t n = 0;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) { n += b.type == type ? 1 : 0; });
    return n;
}

bool RivalHand::isStaffed(std::int64_t id) const {
    const Building* b = sim.state.buildings.find(id);
    return b && !b->workers.empty();
}

std::vector<RivalHand::Site> RivalHand::exhaustedSites() const {
    std::vector<Site> list;
    for (const Site& site : sites()) {
        const Building* b = sim.state.buildings.find(site.id);
        if (!b || !b->isConstructed()) continue;
        const ProductionKind production = b->spec().production;
        bool exhausted = false;
        if (production.kind == ProductionKind::Case::gather && production.flora == FloraKind::rock) {
            exhausted = !WorkplaceEmpty::boulderLeft(sim, *b);
        } else if (production.kind == ProductionKind::Case::mine) {
            bool work = false;
            bool surveyed = false;
            for (const DiscEntry& e : HexGrid::disc(b->spec().mineRadius)) {
                const auto i = sim.state.tileIndex(b->tile + e.off);
                if (!i) continue;
                surveyed = surveyed || (*i < sim.state.surveyed.size() && sim.state.surveyed[*i]);
                const Deposit& d = sim.state.deposits[*i];
                if (d.kind == production.deposit && d.amount != 0 && !sim.isForeignLand(b->tile + e.off)) {
                    work = true;
                    break;
                }
            }
            exhausted = !work && surveyed;
        }
        if (exhausted) list.push_back(site);
    }
    return list;
}

std::vector<std::int64_t> RivalHand::stranded() const {
    static constexpr std::array gatherers{
        BuildingType::woodcutter, BuildingType::quarry,   BuildingType::farm,
        BuildingType::hunterCamp, BuildingType::fishery,  BuildingType::ironMine,
        BuildingType::coalMine,   BuildingType::goldMine, BuildingType::graniteMine};
    std::vector<std::int64_t> list;
    sim.state.buildings.forEach([&](std::int64_t id, const Building& b) {
        if (!b.isConstructed() || std::find(gatherers.begin(), gatherers.end(), b.type) == gatherers.end())
            return;
        if (b.status.kind != BuildingStatus::Kind::blocked) return;
        if (startsWith(b.status.detail, "No ") || startsWith(b.status.detail, "Empty")) list.push_back(id);
    });
    return list;
}

bool RivalHand::waitsForTrees(std::int64_t id) const {
    const Building* b = sim.state.buildings.find(id);
    return b && b->isConstructed() && b->type == BuildingType::woodcutter && isStaffed(id) &&
           b->status.kind == BuildingStatus::Kind::waiting &&
           StaffFieldKinds::shows(b->status, StaffFieldKinds::NoneInReach::matureTrees);
}

bool RivalHand::backedUp(BuildingType type) const {
    bool backed = false;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (backed || b.type != type || !b.isConstructed() || b.outputs.empty()) return;
        const RoadNode* flag = sim.state.nodes.find(b.flagNode);
        backed = flag && CarrierSystem::isFull(*flag);
    });
    return backed;
}

std::int64_t RivalHand::homesUnderConstruction() const {
    std::int64_t n = 0;
    sim.state.buildings.forEach(
        [&](std::int64_t, const Building& b) { n += b.construction && b.spec().housing > 0 ? 1 : 0; });
    return n;
}

std::int64_t RivalHand::sitesWaitingForBuilder() const {
    std::int64_t n = 0;
    sim.state.buildings.forEach(
        [&](std::int64_t, const Building& b) { n += b.construction && !b.construction->builder ? 1 : 0; });
    return n;
}

bool RivalHand::waitsForBuilder(std::int64_t id) const {
    const Building* b = sim.state.buildings.find(id);
    return b && b->construction && !b->construction->builder;
}

bool RivalHand::siteSupplied(std::int64_t id) const {
    const Building* b = sim.state.buildings.find(id);
    return b && b->construction && (b->construction->stepsDone > 0 || !b->inputs.empty());
}

bool RivalHand::waitsForSettler(std::int64_t id) const {
    const Building* b = sim.state.buildings.find(id);
    if (!b || !b->isConstructed() || b->isWorkStopped() || b->isHeldByEnemy()) return false;
    if (!b->spec().profession || !b->workers.empty()) return false;
    const std::optional<Good> need = EconomySystem::hireNeed(sim, *b);
    return !need || freeInHall(*need) > 0;
}

std::int64_t RivalHand::unstaffedWorkplaces() const {
    std::int64_t n = 0;
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        const Building* b = sim.state.buildings.find(id);
        if (b->type != BuildingType::ostrelHall && waitsForSettler(id)) ++n;
    }
    return n;
}

bool RivalHand::archerKitReady(std::int64_t id) const {
    const Building* b = sim.state.buildings.find(id);
    return b && b->type == BuildingType::barracks && kitReady(id, Profession::archer);
}

std::int64_t RivalHand::fields(std::int64_t id) const {
    const Building* b = sim.state.buildings.find(id);
    if (!b) return 0;
    std::int64_t n = 0;
    for (const Tile t : StaffSystem::fieldRadiusTiles(sim, *b)) {
        const auto i = sim.state.tileIndex(t);
        if (i && sim.state.flora[*i].kind == FloraKind::field) ++n;
    }
    return n;
}

bool RivalHand::siteLacks(std::int64_t id, Good good) const {
    const Building* b = sim.state.buildings.find(id);
    if (!b || !b->construction || b->construction->isPaused() || b->construction->isBlueprint) return false;
    std::int64_t wanted = 0;
    for (const GoodAmount& line : b->spec().cost)
        wanted += line.good == good ? line.count : 0;
    for (const GoodAmount& line : b->construction->used)
        wanted -= line.good == good ? line.count : 0;
    for (const auto* list : {&b->inputs, &b->incoming})
        for (const std::int64_t itemId : *list) {
            const Item* item = sim.state.items.find(itemId);
            wanted -= item && item->good == good ? 1 : 0;
        }
    return wanted > 0;
}

LentList<std::span<const Good>> RivalHand::missingInputs(std::int64_t id) const {
    LentList<std::span<const Good>> lines = scratch_.goodLists.lend();
    const Building* b = sim.state.buildings.find(id);
    if (!b || !b->isConstructed() || b->status.kind != BuildingStatus::Kind::waiting) return lines;
    for (const Ingredient& line : b->spec().recipe)
        if (sim.units(b->inputs, line.goods) < line.scale() * line.count) lines.list().push_back(line.goods);
    return lines;
}

bool RivalHand::outputBlocked(std::int64_t id) const {
    const Building* b = sim.state.buildings.find(id);
    return b && b->status.kind == BuildingStatus::Kind::blocked && startsWith(b->status.detail, "Output");
}

bool RivalHand::isPausedSite(std::int64_t id) const {
    const Building* b = sim.state.buildings.find(id);
    return b && b->construction && b->construction->isPaused();
}

bool RivalHand::producersAtDeadEnds(Good good) const {
    bool all = true;
    sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
        if (b.spec().output != good) return;
        const RoadNode* flag = sim.state.nodes.find(b.flagNode);
        if (flag && flag->segments.size() >= 2) all = false;
    });
    return all;
}

// ---- Stocks ----

std::optional<Tile> RivalHand::hallTile() const {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    if (!hall) return std::nullopt;
    return hall->tile;
}

std::int64_t RivalHand::freeInHall(Good good) const { return CivicChapters::freeCountInHall(sim, good); }

std::int64_t RivalHand::stored(Good good) const { return storedInRealm(sim, good); }

std::array<std::int64_t, enumCount<Good>> RivalHand::jammedOnWayToStores() const {
    std::array<std::int64_t, enumCount<Good>> jammed{};
    sim.state.nodes.forEach([&](std::int64_t, const RoadNode& flag) {
        if (!CarrierSystem::isFull(flag)) return;
        for (const std::int64_t id : flag.items) {
            const Item* item = sim.state.items.find(id);
            const Building* to =
                item && item->destination ? sim.state.buildings.find(*item->destination) : nullptr;
            if (to && to->spec().isStorage) ++jammed[enumIndex(item->good)];
        }
    });
    return jammed;
}

std::int64_t RivalHand::storedTools() const {
    std::int64_t n = 0;
    for (const Good tool : Goods::toolKinds)
        n += stored(tool);
    return n;
}

std::int64_t RivalHand::freeToolsInHall() const {
    std::int64_t n = 0;
    for (const Good tool : Goods::toolKinds)
        n += freeInHall(tool);
    return n;
}

std::int64_t RivalHand::spareTools(Good tool) const {
    toolsMemo();
    return memo_.spare[enumIndex(tool)];
}

std::int64_t RivalHand::heldForStopped(Good tool) const {
    toolsMemo();
    return memo_.stopped[enumIndex(tool)];
}

void RivalHand::toolsMemo() const {
    // One walk over the hall and the buildings answers every good; the brain asks in loops.
    const Stamp now = stamp();
    if (memo_.tools != now) {
        memo_.spare.fill(0);
        memo_.stopped.fill(0);
        if (const Building* hall = sim.state.buildings.find(sim.state.hall)) {
            for (const std::int64_t id : hall->storage) {
                const Item* item = sim.state.items.find(id);
                if (item && !item->destination && !item->claimedBy) ++memo_.spare[enumIndex(item->good)];
            }
        }
        sim.state.buildings.forEach([&](std::int64_t, const Building& b) {
            const BuildingSpec& spec = b.spec();
            // A stopped workplace counts too: its tool went back to the hall with its worker, and it
            // takes one again when it works again.
            if (spec.requires_ && spec.profession && (b.construction || b.workers.empty())) {
                --memo_.spare[enumIndex(*spec.requires_)];
                if (!b.construction && b.isWorkStopped()) ++memo_.stopped[enumIndex(*spec.requires_)];
            }
        });
        memo_.tools = now;
    }
}

std::int64_t RivalHand::spareToolsFor(BuildingType type) const {
    // A warden is armed, not given a tool: a lookout tower waits for no tool (and claims its land unmanned).
    const std::optional<Good> need = BuildingCatalog::spec(type).requires_;
    if (!need || !isTool(*need)) return std::numeric_limits<std::int64_t>::max();
    return spareTools(*need);
}

// ---- People and food ----

std::int64_t RivalHand::idleSettlers() const {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    return hall ? hall->population : 0;
}

std::int64_t RivalHand::handsToCome() const {
    return idleSettlers() + std::max<std::int64_t>(0, populationCap() - population());
}

std::int64_t RivalHand::population() const { return idleSettlers() + sim.state.workers.count(); }

std::int64_t RivalHand::populationCap() const { return EconomySystem::effectivePopulationCap(sim); }

bool RivalHand::hasWaterway() const {
    bool found = false;
    sim.state.segments.forEach([&](std::int64_t, const RoadSegment& s) { found = found || s.isWaterway(); });
    return found;
}

std::int64_t RivalHand::carriersShort() const {
    const Stamp now = stamp();
    if (memo_.carriers != now) {
        std::int64_t n = 0;
        sim.state.segments.forEach([&](std::int64_t, const RoadSegment& s) {
            n += std::max<std::int64_t>(0, s.carrierSlots() - static_cast<std::int64_t>(s.carriers.size()));
        });
        memo_.carriersShort = n;
        memo_.carriers = now;
    }
    return memo_.carriersShort;
}

double RivalHand::mood() const { return sim.state.popularity.value_or(60.0); }

Rations RivalHand::rations() const { return sim.state.rations.value_or(Rations::normal); }

std::int64_t RivalHand::pantryReserve() const {
    const auto& reserve = sim.state.pantryReserve;
    return reserve && *reserve > 0 ? *reserve : 0;
}

std::optional<double> RivalHand::foodMinutesLeft() const {
    const Stamp now = stamp();
    if (memo_.food != now) {
        const SupperForecast forecast = Contentment::supperForecast(sim);
        memo_.foodMinutesLeft = std::nullopt;
        if (forecast.perMinute > 0)
            memo_.foodMinutesLeft = static_cast<double>(forecast.meals) / forecast.perMinute;
        memo_.food = now;
    }
    return memo_.foodMinutesLeft;
}

// ---- Jams ----

std::vector<Good> RivalHand::refusedGoodsAstray() const {
    std::array<bool, enumCount<Good>> seen{};
    for (const std::int64_t id : jammedFlagIds()) {
        const RoadNode* flag = sim.state.nodes.find(id);
        if (!flag) continue;
        std::optional<Good> own;
        if (flag->building)
            if (const Building* b = sim.state.buildings.find(*flag->building)) own = b->spec().output;
        for (const std::int64_t itemId : flag->items) {
            const Item* item = sim.state.items.find(itemId);
            if (item && !item->destination && item->good != own) seen[enumIndex(item->good)] = true;
        }
    }
    return inGoodsOrder(seen);
}

std::optional<Tile> RivalHand::storageJam() const {
    std::int64_t sumX = 0;
    std::int64_t sumY = 0;
    std::int64_t n = 0;
    for (const std::int64_t id : jammedFlagIds()) {
        const RoadNode* flag = sim.state.nodes.find(id);
        if (!flag) continue;
        std::int64_t toStorage = 0;
        for (const std::int64_t itemId : flag->items) {
            const Item* item = sim.state.items.find(itemId);
            if (!item || !item->destination) continue;
            const Building* to = sim.state.buildings.find(*item->destination);
            toStorage += to && to->spec().isStorage ? 1 : 0;
        }
        if (2 * toStorage <= static_cast<std::int64_t>(flag->items.size())) continue;
        sumX += flag->tile.x;
        sumY += flag->tile.y;
        ++n;
    }
    if (n == 0) return std::nullopt;
    return Tile{sumX / n, sumY / n};
}

} // namespace om
