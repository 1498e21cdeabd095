// The dials of goods flow: realm-wide priorities per kind of demand, a building's own priority,
// and a storage building's stance towards each good.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace om {

enum class PriorityCategory : std::uint8_t { construction, production, food, equipment, storage };

template <>
struct EnumTraits<PriorityCategory> {
    static constexpr auto names =
        std::to_array<std::string_view>({"construction", "production", "food", "equipment", "storage"});
};

enum class PriorityLevel : std::uint8_t { low = 0, medium = 1, high = 2 };

template <>
struct EnumTraits<PriorityLevel> {
    static constexpr auto names = std::to_array<std::string_view>({"low", "medium", "high"});
    static constexpr bool integerRaw = true;
};

enum class BuildingPriority : std::uint8_t { low = 0, normal = 1, high = 2, critical = 3 };

template <>
struct EnumTraits<BuildingPriority> {
    static constexpr auto names = std::to_array<std::string_view>({"low", "normal", "high", "critical"});
    static constexpr bool integerRaw = true;
};

enum class StoragePolicy : std::uint8_t { accept, prefer, reject };

template <>
struct EnumTraits<StoragePolicy> {
    static constexpr auto names = std::to_array<std::string_view>({"accept", "prefer", "reject"});
};

std::string_view name(PriorityCategory c);
std::string_view name(PriorityLevel l);
std::string_view name(BuildingPriority p);
std::string_view name(StoragePolicy p);

// The factors by which the goods dispatch multiplies a demand's score.
double weight(PriorityLevel l);
double weight(BuildingPriority p);

// The realm-wide levels by a category's saved name; a category without an entry is medium.
using PriorityLevels = std::map<std::string, PriorityLevel>;
PriorityLevel levelOf(const PriorityLevels& levels, PriorityCategory category);

} // namespace om
