// Base64 (standard alphabet, padded) for byte strings inside JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace om::base64 {

std::string encode(std::span<const std::uint8_t> bytes);
// None when the text is not padded base64 of the standard alphabet.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text);

} // namespace om::base64
