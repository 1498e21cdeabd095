// RealmColour: the six colours a realm can wear, shared by the match rules, the lobby and the
// drawing of realms; saved by case name.
#pragma once

#include "OstrelCore/Core/Enum.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace om {

enum class RealmColour : std::uint8_t { crimson, amber, leaf, azure, violet, slate };

template <>
struct EnumTraits<RealmColour> {
    static constexpr auto names =
        std::to_array<std::string_view>({"crimson", "amber", "leaf", "azure", "violet", "slate"});
};

// The display name: the case name with its first letter capitalised ("Crimson").
std::string_view name(RealmColour colour);
// The colour as 0xRRGGBB.
std::uint32_t rgb(RealmColour colour);

} // namespace om
