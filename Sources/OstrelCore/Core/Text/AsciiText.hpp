// ASCII case helpers for the game's own texts (names and reasons built from catalog words); every
// byte outside A–Z and a–z, UTF-8 included, passes through unchanged.
#pragma once

#include <string>
#include <string_view>

namespace om::AsciiText {

// The text with its ASCII capitals made small: "Iron Ore" → "iron ore".
std::string lowerCase(std::string_view text);
// Appends the text with its ASCII capitals made small.
void appendLowerCase(std::string& into, std::string_view text);
// The text with its ASCII small letters made capitals: "Plank" → "PLANK".
std::string upperCase(std::string_view text);
// The text with its first byte made a capital when it is an ASCII small letter: "no road" → "No road".
std::string capitalFirst(std::string text);

} // namespace om::AsciiText
