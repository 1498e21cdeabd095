// CivicChapters: which chapter opens each building type, what opening a chapter costs, and the
// realm's current chapter with the hall stock it needs for the next one.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapter.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace om {

class Simulation;

namespace CivicChapters {

// One row of the unlock table: a chapter and the types it opens, in catalog order.
struct Unlock {
    CivicChapter chapter = CivicChapter::homestead;
    std::vector<BuildingType> types;
};

// One line of the next chapter's cost with the free units of its good lying in the hall.
struct Requirement {
    GoodAmount need;
    std::int64_t have = 0;

    friend bool operator==(const Requirement&, const Requirement&) = default;
};

// The unlock table: the types opened by crafts and by community; every type not listed is homestead's.
const std::vector<Unlock>& unlocks();

// The chapter that opens the type.
CivicChapter chapter(BuildingType type);

// The player-buildable types the chapter opens, in build-menu order.
const std::vector<BuildingType>& buildings(CivicChapter chapter);

// The goods opening the chapter takes from the hall, in order (none for homestead).
const std::vector<GoodAmount>& cost(CivicChapter chapter);

// The realm's chapter; an absent chapter, or one outside 0 to 2, counts as community.
CivicChapter current(const Simulation& sim);

// Whether the chapter that opens the type is at or below the realm's current chapter.
bool isUnlocked(const Simulation& sim, BuildingType type);

// The ids of the items of the good in the hall's storage that have no destination and no claim;
// empty without a hall.
std::vector<std::int64_t> freeInHall(const Simulation& sim, Good good);
// How many there are.
std::int64_t freeCountInHall(const Simulation& sim, Good good);

// What the hall's free stock lacks of a price, line by line in the price's order (lines it covers left out).
std::vector<GoodAmount> hallShortfall(const Simulation& sim, const std::vector<GoodAmount>& price);
// The same written into `into`, whose storage serves again.
void hallShortfall(const Simulation& sim, const std::vector<GoodAmount>& price,
                   std::vector<GoodAmount>& into);
// "The Ostrel Hall still needs 2 planks, 1 gold" for a shortfall.
std::string stillNeedsText(const std::vector<GoodAmount>& shortfall);

// The next chapter's cost line by line with the free hall stock of each good; empty when every
// chapter is open.
std::vector<Requirement> requirements(const Simulation& sim);
// The same lines written into `into`, whose storage serves again.
void requirements(const Simulation& sim, std::vector<Requirement>& into);

// A next chapter exists and the free hall stock covers each line of its cost.
bool canAdvance(const Simulation& sim);

// "Unlocks in " and the name of the chapter that opens the type, in a text made once per chapter.
std::string_view lockHint(BuildingType type);

} // namespace CivicChapters
} // namespace om
