// BrainPlan: the one build plan every AI realm grows along, and the constant tables of types and goods
// the AI's steps share (the muster, the tool chain, the essential producers, throttled goods).
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelCore/Systems/CivicChapters/CivicChapter.hpp"
#include "OstrelCore/World/Terrain/Deposit.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

namespace om::RivalBrain {

// One step of the plan.
struct Step {
    // One more building of the type while the realm has fewer than `count` (finished or not).
    struct Build {
        BuildingType type;
        std::int64_t count;
        friend bool operator==(const Build&, const Build&) = default;
    };
    // Open the chapter; while it cannot be paid for, the walk stops and saves for it.
    struct Advance {
        CivicChapter chapter;
        friend bool operator==(const Advance&, const Advance&) = default;
    };
    // A lookout tower while the realm has fewer than min(count, the level's towers).
    struct Frontier {
        std::int64_t count;
        friend bool operator==(const Frontier&, const Frontier&) = default;
    };
    // The mine on a known, owned deposit of the kind, or a tower reaching for one.
    struct Mine {
        BuildingType type;
        DepositKind kind;
        friend bool operator==(const Mine&, const Mine&) = default;
    };
    // A granite mine once boulder stone runs low, surveying for granite first.
    struct Stone {
        friend bool operator==(const Stone&, const Stone&) = default;
    };
    // The walk stops until the muster stands and the realm has a soldier.
    struct MusterGate {
        friend bool operator==(const MusterGate&, const MusterGate&) = default;
    };

    std::variant<Build, Advance, Frontier, Mine, Stone, MusterGate> value;
    friend bool operator==(const Step&, const Step&) = default;
};

namespace PlanSteps {
using B = BuildingType;
constexpr Step build(BuildingType type, std::int64_t count) { return {Step::Build{type, count}}; }
constexpr Step frontier(std::int64_t count) { return {Step::Frontier{count}}; }
} // namespace PlanSteps

// The build plan, walked in order on every pass.
inline constexpr std::array<Step, 36> plan{{
    PlanSteps::build(PlanSteps::B::farm, 1),
    PlanSteps::build(PlanSteps::B::fishery, 1),
    PlanSteps::build(PlanSteps::B::sawmill, 1),
    PlanSteps::build(PlanSteps::B::woodcutter, 1),
    PlanSteps::build(PlanSteps::B::quarry, 1),
    PlanSteps::build(PlanSteps::B::windmill, 1),
    PlanSteps::build(PlanSteps::B::well, 1),
    PlanSteps::build(PlanSteps::B::bakery, 1),
    PlanSteps::build(PlanSteps::B::paver, 1),
    PlanSteps::build(PlanSteps::B::woodcutter, 2),
    PlanSteps::build(PlanSteps::B::quarry, 2),
    PlanSteps::build(PlanSteps::B::forester, 1),
    PlanSteps::build(PlanSteps::B::farm, 2),
    PlanSteps::frontier(1),
    {Step::Advance{CivicChapter::crafts}},
    {Step::Stone{}},
    PlanSteps::frontier(2),
    PlanSteps::build(PlanSteps::B::charcoalBurner, 1),
    PlanSteps::build(PlanSteps::B::smelter, 1),
    PlanSteps::build(PlanSteps::B::toolmaker, 1),
    {Step::Mine{BuildingType::ironMine, DepositKind::iron}},
    PlanSteps::build(PlanSteps::B::hunterCamp, 1),
    PlanSteps::build(PlanSteps::B::brewery, 1),
    PlanSteps::build(PlanSteps::B::leatherworks, 1),
    PlanSteps::build(PlanSteps::B::bowyer, 1),
    PlanSteps::build(PlanSteps::B::barracks, 1),
    {Step::MusterGate{}},
    PlanSteps::build(PlanSteps::B::weaponsmith, 1),
    PlanSteps::build(PlanSteps::B::woodcutter, 3),
    PlanSteps::build(PlanSteps::B::farm, 3),
    PlanSteps::build(PlanSteps::B::fishery, 2),
    PlanSteps::frontier(2),
    PlanSteps::build(PlanSteps::B::storehouse, 1),
    PlanSteps::build(PlanSteps::B::forester, 2),
    PlanSteps::frontier(99),
    PlanSteps::build(PlanSteps::B::storehouse, 2),
}};

// The buildings that kit out soldiers; with the barracks they form the muster.
inline constexpr std::array<BuildingType, 4> musterChain{BuildingType::hunterCamp, BuildingType::brewery,
                                                         BuildingType::leatherworks, BuildingType::bowyer};
// The tool-making chain, which may be torn down while tools are stocked and rebuilt.
inline constexpr std::array<BuildingType, 4> toolChain{BuildingType::charcoalBurner, BuildingType::ironMine,
                                                       BuildingType::smelter, BuildingType::toolmaker};
// Basic producers: a stranded last one stays until replaced; the only workplaces started while hands
// are short.
inline constexpr std::array<BuildingType, 3> essential{BuildingType::sawmill, BuildingType::woodcutter,
                                                       BuildingType::quarry};
// Types built even when their output is jammed on the roads.
inline constexpr std::array<BuildingType, 14> jamExempt{
    BuildingType::hunterCamp, BuildingType::brewery,    BuildingType::leatherworks, BuildingType::bowyer,
    BuildingType::sawmill,    BuildingType::woodcutter, BuildingType::quarry,       BuildingType::farm,
    BuildingType::fishery,    BuildingType::windmill,   BuildingType::bakery,       BuildingType::well,
    BuildingType::paver,      BuildingType::barracks};

// A good whose storage the AI switches off at or above `high` and on again at or below `low`.
struct Throttle {
    Good good;
    std::int64_t high;
    std::int64_t low;
};
inline constexpr std::array<Throttle, 7> throttled{{{Good::ironOre, 6, 2},
                                                    {Good::coal, 6, 2},
                                                    {Good::stone, 60, 30},
                                                    {Good::iron, 4, 1},
                                                    {Good::leather, 6, 2},
                                                    {Good::leatherArmor, 3, 1},
                                                    {Good::beer, 6, 2}}};

// The period of the road tidying, in ticks.
inline constexpr std::int64_t roadTidyEvery = 1800;

// The kit good each muster maker turns out.
struct Stocked {
    BuildingType type;
    Good good;
};
inline constexpr std::array<Stocked, 3> stocked{{{BuildingType::leatherworks, Good::leatherArmor},
                                                 {BuildingType::bowyer, Good::bow},
                                                 {BuildingType::brewery, Good::beer}}};
// The staple makers, tried in this order.
inline constexpr std::array<BuildingType, 3> stapleMakers{BuildingType::windmill, BuildingType::well,
                                                          BuildingType::bakery};

// The producers a realm must have (one building each, finished or not) before it saves for a chapter.
inline constexpr std::array<BuildingType, 3> craftsProducers{BuildingType::sawmill, BuildingType::quarry,
                                                             BuildingType::bakery};
inline constexpr std::array<BuildingType, 3> communityProducers{BuildingType::brickKiln, BuildingType::weaver,
                                                                BuildingType::meadery};
constexpr std::span<const BuildingType> producers(CivicChapter chapter) {
    switch (chapter) {
    case CivicChapter::crafts:
        return craftsProducers;
    case CivicChapter::community:
        return communityProducers;
    case CivicChapter::homestead:
        break;
    }
    return {};
}

template <class List>
constexpr bool isIn(const List& list, BuildingType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

} // namespace om::RivalBrain
