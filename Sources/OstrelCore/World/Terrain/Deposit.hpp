// Deposit: what lies under a tile for the mines (coal, iron, gold, granite) and how much is
// left, with the scales of generated reserves.
#pragma once

#include "OstrelCore/Core/Enum.hpp"
#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace om {

enum class DepositKind : std::uint8_t { none, coal, iron, gold, granite };

template <>
struct EnumTraits<DepositKind> {
    static constexpr auto names =
        std::to_array<std::string_view>({"none", "coal", "iron", "gold", "granite"});
    static constexpr bool integerRaw = true;
};

// The display name, "Nothing" for none.
std::string_view name(DepositKind kind);
// The good a mine takes out of the deposit; none for `none`.
std::optional<Good> yield(DepositKind kind);

struct Deposit {
    DepositKind kind = DepositKind::none;
    std::uint8_t amount = 0; // what is left to mine

    friend constexpr bool operator==(const Deposit&, const Deposit&) = default;

    static constexpr auto jsonFields() {
        return json::Fields{json::field("kind", &Deposit::kind), json::field("amount", &Deposit::amount)};
    }
};

// Generated deposit amounts are multiples of mineScale, generated rock amounts of boulderScale.
namespace ResourceReserves {
inline constexpr std::int64_t mineScale = 10;
inline constexpr std::int64_t boulderScale = 5;
} // namespace ResourceReserves

} // namespace om
