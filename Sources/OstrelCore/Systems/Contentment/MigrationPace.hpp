// MigrationPace: how briskly newcomers come to the hall at the settlers' contentment, and how many
// growth periods lie between their arrivals.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

enum class MigrationPace : std::uint8_t { arriving, slow, trickle };

template <>
struct EnumTraits<MigrationPace> {
    static constexpr auto names = std::to_array<std::string_view>({"arriving", "slow", "trickle"});
};

// Growth periods from one arrival to the next: 1, 2 or 3.
constexpr std::int64_t interval(MigrationPace pace) {
    switch (pace) {
    case MigrationPace::arriving:
        return 1;
    case MigrationPace::slow:
        return 2;
    case MigrationPace::trickle:
        return 3;
    }
    return 1;
}

} // namespace om
