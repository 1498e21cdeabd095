// WorkerPhase: the 18 steps of a worker's routine at its post, saved by case name.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <cstdint>
#include <string_view>

namespace om {

enum class WorkerPhase : std::uint8_t {
    goingToPost,
    goingHome,
    waitingAtPost,
    toPickup,
    delivering,
    intoBuilding,
    leavingBuilding,
    returningToPost,
    inside,
    carryingOut,
    returningInside,
    toResource,
    harvesting,
    bringingHome,
    crafting,
    waitingForMaterials,
    constructing,
    surveying,
};

template <>
struct EnumTraits<WorkerPhase> {
    static constexpr auto names = std::to_array<std::string_view>({
        "goingToPost",
        "goingHome",
        "waitingAtPost",
        "toPickup",
        "delivering",
        "intoBuilding",
        "leavingBuilding",
        "returningToPost",
        "inside",
        "carryingOut",
        "returningInside",
        "toResource",
        "harvesting",
        "bringingHome",
        "crafting",
        "waitingForMaterials",
        "constructing",
        "surveying",
    });
};

constexpr std::string_view rawValue(WorkerPhase p) { return caseName(p); }

} // namespace om
