// The game's keys for Windows virtual-key codes, kept free of Windows headers so that the table is
// checked on every platform.
#pragma once

#include "OstrelGame/Scene/InputEvent.hpp"

#include <cstdint>
#include <optional>

namespace om::VirtualKeys {

// The key for a virtual-key code with Shift held or not; none for a key the game does not use. Letters
// are lower case whatever Shift says; "." comes from the period and numpad-decimal keys and ":" from
// Shift with the ";" key, so that an address can be typed.
std::optional<GameKey> gameKey(std::uint32_t virtualKey, bool shift);

// Joins the UTF-16 units of the character messages into characters: a high surrogate waits for the low
// one after it; a surrogate without its partner is dropped.
struct CharacterUnits {
    char16_t pendingHigh = 0;
    // The character the unit completes, if any.
    std::optional<char32_t> take(std::uint32_t unit);
};

} // namespace om::VirtualKeys
