// NeedKind: the three needs of a settler (hunger, rest, cheer) and the labels the inspector shows.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

enum class NeedKind : std::uint8_t { hunger, rest, cheer };

template <>
struct EnumTraits<NeedKind> {
    static constexpr auto names = std::to_array<std::string_view>({"hunger", "rest", "cheer"});
};

// "Hunger", "Sleep", "Cheer".
constexpr std::string_view label(NeedKind kind) {
    switch (kind) {
    case NeedKind::hunger:
        return "Hunger";
    case NeedKind::rest:
        return "Sleep";
    case NeedKind::cheer:
        return "Cheer";
    }
    return "";
}

} // namespace om
