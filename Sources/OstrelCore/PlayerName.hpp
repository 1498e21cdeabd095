// PlayerName: the one cleaner of typed texts: realm, player and peer names and co-op order texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace om::PlayerName {

// The longest name, in user-perceived characters.
inline constexpr std::int64_t maxLength = 20;

// The text without control or format characters, its words joined by single blanks and cut to
// at most `maxLength` user-perceived characters; absent when nothing is left. Cleaning a cleaned
// text gives it back unchanged. Bytes that are not UTF-8 count as U+FFFD.
std::optional<std::string> clean(std::string_view text, std::int64_t maxLength);

} // namespace om::PlayerName
