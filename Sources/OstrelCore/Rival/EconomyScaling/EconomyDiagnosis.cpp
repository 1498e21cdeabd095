// The economy scaling's sampling and diagnosis: the starved and stock logs, the goods short in most
// recent samples, the cause of a shortage traced through the production chain, and the predicates on
// the realm's hands, homes and saving.
#include "OstrelCore/Rival/EconomyScaling/EconomyScaling.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainGround.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainHelpers.hpp"
#include "OstrelCore/Rival/RivalBrain/BrainPlan.hpp"
#include "OstrelCore/Rival/RivalHand/RivalHand.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"

#include <algorithm>
#include <array>
#include <span>

namespace om::EconomyScaling {
namespace {

template <class T>
void keepLast(std::vector<T>& list, std::size_t n) {
    if (list.size() > n) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(n));
}

bool allUnstocked(const RivalHand& hand, std::span<const Good> goods) {
    return std::all_of(goods.begin(), goods.end(), [&](Good g) { return hand.stored(g) == 0; });
}

// Room for a new entry at the end of a log kept to its last n entries (n ≥ 1), empty; a dropped oldest
// entry lends its storage.
template <class T>
std::vector<T>& newEntry(std::vector<std::vector<T>>& log, std::size_t n) {
    if (log.size() < n) return log.emplace_back();
    keepLast(log, n);
    std::rotate(log.begin(), log.begin() + 1, log.end());
    log.back().clear();
    return log.back();
}

template <class List, class Value>
bool holds(const List& list, const Value& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Building ids as the memory keeps them: positive, ascending, each once.
void boundIds(std::optional<std::vector<std::int64_t>>& ids) {
    if (!ids) return;
    std::erase_if(*ids, [](std::int64_t id) { return id <= 0; });
    std::sort(ids->begin(), ids->end());
    ids->erase(std::unique(ids->begin(), ids->end()), ids->end());
    if (ids->empty()) ids.reset();
}

} // namespace

bool isSamplePass(const RivalHand& hand) { return hand.tick() % sampleEvery < 100; }

void sampleEconomy(const RivalHand& hand, RivalBrainState& memory) {
    auto& starvedLog = memory.starvedLog;
    if (!starvedLog) starvedLog.emplace();
    std::vector<Good>& starved = newEntry(*starvedLog, logLength);
    for (const RivalHand::Site& site : hand.sites()) {
        if (!site.constructed || site.stopped || !hand.isStaffed(site.id)) continue;
        for (const std::span<const Good> line : hand.missingInputs(site.id))
            if (!line.empty() && allUnstocked(hand, line) && !holds(starved, line.front()))
                starved.push_back(line.front());
    }
    // Building sites starve too: a material that sites wait for with none in store is short like a
    // workshop's input, so construction alone can call for one more sawmill or quarry.
    for (const RivalHand::Site& site : hand.sites()) {
        if (site.constructed) continue;
        for (const GoodAmount& line : BuildingCatalog::spec(site.type).cost)
            if (hand.stored(line.good) == 0 && !holds(starved, line.good) &&
                hand.siteLacks(site.id, line.good))
                starved.push_back(line.good);
    }

    auto& stockLog = memory.stockLog;
    if (!stockLog) stockLog.emplace();
    std::erase_if(*stockLog,
                  [&](const std::vector<std::int64_t>& entry) { return entry.size() != enumCount<Good>; });
    std::vector<std::int64_t>& stock = newEntry(*stockLog, logLength);
    for (const Good g : allCases<Good>())
        stock.push_back(hand.stored(g));
}

bool flat(Good good, const RivalBrainState& memory) {
    if (!memory.stockLog || memory.stockLog->empty()) return false;
    const std::size_t i = enumIndex(good);
    const auto& oldest = memory.stockLog->front();
    const auto& newest = memory.stockLog->back();
    if (i >= oldest.size() || i >= newest.size()) return false;
    return oldest[i] >= newest[i];
}

std::vector<Good> shortGoods(const RivalHand& hand, const RivalBrainState& memory) {
    std::vector<Good> out;
    if (!memory.starvedLog || memory.starvedLog->size() < logLength) return out;
    if (RivalBrain::breadShort(hand) && flat(Good::bread, memory)) out.push_back(Good::bread);
    for (const Good g : allCases<Good>()) {
        if (holds(out, g)) continue;
        const auto times = std::count_if(memory.starvedLog->begin(), memory.starvedLog->end(),
                                         [&](const std::vector<Good>& entry) { return holds(entry, g); });
        if (times > 3) out.push_back(g);
    }
    const std::optional<CivicChapter> next = om::next(hand.chapter());
    if (next && !RivalBrain::chapterReserve(hand).empty()) {
        for (const GoodAmount& line : CivicChapters::cost(*next))
            if (hand.freeInHall(line.good) < line.count && flat(line.good, memory) && !holds(out, line.good))
                out.push_back(line.good);
    }
    return out;
}

const std::vector<BuildingType>& makers(Good good) {
    static const std::array<std::vector<BuildingType>, enumCount<Good>> byGood = [] {
        std::array<std::vector<BuildingType>, enumCount<Good>> table;
        for (const BuildingType t : BuildingCatalog::buildable())
            for (const Good made : BuildingCatalog::spec(t).outputGoods())
                if (!holds(table[enumIndex(made)], t)) table[enumIndex(made)].push_back(t);
        return table;
    }();
    return byGood[enumIndex(good)];
}

Cause diagnose(Good good, const RivalHand& hand, std::int64_t depth) {
    // The makers of the good the realm may build.
    const std::vector<BuildingType>& made = makers(good);
    const auto unlocked = [&](BuildingType t) { return hand.isUnlocked(t); };
    if (depth >= 5 || std::none_of(made.begin(), made.end(), unlocked)) return {};

    auto sites = hand.sites();
    std::erase_if(sites.list(),
                  [&](const RivalHand::Site& s) { return !holds(made, s.type) || !unlocked(s.type); });
    if (std::any_of(sites.begin(), sites.end(),
                    [](const RivalHand::Site& s) { return !s.constructed || s.stopped; }))
        return {};

    bool starved = false;
    for (const RivalHand::Site& s : sites) {
        if (!hand.isStaffed(s.id)) {
            const std::optional<Good> tool = BuildingCatalog::spec(s.type).requires_;
            if (tool && isTool(*tool) && hand.freeInHall(*tool) == 0) return diagnose(*tool, hand, depth + 1);
            if (hand.waitsForSettler(s.id)) return {Cause::Homes{}};
            continue;
        }
        if (hand.outputBlocked(s.id)) {
            if (const auto road = hand.busiestRoad(s.id)) return {Cause::Pave{*road}};
            return {};
        }
        for (const std::span<const Good> line : hand.missingInputs(s.id)) {
            if (line.empty() || !allUnstocked(hand, line)) continue;
            const Cause up = diagnose(line.front(), hand, depth + 1);
            if (!std::holds_alternative<Cause::NoRemedy>(up.value)) return up;
            starved = true;
        }
    }
    if (starved) return {};

    // One more of a maker below the cap: of those the realm has first, then of the others.
    const std::int64_t cap = scaleCap(hand);
    for (const bool standing : {true, false}) {
        for (const BuildingType t : made) {
            if (!unlocked(t)) continue;
            const bool has = std::any_of(sites.begin(), sites.end(),
                                         [&](const RivalHand::Site& s) { return s.type == t; });
            if (has == standing && hand.count(t) < cap) return {Cause::Build{t}};
        }
    }
    return {};
}

std::optional<BuildingType> converter(Good good, const RivalHand& hand) {
    const std::int64_t cap = scaleCap(hand);
    for (const BuildingType t : BuildingCatalog::buildable()) {
        const BuildingSpec& spec = BuildingCatalog::spec(t);
        if (spec.production.kind == ProductionKind::Case::mine || !spec.acceptsInput(good) ||
            spec.outputGoods().empty())
            continue;
        const std::int64_t n = hand.count(t);
        if (n >= 1 && n < cap && !oversupplied(t, hand) && hand.isUnlocked(t)) return t;
    }
    return std::nullopt;
}

bool oversupplied(BuildingType type, const RivalHand& hand) {
    const std::span<const Good> outputs = BuildingCatalog::spec(type).outputGoods();
    if (outputs.empty()) return false;
    return std::all_of(outputs.begin(), outputs.end(), [&](Good g) {
        const auto row =
            std::find_if(plenty.begin(), plenty.end(), [&](const Plenty& p) { return p.good == g; });
        return row != plenty.end() && hand.stored(g) >= row->threshold;
    });
}

std::int64_t scaleCap(const RivalHand& hand) {
    const std::int64_t population = hand.population();
    return population >= 40 ? population / 20 : 2;
}

bool handsShort(const RivalHand& hand) {
    return hand.idleSettlers() <= 1 && hand.carriersShort() > 0 && hand.population() >= hand.populationCap();
}

bool handsForHighRoads(const RivalHand& hand) {
    return hand.carriersShort() == 0 && hand.idleSettlers() >= 2;
}

std::int64_t homeHeadroom(const RivalHand& hand) {
    std::int64_t jobs = 0;
    for (const RivalHand::Site& s : hand.sites())
        jobs += !s.constructed && BuildingCatalog::spec(s.type).profession ? 1 : 0;
    return std::min<std::int64_t>(12, jobs + 4 + hand.carriersShort());
}

bool stuckSaving(const RivalHand& hand, const RivalBrainState& memory) {
    if (hand.chapter() != CivicChapter::homestead || hand.population() < hand.populationCap()) return false;
    if (hand.jammedFlags().size() < 2 || !memory.stockLog || memory.stockLog->size() < logLength)
        return false;
    const auto& cost = CivicChapters::cost(CivicChapter::crafts);
    return std::any_of(cost.begin(), cost.end(), [&](const GoodAmount& line) {
        return hand.freeInHall(line.good) < line.count && flat(line.good, memory);
    });
}

std::int64_t paverBuffer() { return BuildingCatalog::spec(BuildingType::paver).inputCapacity * 3 / 2; }

void bound(RivalBrainState& memory) {
    if (memory.starvedLog) {
        keepLast(*memory.starvedLog, logLength);
        for (std::vector<Good>& entry : *memory.starvedLog)
            if (entry.size() > enumCount<Good>) entry.resize(enumCount<Good>);
    }
    if (memory.stockLog) {
        std::erase_if(*memory.stockLog,
                      [](const std::vector<std::int64_t>& entry) { return entry.size() != enumCount<Good>; });
        keepLast(*memory.stockLog, logLength);
    }
    boundIds(memory.handsPaused);
    boundIds(memory.handsRested);
}

} // namespace om::EconomyScaling
