// WorldLayout: where the realms of a match start: one in the middle, two rivals side by side, or
// n on a ring around the middle; saved as a one-key object.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

struct WorldLayout {
    enum class Kind : std::uint8_t { single, rivals, ring };

    Kind kind = Kind::single;
    std::int64_t count = 0; // the number of realms on a ring; meaningful for `ring` only

    static constexpr WorldLayout single() { return {Kind::single, 0}; }
    static constexpr WorldLayout rivals() { return {Kind::rivals, 0}; }
    static constexpr WorldLayout ring(std::int64_t n) { return {Kind::ring, n}; }
    // The layout for a number of realm seats: single below 2, rivals for 2, a ring of n from 3.
    static constexpr WorldLayout forFactions(std::int64_t n) {
        if (n < 2) return single();
        if (n == 2) return rivals();
        return ring(n);
    }

    friend constexpr bool operator==(const WorldLayout& a, const WorldLayout& b) {
        return a.kind == b.kind && (a.kind != Kind::ring || a.count == b.count);
    }
};

template <>
struct EnumTraits<WorldLayout::Kind> {
    static constexpr auto names = std::to_array<std::string_view>({"single", "rivals", "ring"});
};

namespace json {

// {"single": {}}, {"rivals": {}}, {"ring": {"_0": n}}.
template <>
struct Codec<WorldLayout> {
    static Value write(const WorldLayout& layout);
    static WorldLayout read(const Value& v);
};

} // namespace json
} // namespace om
