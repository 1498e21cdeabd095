// Activity: the 16 animations a settler's figure can show, saved as their integer 0 to 15.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <cstdint>
#include <string_view>

namespace om {

enum class Activity : std::uint8_t {
    idle = 0,
    walk = 1,
    chop = 2,
    saw = 3,
    dig = 4,
    plant = 5,
    hammer = 6,
    sit = 7,
    chat = 8,
    stretch = 9,
    hidden = 10,
    reap = 11,
    fish = 12,
    knead = 13,
    dance = 14,
    aim = 15,
};

template <>
struct EnumTraits<Activity> {
    static constexpr auto names = std::to_array<std::string_view>({
        "idle",
        "walk",
        "chop",
        "saw",
        "dig",
        "plant",
        "hammer",
        "sit",
        "chat",
        "stretch",
        "hidden",
        "reap",
        "fish",
        "knead",
        "dance",
        "aim",
    });
    static constexpr bool integerRaw = true;
};

constexpr std::int64_t rawValue(Activity a) { return static_cast<std::int64_t>(a); }

} // namespace om
