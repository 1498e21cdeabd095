// SettlerNames: the given and family names of settlers, drawn from the realm's random generator.
#pragma once

#include "OstrelCore/Core/Basics/SplitMix64.hpp"

#include <array>
#include <string>
#include <string_view>

namespace om::SettlerNames {

extern const std::array<std::string_view, 40> givenNames;
extern const std::array<std::string_view, 16> familyNames;

// "Given Family", taking exactly two draws from `rng`: the given name first, then the family name.
std::string name(SplitMix64& rng);

} // namespace om::SettlerNames
