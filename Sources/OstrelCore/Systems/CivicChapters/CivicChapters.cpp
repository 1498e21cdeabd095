// CivicChapters: the unlock table, the chapter costs, and the realm's chapter with the free hall stock
// that opening the next one takes.
#include "OstrelCore/Systems/CivicChapters/CivicChapters.hpp"

#include "OstrelCore/Buildings/BuildingCatalog.hpp"
#include "OstrelCore/Economy/Goods/GoodCount.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <array>
#include <cstddef>

namespace om::CivicChapters {

namespace {

using T = BuildingType;

std::size_t index(CivicChapter chapter) { return static_cast<std::size_t>(chapter); }

// The chapter of every type, by the type's position; built once from the unlock table.
const std::array<CivicChapter, enumCount<BuildingType>>& chapterByType() {
    static const std::array<CivicChapter, enumCount<BuildingType>> byType = [] {
        std::array<CivicChapter, enumCount<BuildingType>> chapters{};
        chapters.fill(CivicChapter::homestead);
        for (const Unlock& row : unlocks())
            for (const BuildingType type : row.types)
                chapters[static_cast<std::size_t>(type)] = row.chapter;
        return chapters;
    }();
    return byType;
}

} // namespace

const std::vector<Unlock>& unlocks() {
    static const std::vector<Unlock> table{
        {CivicChapter::crafts,
         {T::longhouse,  T::pigFarm,        T::butcher,     T::cattlePasture,  T::dairy,
          T::coalMine,   T::ironMine,       T::goldMine,    T::graniteMine,    T::smelter,
          T::goldsmith,  T::toolmaker,      T::weaponsmith, T::clayPit,        T::brickKiln,
          T::potter,     T::charcoalBurner, T::apiary,      T::meadery,        T::sheepfold,
          T::weaver,     T::orchard,        T::cidery,      T::hunterCamp,     T::brewery,
          T::bowyer,     T::leatherworks,   T::barracks,    T::roadwatchLodge, T::ostrelwardKeep,
          T::donkeyFarm, T::tradePost,      T::shipwright}},
        {CivicChapter::community, {T::villageGreen, T::tavern, T::shrine, T::garden, T::statue}},
    };
    return table;
}

CivicChapter chapter(BuildingType type) { return chapterByType()[static_cast<std::size_t>(type)]; }

const std::vector<BuildingType>& buildings(CivicChapter chapter) {
    static const std::array<std::vector<BuildingType>, enumCount<CivicChapter>> byChapter = [] {
        std::array<std::vector<BuildingType>, enumCount<CivicChapter>> lists;
        for (const BuildingType type : BuildingCatalog::buildable())
            lists[index(CivicChapters::chapter(type))].push_back(type);
        return lists;
    }();
    return byChapter[index(chapter)];
}

const std::vector<GoodAmount>& cost(CivicChapter chapter) {
    static const std::array<std::vector<GoodAmount>, enumCount<CivicChapter>> costs{
        std::vector<GoodAmount>{},
        std::vector<GoodAmount>{{Good::plank, 20}, {Good::stone, 15}, {Good::bread, 10}},
        std::vector<GoodAmount>{{Good::bricks, 12}, {Good::cloth, 6}, {Good::mead, 6}},
    };
    return costs[index(chapter)];
}

CivicChapter current(const Simulation& sim) {
    const std::optional<std::int64_t>& raw = sim.state.chapter;
    if (!raw || *raw < 0 || *raw > 2) return CivicChapter::community;
    return static_cast<CivicChapter>(*raw);
}

bool isUnlocked(const Simulation& sim, BuildingType type) { return chapter(type) <= current(sim); }

namespace {

// Hands each free item of the good in the hall's storage to `take`, in the storage's order.
template <class Take>
void eachFreeInHall(const Simulation& sim, Good good, Take&& take) {
    const Building* hall = sim.state.buildings.find(sim.state.hall);
    if (!hall) return;
    for (const std::int64_t id : hall->storage) {
        const Item* item = sim.state.items.find(id);
        if (item && item->good == good && !item->destination && !item->claimedBy) take(id);
    }
}

} // namespace

std::vector<std::int64_t> freeInHall(const Simulation& sim, Good good) {
    std::vector<std::int64_t> free;
    eachFreeInHall(sim, good, [&](std::int64_t id) { free.push_back(id); });
    return free;
}

std::int64_t freeCountInHall(const Simulation& sim, Good good) {
    std::int64_t n = 0;
    eachFreeInHall(sim, good, [&](std::int64_t) { ++n; });
    return n;
}

std::vector<GoodAmount> hallShortfall(const Simulation& sim, const std::vector<GoodAmount>& price) {
    std::vector<GoodAmount> missing;
    hallShortfall(sim, price, missing);
    return missing;
}

void hallShortfall(const Simulation& sim, const std::vector<GoodAmount>& price,
                   std::vector<GoodAmount>& into) {
    into.clear();
    for (const GoodAmount& line : price) {
        const std::int64_t have = freeCountInHall(sim, line.good);
        if (have < line.count) into.push_back({line.good, line.count - have});
    }
}

std::string stillNeedsText(const std::vector<GoodAmount>& shortfall) {
    std::string text = "The Ostrel Hall still needs ";
    for (std::size_t i = 0; i < shortfall.size(); ++i) {
        if (i > 0) text += ", ";
        appendGoodCount(text, shortfall[i].count, shortfall[i].good);
    }
    return text;
}

std::vector<Requirement> requirements(const Simulation& sim) {
    std::vector<Requirement> lines;
    requirements(sim, lines);
    return lines;
}

void requirements(const Simulation& sim, std::vector<Requirement>& into) {
    into.clear();
    const std::optional<CivicChapter> opening = next(current(sim));
    if (!opening) return;
    for (const GoodAmount& need : cost(*opening))
        into.push_back({need, freeCountInHall(sim, need.good)});
}

bool canAdvance(const Simulation& sim) {
    const std::optional<CivicChapter> opening = next(current(sim));
    if (!opening) return false;
    for (const GoodAmount& need : cost(*opening))
        if (freeCountInHall(sim, need.good) < need.count) return false;
    return true;
}

std::string_view lockHint(BuildingType type) {
    static const std::array<std::string, enumCount<CivicChapter>> hints = [] {
        std::array<std::string, enumCount<CivicChapter>> texts;
        for (const CivicChapter c : allCases<CivicChapter>())
            texts[index(c)] = "Unlocks in " + std::string(name(c));
        return texts;
    }();
    return hints[index(chapter(type))];
}

} // namespace om::CivicChapters
