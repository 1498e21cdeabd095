// ItemSource: where a realm's goods came from, as the goods audit ledger records it.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

enum class ItemSource : std::uint8_t {
    founding,
    production,
    chronicle,
    tithe,
    loot,
    debug,
    returned,
    trade,
    unknown
};

template <>
struct EnumTraits<ItemSource> {
    static constexpr auto names = std::to_array<std::string_view>(
        {"founding", "production", "chronicle", "tithe", "loot", "debug", "returned", "trade", "unknown"});
};

} // namespace om
