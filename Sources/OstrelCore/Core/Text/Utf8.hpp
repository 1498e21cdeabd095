// UTF-8 text as Unicode scalars and back.
#pragma once

#include <string>
#include <string_view>

namespace om::Utf8 {

// The scalars of UTF-8 text; each maximal ill-formed subsequence becomes one U+FFFD.
std::u32string decode(std::string_view text);
// Appends one scalar as UTF-8.
void append(std::string& out, char32_t c);
// The scalars as UTF-8.
std::string encode(std::u32string_view text);

} // namespace om::Utf8
