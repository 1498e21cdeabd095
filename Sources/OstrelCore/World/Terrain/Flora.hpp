// Flora: what grows or lies on a tile (trees, falling trees, stumps, rocks, fields) and, on
// water, the fish stock; one record per tile of the map.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

enum class FloraKind : std::uint8_t { none, tree, fallingTree, stump, rock, field };

template <>
struct EnumTraits<FloraKind> {
    static constexpr auto names =
        std::to_array<std::string_view>({"none", "tree", "fallingTree", "stump", "rock", "field"});
    static constexpr bool integerRaw = true;
};

struct Flora {
    FloraKind kind = FloraKind::none;
    std::uint8_t variant = 0;    // look variant, 0 … 3
    std::uint16_t growth = 0;    // 0 … 1000 for trees and fields
    std::uint8_t amount = 0;     // stone left in a rock; the fish stock of a water tile
    std::int32_t reservedBy = 0; // the worker who set out to work this tile, 0 for nobody
    std::uint16_t timer = 0;     // ticks until a falling tree lies or a stump rots away

    // Growth of a full-grown tree or a ripe field.
    static constexpr std::uint16_t mature = 1000;
    static const Flora empty;

    constexpr bool isMatureTree() const { return kind == FloraKind::tree && growth >= mature; }
    constexpr bool isRipeField() const { return kind == FloraKind::field && growth >= mature; }
    // Trees, falling trees, rocks and fields stand in the way of a building; stumps do not.
    constexpr bool blocksConstruction() const {
        return kind == FloraKind::tree || kind == FloraKind::fallingTree || kind == FloraKind::rock ||
               kind == FloraKind::field;
    }

    friend constexpr bool operator==(const Flora&, const Flora&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("kind", &Flora::kind),
                            json::field("variant", &Flora::variant),
                            json::field("growth", &Flora::growth),
                            json::field("amount", &Flora::amount),
                            json::field("reservedBy", &Flora::reservedBy),
                            json::field("timer", &Flora::timer)};
    }
};

inline constexpr Flora Flora::empty{};

} // namespace om
