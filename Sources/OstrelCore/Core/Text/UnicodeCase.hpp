// Letters, numbers and lower case by the Unicode tables, for texts that become names (save slugs,
// command-line words).
#pragma once

#include <string>
#include <string_view>

namespace om::UnicodeCase {

// Whether the scalar's general category is a letter (L*) or a number (N*).
bool isLetterOrNumber(char32_t c);
// Appends the full lower-case mapping of one scalar (one or two scalars; itself when it has none).
void appendLower(std::u32string& out, char32_t c);
// The text lower-cased by the full unconditional mappings; bytes that are not UTF-8 become U+FFFD.
std::string lowerCase(std::string_view utf8);

} // namespace om::UnicodeCase
